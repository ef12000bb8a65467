/*
 * Reads an index file record by record and collects a text for what does not fit. The header comes
 * first, then the freed chain, then the tree from the root down, and last the pages that neither
 * pass reached. The passes share one state per page, so the chain has to be marked before the tree
 * is walked: only then does a freed page stand out in the tree. They also share one record buffer,
 * so values are taken out of it before the next read.
 */
#include "store/index_checker.h"

#include <cstring>
#include <optional>

#include "platform/charset.h"
#include "store/byte_order.h"
#include "store/index_page.h"

namespace store {

namespace {

class Checker {
public:
    Checker(platform::FileSystem& files, int keyLength, bool duplicates, std::size_t maxProblems,
            IndexCheck& out)
        : m_files(files),
          m_keyLength(keyLength),
          m_duplicates(duplicates),
          m_maxProblems(maxProblems),
          m_out(out),
          m_recordSize(pageRecordSize(keyLength)),
          m_record(m_recordSize) {}

    void run(const std::string& path) {
        if (m_keyLength < 1 || m_keyLength > kMaxKeyLength) {
            problem("Schlüssellänge " + std::to_string(m_keyLength) + " ist ungültig");
            return;
        }
        const int rc = m_files.open(path, platform::OpenMode::Read, m_handle);
        if (rc != 0) {
            problem("Datei kann nicht geöffnet werden (Fehler " + std::to_string(rc) + ")");
            return;
        }
        // checkFile returns early in several places; as it is a method of its own, each of those
        // returns still comes back to the close below.
        checkFile();
        m_files.close(m_handle);
    }

private:
    bool full() const { return m_out.problems.size() >= m_maxProblems; }

    // Texts beyond the limit are dropped; walk and the last loop of checkFile ask full() so that
    // they stop early.
    void problem(const std::string& utf8) {
        if (!full()) {
            m_out.problems.push_back(platform::ansi(utf8));
        }
    }

    static std::string pageText(std::int32_t page) { return "Seite " + std::to_string(page); }

    bool readRecord(std::int32_t n) {
        if (m_files.seek(m_handle, static_cast<std::int64_t>(n) * m_recordSize) != 0) {
            return false;
        }
        std::size_t total = 0;
        // A read may deliver less than was asked for, so the loop goes on behind what has arrived.
        // Zero bytes mean that the file ends inside the record, which counts as unreadable.
        while (total < m_recordSize) {
            std::size_t got = 0;
            if (m_files.read(m_handle, m_record.data() + total, m_recordSize - total, got) != 0 ||
                got == 0) {
                return false;
            }
            total += got;
        }
        return true;
    }

    bool inFile(std::int32_t page) const { return page >= 1 && page < m_recordCount; }

    void checkFile() {
        std::int64_t bytes = 0;
        if (m_files.size(m_handle, bytes) != 0) {
            problem("Dateilänge nicht lesbar");
            return;
        }
        // Bytes behind the last whole record are reported, but the check goes on: with records of
        // 100 bytes, a file of 250 bytes is checked as 2 records.
        if (bytes % m_recordSize != 0) {
            problem("Dateilänge " + std::to_string(bytes) + " ist kein Vielfaches der Satzlänge " +
                    std::to_string(m_recordSize));
        }
        // The extra one is the header record. The limit also keeps the count below within 32 bits
        // and bounds the size of m_state.
        if (bytes / m_recordSize > kMaxPages + 1) {
            problem("mehr als 32767 Seiten");
            return;
        }
        m_recordCount = static_cast<std::int32_t>(bytes / m_recordSize);
        if (m_recordCount < 1 || !readRecord(0)) {
            problem("Kopfsatz fehlt");
            return;
        }
        const std::int32_t firstFree = getInt32(m_record, 0);
        const std::int32_t freeCount = getInt32(m_record, 4);
        const std::int32_t root = getInt32(m_record, 8);
        const std::uint16_t stored = getUint16(m_record, 12);
        if (stored != m_recordSize) {
            problem("Satzlänge im Kopf " + std::to_string(stored) + " statt " +
                    std::to_string(m_recordSize));
            return;
        }
        m_state.assign(static_cast<std::size_t>(m_recordCount), State::Unseen);
        checkChain(firstFree, freeCount);
        if (root != 0 && !inFile(root)) {
            problem("Wurzelseite " + std::to_string(root) + " liegt außerhalb der Datei");
        } else if (root != 0) {
            m_leafDepth = -1;
            walk(root, 1, true);
            m_out.depth = m_leafDepth < 0 ? 0 : m_leafDepth;
        }
        // A pass that broke off leaves the pages it had not reached Unseen, so one bad link can
        // bring further texts here about the pages behind it.
        for (std::int32_t p = 1; p < m_recordCount && !full(); ++p) {
            if (m_state[static_cast<std::size_t>(p)] == State::Unseen) {
                problem(pageText(p) + " ist weder im Baum noch in der Kette freier Seiten");
            }
        }
    }

    // Follows the links, the first four bytes of each freed record, until -1. With head 5, record
    // 5 holding 3 and record 3 holding -1, the length is 2 and must equal the header's count. The
    // Free mark is what ends a circle: the second visit to a page finds it.
    void checkChain(std::int32_t firstFree, std::int32_t freeCount) {
        std::int32_t link = firstFree;
        std::int32_t length = 0;
        while (link != -1) {
            if (!inFile(link)) {
                problem("Kette freier Seiten: Verweis " + std::to_string(link) +
                        " liegt außerhalb der Datei");
                return;
            }
            auto& state = m_state[static_cast<std::size_t>(link)];
            if (state == State::Free) {
                problem("Kette freier Seiten läuft im Kreis (bei " + pageText(link) + ")");
                return;
            }
            state = State::Free;
            ++length;
            if (!readRecord(link)) {
                problem(pageText(link) + " nicht lesbar");
                return;
            }
            link = getInt32(m_record, 0);
        }
        if (length != freeCount) {
            problem("Kette freier Seiten hat " + std::to_string(length) +
                    " Glieder, der Kopf nennt " + std::to_string(freeCount));
        }
    }

    // Of two keys that agree up to the end of the shorter one, the shorter comes first: "AB"
    // before "ABC". Without duplicates the record number plays no part, so equal keys give 0 and
    // visitEntry reports them.
    int compare(const PageEntry& a, const PageEntry& b) const {
        const std::size_t n = std::min(a.keyLength, b.keyLength);
        const int c = n == 0 ? 0 : std::memcmp(a.key.data(), b.key.data(), n);
        if (c != 0) {
            return c;
        }
        if (a.keyLength != b.keyLength) {
            return a.keyLength < b.keyLength ? -1 : 1;
        }
        if (!m_duplicates || a.recordNumber == b.recordNumber) {
            return 0;
        }
        return a.recordNumber < b.recordNumber ? -1 : 1;
    }

    // walk delivers the entries in tree order, so comparing each with the one before it also
    // covers the order across page borders. m_last moves on even after a problem, so later entries
    // are measured against their direct neighbour.
    void visitEntry(std::int32_t page, const PageEntry& e) {
        ++m_out.entries;
        if (m_last && compare(*m_last, e) >= 0) {
            problem(pageText(page) + ": Schlüssel nicht in aufsteigender Reihenfolge");
        }
        m_last = e;
    }

    // The caller must have checked `number` with inFile, since it indexes m_state here. The depth
    // limit bounds the recursion, and the InTree mark keeps a page with two parents from being
    // walked twice.
    void walk(std::int32_t number, int depth, bool isRoot) {
        if (full()) {
            return;
        }
        if (depth > kMaxDepth) {
            problem(pageText(number) + ": Baum tiefer als 4 Stufen");
            return;
        }
        auto& state = m_state[static_cast<std::size_t>(number)];
        if (state == State::Free) {
            problem(pageText(number) + " ist frei und zugleich im Baum");
            return;
        }
        if (state == State::InTree) {
            problem(pageText(number) + " wird mehrfach erreicht");
            return;
        }
        state = State::InTree;
        ++m_out.pages;
        if (!readRecord(number)) {
            problem(pageText(number) + " nicht lesbar");
            return;
        }
        // Decoded into a local page, because the recursion below reads the child pages into the
        // same m_record.
        IndexPage page;
        switch (decodePage(m_record, m_keyLength, page)) {
            case PageCheck::TooManyEntries:
                problem(pageText(number) + ": mehr als 80 Einträge");
                return;
            case PageCheck::KeyTooLong:
                problem(pageText(number) + ": Schlüssel länger als die Schlüssellänge");
                return;
            case PageCheck::Ok:
                break;
        }
        if (!isRoot && page.count < kPageOrder) {
            problem(pageText(number) + ": nur " + std::to_string(page.count) +
                    " Einträge (mindestens 40)");
        }
        if (isRoot && page.count == 0) {
            problem(pageText(number) + ": Wurzelseite ohne Einträge");
        }
        // The first child decides what the page is; the other children, one for each entry, must
        // then agree: 0 throughout in a leaf, nowhere 0 in an inner page.
        const bool leaf = page.child(0) == 0;
        for (int i = 0; i <= page.count; ++i) {
            const std::int32_t child = page.child(i);
            if ((child == 0) != leaf) {
                problem(pageText(number) + ": Blatt und innere Seite zugleich");
                return;
            }
            if (child != 0 && !inFile(child)) {
                problem(pageText(number) + ": Verweis auf Seite " + std::to_string(child) +
                        " außerhalb der Datei");
                return;
            }
        }
        if (leaf) {
            if (m_leafDepth < 0) {
                m_leafDepth = depth;
            } else if (m_leafDepth != depth) {
                problem(pageText(number) + ": Blatt auf Stufe " + std::to_string(depth) +
                        " statt " + std::to_string(m_leafDepth));
            }
            for (int i = 1; i <= page.count; ++i) {
                visitEntry(number, page.entry(i));
            }
            return;
        }
        // Child 0, entry 1, child 1, entry 2 and so on: the child of an entry holds what sorts
        // after it and before the next entry.
        for (int i = 0; i <= page.count; ++i) {
            if (i > 0) {
                visitEntry(number, page.entry(i));
            }
            walk(page.child(i), depth + 1, false);
        }
    }

    enum class State : std::uint8_t { Unseen, Free, InTree };

    platform::FileSystem& m_files;
    int m_keyLength;
    bool m_duplicates;
    std::size_t m_maxProblems;
    IndexCheck& m_out;
    // Members are initialised in the order of their declaration, so this one must stay ahead of
    // m_record, which takes its length from it.
    std::size_t m_recordSize;
    std::vector<std::uint8_t> m_record;
    platform::FileHandle m_handle = platform::kNoFile;
    std::int32_t m_recordCount = 0;
    std::vector<State> m_state;
    int m_leafDepth = -1;
    std::optional<PageEntry> m_last;
};

}  // namespace

IndexCheck checkIndexFile(platform::FileSystem& files, const std::string& path, int keyLength,
                          bool duplicatesAllowed, std::size_t maxProblems) {
    IndexCheck result;
    Checker checker(files, keyLength, duplicatesAllowed, maxProblems, result);
    checker.run(path);
    return result;
}

}  // namespace store
