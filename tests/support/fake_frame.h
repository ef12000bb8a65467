// support/fake_frame.h
//
// The main frame's parts that a document window talks to, for tests without a
// frame: context help that records the topics shown, the frame parts clicked
// (used while in help mode) and the keys passed on (F1 counts as used), and a
// frame menu that records the calendar windows' icon switches and the last
// state of each command group. Both stay out of the way of a test that does
// not look at them.

#pragma once
#include <map>
#include <vector>

#include "platform/context_help.h"
#include "platform/frame_menu.h"

namespace support {

class FakeContextHelp final : public platform::ContextHelp {
public:
    [[nodiscard]] bool helpMode() const override { return mode; }
    void showHelp(int contextNumber) override {
        mode = false;
        shown.push_back(contextNumber);
    }
    bool frameClicked(platform::FramePart part) override {
        parts.push_back(part);
        return mode;
    }
    bool documentAreaKey(platform::Key key, platform::Modifiers) override {
        passedKeys.push_back(key);
        return key == platform::Key::F1;
    }

    bool mode = false;
    std::vector<int> shown;
    std::vector<platform::FramePart> parts;
    std::vector<platform::Key> passedKeys;
};

class FakeFrameMenu final : public platform::FrameMenu {
public:
    void enableCommands(platform::CommandGroup group, bool enable) override {
        enabled[group] = enable;
    }
    void iconSwitch(bool on) override { switches.push_back(on); }
    // Whether the group is on as the menu would show it (off until switched).
    [[nodiscard]] bool isEnabled(platform::CommandGroup group) const {
        const auto it = enabled.find(group);
        return it != enabled.end() && it->second;
    }
    std::vector<bool> switches;
    std::map<platform::CommandGroup, bool> enabled;
};

}  // namespace support
