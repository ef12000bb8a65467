/*
 * Copies marked appointments to the clipboard and pastes them back into the appointment book.
 * Copying offers the same lines in three formats at once; pasting takes the first format present,
 * with the binary ones before plain text. A Paste object completes each appointment by asking for
 * what the block does not settle, such as area, department, date or rounding, and then stores it.
 * Answers the user wants kept live in that object and so end with the paste. A false from one of
 * its steps ends the whole paste, while appointments stored before it stay.
 */
#include "ui/clipboard/clipboard_commands.h"

#include <new>
#include <optional>

#include "appointments/clipboard_blocks.h"
#include "appointments/list_line.h"
#include "appointments/store_appointment.h"
#include "master_data/item_chooser_dialog.h"
#include "resources/string_table.h"
#include "ui/calendar/date_dialog.h"
#include "ui/clipboard/duration_fit_dialog.h"
#include "util/messages.h"

namespace ui {
namespace {

namespace ap = appointments;
using platform::Answer;

constexpr int kAttention = 40;  // "Achtung!"
// Ids of the string table; those from 2201 to 2206 each name one kind of unreadable record.
constexpr int kUnreadableIntro = 2200;
constexpr int kNoWholeRecord = 2201;
constexpr int kCutRecord = 2202;
constexpr int kTextTooLong = 2203;
constexpr int kDateInvalid = 2204;
constexpr int kTimeInvalid = 2205;
constexpr int kDurationInvalid = 2206;
constexpr int kUseAreaAgain = 2207;
constexpr int kUseDepartmentAgain = 2208;
constexpr int kUseDateAgain = 2209;
constexpr int kMoreProblems = 2210;

// At most this many problems are named one by one in the message.
constexpr std::size_t kNamedProblems = 10;
constexpr std::size_t kChooserTitle = 60;
// Longest part of a pasted line that is shown as the prompt of the date dialog.
constexpr std::size_t kDatePrompt = 255;

std::string problemLine(const ap::RecordProblem& p) {
    int id = kNoWholeRecord;
    switch (p.problem) {
        case ap::BlockProblem::ShortBlock:
            // A block too short for a whole record has no record number to name, so this text is
            // loaded without one.
            return resources::loadString(kNoWholeRecord);
        case ap::BlockProblem::CutRecord:
            id = kCutRecord;
            break;
        case ap::BlockProblem::TextTooLong:
            id = kTextTooLong;
            break;
        case ap::BlockProblem::DateInvalid:
            id = kDateInvalid;
            break;
        case ap::BlockProblem::TimeInvalid:
            id = kTimeInvalid;
            break;
        case ap::BlockProblem::DurationInvalid:
            id = kDurationInvalid;
            break;
    }
    return resources::loadStringWith(id, std::to_string(p.record));
}

// One paste: the remembered answers live as long as it does.
class Paste {
public:
    explicit Paste(ListWindowContext& context) : m_c(context) {}

    void records(const ap::DecodedBlock& block, bool fromRareri2) {
        // The problems are told first; the readable appointments of the block are pasted all the
        // same.
        tellProblems(block.problems);
        for (ap::Appointment a : block.appointments) {
            // A Kordavin record keeps its area and department if those numbers exist here, so a
            // remembered answer serves only the records with unknown numbers. For Rareri2 the
            // numbers are never relied on: the user chooses, or the remembered answer applies.
            if (fromRareri2 || master_data::findByNumber(m_c.book.areas, a.area) == nullptr) {
                if (!chooseArea(a)) {
                    return;
                }
            }
            if (fromRareri2 ||
                master_data::findByNumber(m_c.departments, a.department) == nullptr) {
                if (!chooseDepartment(a)) {
                    return;
                }
            }
            if (!fitDuration(a) || !store(a)) {
                return;
            }
        }
    }

    void lines(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ap::TextLine read = ap::readPastedLine(lines[i]);
            ap::Appointment a;
            a.start = read.start;
            a.text = std::move(read.text);
            a.date = read.date;
            // A date of 0 means that the line held none. The flag for the last line spares the
            // user the question about using the date again when no line follows.
            if (a.date == 0 && !askDate(lines[i], i + 1 == lines.size(), a.date)) {
                return;
            }
            // A text line carries no area or department, so both are always chosen. No duration is
            // read from it either, hence no call of fitDuration.
            if (!chooseArea(a) || !chooseDepartment(a) || !store(a)) {
                return;
            }
        }
    }

private:
    void tellProblems(const std::vector<ap::RecordProblem>& problems) {
        if (problems.empty()) {
            return;
        }
        std::string text = resources::loadString(kUnreadableIntro);
        for (std::size_t i = 0; i < problems.size() && i < kNamedProblems; ++i) {
            text += "\n" + problemLine(problems[i]);
        }
        // With 13 problems the first 10 get a line each and the last line reports the other 3;
        // with exactly 10 there is no such line.
        if (problems.size() > kNamedProblems) {
            text += "\n" + resources::loadStringWith(
                               kMoreProblems, std::to_string(problems.size() - kNamedProblems));
        }
        m_c.services.messageBox({text, resources::loadString(kAttention), platform::Icon::Warning,
                                 platform::Buttons::Ok});
    }

    // Yes remembers, No uses the answer once, Cancel ends the paste.
    bool askAgain(int question, bool& remember) {
        const Answer answer = m_c.services.messageBox(
            {resources::loadString(question), resources::loadString(kAttention),
             platform::Icon::Question, platform::Buttons::YesNoCancel});
        // Whatever is neither Yes nor No counts as Cancel.
        if (answer != Answer::Yes && answer != Answer::No) {
            return false;
        }
        remember = answer == Answer::Yes;
        return true;
    }

    bool chooseArea(ap::Appointment& a) {
        return choose(m_c.book.areas, kUseAreaAgain, m_area, a.text, a.area);
    }

    bool chooseDepartment(ap::Appointment& a) {
        return choose(m_c.departments, kUseDepartmentAgain, m_department, a.text, a.department);
    }

    // The item remembered for the paste, or the one the user chooses from the
    // list for the appointment with this text; after a choice, `question`
    // whether to remember it.
    template <class List>
    bool choose(const List& list, int question, std::optional<std::int16_t>& remembered,
                std::string_view text, std::int16_t& item) {
        if (remembered) {
            item = *remembered;
            return true;
        }
        const std::int16_t number =
            master_data::chooseItem(m_c.services, list, text.substr(0, kChooserTitle));
        bool remember = false;
        // Cancel at the second question also drops the item just chosen, so the current
        // appointment is not stored.
        if (number == master_data::NoSelection || !askAgain(question, remember)) {
            return false;
        }
        item = number;
        if (remember) {
            remembered = number;
        }
        return true;
    }

    bool askDate(const std::string& line, bool lastLine, std::int32_t& date) {
        if (m_date) {
            date = *m_date;
            return true;
        }
        // The line names the appointment; tabs and other control characters
        // would not show in a caption.
        std::string prompt = line.substr(0, kDatePrompt);
        for (char& ch : prompt) {
            // The cast matters where char is signed: umlauts would be negative there and be
            // blanked as control characters.
            if (static_cast<unsigned char>(ch) < 0x20) {
                ch = ' ';
            }
        }
        // Qualified with ui:: because the member function of the same name would hide the free
        // one.
        date = ui::askDate(m_c.services, m_c.book.calendar, m_c.notices, prompt);
        if (date == 0) {
            return false;
        }
        if (!lastLine) {
            bool remember = false;
            if (!askAgain(kUseDateAgain, remember)) {
                return false;
            }
            if (remember) {
                m_date = date;
            }
        }
        return true;
    }

    bool fitDuration(ap::Appointment& a) {
        // Without a time there is nothing to fit, and multiples of 5 already lie on the grid: 45
        // passes, 47 leaves 2 and needs rounding.
        if (!a.hasTime() || a.duration % 5 == 0) {
            return true;
        }
        bool roundUp = true;
        if (m_roundUp) {
            roundUp = *m_roundUp;
        } else {
            const auto fit = askDurationFit(m_c.services, a.text);
            if (!fit) {
                return false;
            }
            roundUp = fit->roundUp;
            // The direction is kept unless the user wants to be asked each time; until then
            // m_roundUp stays empty and the next odd duration asks again.
            if (!fit->askEach) {
                m_roundUp = roundUp;
            }
        }
        // The block's check left start + duration within the day, so rounding
        // up to the grid stays within it too.
        a.duration = ap::fittedDuration(a.duration, roundUp);
        return true;
    }

    bool store(ap::Appointment& a) {
        // Record number, status and delete mark belong to the appointment that was copied and must
        // not come along into the new one.
        a.recordNumber = 0;
        a.status = 0;
        a.deleteRequested = false;
        return ap::storeAppointment(m_c.book, a);
    }

    ListWindowContext& m_c;
    // Empty until the user answers Yes to using the choice again; area, department and date are
    // remembered independently.
    std::optional<std::int16_t> m_area;
    std::optional<std::int16_t> m_department;
    std::optional<std::int32_t> m_date;
    // Optional, so that a remembered "round down" (false) differs from no answer yet.
    std::optional<bool> m_roundUp;
};

}  // namespace

// Tests the same three formats as pasteFromClipboard; a new format has to be added in both. Only
// their presence is checked, so a paste may still find an empty block and beep.
bool canPaste(const platform::Clipboard& clipboard) {
    return clipboard.hasFormat(ap::kKordavinFormat) || clipboard.hasFormat(ap::kRareri2Format) ||
           clipboard.hasFormat(platform::kClipboardText);
}

bool copyToClipboard(platform::Services& services, const std::vector<CopiedLine>& lines) {
    if (lines.empty()) {
        return false;
    }
    // All three blocks are complete before setData is called, so running out of memory while
    // encoding leaves the clipboard as it was.
    std::vector<platform::ClipboardBlock> blocks;
    try {
        std::vector<std::string> texts;
        std::vector<ap::Appointment> appointments;
        texts.reserve(lines.size());
        appointments.reserve(lines.size());
        for (const CopiedLine& line : lines) {
            texts.push_back(line.text);
            appointments.push_back(line.appointment);
        }
        // The text block takes the lines as the list shows them, the two binary blocks the
        // appointments themselves.
        blocks.push_back({std::string(platform::kClipboardText), ap::encodeTextBlock(texts)});
        blocks.push_back({std::string(ap::kKordavinFormat), ap::encodeKordavinBlock(appointments)});
        blocks.push_back({std::string(ap::kRareri2Format), ap::encodeRareri2Block(appointments)});
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(services);
        return false;
    }
    return services.clipboard().setData(blocks);
}

bool copyMarkedLines(platform::Services& services, AppointmentListWindow& window) {
    std::vector<CopiedLine> lines;
    try {
        const std::vector<ap::Appointment> marked = window.markedAppointments();
        const std::vector<std::string> texts = window.markedLineTexts();
        // The two vectors run in parallel, entry i of both being the same marked line; the double
        // bound keeps the loop inside the shorter one.
        for (std::size_t i = 0; i < marked.size() && i < texts.size(); ++i) {
            lines.push_back({marked[i], texts[i]});
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(services);
        return false;
    }
    // Outside the try block, since copyToClipboard reports low memory itself. With nothing marked
    // it returns false and leaves the clipboard alone.
    return copyToClipboard(services, lines);
}

void pasteFromClipboard(ListWindowContext& context) {
    platform::Clipboard& clipboard = context.services.clipboard();
    std::string_view format;
    // The order is the preference: after a copy made here all three formats are present and the
    // Kordavin block is taken.
    for (const std::string_view f :
         {ap::kKordavinFormat, ap::kRareri2Format, platform::kClipboardText}) {
        if (clipboard.hasFormat(f)) {
            format = f;
            break;
        }
    }
    const auto block = format.empty() ? std::nullopt : clipboard.data(format);
    // An empty block of the chosen format beeps too; the remaining formats are not tried.
    if (!block || block->empty()) {
        context.services.beep();
        return;
    }
    Paste paste(context);
    // The stores of one paste reach the disk with one sync at its end, also
    // when it ends early (Cancel, an error, low memory).
    ap::SyncBatch batch(context.book.book);
    // The batch stands outside the try block, so it is still alive while the handler shows its
    // message and ends with the function. What was stored before memory ran out is kept.
    try {
        if (format == ap::kKordavinFormat) {
            paste.records(ap::decodeKordavinBlock(*block), false);
        } else if (format == ap::kRareri2Format) {
            paste.records(ap::decodeRareri2Block(*block), true);
        } else {
            const std::vector<std::string> lines = ap::textBlockLines(*block);
            if (lines.empty()) {
                context.services.beep();
            } else {
                paste.lines(lines);
            }
        }
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(context.services);
    }
}

}  // namespace ui
