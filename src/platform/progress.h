// platform/progress.h
//
// Progress of a long run inside one command (planning, opening a large list).
// The realisation shows a window with the text and an "&Abbrechen" button only
// once the run has taken about a second, so short runs show nothing; updates
// are cheap and may come thousands of times a second.

#pragma once
#include <string_view>

namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` steps (total 0: unknown), with a line of text (ANSI).
    virtual void update(int done, int total, std::string_view text) = 0;
    // The user asked to stop.
    [[nodiscard]] virtual bool cancelled() = 0;
};

// What Services gives where there is no screen: nothing shown, never cancelled.
class QuietProgress final : public Progress {
public:
    void update(int, int, std::string_view) override {}
    [[nodiscard]] bool cancelled() override { return false; }
};

}  // namespace platform
