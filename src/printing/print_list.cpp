/*
 * Places an appointment list on paper by moving a cursor (m_x, m_y) through a page frame computed
 * once from the margins. run() settles font, frame and heading, then passes the appointments to
 * entry(), which writes through printText() and moves on with newLines(); page breaks are decided
 * in pageCheck(). The printer's printing() flag is the shared stop signal: once it is false, no
 * more text is drawn and the loop over the appointments ends. The document must already be
 * started, because frame and text widths are measured on the open device.
 */
#include "printing/print_list.h"

#include <cmath>

#include "appointments/list_period.h"
#include "resources/string_table.h"
#include "util/time_text.h"

namespace printing {
namespace {

using appointments::ListKind;
using appointments::PeriodKind;

constexpr int kIndentChars = 10;
constexpr int kNoRoomString = 2005;
constexpr std::size_t kListTitleLength = 241;

// Printer, settings and source are held by reference and must outlive the object; printListPages()
// uses it as a temporary for one run.
class ListLayout {
public:
    ListLayout(Printer& printer, settings::PrintSettings& settings, const ListSource& source)
        : m_printer(printer), m_settings(settings), m_source(source) {}

    void run() {
        // The font is settled before the frame test and the heading, since both rely on its line
        // height and widths. The settings are writable because entry() later returns to this
        // stored font after an italic date.
        if (m_settings.font.height == 0) {
            m_settings.font = m_printer.currentFont();
        } else {
            m_printer.applyFont(m_settings.font);
        }
        m_italic = m_settings.font;
        m_italic.italic = 255;

        // Margins are in millimetres: 20 at 11.8 pixels per mm gives 236 pixels. If the device
        // reports no size, the factor is 0.0 and the margins shrink to 0.
        const auto mm = [](int margin, double perMm) {
            return static_cast<int>(std::lround(margin * perMm));
        };
        m_left = mm(m_settings.marginLeft, m_printer.pixelsPerMmX());
        m_top = mm(m_settings.marginTop, m_printer.pixelsPerMmY());
        m_right = m_printer.pageWidth() - mm(m_settings.marginRight, m_printer.pixelsPerMmX());
        m_bottom = m_printer.pageHeight() - mm(m_settings.marginBottom, m_printer.pixelsPerMmY());
        m_x = m_left;
        m_y = m_top;
        if (!frameHoldsText()) {
            m_printer.stopWithMessage(resources::loadString(kNoRoomString));
            return;
        }

        const auto& s = m_source.selection;
        const PeriodKind period = appointments::listPeriodKind(s);
        const ListKind kind = appointments::listScopeKind(s);
        const bool multiDay = period != PeriodKind::Day;
        // A department or area that already stands in the heading is not repeated in the entries.
        m_withDepartment = m_settings.printDepartment && kind != ListKind::Department;
        m_withArea =
            m_settings.areaPrintMode != settings::AreaPrintMode::None && kind != ListKind::Area;
        m_multiDay = multiDay;

        // The heading depends on the list: one day of everything gets the date, one day of a
        // department or area gets the date and the name, several days of one of them get the name
        // alone. A blank line follows. Several days of everything start directly with the first
        // entry.
        if (!(multiDay && kind == ListKind::All)) {
            if (period == PeriodKind::Day) {
                m_printer.drawText(m_x, m_y, dateLine(m_source.calendar, s.fromDate));
                m_y += m_printer.lineHeight();
            }
            if (kind != ListKind::All) {
                printText(kind == ListKind::Department
                              ? master_data::nameOfNumber(m_source.departments, s.departmentLow)
                              : master_data::nameOfNumber(m_source.areas, s.areaLow));
                if (!newLines(1)) {
                    return;
                }
            }
            newLines(1);
        }
        for (const auto& a : s.items()) {
            if (!m_printer.printing()) {
                break;
            }
            entry(a);
        }
    }

private:
    // Room for one line between top and bottom and for the widest character
    // between the indented left edge and the right limit; otherwise every
    // line would break a page or never shorten its text.
    [[nodiscard]] bool frameHoldsText() const {
        if (m_top + m_printer.lineHeight() > m_bottom) {
            return false;
        }
        // The indent is included because entries may be indented: left 236, average width 20 and a
        // "W" of 40 need a right limit of at least 476.
        return m_left + kIndentChars * m_printer.averageCharWidth() + m_printer.textWidth("W") <=
               m_right;
    }

    [[nodiscard]] int lineStart() const {
        return m_left + (m_indent ? kIndentChars * m_printer.averageCharWidth() : 0);
    }

    // The page check: a new page when the next line would pass the bottom.
    bool pageCheck() {
        // A line may end exactly on the bottom limit: with height 50 and bottom 3000, a line at
        // 2950 stays and one at 2951 goes to a new page.
        if (m_y + m_printer.lineHeight() <= m_bottom) {
            return true;
        }
        if (!m_printer.newPage()) {
            return false;
        }
        // Going back to lineStart() keeps the indent when a text continues on the new page.
        m_x = lineStart();
        m_y = m_top;
        return true;
    }

    bool newLines(int n) {
        for (int i = 0; i < n; ++i) {
            m_y += m_printer.lineHeight();
            m_x = lineStart();
            if (!pageCheck()) {
                return false;
            }
        }
        return true;
    }

    // Takes a copy because the text is consumed piece by piece. A text that fits leaves the cursor
    // right behind it, so calls can be chained on one line; a broken text leaves it at the start
    // of the line after its last piece.
    void printText(std::string text) {
        if (!m_printer.printing() || text.empty()) {
            return;
        }
        const int width = m_printer.textWidth(text);
        if (m_x + width <= m_right) {
            m_printer.drawText(m_x, m_y, text);
            m_x += width;
            return;
        }
        // Finds the longest prefix that fits, draws it and goes on with the rest. At 10 pixels per
        // character, from x 100 to a right limit of 150, "abcdefgh" is split into "abcde" and
        // "fgh".
        while (!text.empty() && m_printer.printing()) {
            std::size_t fits = 0;
            while (fits < text.size() &&
                   m_x + m_printer.textWidth(std::string_view(text).substr(0, fits + 1)) <=
                       m_right) {
                ++fits;
            }
            // No fitting character in the middle of a line just means a line break. At the line
            // start it would repeat without end, so the print stops.
            if (fits == 0 && m_x <= lineStart()) {
                // Not even one character fits on a fresh line.
                m_printer.stopWithMessage(resources::loadString(kNoRoomString));
                return;
            }
            m_printer.drawText(m_x, m_y, std::string_view(text).substr(0, fits));
            text.erase(0, fits);
            if (!newLines(1)) {
                return;
            }
        }
    }

    void entry(const appointments::Appointment& a) {
        if (!pageCheck()) {
            return;
        }
        std::string s;
        bool italic = false;
        if (m_multiDay) {
            s = dateLine(m_source.calendar, a.date);
            if (m_source.calendar.isFreeDayNumber(a.date)) {
                m_printer.applyFont(m_italic);
                italic = true;
            }
        }
        if (a.hasTime()) {
            if (!s.empty()) {
                s += ", ";
            }
            s += util::formatTime(a.start) + " - " + util::formatTime(a.start + a.duration);
        }
        if (!s.empty()) {
            s += ' ';
        }
        // Set before printing, so that a wrapped date line and the text below it are both
        // indented; the date itself still starts at the left edge, where the cursor already
        // stands.
        m_indent = !s.empty();
        printText(s);
        if (italic) {
            m_printer.applyFont(m_settings.font);
        }
        if (m_withDepartment) {
            printText(master_data::nameOfNumber(m_source.departments, a.department));
            if (m_withArea) {
                printText(" - ");
            }
        }
        if (m_withArea) {
            printText(m_settings.areaPrintMode == settings::AreaPrintMode::Symbols
                          ? std::string(1, master_data::symbolOfArea(m_source.areas, a.area))
                          : master_data::nameOfNumber(m_source.areas, a.area));
        }
        newLines(1);
        printText(a.text);
        // Cleared before the line feeds, because newLines() takes the next entry's starting x from
        // it.
        m_indent = false;
        newLines(2);
    }

    Printer& m_printer;
    settings::PrintSettings& m_settings;
    const ListSource& m_source;
    settings::PrintFont m_italic;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_x = 0;
    int m_y = 0;
    bool m_indent = false;
    bool m_multiDay = false;
    bool m_withDepartment = false;
    bool m_withArea = false;
};

}  // namespace

std::string dateLine(const calendar::Calendar& calendar, calendar::DayNumber day) {
    return calendar.weekdayNameOf(day).substr(0, 2) + "., " + calendar::dateText(day);
}

// Printer::start() cuts titles to 100 characters. Of a title built here, that leaves 89 of the
// list's own after the 11 of the prefix.
std::string documentTitle(std::string_view listTitle) {
    return "Kordavin - " + std::string(listTitle.substr(0, kListTitleLength));
}

void printListPages(Printer& printer, settings::PrintSettings& settings, const ListSource& source) {
    ListLayout(printer, settings, source).run();
}

}  // namespace printing
