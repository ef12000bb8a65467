// store/index_file.h
//
// A B-tree of order 40 that maps keys of up to 10 bytes to record numbers. Its
// pages are the records of a DataFile (same header, same chain of freed records
// for freed pages, the root page number in the header's rootPage field); all
// open indexes share the RecordStore's page cache. Byte layout:
// docs/formats/index-file.md.
//
// Keys are byte strings compared as unsigned bytes, a proper prefix being the
// smaller. With duplicates allowed, equal keys are kept in ascending order of
// their (signed) record numbers. Every operation that takes a key first cuts it
// to keyLength() in place.
//
// Writes are deferred: between open and close the file on disk is not complete
// by itself. flushIndex() (or closeIndex()) writes every changed page of this
// index and the header, after which the file is exactly what closing it would
// leave. So a caller may keep an index open across many operations and flush
// it when the files have to agree on disk.
//
// Every operation reports through the RecordStore (status, error-free flag,
// result flag) and needs the page cache (RecordStore::initPageCache); without
// it the operation fails with 1005. Damaged pages stop the operation with
// kStatusFileDamaged; an insertion that would need more than 32 767 pages is
// refused with kStatusIndexFull before anything changes. An operation stopped
// by an input/output error in the middle of a split or merge can leave the
// index inconsistent; the remedy is to rebuild it from the data file (the
// index checker finds such damage).

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "store/data_file.h"
#include "store/index_page.h"
#include "store/record_store.h"

namespace store {

class IndexFile {
public:
    explicit IndexFile(RecordStore& store) : m_store(store), m_file(store) {}
    // Closes the index (pages and header written) if it is still open.
    ~IndexFile();
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    // Creates or truncates the file (record size 80 * keyLength + 725) with an
    // empty tree. 1002 for a key length outside 1..10 (the file stays open at
    // the system level, as with the data file's size checks).
    void makeIndex(const std::string& name, int keyLength, bool duplicatesAllowed);
    // Opens an existing index. 1002 as for makeIndex; 1004 when the header's
    // record size is not 80 * keyLength + 725; 1006 when the header's root page
    // lies outside the file.
    void openIndex(const std::string& name, int keyLength, bool duplicatesAllowed);
    // Writes every changed page of this index, gives up its cache slots, puts
    // the root into the header and closes the file. A failed write leaves the
    // page in the cache and the index open, so that the caller can retry.
    void closeIndex();
    // Writes every changed page of this index and the header, keeping the index
    // open and its pages cached.
    void flushIndex();

    // Adds (recordNumber, key). Result false and nothing changed when an equal
    // entry exists (an equal key without duplicates; an equal key with the same
    // record number with duplicates). Clears the position (also when refused).
    void insertEntry(std::int32_t recordNumber, std::string& key);
    // Removes the entry with this key (and, with duplicates, this record
    // number); gives the removed entry's record number back in recordNumber.
    // Result false when there is no such entry. Clears the position.
    void removeEntry(std::int32_t& recordNumber, std::string& key);
    // Positions at the first entry whose key is not less than `key` (with
    // duplicates: the one with the smallest record number). Result true with key
    // and recordNumber set to that entry's; false when every key is less.
    void seekKey(std::int32_t& recordNumber, std::string& key);
    // Steps to the entry after the position (the first entry when there is no
    // position). Result false and no position after the last entry.
    void nextEntry(std::int32_t& recordNumber, std::string& key);
    // Steps to the entry before the position (the last entry when there is no
    // position). Result false and no position before the first entry.
    void previousEntry(std::int32_t& recordNumber, std::string& key);

    [[nodiscard]] bool isOpen() const { return m_file.isOpen(); }
    [[nodiscard]] int keyLength() const { return m_keyLength; }
    [[nodiscard]] bool duplicatesAllowed() const { return m_duplicates; }
    [[nodiscard]] std::int32_t root() const { return m_root; }
    // 0: no position.
    [[nodiscard]] int depth() const { return m_depth; }
    [[nodiscard]] const std::string& name() const { return m_file.name(); }
    // The page records underneath (lengths and the freed chain).
    [[nodiscard]] const DataFile& dataFile() const { return m_file; }

private:
    struct Step {
        std::int32_t page = 0;
        int index = 0;  // entry index in that page, 0 = before the first entry
    };
    struct SearchResult {
        bool found = false;
        int m = 0;
        int upper = 0;
    };
    bool haveCache();
    // haveCache() and an open, usable file; else status 6.
    bool haveOpenIndex();
    // Status 1006, result false; returns false.
    bool damaged();
    // Gives up every cache slot of this index without writing it.
    void dropSlots();
    // The part make and open share: cache, slots, the file opened in `mode`, and the
    // key length checked. False when the operation is over (status set).
    bool startFile(const std::string& name, platform::OpenMode mode, int keyLength,
                   bool duplicatesAllowed);
    [[nodiscard]] bool validChild(std::int32_t page) const;
    void cutKey(std::string& key) const;

    // Page p through the cache; nullptr (status set) on failure or damage.
    IndexPage* getPage(std::int32_t page);
    // A new page (number in `page`) in a cache slot, empty, to be filled by the
    // caller and marked changed.
    IndexPage* createPage(std::int32_t& page);
    void markChanged(std::int32_t page);
    bool givePageBack(std::int32_t page);
    // Writes slot s (of whichever index) to its file; clears its changed flag.
    bool writeSlot(int s);
    // Empties slot s, writing it first when it is changed.
    bool freeSlot(int s);
    bool writeChangedPages(bool detach);

    // Sign of (key, recordNumber) against entry e; record numbers count only
    // when duplicates are allowed.
    [[nodiscard]] int compare(const std::string& key, std::int32_t recordNumber,
                              const PageEntry& e) const;
    [[nodiscard]] SearchResult searchPage(const IndexPage& page, const std::string& key,
                                          std::int32_t recordNumber) const;

    // The pages from the root down to the leaf where an entry goes: steps
    // 1..depth, each with the index of the entry the new one follows.
    struct Path {
        std::array<Step, kMaxDepth + 1> steps{};
        int depth = 0;
        Step& at(int level) { return steps[static_cast<std::size_t>(level)]; }
        [[nodiscard]] const Step& at(int level) const {
            return steps[static_cast<std::size_t>(level)];
        }
    };
    // The pages an insertion takes, in the order its splits use them: leaf
    // first, a new root last.
    using FreshPages = std::array<std::int32_t, kMaxDepth + 1>;

    // The steps of an insertion. findInsertionPath descends to the leaf for
    // (key, recordNumber); false when the insertion is over: result false for
    // an equal entry, or a status set.
    bool findInsertionPath(const std::string& key, std::int32_t recordNumber, Path& path);
    // How many pages the insertion adds: one for every full page from the leaf
    // up, and a new root when the root splits too. False with status 1007 when
    // the file cannot hold them.
    bool countNewPages(const Path& path, int& needed);
    // Takes the new pages into the cache; after a failure neither the cache
    // nor the file's counts keep any of them.
    bool takeFreshPages(int needed, FreshPages& fresh);
    // Puts `entry` after entry q of a page with room for it.
    static void insertIntoPage(IndexPage& page, int q, const PageEntry& entry);
    // Splits a full page into which `entry` goes after entry q; the upper half
    // goes to the empty page `right`. Returns the middle entry, to go up into
    // the parent with `right` as its child.
    static PageEntry splitPage(IndexPage& page, int q, const PageEntry& entry, IndexPage& right,
                               std::int32_t rightNumber);
    // A new root with the old one left of `up`.
    void growRoot(std::int32_t rootNumber, const PageEntry& up);

    bool pushStep(std::int32_t page, int index);
    // The innermost step of the position (depth > 0).
    Step& lastStep() { return m_path[static_cast<std::size_t>(m_depth)]; }
    // The page of the innermost step when its index lies in lowest..count;
    // nullptr when the page cannot be read, or (status 1006, the position
    // dropped) when the index lies outside.
    const IndexPage* pageOfLastStep(int lowest);
    // Climbs out of the steps that stand at their page's end in the direction
    // of travel (never above the root's step) and returns the page of the step
    // it stops at; nullptr when a page cannot be read.
    const IndexPage* climbOutOfFinishedSteps(bool forward);
    static void deliver(const IndexPage& page, int index, std::int32_t& recordNumber,
                        std::string& key);
    bool stepForward(std::int32_t& recordNumber, std::string& key);
    bool stepBackward(std::int32_t& recordNumber, std::string& key);

    // Brings every page that removing (key, recordNumber) can touch into the cache.
    bool prefetchRemoval(const std::string& key, std::int32_t recordNumber);
    // Removes (key, recordNumber) below page `pageNumber` at depth `level`.
    bool removeFrom(std::int32_t pageNumber, int level, const std::string& key,
                    std::int32_t& recordNumber, bool& found, bool& isShort);
    // Rebalances the short child at `place` of page `parent`.
    bool rebalance(std::int32_t parent, int place, bool& parentShort);
    // The steps of a rebalance, on the children left and right of parent entry
    // t: k entries move through the parent from the right page to the left one,
    // or from the left to the right one; or the two become the left one.
    static void moveLeft(IndexPage& parent, int t, IndexPage& left, IndexPage& right,
                         std::int32_t rightNumber, int k);
    static void moveRight(IndexPage& parent, int t, IndexPage& left, IndexPage& right,
                          std::int32_t rightNumber, int k);
    static void mergePages(IndexPage& parent, int t, IndexPage& left, const IndexPage& right);

    RecordStore& m_store;
    DataFile m_file;
    bool m_duplicates = false;
    int m_keyLength = 0;
    std::int32_t m_root = 0;
    int m_depth = 0;
    std::array<Step, kMaxDepth + 1> m_path{};  // steps 1..depth
};

}  // namespace store
