/*
 * Builds Qt widgets from a form template and lets a dialog procedure work them by control id. The
 * constructor runs build(), which finds the group around each control, makes and places the
 * widgets, then ties up radio sets, label buddies, spare room and tab order. makeControl() records
 * kind and widget in m_controls, and the accessors cast by that kind, so a kind's widget class
 * must be the same in both places. User actions go through notify() to the procedure until end()
 * is called. Changes of text, checks, items and selection made by the procedure block the widget's
 * signals, so they do not come back as events.
 */
#include "platform/qt/form_widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/qt/icon_library.h"
#include "platform/qt/key_mapping.h"
#include "platform/qt/line_list_widget.h"
#include "platform/qt/painted_widget.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {
namespace {

// Static texts longer than this many characters wrap at about kWrappedWidth.
constexpr qsizetype kLongLabel = 60;
// Counted in average character widths, so the width follows the font: at 7 pixels a character it
// is 52 * 7 = 364 pixels.
constexpr int kWrappedWidth = 52;

// The ends are exclusive: an outer control at row 2 with span 3 ends at 5, so row 4 with span 1 is
// inside and row 4 with span 2 is not. Two controls on the same cells are inside each other, which
// callers have to expect.
bool inside(const ControlSpec& inner, const ControlSpec& outer) {
    return inner.row >= outer.row && inner.column >= outer.column &&
           inner.row + inner.rowSpan <= outer.row + outer.rowSpan &&
           inner.column + inner.columnSpan <= outer.column + outer.columnSpan;
}

// "&x" shows as "x", "&&" as "&".
QString withoutAccessMarks(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone "&" at the very end has nothing to mark and stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        result += text[i];
    }
    return result;
}

// The kinds a label's access key may lead to. Buttons, radio buttons and check boxes have access
// keys in their own texts.
bool takesBuddy(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ListBox ||
           kind == ControlKind::LineList || kind == ControlKind::DropDownList ||
           kind == ControlKind::Painted;
}

}  // namespace

FormWidget::FormWidget(const FormTemplate& form, DialogProcedure& procedure, Mode mode,
                       QWidget* parent)
    : QWidget(parent), m_form(form), m_procedure(procedure), m_mode(mode) {
    // This already asks the procedure for its line lists and painted controls, so it must be able
    // to give them before its init() runs.
    build();
}

FormWidget::~FormWidget() = default;

void FormWidget::build() {
    const auto& controlList = m_form.controls;
    // The innermost group of every control (index into controlList, -1: the form itself).
    std::vector<int> owner(controlList.size(), -1);
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        int best = -1;
        for (std::size_t g = 0; g < controlList.size(); ++g) {
            if (g == i || controlList[g].kind != ControlKind::Group ||
                !inside(controlList[i], controlList[g])) {
                continue;
            }
            if (controlList[i].kind == ControlKind::Group &&
                inside(controlList[g], controlList[i])) {
                continue;  // two groups on the same cells do not nest
            }
            // A group inside the best one so far is the closer one. With B inside A, A followed by
            // B ends at B; B followed by A stays at B, because A is not inside B.
            if (best < 0 || inside(controlList[g], controlList[static_cast<std::size_t>(best)])) {
                best = static_cast<int>(g);
            }
        }
        owner[i] = best;
    }

    auto* grid = new QGridLayout(this);
    // A line list, and in a document window a control marked `fill`, takes all
    // the room the form has; the form's edges are its own, and painted strips
    // beside it line up with it exactly.
    const auto fillsRoom = [&](std::size_t i) {
        const ControlSpec& c = controlList[i];
        // Only controls placed directly in the form count. In a dialog, or inside a group, `fill`
        // just makes the control's size policy expanding (see makeControl).
        return owner[i] < 0 &&
               (c.kind == ControlKind::LineList || (c.fill && m_mode == Mode::DocumentWindow));
    };
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        m_fills = m_fills || fillsRoom(i);
    }
    if (m_fills) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
    } else if (m_mode == Mode::DocumentWindow) {
        grid->setContentsMargins(4, 4, 4, 4);
    }
    // These vectors are indexed like controlList, though they are filled in the sequence of
    // `order`.
    std::vector<QWidget*> widgets(controlList.size(), nullptr);
    std::vector<QGridLayout*> groupLayouts(controlList.size(), nullptr);
    // Where each control went: its layout and row there.
    std::vector<QGridLayout*> placedIn(controlList.size(), nullptr);
    std::vector<int> placedRow(controlList.size(), 0);

    // Groups before their contents, so that a control's parent exists when it is made.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        if (controlList[i].kind == ControlKind::Group) {
            order.push_back(i);
        }
    }
    // Outer groups first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return inside(controlList[b], controlList[a]) && !inside(controlList[a], controlList[b]);
    });
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        if (controlList[i].kind != ControlKind::Group) {
            order.push_back(i);
        }
    }

    for (const std::size_t i : order) {
        const ControlSpec& control = controlList[i];
        const int g = owner[i];
        QWidget* parentWidget = g < 0 ? this : widgets[static_cast<std::size_t>(g)];
        QGridLayout* layout = g < 0 ? grid : groupLayouts[static_cast<std::size_t>(g)];
        // A group's layout counts from the group's own corner: a control at row 6 in a group at
        // row 4 goes to row 2 there.
        const int row =
            g < 0 ? control.row : control.row - controlList[static_cast<std::size_t>(g)].row;
        const int column = g < 0 ? control.column
                                 : control.column - controlList[static_cast<std::size_t>(g)].column;
        QWidget* w = makeControl(control, parentWidget);
        // Buddies and the tab order want the control itself, not the frame that
        // holds a scrolling control with its bars.
        QWidget* own = control.id != -1 ? widget(control.id) : nullptr;
        // A control with id -1 is not registered, so what was placed stands for it. The casts to
        // QRadioButton and QLabel below need the control itself here.
        widgets[i] = own != nullptr ? own : w;
        if (control.kind == ControlKind::Group) {
            groupLayouts[i] = new QGridLayout(w);
        }
        // A span below 1 counts as one cell; Qt would read -1 as reaching to the edge of the
        // layout.
        layout->addWidget(w, row, column, std::max(1, control.rowSpan),
                          std::max(1, control.columnSpan));
        placedIn[i] = layout;
        placedRow[i] = row;
    }
    // A group made as tall as a neighbour with more rows keeps its controls
    // spaced as the neighbour's: the spare room goes below the last of them.
    for (QGridLayout* groupLayout : groupLayouts) {
        if (groupLayout != nullptr) {
            // rowCount() is one past the last row in use, so the stretch goes to an empty row.
            groupLayout->setRowStretch(groupLayout->rowCount(), 1);
        }
    }

    // Radio sets and access keys go by template order.
    const std::vector<int> setOf = platform::radioSets(m_form);
    std::vector<QButtonGroup*> radios;
    std::vector<std::vector<std::size_t>> radioSets;
    for (std::size_t i = 0; i < controlList.size(); ++i) {
        const ControlSpec& control = controlList[i];
        if (const int set = setOf[i]; set >= 0) {
            // The set numbers have to rise by one in template order: a number equal to the count
            // so far opens the next set, and a smaller one adds to a set already there.
            if (static_cast<std::size_t>(set) == radios.size()) {
                // Without groups of their own, Qt would treat all radio buttons with the same
                // parent as one set.
                radios.push_back(new QButtonGroup(this));
                radios.back()->setExclusive(true);
                radioSets.emplace_back();
            }
            radios[static_cast<std::size_t>(set)]->addButton(
                static_cast<QRadioButton*>(widgets[i]));
            radioSets[static_cast<std::size_t>(set)].push_back(i);
        } else if (control.kind == ControlKind::Static &&
                   control.text.find('&') != std::string_view::npos) {
            auto* label = static_cast<QLabel*>(widgets[i]);
            // The first later control that takes a buddy gets the key, wherever it lies on the
            // grid: for a label, a button and an edit field in this order, it is the edit field.
            for (std::size_t j = i + 1; j < controlList.size() && label->buddy() == nullptr; ++j) {
                if (takesBuddy(controlList[j].kind)) {
                    label->setBuddy(widgets[j]);
                }
            }
            if (label->buddy() == nullptr) {
                // A label shows "&" literally without a buddy; the old static hid
                // the marker all the same.
                label->setText(withoutAccessMarks(label->text()));
            }
        }
    }
    // The rows of one radio set are equally high, so that the set is evenly
    // spaced even where taller controls (buttons beside it) share some rows.
    for (const auto& set : radioSets) {
        QGridLayout* layout = placedIn[set.front()];
        const bool oneLayout = std::all_of(set.begin(), set.end(),
                                           [&](std::size_t i) { return placedIn[i] == layout; });
        // Row numbers can be compared only within one layout, so a set spread over several is left
        // alone. A single radio button has no spacing to even out.
        if (!oneLayout || set.size() < 2) {
            continue;
        }
        std::vector<int> rows;
        for (const std::size_t i : set) {
            rows.push_back(placedRow[i]);
        }
        // The tallest control that shares a row with the set decides, for example 28 for radio
        // buttons of 20 beside a button of 28. Controls over several rows are left out, since
        // their height is not that of one row.
        int height = 0;
        for (std::size_t i = 0; i < controlList.size(); ++i) {
            if (placedIn[i] == layout && std::max(1, controlList[i].rowSpan) == 1 &&
                std::find(rows.begin(), rows.end(), placedRow[i]) != rows.end()) {
                height = std::max(height, widgets[i]->sizeHint().height());
            }
        }
        for (const int row : rows) {
            layout->setRowMinimumHeight(row, height);
        }
    }

    if (m_fills) {
        // The spare room goes to the filling controls' last rows and columns;
        // whoever gives the window the focus gives it to the first of them.
        QWidget* proxy = nullptr;
        for (std::size_t i = 0; i < controlList.size(); ++i) {
            if (fillsRoom(i)) {
                const ControlSpec& control = controlList[i];
                // The last row of a control at row 2 with span 3 is 2 + 3 - 1 = 4. A span below 1
                // counts as 1, as when the control was placed.
                grid->setRowStretch(control.row + std::max(1, control.rowSpan) - 1, 1);
                grid->setColumnStretch(control.column + std::max(1, control.columnSpan) - 1, 1);
                proxy = proxy != nullptr ? proxy : widgets[i];
            }
        }
        setFocusProxy(proxy);
    } else if (m_mode == Mode::DocumentWindow) {
        // A window larger than its controls keeps them at their natural size at
        // the top left: the spare room goes to an empty row and column after
        // them, not into the drawn controls, whose drawing does not grow.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // Tab order follows the template, as the old dialogs did.
    QWidget* previous = nullptr;
    for (QWidget* current : widgets) {
        // Widgets that do not take the focus, such as labels, are passed over, and the chain goes
        // on from the last one that does.
        if (current != nullptr && current->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, current);
            }
            previous = current;
        }
    }
}

// Makes the widget for one control, connects its user actions to notify() and returns what the
// layout is to hold. That differs from the registered widget only for a painted control that
// scrolls. Id -1 means no id: such a control is not registered, so the accessors cannot reach it,
// and any number of controls may have it.
QWidget* FormWidget::makeControl(const ControlSpec& control, QWidget* parent) {
    const QString text = fromUtf8(control.text);
    const int id = control.id;
    QWidget* widget = nullptr;
    QWidget* placed = nullptr;  // what goes into the layout when it is not `widget`
    // The clicks of a push button, radio button or check box reach the procedure.
    const auto clicked = [this, id](QAbstractButton* button) {
        // clicked() follows a user's action and not setChecked(), so the procedure does not hear
        // of checks it sets itself. The id is captured by value because the handler outlives this
        // call.
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { notify(id, ControlEvent::Clicked); });
        return button;
    };
    switch (control.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            // Otherwise Qt would guess, and a text that looks like markup would be shown as rich
            // text.
            label->setTextFormat(Qt::PlainText);
            // A sentence of explanation wraps instead of making the dialog as
            // wide as the screen.
            if (text.size() > kLongLabel) {
                label->setWordWrap(true);
                // Without a minimum the layout could squeeze a wrapping label into a narrow, tall
                // column.
                label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kWrappedWidth);
            }
            widget = label;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            // Set before the text, so a template text longer than the limit is cut here, unlike a
            // value given to setText(). A limit of 0 leaves Qt's own maximum.
            if (control.limit > 0) {
                edit->setMaxLength(control.limit);
            }
            edit->setText(text);
            const int limit = control.limit;
            // textEdited comes for the user's edits and not for setText(). With limit 3 and "1000"
            // shown the maximum is 4; once a digit is deleted it becomes max(3, 3) = 3, and a
            // fourth can no longer be typed.
            connect(edit, &QLineEdit::textEdited, this, [this, id, edit, limit] {
                if (limit > 0) {
                    // A longer text the program put in shrinks back to the limit
                    // as the user deletes from it (see setText).
                    edit->setMaxLength(std::max(limit, static_cast<int>(edit->text().size())));
                }
                notify(id, ControlEvent::TextChanged);
            });
            edit->installEventFilter(this);  // FocusLost
            widget = edit;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            // In a dialog the plain push buttons must not be auto-default, or a focused one would
            // take Enter away from the default button.
            auto* button = new QPushButton(text, parent);
            // In document windows Enter presses the focused button, as Space does.
            button->setAutoDefault(m_mode == Mode::DocumentWindow ||
                                   control.kind == ControlKind::DefaultButton);
            if (control.kind == ControlKind::DefaultButton) {
                button->setDefault(true);
            }
            widget = clicked(button);
            break;
        }
        case ControlKind::Radio:
            widget = clicked(new QRadioButton(text, parent));
            break;
        case ControlKind::CheckBox:
            widget = clicked(new QCheckBox(text, parent));
            break;
        case ControlKind::Group:
            widget = new QGroupBox(text, parent);
            break;
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            // currentRowChanged also fires for the procedure's own changes; those are
            // made with signals blocked.
            connect(list, &QListWidget::currentRowChanged, this,
                    [this, id] { notify(id, ControlEvent::SelectionChanged); });
            connect(list, &QListWidget::itemDoubleClicked, this,
                    [this, id] { notify(id, ControlEvent::DoubleClicked); });
            widget = list;
            break;
        }
        case ControlKind::DropDownList: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            // activated comes only for the user's choice, and also when the entry chosen is the
            // one already current.
            connect(combo, &QComboBox::activated, this,
                    [this, id] { notify(id, ControlEvent::SelectionChanged); });
            widget = combo;
            break;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            // The control's text selects the icon and is not shown. setText() uses the same size
            // of 32, so a changed icon keeps its place.
            label->setPixmap(iconPixmap(control.text, 32));
            label->setAlignment(Qt::AlignCenter);
            widget = label;
            break;
        }
        case ControlKind::LineList: {
            LineList* list = m_procedure.lineList(id);
            if (list == nullptr) {
                // Where asserts are compiled out, an empty widget holds the place so that the rest
                // of the form can still be built.
                assert(!"a line list without its LineList");
                widget = new QWidget(parent);
                break;
            }
            widget = new LineListWidget(*list, parent);
            break;
        }
        case ControlKind::FixedText: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setText(text);
            widget = label;
            break;
        }
        case ControlKind::Painted: {
            PaintedControl* painted = m_procedure.paintedControl(id);
            if (painted == nullptr) {
                // As for the line list, an empty widget holds the place. The kind stays Painted
                // all the same, which is why repaint() checks the widget's class.
                assert(!"a painted control without its PaintedControl");
                widget = new QWidget(parent);
                break;
            }
            auto* paintedWidget = new PaintedWidget(*painted, parent);
            paintedWidget->setOnDoubleClick(
                [this, id] { notify(id, ControlEvent::DoubleClicked); });
            paintedWidget->setOnFocusLost([this, id] { notify(id, ControlEvent::FocusLost); });
            widget = paintedWidget;
            if (painted->scrolls()) {
                // The layout places the frame with the bars; the control's id
                // stays with the drawing widget.
                placed = paintedWidget->withScrollBars(parent);
            }
            break;
        }
    }
    // eventFilter() reads the id back from this name.
    widget->setObjectName(QString::number(id));
    if (id != -1) {
        // If an id comes twice, the control made last is the one the accessors reach.
        m_controls[id] = Entry{control.kind, widget};
    }
    if (control.fill) {
        // The layout looks only at the policy of the item it holds, so with scroll bars the frame
        // needs it and not the drawing widget.
        placed = placed != nullptr ? placed : widget;
        placed->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    return placed != nullptr ? placed : widget;
}

// An id the template lacks stops a debug build. Elsewhere the caller gets nullptr and answers with
// an empty value or does nothing.
const FormWidget::Entry* FormWidget::find(int id) const {
    const auto it = m_controls.find(id);
    if (it == m_controls.end()) {
        assert(!"a control id that the template does not have");
        return nullptr;
    }
    return &it->second;
}

// The same lookup as find() but without the assert, for callers that only ask whether the control
// exists.
QWidget* FormWidget::widget(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.widget;
}

// After end() events are dropped, for instance a field losing the focus while the dialog closes,
// so a procedure that has finished is not called again.
void FormWidget::notify(int id, ControlEvent event) {
    if (m_ended) {
        return;
    }
    m_procedure.command(*this, id, event);
}

// Labels and buttons give their text with its access marks, except a label that found no buddy in
// build(): its marks were taken out there. A list box gives its current item, and a list without
// one gives an empty string.
std::string FormWidget::text(int id) const {
    const Entry* e = find(id);
    if (e == nullptr) {
        return {};
    }
    switch (e->kind) {
        case ControlKind::Static:
            return fromQString(static_cast<QLabel*>(e->widget)->text());
        case ControlKind::Edit:
            return fromQString(static_cast<QLineEdit*>(e->widget)->text());
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
        case ControlKind::Radio:
        case ControlKind::CheckBox:
            return fromQString(static_cast<QAbstractButton*>(e->widget)->text());
        case ControlKind::Group:
            return fromQString(static_cast<QGroupBox*>(e->widget)->title());
        case ControlKind::ListBox: {
            const QListWidgetItem* item = static_cast<QListWidget*>(e->widget)->currentItem();
            return item == nullptr ? std::string() : fromQString(item->text());
        }
        case ControlKind::DropDownList:
            return fromQString(static_cast<QComboBox*>(e->widget)->currentText());
        case ControlKind::FixedText: {
            std::string shown = fromQString(static_cast<QLabel*>(e->widget)->text());
            // Undoes the line ends that setText() put in for Qt: "a\rb" comes back as it was
            // given, while "a\r\nb" comes back as "a\rb".
            std::replace(shown.begin(), shown.end(), '\n', '\r');
            return shown;
        }
        case ControlKind::Icon:
        case ControlKind::Painted:
        case ControlKind::LineList:
            return {};
    }
    return {};
}

// Looks in the template because the field's own maximum may have been raised above the limit by
// setText(). 0 means no limit, and is also the answer for an unknown id.
int FormWidget::limitOf(int id) const {
    for (const ControlSpec& control : m_form.controls) {
        if (control.id == id) {
            return control.limit;
        }
    }
    return 0;
}

void FormWidget::setText(int id, std::string_view text) {
    const Entry* e = find(id);
    if (e == nullptr) {
        return;
    }
    const QString q = toQString(text);
    const QSignalBlocker block(e->widget);
    switch (e->kind) {
        case ControlKind::Static:
            static_cast<QLabel*>(e->widget)->setText(q);
            break;
        case ControlKind::Edit: {
            // The limit is what the user may type, as in the old edit fields; a
            // longer value the program shows (a count of 1000 read from a file)
            // stays whole, so that the dialog's check refuses it instead of a
            // silently cut value passing it.
            auto* edit = static_cast<QLineEdit*>(e->widget);
            const int limit = limitOf(id);
            if (limit > 0) {
                // The maximum has to be raised before the text goes in, or Qt would cut it. A
                // short value brings the limit back: with limit 3, "1000" gives 4 and a following
                // "5" gives max(3, 1) = 3.
                edit->setMaxLength(std::max(limit, static_cast<int>(q.size())));
            }
            edit->setText(q);
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton:
        case ControlKind::Radio:
        case ControlKind::CheckBox:
            static_cast<QAbstractButton*>(e->widget)->setText(q);
            break;
        case ControlKind::Group:
            static_cast<QGroupBox*>(e->widget)->setTitle(q);
            break;
        case ControlKind::DropDownList: {
            auto* combo = static_cast<QComboBox*>(e->widget);
            // Selects the entry with this text and does not change the list. findText() answers -1
            // when there is none, which leaves nothing selected.
            combo->setCurrentIndex(combo->findText(q));
            break;
        }
        case ControlKind::Icon:
            static_cast<QLabel*>(e->widget)->setPixmap(iconPixmap(text, 32));
            break;
        case ControlKind::FixedText: {
            // The old texts end their lines with CR alone.
            QString shown = q;
            // The pairs go first; otherwise "a\r\nb" would become "a\n\nb", with an empty line
            // between.
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            static_cast<QLabel*>(e->widget)->setText(shown);
            break;
        }
        case ControlKind::ListBox:
        case ControlKind::Painted:
        case ControlKind::LineList:
            break;
    }
}

bool FormWidget::isChecked(int id) const {
    const Entry* e = find(id);
    if (e == nullptr || (e->kind != ControlKind::Radio && e->kind != ControlKind::CheckBox)) {
        return false;
    }
    return static_cast<QAbstractButton*>(e->widget)->isChecked();
}

void FormWidget::setChecked(int id, bool checked) {
    const Entry* e = find(id);
    if (e == nullptr || (e->kind != ControlKind::Radio && e->kind != ControlKind::CheckBox)) {
        return;
    }
    auto* button = static_cast<QAbstractButton*>(e->widget);
    const QSignalBlocker block(button);
    QButtonGroup* set = button->group();
    if (!checked && set != nullptr && set->exclusive()) {
        // An exclusive set refuses to uncheck its checked radio; the procedure may.
        set->setExclusive(false);
        button->setChecked(false);
        // The set now has no checked radio button. Making it exclusive again does not choose one.
        set->setExclusive(true);
        return;
    }
    // In an exclusive set, checking one radio button also unchecks the one checked before.
    button->setChecked(checked);
}

void FormWidget::clearItems(int id) {
    const Entry* e = find(id);
    if (e == nullptr) {
        return;
    }
    // Without this, emptying a list box would report a new current row to the procedure in the
    // middle of its own change. The model's signals are not blocked, so the display still follows.
    const QSignalBlocker block(e->widget);
    if (e->kind == ControlKind::ListBox) {
        static_cast<QListWidget*>(e->widget)->clear();
    } else if (e->kind == ControlKind::DropDownList) {
        static_cast<QComboBox*>(e->widget)->clear();
    }
}

void FormWidget::addItem(int id, std::string_view text) {
    insertItem(id, itemCount(id), text);
}

void FormWidget::insertItem(int id, int index, std::string_view text) {
    const Entry* e = find(id);
    if (e == nullptr) {
        return;
    }
    const int count = itemCount(id);
    // Any index out of range appends: with 3 entries, both -1 and 7 become 3.
    if (index < 0 || index > count) {
        index = count;
    }
    const QSignalBlocker block(e->widget);
    if (e->kind == ControlKind::ListBox) {
        static_cast<QListWidget*>(e->widget)->insertItem(index, toQString(text));
    } else if (e->kind == ControlKind::DropDownList) {
        // Qt makes the first entry of an empty drop-down list the current one. A procedure that
        // wants none chosen has to call setSelectedIndex() with -1 after filling the list.
        static_cast<QComboBox*>(e->widget)->insertItem(index, toQString(text));
    }
}

void FormWidget::removeItem(int id, int index) {
    const Entry* e = find(id);
    if (e == nullptr || index < 0 || index >= itemCount(id)) {
        return;
    }
    // Taking out the current entry may move the selection to a neighbour. The procedure gets no
    // event for that and has to ask selectedIndex().
    const QSignalBlocker block(e->widget);
    if (e->kind == ControlKind::ListBox) {
        // takeItem() hands the item over to the caller, so it has to be deleted here.
        delete static_cast<QListWidget*>(e->widget)->takeItem(index);
    } else if (e->kind == ControlKind::DropDownList) {
        static_cast<QComboBox*>(e->widget)->removeItem(index);
    }
}

// Gives 0 for kinds without entries. The index checks in removeItem(), itemText() and
// setSelectedIndex() rely on this: for such a control no index is in range.
int FormWidget::itemCount(int id) const {
    const Entry* e = find(id);
    if (e == nullptr) {
        return 0;
    }
    if (e->kind == ControlKind::ListBox) {
        return static_cast<QListWidget*>(e->widget)->count();
    }
    if (e->kind == ControlKind::DropDownList) {
        return static_cast<QComboBox*>(e->widget)->count();
    }
    return 0;
}

std::string FormWidget::itemText(int id, int index) const {
    const Entry* e = find(id);
    if (e == nullptr || index < 0 || index >= itemCount(id)) {
        return {};
    }
    if (e->kind == ControlKind::ListBox) {
        return fromQString(static_cast<QListWidget*>(e->widget)->item(index)->text());
    }
    // An index in range means the control has entries, so what is not a list box must be a
    // drop-down list and the cast holds.
    return fromQString(static_cast<QComboBox*>(e->widget)->itemText(index));
}

int FormWidget::selectedIndex(int id) const {
    const Entry* e = find(id);
    if (e == nullptr) {
        return -1;
    }
    if (e->kind == ControlKind::ListBox) {
        auto* list = static_cast<QListWidget*>(e->widget);
        const QListWidgetItem* item = list->currentItem();
        // In a list box the current item need not be selected, for it also marks where the
        // keyboard stands. Only a selected one counts here, while text() takes the current item
        // either way.
        return item != nullptr && item->isSelected() ? list->row(item) : -1;
    }
    if (e->kind == ControlKind::DropDownList) {
        return static_cast<QComboBox*>(e->widget)->currentIndex();
    }
    return -1;
}

void FormWidget::setSelectedIndex(int id, int index) {
    const Entry* e = find(id);
    if (e == nullptr) {
        return;
    }
    // Any index out of range means no selection.
    if (index < 0 || index >= itemCount(id)) {
        index = -1;
    }
    const QSignalBlocker block(e->widget);
    if (e->kind == ControlKind::ListBox) {
        auto* list = static_cast<QListWidget*>(e->widget);
        if (index < 0) {
            // Both calls are needed: clearing the selection leaves the current item, which text()
            // would still return, and row -1 removes that too.
            list->clearSelection();
            list->setCurrentRow(-1);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            // Brings the entry into view, since it may lie outside the visible part of a long
            // list.
            list->scrollToItem(list->item(index));
        }
    } else if (e->kind == ControlKind::DropDownList) {
        static_cast<QComboBox*>(e->widget)->setCurrentIndex(index);
    }
}

void FormWidget::setEnabled(int id, bool enabled) {
    if (const Entry* e = find(id)) {
        e->widget->setEnabled(enabled);
    }
}

bool FormWidget::isEnabled(int id) const {
    const Entry* e = find(id);
    return e != nullptr && e->widget->isEnabled();
}

void FormWidget::setVisible(int id, bool visible) {
    if (const Entry* e = find(id)) {
        e->widget->setVisible(visible);
    }
}

void FormWidget::setFocus(int id) {
    if (const Entry* e = find(id)) {
        // If an edit field loses the focus by this, its FocusLost can reach the procedure before
        // this call returns.
        e->widget->setFocus(Qt::OtherFocusReason);
        if (e->kind == ControlKind::Edit) {
            // With the whole text selected, the user's typing replaces the old value.
            static_cast<QLineEdit*>(e->widget)->selectAll();
        }
    }
}

void FormWidget::repaint(int id) {
    if (const Entry* e = find(id)) {
        if (e->kind == ControlKind::Painted) {
            // The cast fails for the empty widget that makeControl() puts in when the procedure
            // has no PaintedControl; that one gets a plain update().
            if (auto* painted = qobject_cast<PaintedWidget*>(e->widget)) {
                painted->refresh();
                return;
            }
        }
        e->widget->update();
    }
}

// Only the first call counts: after end(1), a later end(2) changes nothing and the result stays 1.
void FormWidget::end(int result) {
    if (m_ended) {
        return;
    }
    // Set before the callback, because closing the window there can raise further events, which
    // notify() then drops, and the callback's owner may ask hasEnded() and result().
    m_ended = true;
    m_result = result;
    if (m_onEnd) {
        m_onEnd(result);
    }
}

// Watches the edit fields. A popup, such as the field's context menu, takes the focus only for a
// while and is not reported as a loss. The event is passed on afterwards, so the field still
// handles it itself.
bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        bool ok = false;
        const int id = watched->objectName().toInt(&ok);
        // A field without an id is named "-1", which is not in m_controls, so it reports nothing.
        if (ok && m_controls.count(id) != 0) {
            notify(id, ControlEvent::FocusLost);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the keys that the focused control left unused. In a document window they are offered to
// m_onUnusedKey first; a key without a counterpart in Key, or one the handler declines, takes the
// usual way up to the parent. In a dialog this is how Escape arrives at FormDialog::reject().
void FormWidget::keyPressEvent(QKeyEvent* event) {
    if (m_mode == Mode::DocumentWindow && m_onUnusedKey) {
        const Key key = toKey(event->key());
        if (key != Key::Other && m_onUnusedKey(key, toModifiers(event->modifiers()))) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);  // ignores: on to the dialog or frame
}

}  // namespace platform::qt
