// Every registered form as the desktop builds it: each control id has its widget,
// each icon its drawing, edit fields their limit, and the radio buttons fall into the same sets
// that the test fake forms, so what the scripted tests press is what a user gets.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <map>
#include <string>

#include "platform/line_list.h"
#include "platform/qt/form_dialog.h"
#include "platform/qt/form_widget.h"
#include "platform/qt/icon_library.h"
#include "platform/qt/qt_test.h"
#include "shell/form_registry.h"
#include "support/fake_dialog.h"

namespace {

using platform::ControlKind;

class RegisteredFormsTest : public fixture::QtTest {};

// Gives every drawn control and line list a stand-in, as the forms' own
// procedures give theirs.
class StandInProcedure final : public platform::DialogProcedure {
public:
    platform::PaintedControl* paintedControl(int) override { return &m_painted; }
    platform::LineList* lineList(int) override { return &m_lines; }

private:
    class Blank final : public platform::PaintedControl {
    public:
        void paint(platform::Canvas&) override {}
    };
    Blank m_painted;
    platform::LineList m_lines;
};

TEST_F(RegisteredFormsTest, TheDesktopBuildsEachFormAsTheTestsSeeIt) {
    for (const auto& entry : shell::allForms()) {
        const platform::FormTemplate& form = entry.form();
        SCOPED_TRACE(std::string(form.name));
        StandInProcedure procedure;
        platform::qt::FormDialog dialog(form, procedure, nullptr);
        platform::qt::FormWidget& widgets = dialog.controls();
        support::ControlStore store(form);
        // Qt's button group of each of the fake's radio sets.
        std::map<int, QButtonGroup*> groupOfSet;
        for (const auto& control : form.controls) {
            if (control.id == -1) {
                continue;
            }
            SCOPED_TRACE(control.id);
            QWidget* widget = widgets.widget(control.id);
            ASSERT_NE(widget, nullptr);
            if (control.kind == ControlKind::Edit) {
                const auto* edit = qobject_cast<QLineEdit*>(widget);
                ASSERT_NE(edit, nullptr);
                if (control.limit > 0) {
                    EXPECT_EQ(edit->maxLength(), control.limit);
                }
            }
            if (control.kind == ControlKind::Icon) {
                EXPECT_FALSE(platform::qt::iconPixmap(control.text, 32).isNull())
                    << "no drawing for the icon " << control.text;
            }
            if (control.kind == ControlKind::Radio) {
                auto* button = qobject_cast<QAbstractButton*>(widget);
                ASSERT_NE(button, nullptr);
                ASSERT_NE(button->group(), nullptr);
                const int set = store.state(control.id, "radio set")->radioSet;
                const auto [at, fresh] = groupOfSet.emplace(set, button->group());
                EXPECT_EQ(at->second, button->group())
                    << "the fake puts it in one set with buttons that Qt groups apart";
                for (const auto& [otherSet, group] : groupOfSet) {
                    if (otherSet != set) {
                        EXPECT_NE(group, button->group())
                            << "Qt groups together what the fake keeps apart";
                    }
                }
            }
        }
    }
}

}  // namespace
