// platform/qt/window_fixtures.h
//
// A document window for the Qt tests: a list, a button and a painted strip; it
// records what the window system tells it and uses the keys it is told to.

#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/context_help.h"
#include "platform/document_window.h"

namespace fixture {

// The ids are fixed points for the tests: 301 is filled by init() and read in closing(), 302 is
// the button they click, and 303 is the strip.
inline constexpr std::array<platform::ControlSpec, 3> kWindowControls = {{
    {301, platform::ControlKind::ListBox, "", 0, 0},
    {302, platform::ControlKind::PushButton, "&Weiter", 1, 0},
    {303, platform::ControlKind::Painted, "", 0, 1, 2, 1},
}};
// The help test expects 52 as the topic shown, so the two must change together.
inline constexpr platform::FormTemplate kWindowForm{"TESTFENSTER", "", 52, kWindowControls};

class Strip final : public platform::PaintedControl {
public:
    void paint(platform::Canvas& canvas) override { canvas.drawText(0, 0, "Streifen"); }
    // Returning false passes a key on to the window, which the test of the key order depends on.
    bool key(platform::Key key, platform::Modifiers) override {
        return key == platform::Key::Up;  // the strip uses Up only
    }
};

// Tests set usedKey, allowClose and endOnButton to steer the answers, then read the counters and
// lists that the callbacks filled.
class PlainWindow : public platform::DocumentWindow {
public:
    explicit PlainWindow(std::string title) : m_title(std::move(title)) {}

    [[nodiscard]] const platform::FormTemplate& form() const override { return kWindowForm; }
    [[nodiscard]] std::string title() const override { return m_title; }
    [[nodiscard]] std::string_view iconName() const override { return "HEFT"; }
    void init(platform::Controls& controls) override {
        ++inits;
        controls.addItem(301, "erste Zeile");
    }
    void command(platform::Controls& controls, int id, platform::ControlEvent) override {
        // Noted before end(0), which closes the window from inside this call.
        commands.push_back(id);
        if (id == 302 && endOnButton) {
            controls.end(0);
        }
    }
    platform::PaintedControl* paintedControl(int id) override {
        return id == 303 ? &strip : nullptr;
    }
    bool key(platform::Controls&, platform::Key key, platform::Modifiers) override {
        // Recorded before the answer, so keys that the window leaves unused appear too.
        keys.push_back(key);
        return key == usedKey;
    }
    void activated(bool active) override { activations.push_back(active); }
    void minimisedChanged(bool minimised) override { minimised_.push_back(minimised); }
    bool canClose() override {
        // Counted even when refused, so a close without a question can be told from one that was
        // allowed.
        ++closeQuestions;
        return allowClose;
    }
    void closing(platform::Controls& controls) override {
        ++closings;
        lastItemAtClose = controls.itemText(301, 0);
    }

    int inits = 0;
    std::vector<int> commands;
    std::vector<platform::Key> keys;
    std::vector<bool> activations;
    std::vector<bool> minimised_;
    int closeQuestions = 0;
    int closings = 0;
    bool allowClose = true;
    bool endOnButton = false;
    platform::Key usedKey = platform::Key::Other;
    std::string lastItemAtClose;
    // paintedControl() hands out this member's address, so the strip lives and dies with the
    // window object.
    Strip strip;

private:
    std::string m_title;
};

}  // namespace fixture
