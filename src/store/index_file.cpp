/*
 * Keeps an ordered index as a balanced tree of pages, each page one record of a data file. Pages
 * are reached through getPage, which serves them from a cache that the indexes of one store share,
 * so a changed page must be marked or its change is lost when the slot is reused. An index has to
 * be made or opened first; closing or flushing writes the changed pages and then the header with
 * the root. Insertion and removal bring the pages they need into the cache before they change
 * anything. The path from the root to the current entry is kept for stepping and is given up when
 * the tree changes.
 */
#include "store/index_file.h"

#include <algorithm>
#include <cstring>

#include "store/page_cache.h"

namespace store {

// If closeIndex succeeds the index is no longer open, so the second isOpen() is true only after a
// failed close.
IndexFile::~IndexFile() {
    if (!m_store.hasPageCache()) {
        return;
    }
    if (isOpen()) {
        closeIndex();
    }
    if (isOpen()) {
        // The pages could not all be written: a header now would describe a
        // tree that is not on disk. The file only gets closed.
        m_file.markUnusable();
    }
    // A close that failed leaves slots behind; they must not name a dead index.
    dropSlots();
}

bool IndexFile::haveCache() {
    if (!m_store.hasPageCache()) {
        m_store.step(kStatusNoMemory);
        m_store.setResult(false);
        return false;
    }
    return true;
}

// With an error the value of step is false, so it can be returned directly. A file that was
// refused by make or open is still open at the system level, hence the second test.
bool IndexFile::haveOpenIndex() {
    if (!haveCache()) {
        return false;
    }
    if (!isOpen() || !m_file.m_usable) {
        m_store.setResult(false);
        return m_store.step(platform::kErrInvalidHandle);
    }
    return true;
}

// Gives up the slots without writing them, so changed pages must be written before if they are to
// survive. startFile calls it because the cache finds pages by owner and number: page 3 of the
// previous file would otherwise be taken for page 3 of the new one.
void IndexFile::dropSlots() {
    PageCache& cache = m_store.cache();
    for (int s = 1; s <= kCacheSlots; ++s) {
        if (cache.slot(s).owner == this) {
            cache.slot(s).owner = nullptr;
            cache.slot(s).changed = false;
        }
    }
}

bool IndexFile::damaged() {
    m_store.setResult(false);
    return m_store.step(kStatusFileDamaged);
}

// 0 is valid here because it means no child, or an empty tree when it is the root; getPage refuses
// it separately.
bool IndexFile::validChild(std::int32_t page) const {
    return page == 0 || (page >= 1 && page < m_file.m_recordCount && page <= kMaxPages);
}

// Shortens the caller's own string, so after a search, insertion or removal the caller sees the
// cut key. With a key length of 4, "ABCDEF" becomes "ABCD".
void IndexFile::cutKey(std::string& key) const {
    if (key.size() > static_cast<std::size_t>(m_keyLength)) {
        key.resize(static_cast<std::size_t>(m_keyLength));
    }
}

// --- the page cache ---------------------------------------------------------

bool IndexFile::writeSlot(int s) {
    // The slot may belong to another index than this one, because any index may need the room. Key
    // length and file are therefore taken from the owner. After a failed write the slot stays
    // marked as changed.
    CacheSlot& slot = m_store.cache().slot(s);
    IndexFile& owner = *slot.owner;
    std::span<std::uint8_t> scratch = m_store.scratch();
    encodePage(slot.page, owner.m_keyLength, scratch);
    if (!owner.m_file.writeStep(slot.pageNumber, scratch)) {
        return false;
    }
    slot.changed = false;
    return true;
}

// On failure the slot keeps its owner and its mark, so the changed page is not lost and the caller
// must not use the slot.
bool IndexFile::freeSlot(int s) {
    CacheSlot& slot = m_store.cache().slot(s);
    if (slot.owner != nullptr && slot.changed && !writeSlot(s)) {
        return false;
    }
    slot.owner = nullptr;
    slot.changed = false;
    return true;
}

// Returns the page inside its cache slot, not a copy. The pointer holds only until the slot is
// given to another page, and touch puts that off by making the slot the most recently used one. On
// null the status is already set.
IndexPage* IndexFile::getPage(std::int32_t page) {
    if (page == 0 || !validChild(page)) {
        damaged();
        return nullptr;
    }
    PageCache& cache = m_store.cache();
    int s = cache.find(this, page);
    if (s == 0) {
        s = cache.leastRecentlyUsed();
        // The slot has to be freed before the read: writing out the old page uses the same scratch
        // buffer that the new page is read into.
        if (!freeSlot(s)) {
            return nullptr;
        }
        std::span<std::uint8_t> scratch = m_store.scratch();
        if (!m_file.readStep(page, scratch)) {
            return nullptr;
        }
        CacheSlot& slot = cache.slot(s);
        if (decodePage(scratch, m_keyLength, slot.page) != PageCheck::Ok) {
            damaged();
            return nullptr;
        }
        // The child numbers are checked once, on loading, so that the descents can follow them
        // without a test of their own. The slot gets its owner only afterwards; a page that fails
        // here is never found in the cache.
        for (int i = 0; i <= slot.page.count; ++i) {
            if (!validChild(slot.page.child(i))) {
                damaged();
                return nullptr;
            }
        }
        slot.owner = this;
        slot.pageNumber = page;
        slot.changed = false;
    }
    cache.touch(s);
    return &cache.slot(s).page;
}

IndexPage* IndexFile::createPage(std::int32_t& page) {
    PageCache& cache = m_store.cache();
    const int s = cache.leastRecentlyUsed();
    // Freeing the slot comes before taking a number: if the old page cannot be written, no page
    // number has been used up.
    if (!freeSlot(s)) {
        return nullptr;
    }
    if (!m_file.allocateStep(page)) {
        return nullptr;
    }
    if (page > kMaxPages) {
        // Only a damaged chain can lead here: insertEntry counts the pages first.
        damaged();
        return nullptr;
    }
    CacheSlot& slot = cache.slot(s);
    slot.page = IndexPage{};
    slot.owner = this;
    slot.pageNumber = page;
    // The new page is empty and not marked. The caller must fill it and call markChanged, or
    // nothing of it reaches the file.
    slot.changed = false;
    cache.touch(s);
    return &slot.page;
}

// Does nothing when the page is no longer in the cache, so it must be called while the changed
// page still has its slot.
void IndexFile::markChanged(std::int32_t page) {
    const int s = m_store.cache().find(this, page);
    if (s != 0) {
        m_store.cache().slot(s).changed = true;
    }
}

// The slot is dropped unwritten and before the record is freed. If it stayed marked as changed, a
// later write of the slot would overwrite the link that the freed record now holds.
bool IndexFile::givePageBack(std::int32_t page) {
    const int s = m_store.cache().find(this, page);
    if (s != 0) {
        m_store.cache().slot(s).owner = nullptr;
        m_store.cache().slot(s).changed = false;
    }
    return m_file.deleteStep(page);
}

// Closing detaches each slot once it is written, so a repeated close goes on with the remaining
// ones; a flush keeps the pages cached.
bool IndexFile::writeChangedPages(bool detach) {
    PageCache& cache = m_store.cache();
    for (int s = 1; s <= kCacheSlots; ++s) {
        CacheSlot& slot = cache.slot(s);
        if (slot.owner != this) {
            continue;
        }
        // A page that cannot be written stays in its slot, changed, so that a
        // repeated close still has it.
        if (slot.changed && !writeSlot(s)) {
            return false;
        }
        if (detach) {
            slot.owner = nullptr;
        }
    }
    return true;
}

// --- searching ----------------------------------------------------------------

int IndexFile::compare(const std::string& key, std::int32_t recordNumber,
                       const PageEntry& e) const {
    // Gives -1, 0 or 1 for the search key against the entry: bytes first, then length, so "AB"
    // comes before "ABC". Only an index with duplicates goes on to the record number, which gives
    // equal keys a fixed order.
    const std::size_t n = std::min<std::size_t>(key.size(), e.keyLength);
    const int c = n == 0 ? 0 : std::memcmp(key.data(), e.key.data(), n);
    if (c != 0) {
        return c < 0 ? -1 : 1;
    }
    if (key.size() != e.keyLength) {
        return key.size() < e.keyLength ? -1 : 1;
    }
    if (!m_duplicates || recordNumber == e.recordNumber) {
        return 0;
    }
    return recordNumber < e.recordNumber ? -1 : 1;
}

IndexFile::SearchResult IndexFile::searchPage(const IndexPage& page, const std::string& key,
                                              std::int32_t recordNumber) const {
    // Binary search. On a hit both bounds pass m, so they end 2 apart, otherwise 1. In 10, 20, 30
    // the key 20 gives m 2 and upper 1, while 25 is not found and gives upper 2. In both cases
    // child(upper) is the subtree just before the hit or the gap. An empty page gives not found
    // and upper 0.
    int lower = 1;
    int upper = page.count;
    int m = 0;
    while (upper >= lower) {
        m = (lower + upper) / 2;
        const int c = compare(key, recordNumber, page.entry(m));
        if (c <= 0) {
            upper = m - 1;
        }
        if (c >= 0) {
            lower = m + 1;
        }
    }
    return SearchResult{lower - upper > 1, m, upper};
}

// --- make, open, close --------------------------------------------------------

bool IndexFile::startFile(const std::string& name, platform::OpenMode mode, int keyLength,
                          bool duplicatesAllowed) {
    m_store.beginOperation();
    if (!haveCache()) {
        return false;
    }
    dropSlots();
    m_root = 0;
    m_depth = 0;
    m_keyLength = 0;
    // A key length out of range is still turned into some record size, -5 into that of 0, so that
    // the file can be opened. It is refused only after that, and the file then stays open but
    // unusable.
    const int length = std::clamp(keyLength, 0, kMaxKeyLength + 1);
    if (!m_file.openStep(name, mode, pageRecordSize(length))) {
        return false;
    }
    if (keyLength < 1 || keyLength > kMaxKeyLength) {
        m_file.markUnusable();
        m_store.step(kStatusKeyTooLong);
        return false;
    }
    m_keyLength = keyLength;
    m_duplicates = duplicatesAllowed;
    return true;
}

void IndexFile::makeIndex(const std::string& name, int keyLength, bool duplicatesAllowed) {
    if (!startFile(name, platform::OpenMode::Create, keyLength, duplicatesAllowed)) {
        return;
    }
    if (m_file.writeHeaderStep()) {
        m_file.m_recordCount = 1;
        // A new file has an empty chain, so there is nothing to walk. m_usable is set only once
        // the header is written; without it the other operations refuse the index.
        m_file.m_chainChecked = true;
        m_file.m_usable = true;
    }
}

void IndexFile::openIndex(const std::string& name, int keyLength, bool duplicatesAllowed) {
    if (!startFile(name, platform::OpenMode::ReadWrite, keyLength, duplicatesAllowed)) {
        return;
    }
    if (!m_file.readHeaderStep()) {
        // A different record size in the header means another key length here, so the data file's
        // status is turned into the one for an index.
        if (m_store.status() == kStatusRecordSizeMismatch) {
            m_store.step(kStatusIndexSizeMismatch);
        }
        return;
    }
    // From here on m_root is the current root; the copy in m_file is brought up to date only by
    // closing and flushing.
    m_root = m_file.m_rootPage;
    if (!validChild(m_root)) {
        m_root = 0;
        m_store.step(kStatusFileDamaged);
        return;
    }
    m_file.m_usable = true;
}

void IndexFile::closeIndex() {
    m_store.beginOperation();
    if (!haveCache()) {
        return;
    }
    if (!isOpen()) {
        dropSlots();
        return;
    }
    // Pages first, header last, since the header names the root. If a page cannot be written, the
    // file stays open and closeIndex can be called again. An unusable index skips the writing and
    // its slots are just dropped.
    if (m_file.m_usable && !writeChangedPages(true)) {
        return;
    }
    dropSlots();
    m_file.m_rootPage = m_root;
    m_depth = 0;
    m_file.closeStep();
}

void IndexFile::flushIndex() {
    m_store.beginOperation();
    if (!haveOpenIndex() || !writeChangedPages(false)) {
        return;
    }
    m_file.m_rootPage = m_root;
    m_file.writeHeaderStep();
}

// --- the position ---------------------------------------------------------------

bool IndexFile::pushStep(std::int32_t page, int index) {
    if (m_depth >= kMaxDepth) {
        // Deeper than 32 767 pages allow: the tree runs in a circle.
        m_depth = 0;
        return damaged();
    }
    // The path counts from 1, with the root as step 1 and m_depth as the last step; 0 means that
    // there is no position. A step's index is the entry it stands on, or 0 before the first entry.
    ++m_depth;
    m_path[static_cast<std::size_t>(m_depth)] = Step{page, index};
    return true;
}

void IndexFile::deliver(const IndexPage& page, int index, std::int32_t& recordNumber,
                        std::string& key) {
    const PageEntry& e = page.entry(index);
    recordNumber = e.recordNumber;
    key = e.keyText();
}

// Insertion and removal give the position up when they change the tree, so an index that does not
// fit the page points to damage. Stepping back asks for at least 1, because it lowers the index
// next.
const IndexPage* IndexFile::pageOfLastStep(int lowest) {
    const Step& last = lastStep();
    const IndexPage* page = getPage(last.page);
    if (page == nullptr) {
        return nullptr;
    }
    if (last.index < lowest || last.index > page->count) {
        m_depth = 0;
        damaged();
        return nullptr;
    }
    return page;
}

// Leaves pages that have no further entry in the given direction. It stops at the root even if
// that is finished too, so the caller must test the last step once more.
const IndexPage* IndexFile::climbOutOfFinishedSteps(bool forward) {
    const IndexPage* page = getPage(lastStep().page);
    while (page != nullptr && m_depth > 1 &&
           (forward ? lastStep().index >= page->count : lastStep().index == 0)) {
        --m_depth;
        page = getPage(lastStep().page);
    }
    return page;
}

// The next entry is the first one of the subtree behind the current entry, or else the next entry
// of the nearest page above that has one. Take a root with 20 over the leaves 10 and 30: without a
// position it goes down left and gives 10, then climbs to 20, then goes down to 30. The call after
// that finds the root finished, clears the position and sets the result to false, so a further
// call starts again at 10.
bool IndexFile::stepForward(std::int32_t& recordNumber, std::string& key) {
    std::int32_t p = m_root;
    if (m_depth > 0) {
        const IndexPage* page = pageOfLastStep(0);
        if (page == nullptr) {
            return false;
        }
        p = page->child(lastStep().index);
    }
    while (p != 0) {
        if (!pushStep(p, 0)) {
            return false;
        }
        const IndexPage* page = getPage(p);
        if (page == nullptr) {
            return false;
        }
        p = page->child(0);
    }
    if (m_depth > 0) {
        const IndexPage* page = climbOutOfFinishedSteps(true);
        if (page == nullptr) {
            return false;
        }
        Step& last = lastStep();
        if (last.index < page->count) {
            ++last.index;
            deliver(*page, last.index, recordNumber, key);
        } else {
            m_depth = 0;
        }
    }
    m_store.setResult(m_depth > 0);
    return true;
}

// Mirror of stepForward: the index is lowered first, because the subtree before entry i is child(i
// - 1). From 20 over the leaves 10 and 30 it goes to child 0 and enters that leaf at its last
// entry, 10. Without a position it starts at the last entry of the tree.
bool IndexFile::stepBackward(std::int32_t& recordNumber, std::string& key) {
    std::int32_t p = m_root;
    if (m_depth > 0) {
        const IndexPage* page = pageOfLastStep(1);
        if (page == nullptr) {
            return false;
        }
        --lastStep().index;
        p = page->child(lastStep().index);
    }
    while (p != 0) {
        const IndexPage* page = getPage(p);
        if (page == nullptr || !pushStep(p, page->count)) {
            return false;
        }
        p = page->child(page->count);
    }
    if (m_depth > 0) {
        const IndexPage* page = climbOutOfFinishedSteps(false);
        if (page == nullptr) {
            return false;
        }
        const Step& last = lastStep();
        if (last.index > 0 && last.index <= page->count) {
            deliver(*page, last.index, recordNumber, key);
        } else {
            m_depth = 0;
        }
    }
    m_store.setResult(m_depth > 0);
    return true;
}

// Finds the first entry that is not before the key. The result is true for a later key as well, so
// the caller has to compare the key it gets back. Past the last entry the result is false and both
// arguments keep their values, apart from the cut of the key.
void IndexFile::seekKey(std::int32_t& recordNumber, std::string& key) {
    m_store.beginOperation();
    if (!haveOpenIndex()) {
        return;
    }
    cutKey(key);
    m_depth = 0;
    m_store.setResult(false);
    std::int32_t p = m_root;
    while (p != 0) {
        if (!pushStep(p, 0)) {
            return;
        }
        const IndexPage* page = getPage(p);
        if (page == nullptr) {
            m_depth = 0;
            return;
        }
        // With duplicates, record number 0 sorts before the positive numbers of the same key, so
        // the search ends in front of the first of them and stepForward delivers that one.
        const SearchResult r = searchPage(*page, key, 0);
        if (r.found) {
            m_path[static_cast<std::size_t>(m_depth)].index = r.m;
            deliver(*page, r.m, recordNumber, key);
            m_store.setResult(true);
            return;
        }
        m_path[static_cast<std::size_t>(m_depth)].index = r.upper;
        p = page->child(r.upper);
    }
    // A step at index 0 stands before the first entry of its page. Such steps are taken off the
    // end; stepForward then goes down from the step that is left, or from the root, and reaches
    // the same page at its first entry.
    while (m_depth > 1 && m_path[static_cast<std::size_t>(m_depth)].index == 0) {
        --m_depth;
    }
    if (m_depth == 1 && m_path[1].index == 0) {
        m_depth = 0;
    }
    stepForward(recordNumber, key);
}

void IndexFile::nextEntry(std::int32_t& recordNumber, std::string& key) {
    m_store.beginOperation();
    if (!haveOpenIndex()) {
        return;
    }
    stepForward(recordNumber, key);
}

void IndexFile::previousEntry(std::int32_t& recordNumber, std::string& key) {
    m_store.beginOperation();
    if (!haveOpenIndex()) {
        return;
    }
    stepBackward(recordNumber, key);
}

// --- insertion ------------------------------------------------------------------

void IndexFile::insertEntry(std::int32_t recordNumber, std::string& key) {
    m_store.beginOperation();
    if (!haveOpenIndex()) {
        return;
    }
    cutKey(key);
    // Down to the leaf and every new page taken first, so that a refusal (equal
    // entry, no room for the new pages) changes nothing at all, and since every
    // page of the insertion is then in the cache, the rest does no input or
    // output: a failing call leaves the tree as it was.
    Path path;
    int needed = 0;
    FreshPages fresh{};
    if (!findInsertionPath(key, recordNumber, path) || !countNewPages(path, needed) ||
        !takeFreshPages(needed, fresh)) {
        return;
    }
    // `up` is the entry still to be placed, at first the new one for the leaf with no child. After
    // a split it is the middle entry, whose child is the new right page.
    PageEntry up;
    up.recordNumber = recordNumber;
    up.child = 0;
    up.setKey(key);
    int used = 0;
    for (int level = path.depth; level >= 1; --level) {
        const Step& s = path.at(level);
        IndexPage* page = getPage(s.page);
        if (page == nullptr) {
            return;
        }
        // The first page with room ends the insertion, since nothing is passed further up.
        if (page->count < kMaxEntries) {
            insertIntoPage(*page, s.index, up);
            markChanged(s.page);
            m_depth = 0;
            return;
        }
        const std::int32_t rightNumber = fresh[static_cast<std::size_t>(used++)];
        IndexPage* right = getPage(rightNumber);
        if (right == nullptr) {
            return;
        }
        up = splitPage(*page, s.index, up, *right, rightNumber);
        markChanged(s.page);
        markChanged(rightNumber);
    }
    // Reached when each page of the path was split, or when the tree was empty and the loop did
    // not run. The next fresh page becomes the root in both cases.
    growRoot(fresh[static_cast<std::size_t>(used)], up);
    m_depth = 0;
}

// The path is kept apart from the reading position. Each step notes the entry after which the new
// one belongs. With duplicates only the same key together with the same record number counts as
// equal and is refused.
bool IndexFile::findInsertionPath(const std::string& key, std::int32_t recordNumber, Path& path) {
    path.depth = 0;
    std::int32_t p = m_root;
    while (p != 0) {
        if (path.depth >= kMaxDepth) {
            return damaged();
        }
        const IndexPage* page = getPage(p);
        if (page == nullptr) {
            return false;
        }
        const SearchResult r = searchPage(*page, key, recordNumber);
        if (r.found) {
            m_store.setResult(false);
            m_depth = 0;
            return false;
        }
        ++path.depth;
        path.at(path.depth) = Step{p, r.upper};
        p = page->child(r.upper);
    }
    return true;
}

bool IndexFile::countNewPages(const Path& path, int& needed) {
    // Every full page from the leaf up splits; a full root needs a new root too.
    int splits = 0;
    for (int level = path.depth; level >= 1; --level) {
        const IndexPage* page = getPage(path.at(level).page);
        if (page == nullptr) {
            return false;
        }
        if (page->count < kMaxEntries) {
            break;
        }
        ++splits;
    }
    // With three levels and only the leaf full, 1 page is needed; with all three full, 4. An empty
    // tree has 0 splits at depth 0 and so needs 1 page, its first root.
    needed = splits == path.depth ? splits + 1 : splits;
    // The sum below relies on the freed count, and the pages may come from the chain, so the chain
    // is checked before any is taken.
    if (needed > 0 && m_file.m_firstFree != -1 && !m_file.checkChainStep()) {
        return false;
    }
    // The file may hold kMaxPages records and the header: at a record count of 32767 one more page
    // can be appended.
    const std::int64_t appendable =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(kMaxPages) + 1 - m_file.m_recordCount);
    if (needed > m_file.m_freeCount + appendable) {
        m_store.setResult(false);
        m_store.step(kStatusIndexFull);
        return false;
    }
    return true;
}

bool IndexFile::takeFreshPages(int needed, FreshPages& fresh) {
    // Taking a page writes nothing, so a failure here is undone by giving up
    // the slots taken and resetting the counts.
    const std::int32_t firstFree = m_file.m_firstFree;
    const std::int32_t freeCount = m_file.m_freeCount;
    const std::int32_t recordCount = m_file.m_recordCount;
    for (int i = 0; i < needed; ++i) {
        if (createPage(fresh[static_cast<std::size_t>(i)]) == nullptr) {
            for (int j = 0; j < i; ++j) {
                const int s = m_store.cache().find(this, fresh[static_cast<std::size_t>(j)]);
                if (s != 0) {
                    m_store.cache().slot(s).owner = nullptr;
                }
            }
            m_file.m_firstFree = firstFree;
            m_file.m_freeCount = freeCount;
            m_file.m_recordCount = recordCount;
            return false;
        }
    }
    return true;
}

// Puts the entry behind entry q; q 0 makes it the first. The page must have room. Moving from the
// top down keeps entries from being overwritten: with 4 entries and q 2, 4 goes to 5, 3 to 4, and
// the new one becomes 3.
void IndexFile::insertIntoPage(IndexPage& page, int q, const PageEntry& entry) {
    for (int i = page.count; i > q; --i) {
        page.entry(i + 1) = page.entry(i);
    }
    page.entry(q + 1) = entry;
    ++page.count;
}

// The place q decides which entry is the middle one. For q 10 it is old entry 40: 11 to 39 move up
// by one and the new entry becomes 11. For q 40 it is the new entry itself. For q 80 it is old
// entry 41, and the right page gets 42 to 80 and then the new one. The caller must mark both pages
// and place the returned entry one level up.
PageEntry IndexFile::splitPage(IndexPage& page, int q, const PageEntry& entry, IndexPage& right,
                               std::int32_t rightNumber) {
    // The 81 entries (the page's 80 with the new one after entry q) are parted
    // into 40 that stay, the middle one that goes up and 40 for the right page.
    PageEntry middle;
    if (q < kPageOrder) {
        // Saved first, because the moves below overwrite entry 40.
        middle = page.entry(kPageOrder);
        for (int i = kPageOrder - 1; i > q; --i) {
            page.entry(i + 1) = page.entry(i);
        }
        page.entry(q + 1) = entry;
        for (int i = 1; i <= kPageOrder; ++i) {
            right.entry(i) = page.entry(kPageOrder + i);
        }
    } else if (q == kPageOrder) {
        middle = entry;
        for (int i = 1; i <= kPageOrder; ++i) {
            right.entry(i) = page.entry(kPageOrder + i);
        }
    } else {
        middle = page.entry(kPageOrder + 1);
        int to = 1;
        for (int i = kPageOrder + 2; i <= q; ++i) {
            right.entry(to++) = page.entry(i);
        }
        right.entry(to++) = entry;
        for (int i = q + 1; i <= kMaxEntries; ++i) {
            right.entry(to++) = page.entry(i);
        }
    }
    page.count = kPageOrder;
    right.count = kPageOrder;
    // What lay below the middle entry sorts before the right page's first entry, so it becomes
    // that page's child 0. It must be handed over before the middle entry is pointed at the right
    // page.
    right.entry(0).child = middle.child;
    middle.child = rightNumber;
    return middle;
}

// The old root becomes child 0 and the page split off from it hangs on the single entry. In an
// empty tree m_root is 0, so the new root is a leaf.
void IndexFile::growRoot(std::int32_t rootNumber, const PageEntry& up) {
    IndexPage* root = getPage(rootNumber);
    if (root == nullptr) {
        return;
    }
    root->count = 1;
    root->entry(0).child = m_root;
    root->entry(1) = up;
    markChanged(rootNumber);
    m_root = rootNumber;
}

// --- removal --------------------------------------------------------------------

bool IndexFile::rebalance(std::int32_t parent, int place, bool& parentShort) {
    parentShort = false;
    IndexPage* p = getPage(parent);
    if (p == nullptr) {
        return false;
    }
    if (p->count == 0 || place < 0 || place > p->count) {
        return damaged();
    }
    // The short page evens out with its right neighbour, or with its left one
    // when it is the last child; entry t of the parent lies between the two.
    const bool withRight = place < p->count;
    // In a parent with 5 entries, a short child 2 is paired with child 3 around entry 3, and a
    // short child 5 with child 4 around entry 5.
    const int t = withRight ? place + 1 : place;
    const std::int32_t leftNumber = p->child(t - 1);
    const std::int32_t rightNumber = p->child(t);
    // If two of the three were the same page, the moves below would read and write it at once.
    if (leftNumber == rightNumber || leftNumber == parent || rightNumber == parent) {
        return damaged();
    }
    IndexPage* shortPage = getPage(p->child(place));
    if (shortPage == nullptr) {
        return false;
    }
    IndexPage* neighbour = getPage(withRight ? rightNumber : leftNumber);
    if (neighbour == nullptr) {
        return false;
    }
    IndexPage& left = withRight ? *shortPage : *neighbour;
    IndexPage& right = withRight ? *neighbour : *shortPage;
    // Half of what the neighbour has beyond the short page moves over; when
    // that is nothing, the two pages and the entry between them become one.
    // A neighbour with fewer entries than the short page (only a damaged file
    // has one) has nothing to give either; both are under half full, so they
    // fit one page.
    const int k = (neighbour->count - shortPage->count) / 2;
    // A short page of 39 beside one of 40 gives k 0, and the merge makes 39 + 1 + 40 = 80, just a
    // full page. Beside 41, k is 1 and both end with 40; beside 80, k is 20 and they end with 59
    // and 60.
    if (k <= 0) {
        mergePages(*p, t, left, right);
        markChanged(leftNumber);
        markChanged(parent);
        // The left page is the one that stays, whichever of the two was short, because the
        // parent's entry t, which pointed at the right one, has left the parent.
        if (!givePageBack(rightNumber)) {
            return false;
        }
        parentShort = p->count < kPageOrder;
        return true;
    }
    if (withRight) {
        moveLeft(*p, t, left, right, rightNumber, k);
    } else {
        moveRight(*p, t, left, right, rightNumber, k);
    }
    markChanged(leftNumber);
    markChanged(rightNumber);
    markChanged(parent);
    return true;
}

void IndexFile::moveLeft(IndexPage& parent, int t, IndexPage& left, IndexPage& right,
                         std::int32_t rightNumber, int k) {
    // Parent entry t comes down behind the left page's entries, followed by the
    // right page's first k - 1; its k-th goes up in place of entry t.
    const int nl = left.count;
    const int nr = right.count;
    left.entry(nl + 1) = parent.entry(t);
    left.entry(nl + 1).child = right.child(0);
    for (int i = 1; i <= k - 1; ++i) {
        left.entry(nl + 1 + i) = right.entry(i);
    }
    PageEntry moved = right.entry(k);
    right.entry(0).child = moved.child;
    moved.child = rightNumber;
    parent.entry(t) = moved;
    for (int i = k + 1; i <= nr; ++i) {
        right.entry(i - k) = right.entry(i);
    }
    right.count = nr - k;
    left.count = nl + k;
}

void IndexFile::moveRight(IndexPage& parent, int t, IndexPage& left, IndexPage& right,
                          std::int32_t rightNumber, int k) {
    // The right page's entries move up by k; parent entry t comes down before
    // them, the left page's last k - 1 before that, and the entry before those
    // goes up in place of entry t.
    const int nl = left.count;
    const int nr = right.count;
    for (int i = nr; i >= 1; --i) {
        right.entry(i + k) = right.entry(i);
    }
    right.entry(k) = parent.entry(t);
    // The old child 0 must be taken here, before it is replaced by the child of left entry j
    // below.
    right.entry(k).child = right.child(0);
    const int j = nl + 1 - k;
    for (int i = j + 1; i <= nl; ++i) {
        right.entry(i - j) = left.entry(i);
    }
    right.entry(0).child = left.entry(j).child;
    PageEntry moved = left.entry(j);
    moved.child = rightNumber;
    parent.entry(t) = moved;
    left.count = j - 1;
    right.count = nr + k;
}

void IndexFile::mergePages(IndexPage& parent, int t, IndexPage& left, const IndexPage& right) {
    // Parent entry t and every entry of the right page go behind the left
    // page's; entry t leaves the parent.
    const int nl = left.count;
    left.entry(nl + 1) = parent.entry(t);
    left.entry(nl + 1).child = right.child(0);
    for (int i = 1; i <= right.count; ++i) {
        left.entry(nl + 1 + i) = right.entry(i);
    }
    left.count = nl + 1 + right.count;
    for (int i = t; i < parent.count; ++i) {
        parent.entry(i) = parent.entry(i + 1);
    }
    --parent.count;
}

bool IndexFile::prefetchRemoval(const std::string& key, std::int32_t recordNumber) {
    // Reads every page that the removal may touch: the search path, the walk to
    // the predecessor, and the neighbour of each page that may come out short
    // (a leaf of 40 entries, and above it every page of 40 whose child may have
    // merged). After this the removal reads nothing, so a failing read cannot
    // leave it half done. At most 4 levels with two pages each, far fewer than
    // the cache holds.
    struct Link {
        std::int32_t parent;
        int place;
        std::int32_t child;
    };
    std::array<Link, 2 * kMaxDepth> links{};
    int count = 0;
    bool found = false;
    std::int32_t p = m_root;
    int level = 0;
    while (p != 0) {
        if (++level > kMaxDepth) {
            return damaged();
        }
        const IndexPage* page = getPage(p);
        if (page == nullptr) {
            return false;
        }
        const SearchResult r = searchPage(*page, key, recordNumber);
        const std::int32_t sub = page->child(r.upper);
        if (sub != 0) {
            links[static_cast<std::size_t>(count++)] = Link{p, r.upper, sub};
        }
        // From the hit on, the way leads through the last child of each page down to the leaf with
        // the predecessor. In a leaf `sub` is 0 and there is nothing more to collect.
        if (r.found) {
            found = true;
            std::int32_t w = sub;
            while (w != 0) {
                if (++level > kMaxDepth) {
                    return damaged();
                }
                const IndexPage* walk = getPage(w);
                if (walk == nullptr) {
                    return false;
                }
                const std::int32_t below = walk->child(walk->count);
                if (below != 0) {
                    links[static_cast<std::size_t>(count++)] = Link{w, walk->count, below};
                }
                w = below;
            }
            break;
        }
        p = sub;
    }
    if (!found) {
        return true;  // nothing will change
    }
    // From the lowest link upwards. A page of 41 entries still has 40 after losing one, so the
    // loop can end there.
    for (int i = count - 1; i >= 0; --i) {
        const Link& link = links[static_cast<std::size_t>(i)];
        const IndexPage* child = getPage(link.child);
        if (child == nullptr) {
            return false;
        }
        if (child->count > kPageOrder) {
            break;  // it cannot come out short, nor can anything above it
        }
        const IndexPage* parent = getPage(link.parent);
        if (parent == nullptr) {
            return false;
        }
        if (parent->count == 0) {
            break;  // nothing to rebalance with; the removal reports the damage
        }
        // Must pick the same neighbour as rebalance does, the right one or, for the last child,
        // the left one; otherwise the removal might have to read a page halfway through.
        const std::int32_t other = link.place < parent->count ? parent->child(link.place + 1)
                                                              : parent->child(link.place - 1);
        if (other != 0 && getPage(other) == nullptr) {
            return false;
        }
    }
    return true;
}

// Removes the entry from the subtree below pageNumber. The return value only tells about errors;
// `found` tells whether the entry was there, and `isShort` that this page now has fewer than 40
// entries, which the level above must even out. recordNumber receives the number of the entry
// found, which an index without duplicates does not compare.
bool IndexFile::removeFrom(std::int32_t pageNumber, int level, const std::string& key,
                           std::int32_t& recordNumber, bool& found, bool& isShort) {
    found = false;
    isShort = false;
    if (pageNumber == 0) {
        return true;
    }
    if (level > kMaxDepth) {
        return damaged();
    }
    IndexPage* page = getPage(pageNumber);
    if (page == nullptr) {
        return false;
    }
    const SearchResult r = searchPage(*page, key, recordNumber);
    const std::int32_t sub = page->child(r.upper);
    if (!r.found) {
        bool subShort = false;
        if (!removeFrom(sub, level + 1, key, recordNumber, found, subShort)) {
            return false;
        }
        if (found && subShort) {
            return rebalance(pageNumber, r.upper, isShort);
        }
        return true;
    }

    found = true;
    const int m = r.m;
    recordNumber = page->entry(m).recordNumber;
    if (sub == 0) {
        for (int i = m; i < page->count; ++i) {
            page->entry(i) = page->entry(i + 1);
        }
        --page->count;
        markChanged(pageNumber);
        isShort = page->count < kPageOrder;
        return true;
    }

    // Replace entry m by its predecessor, the last entry of the rightmost leaf
    // below `sub`.
    std::array<std::int32_t, kMaxDepth + 1> walk{};
    int steps = 0;
    std::int32_t w = sub;
    IndexPage* leaf = nullptr;
    while (true) {
        if (level + steps + 1 > kMaxDepth) {
            return damaged();
        }
        walk[static_cast<std::size_t>(steps++)] = w;
        leaf = getPage(w);
        if (leaf == nullptr) {
            return false;
        }
        if (leaf->child(leaf->count) == 0) {
            break;
        }
        w = leaf->child(leaf->count);
    }
    if (leaf->count == 0) {
        return damaged();
    }
    // Every key below `sub` sorts before entry m and the predecessor is the last of them, so it
    // can take that place without disturbing the order. If 50 goes and 47 is the greatest key
    // before it, 47 separates the two subtrees as well.
    PageEntry predecessor = leaf->entry(leaf->count);
    --leaf->count;
    markChanged(w);
    bool lowerShort = leaf->count < kPageOrder;
    // Fetched again, since the pointer from above holds only as long as the page kept its slot
    // during the walk.
    page = getPage(pageNumber);
    if (page == nullptr) {
        return false;
    }
    // Only the key and the record number are replaced; the subtree behind entry m stays where it
    // was.
    predecessor.child = page->entry(m).child;
    page->entry(m) = predecessor;
    markChanged(pageNumber);
    // Starts at the leaf's parent. The short page is always the last child here, so its place is
    // the count of the page above. With the walk 7, 9, 12, page 9 evens out 12 and then page 7
    // evens out 9, as long as each comes out short. If `sub` is itself the leaf, the loop does not
    // run.
    for (int i = steps - 2; i >= 0 && lowerShort; --i) {
        const std::int32_t above = walk[static_cast<std::size_t>(i)];
        const IndexPage* abovePage = getPage(above);
        if (abovePage == nullptr) {
            return false;
        }
        if (!rebalance(above, abovePage->count, lowerShort)) {
            return false;
        }
    }
    if (lowerShort) {
        return rebalance(pageNumber, r.upper, isShort);
    }
    return true;
}

void IndexFile::removeEntry(std::int32_t& recordNumber, std::string& key) {
    m_store.beginOperation();
    if (!haveOpenIndex()) {
        return;
    }
    cutKey(key);
    bool found = false;
    bool rootShort = false;
    // A copy, so that the caller's number changes only when the entry was removed.
    std::int32_t number = recordNumber;
    // Must come before removeFrom, which changes pages on its way back up and could not undo them
    // if a read failed.
    if (!prefetchRemoval(key, number)) {
        return;
    }
    if (!removeFrom(m_root, 1, key, number, found, rootShort)) {
        return;
    }
    m_depth = 0;
    if (!found) {
        m_store.setResult(false);
        return;
    }
    recordNumber = number;
    if (rootShort) {
        const IndexPage* root = getPage(m_root);
        if (root == nullptr) {
            return;
        }
        // A root may have fewer than 40 entries, so only an empty one is replaced. After a merge
        // its child 0 is the page that was left over, and the tree loses a level. If it was a
        // leaf, child 0 is 0 and the tree is empty.
        if (root->count == 0) {
            const std::int32_t old = m_root;
            m_root = root->child(0);
            givePageBack(old);
        }
    }
}

}  // namespace store
