// KDTERMWIN: the appointment list window.
//
// The appointment list window (class "KDTERMWIN", icon "HEFT", help 507): the
// header strip over a list of one line per appointment of its selection, in
// list order. It works on several appointments at once (edit, change the date
// of the marked ones, delete, hand them to the planning run, preview a rule,
// step the period) and follows every stored change through the book's
// notifications: a matching new appointment gets its line at its place and
// becomes the marked line, a removed one loses its line.
//
// Marked appointments are the marked lines, or the current line when none is
// marked; a command with neither beeps.
//
// Additions that arrive in a burst (a planning run stores thousands) are
// collected and put in with one sort, before anything reads the list and at
// the latest once the command that stored them is over; a removal takes effect
// at once. Readers never see the difference.
//
// For other features: markedAppointments() and lineTexts() give what the
// clipboard and printing work on; the hooks of ListWindowContext carry their
// commands; openAppointmentList (list_commands.h) opens a list of any selection.

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appointments/appointment_selection.h"
#include "appointments/book_listener.h"
#include "platform/context_help.h"
#include "platform/frame_menu.h"
#include "platform/line_list.h"
#include "resources/menu_table.h"
#include "ui/list/list_header.h"
#include "ui/list/list_window_context.h"

namespace ui {

inline constexpr int kListWindowHelp = 507;
inline constexpr int kListHeaderId = 100;
inline constexpr int kListBoxId = 101;

const platform::FormTemplate& listWindowForm();

class AppointmentListWindow final : public platform::HelpWindow,
                                    public appointments::BookListener,
                                    public platform::CommandWindow,
                                    public platform::LineListOwner {
public:
    // `title` is ANSI. The window owns the selection from now on.
    AppointmentListWindow(ListWindowContext& context, std::string title,
                          appointments::AppointmentSelection selection);
    ~AppointmentListWindow() override;

    // --- what other features use -------------------------------------------
    [[nodiscard]] const appointments::AppointmentSelection& selection();
    // The appointments of the marked lines (or of the current line when none is
    // marked), in display order; empty when there is neither.
    [[nodiscard]] std::vector<appointments::Appointment> markedAppointments();
    // The lines as shown (ANSI, columns separated by tabs), in display order.
    [[nodiscard]] const std::vector<std::string>& lineTexts();
    // The lines of markedAppointments(), index for index.
    [[nodiscard]] std::vector<std::string> markedLineTexts();
    // The current line's appointment, or nullptr.
    [[nodiscard]] const appointments::Appointment* currentAppointment();
    // Deletes the marked appointments (command 137); false when nothing was
    // marked (after the beep) or a store failed.
    bool deleteMarked();
    [[nodiscard]] platform::LineList& list();

    // --- the commands --------------------------------------------------------
    void editCurrent();
    void changeDateOfMarked();
    void planMarked();
    void previewCurrent();
    void stepPeriod(bool forward);

    // --- platform::DocumentWindow ---------------------------------------------
    [[nodiscard]] const platform::FormTemplate& form() const override { return listWindowForm(); }
    [[nodiscard]] std::string title() const override { return m_title; }
    [[nodiscard]] std::string_view iconName() const override { return "HEFT"; }
    void init(platform::Controls& controls) override;
    bool key(platform::Controls& controls, platform::Key key,
             platform::Modifiers modifiers) override;
    void activated(bool active) override;
    void closing(platform::Controls& controls) override;
    platform::PaintedControl* paintedControl(int id) override;
    platform::LineList* lineList(int id) override;

    // --- appointments::BookListener -------------------------------------------
    void appointmentRemoved(const appointments::Appointment& old) override;
    void appointmentAdded(const appointments::Appointment& added) override;
    void closeViews() override {}

    // --- platform::CommandWindow ---------------------------------------------
    bool menuCommand(int id) override;

    // --- platform::LineListOwner ----------------------------------------------
    void lineSelectionChanged(platform::LineList&) override;
    void lineDoubleClicked(platform::LineList&) override;
    bool lineListKey(platform::LineList&, platform::Key key,
                     platform::Modifiers modifiers) override;
    void lineListFocus(platform::LineList&, bool focused) override;

private:
    // Commands 135 (copy) and 134 (cut) through the clipboard hook; false, for the
    // frame's beep, without the hook or without a marked appointment.
    bool copyMarked(bool cut);
    // Commands 119 and 160: the hook on this window; false without the hook.
    bool runListHook(const std::function<void(AppointmentListWindow&)>& hook);
    // Puts the collected additions in.
    void flush();
    void postFlush();
    void insertOne(const appointments::Appointment& a);
    void reloadLines();
    // After a batch went into the selection: the lines of `before` (the record
    // numbers in their old order) are kept, those of `added` (sorted) made.
    void mergeLines(const std::vector<std::int32_t>& before,
                    const std::vector<std::int32_t>& added);
    void widenTo(int width);
    void measureAll();
    void repaintHeader();
    void enableGroups(bool enable);
    [[nodiscard]] std::vector<int> markedRowsOrCurrent() const;
    // The current line's appointment as the list shows it, without putting the
    // collected additions in (the header strip paints it).
    [[nodiscard]] const appointments::Appointment* shownCurrent() const;

    ListWindowContext& m_context;
    std::string m_title;
    appointments::AppointmentSelection m_selection;
    std::vector<appointments::Appointment> m_pending;
    platform::LineList m_list;
    std::vector<int> m_widths;  // of each line, in pixels
    int m_widestLine = 0;
    ListHeader m_header;
    platform::Controls* m_controls = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_flushPosted = false;
};

}  // namespace ui
