/*
 * Compares PLAN.TER with its three indexes from the raw bytes, outside the book, and gathers what
 * disagrees as German text. The data pass runs first: it checks the header, follows the chain of
 * freed records and works out from each record in use the key that each index should hold. The
 * index pass then walks each tree and compares its entries with those keys, so it is left out when
 * the data pass cannot get through the header. Both passes add to one result with a capped problem
 * list, which run() moves out at the end, so a Checker serves for one run.
 */
#include "appointments/book_checker.h"

#include <algorithm>
#include <set>
#include <utility>

#include "appointments/appointment.h"
#include "appointments/appointment_book.h"
#include "appointments/book_files.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "store/index_checker.h"
#include "store/index_page.h"

namespace appointments {
namespace {

using Entry = std::pair<std::string, std::int32_t>;  // key, record number

// Puts the number together lowest byte first, whatever the host's byte order. The step through
// uint8_t keeps a byte above 127 from being sign-extended over the higher bits. Four bytes FF give
// -1, the end mark of the freed chain. The caller makes sure that at + 4 lies within b.
std::int32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
    }
    return static_cast<std::int32_t>(u);
}

class Checker {
public:
    Checker(platform::FileSystem& files, std::string directory, std::size_t maxProblems)
        : m_files(files), m_directory(std::move(directory)), m_max(maxProblems) {
        if (m_directory.empty() || m_directory.back() != '/') {
            m_directory += '/';
        }
    }

    BookCheck run() {
        std::vector<Entry> expected[3];
        if (checkData(expected)) {
            // The order must match the keys array in checkData, because the position alone ties a
            // key list to its index file.
            const char* names[3] = {kDateIndexName, kDepartmentIndexName, kAreaIndexName};
            for (int i = 0; i < 3 && !full(); ++i) {
                checkIndex(names[i], expected[i]);
            }
        }
        return std::move(m_result);
    }

private:
    [[nodiscard]] bool full() const { return m_result.problems.size() >= m_max; }

    // `text` is UTF-8 source text.
    void problem(const std::string& text) { rawProblem(platform::ansi(text)); }
    // Takes text that is already ANSI, such as the findings of checkIndexFile, which must not be
    // converted a second time. Once the list is full, further problems are dropped but the data
    // pass runs on, so recordsInUse still counts every record.
    void rawProblem(std::string ansiText) {
        if (!full()) {
            m_result.problems.push_back(std::move(ansiText));
        }
    }

    bool checkData(std::vector<Entry> (&expected)[3]) {
        std::string bytes;
        const std::string path = bookFilePath(m_files, m_directory, kDataFileName);
        if (const int rc = platform::readWholeFile(m_files, path, bytes, 1u << 30); rc != 0) {
            problem(std::string(kDataFileName) + ": kann nicht gelesen werden (Fehler " +
                    std::to_string(rc) + ")");
            return false;
        }
        if (bytes.size() < kRecordSize) {
            problem(std::string(kDataFileName) + ": Kopfsatz fehlt");
            return false;
        }
        const std::int32_t firstFree = le32(bytes, 0);
        const std::int32_t freeCount = le32(bytes, 4);
        const auto recordSize = static_cast<std::uint16_t>(
            static_cast<std::uint8_t>(bytes[12]) | (static_cast<std::uint8_t>(bytes[13]) << 8));
        if (recordSize != kRecordSize) {
            problem(std::string(kDataFileName) + ": Satzlänge " + std::to_string(recordSize) +
                    " im Kopfsatz statt 136");
            return false;
        }
        // A cut last record is reported but does not end the check. With 1400 bytes the division
        // below gives 10, so records 1 to 9 are examined and the last 40 bytes are left out.
        if (bytes.size() % kRecordSize != 0) {
            problem(std::string(kDataFileName) + ": unvollständiger Satz am Dateiende");
        }
        if (bytes[kInUseMarkOffset] != 0) {
            problem(std::string(kDataFileName) +
                    ": nicht ordnungsgemäß geschlossen (wird beim nächsten Öffnen neu aufgebaut)");
        }
        const auto count = static_cast<std::int32_t>(bytes.size() / kRecordSize);
        std::vector<bool> inChain(static_cast<std::size_t>(count), false);
        std::int32_t link = firstFree;
        std::int32_t length = 0;
        // A freed record starts with the number of the next freed one, -1 ends the chain and 0
        // marks a record in use. Record 0 is the header, so a link to it counts as outside the
        // file. Marking each record passed ends the walk even when the chain runs in a circle.
        while (link != -1) {
            if (link < 1 || link >= count) {
                problem(std::string(kDataFileName) + ": Kette der freien Sätze zeigt auf Satz " +
                        std::to_string(link) + " außerhalb der Datei");
                break;
            }
            if (inChain[static_cast<std::size_t>(link)]) {
                problem(std::string(kDataFileName) + ": Kette der freien Sätze läuft im Kreis");
                break;
            }
            const std::int32_t next = le32(bytes, static_cast<std::size_t>(link) * kRecordSize);
            if (next == 0) {
                problem(std::string(kDataFileName) + ": Satz " + std::to_string(link) +
                        " ist in Gebrauch und steht in der Kette der freien Sätze");
                break;
            }
            inChain[static_cast<std::size_t>(link)] = true;
            ++length;
            link = next;
        }
        // A walk broken off above usually shows up here too: if the chain is 5, 9 and record 9 is
        // in use, only record 5 is counted, against 2 in the header.
        if (length != freeCount) {
            problem(std::string(kDataFileName) + ": " + std::to_string(length) +
                    " freie Sätze in der Kette, der Kopfsatz nennt " + std::to_string(freeCount));
        }
        for (std::int32_t n = 1; n < count; ++n) {
            const auto at = static_cast<std::size_t>(n) * kRecordSize;
            std::span<const std::uint8_t, kRecordSize> record(
                reinterpret_cast<const std::uint8_t*>(bytes.data() + at), kRecordSize);
            if (recordStatus(record) != 0) {
                // Asked only when the chain has the length the header names. After a broken chain,
                // every freed record behind the break would otherwise be reported singly.
                if (!inChain[static_cast<std::size_t>(n)] && length == freeCount) {
                    problem(std::string(kDataFileName) + ": freier Satz " + std::to_string(n) +
                            " fehlt in der Kette");
                }
                continue;
            }
            ++m_result.recordsInUse;
            const Appointment a = decodeRecord(record);
            const Key keys[3] = {dateKeyOf(a), departmentKeyOf(a), areaKeyOf(a)};
            for (int i = 0; i < 3; ++i) {
                expected[i].emplace_back(keyText(keys[i]), n);
            }
        }
        return true;
    }

    // Entries in tree order; false when the tree cannot be walked.
    bool collect(const std::string& bytes, std::int32_t page, int depth,
                 std::set<std::int32_t>& seen, std::vector<Entry>& out) {
        // The 10 must be the same here, in decodePage and in checkIndexFile, since the page size
        // and so every page's offset follows from it.
        constexpr std::size_t size = store::pageRecordSize(10);
        const auto pages = static_cast<std::int32_t>(bytes.size() / size);
        // Page 0 is no tree page, as 0 stands for "no child". The insert comes last, so only pages
        // within the file are noted, and it refuses a page reached a second time, which stops
        // loops and shared subtrees.
        if (page < 1 || page >= pages || depth > store::kMaxDepth || !seen.insert(page).second) {
            return false;
        }
        store::IndexPage p;
        const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                            static_cast<std::size_t>(page) * size;
        if (store::decodePage(std::span<const std::uint8_t>(start, size), 10, p) !=
            store::PageCheck::Ok) {
            return false;
        }
        // A page with count entries has count + 1 children. Child 0 comes before entry 1, and each
        // entry comes before the child of the same number, which gives key order.
        for (int i = 0; i <= p.count; ++i) {
            if (i > 0) {
                out.emplace_back(p.entry(i).keyText(), p.entry(i).recordNumber);
            }
            if (p.child(i) != 0 && !collect(bytes, p.child(i), depth + 1, seen, out)) {
                return false;
            }
        }
        return true;
    }

    void checkIndex(const char* name, std::vector<Entry>& expected) {
        const std::string path = bookFilePath(m_files, m_directory, name);
        const store::IndexCheck structure = store::checkIndexFile(m_files, path, 10, true, m_max);
        for (const auto& p : structure.problems) {
            rawProblem(std::string(name) + ": " + p);
        }
        // Entries of a damaged tree would only add false reports of missing keys, so the
        // comparison is left out.
        if (!structure.sound()) {
            return;
        }
        std::string bytes;
        if (platform::readWholeFile(m_files, path, bytes, 1u << 30) != 0 || bytes.size() < 12) {
            problem(std::string(name) + ": kann nicht gelesen werden");
            return;
        }
        std::vector<Entry> found;
        std::set<std::int32_t> seen;
        // A root of 0 is an empty tree: found stays empty and each expected key is reported
        // missing.
        const std::int32_t root = le32(bytes, 8);
        if (root != 0 && !collect(bytes, root, 1, seen, found)) {
            problem(std::string(name) + ": Baum kann nicht durchlaufen werden");
            return;
        }
        // set_difference needs both lists sorted by the same rule, here key and then record
        // number, which the tree's own order need not follow among equal keys.
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        std::vector<Entry> missing;
        std::vector<Entry> extra;
        // Duplicates count singly, so an entry standing twice in the index but expected once is
        // left over once as extra. A record 7 filed under an outdated key appears in both lists.
        std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                            std::back_inserter(missing));
        std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        for (const auto& e : missing) {
            problem(std::string(name) + ": Schlüssel von Satz " + std::to_string(e.second) +
                    " fehlt");
        }
        for (const auto& e : extra) {
            problem(std::string(name) + ": Schlüssel zu Satz " + std::to_string(e.second) +
                    " gehört zu keinem Termin");
        }
    }

    platform::FileSystem& m_files;
    std::string m_directory;
    std::size_t m_max;
    BookCheck m_result;
};

}  // namespace

// With maxProblems 0 no problem is kept and the indexes are skipped, so an empty list says
// something only from 1 upwards.
BookCheck checkBookFiles(platform::FileSystem& files, const std::string& directory,
                         std::size_t maxProblems) {
    return Checker(files, directory, maxProblems).run();
}

}  // namespace appointments
