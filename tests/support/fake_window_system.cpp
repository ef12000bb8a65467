/*
 * Keeps open document windows in two lists: m_children owns the dialog and title of each in
 * opening order, and m_activation ranks them by last use to find the successor when the active one
 * closes. Windows are identified by address and not owned, so they must stay alive while open.
 * Lists and flags are mostly updated before a window is notified, because its callbacks may call
 * back into this class. A call for an unopened window fails the test and gets a neutral result.
 */
#include "support/fake_window_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/charset.h"

namespace support {
namespace {

const platform::FormTemplate kNoForm{"(no window)", "", 0, {}};

}  // namespace

// m_noProcedure is declared ahead of m_noDialog in the class, so it is already constructed when
// the dialog receives it. Keep that order.
FakeWindowSystem::FakeWindowSystem() : m_noDialog(kNoForm, m_noProcedure) {}

FakeWindowSystem::~FakeWindowSystem() = default;

// The result points into m_children, so opening or closing any window can invalidate it; don't
// hold it across a callback that might do so.
FakeWindowSystem::Child* FakeWindowSystem::find(const platform::DocumentWindow& window,
                                                std::string_view operation) {
    for (auto& child : m_children) {
        if (child.window == &window) {
            return &child;
        }
    }
    ADD_FAILURE() << operation << ": the window is not open";
    return nullptr;
}

const FakeWindowSystem::Child* FakeWindowSystem::find(const platform::DocumentWindow& window,
                                                      std::string_view operation) const {
    return const_cast<FakeWindowSystem*>(this)->find(window, operation);
}

bool FakeWindowSystem::isOpen(const platform::DocumentWindow& window) const {
    // Same search as find, but a missing window is a normal answer here and does not fail the
    // test.
    return std::any_of(m_children.begin(), m_children.end(),
                       [&](const Child& child) { return child.window == &window; });
}

void FakeWindowSystem::open(platform::DocumentWindow& window) {
    if (isOpen(window)) {
        ADD_FAILURE() << "open: the window is open already";
        return;
    }
    Child child;
    child.window = &window;
    child.dialog = std::make_unique<FakeDialog>(window.form(), window);
    child.title = window.title();
    // Refers to the dialog on the heap, not to the Child, so it survives the move into the vector
    // and any regrowth when init opens further windows. The window is listed before start() so
    // that init can already use its controls and title.
    FakeDialog& dialog = *child.dialog;
    m_children.push_back(std::move(child));
    dialog.start();
    // init may have closed the window again.
    if (isOpen(window)) {
        activate(window);
    }
}

void FakeWindowSystem::close(platform::DocumentWindow& window) {
    Child* child = find(window, "close");
    if (child == nullptr) {
        return;
    }
    // The window is still listed during closing, so it can reach its controls for a last time. The
    // entry is searched afresh for the erase, as closing may have shifted the vector.
    window.closing(child->dialog->controls());
    const bool wasActive = m_active == &window;
    m_activation.erase(std::remove(m_activation.begin(), m_activation.end(), &window),
                       m_activation.end());
    m_children.erase(std::find_if(m_children.begin(), m_children.end(),
                                  [&](const Child& c) { return c.window == &window; }));
    // With activation order A, B, C, closing C activates B, while closing A leaves C active and
    // notifies nobody else. The closed window itself gets no activated(false).
    if (wasActive) {
        m_active = nullptr;
        if (!m_activation.empty()) {
            platform::DocumentWindow* next = m_activation.back();
            m_active = next;
            next->activated(true);
        }
    }
}

void FakeWindowSystem::setTitle(platform::DocumentWindow& window, std::string_view title) {
    if (Child* child = find(window, "setTitle")) {
        child->title = std::string(title);
    }
}

platform::Controls& FakeWindowSystem::controls(platform::DocumentWindow& window) {
    Child* child = find(window, "controls");
    if (child == nullptr) {
        return m_noDialog.controls();
    }
    return child->dialog->controls();
}

void FakeWindowSystem::activate(platform::DocumentWindow& window) {
    if (find(window, "activate") == nullptr || m_active == &window) {
        return;
    }
    platform::DocumentWindow* previous = m_active;
    // Removing before appending keeps each window in the list once: A, B, C becomes B, C, A when A
    // is activated.
    m_activation.erase(std::remove(m_activation.begin(), m_activation.end(), &window),
                       m_activation.end());
    m_activation.push_back(&window);
    m_active = &window;
    if (previous != nullptr) {
        previous->activated(false);
    }
    window.activated(true);
}

bool FakeWindowSystem::isMinimised(const platform::DocumentWindow& window) const {
    const Child* child = find(window, "isMinimised");
    return child != nullptr && child->minimised;
}

void FakeWindowSystem::setMinimised(platform::DocumentWindow& window, bool minimised) {
    Child* child = find(window, "setMinimised");
    if (child == nullptr || child->minimised == minimised) {
        return;
    }
    // Set before the notification, so a window asking isMinimised from minimisedChanged sees the
    // new state.
    child->minimised = minimised;
    window.minimisedChanged(minimised);
}

std::vector<platform::DocumentWindow*> FakeWindowSystem::windows() const {
    std::vector<platform::DocumentWindow*> list;
    for (const auto& child : m_children) {
        list.push_back(child.window);
    }
    return list;
}

FakeDialog& FakeWindowSystem::dialog(platform::DocumentWindow& window) {
    Child* child = find(window, "dialog");
    if (child == nullptr) {
        return m_noDialog;  // keeps the test running; its controls are unknown ids
    }
    return *child->dialog;
}

std::string FakeWindowSystem::title(const platform::DocumentWindow& window) const {
    const Child* child = find(window, "title");
    return child == nullptr ? std::string() : platform::ansiToUtf8(child->title);
}

std::vector<std::string> FakeWindowSystem::titles() const {
    std::vector<std::string> list;
    for (const auto& child : m_children) {
        list.push_back(platform::ansiToUtf8(child.title));
    }
    return list;
}

bool FakeWindowSystem::userClose(platform::DocumentWindow& window) {
    // An unopened window is never asked canClose. The program's own close() skips that question
    // altogether.
    if (find(window, "userClose") == nullptr || !window.canClose()) {
        return false;
    }
    close(window);
    return true;
}

bool FakeWindowSystem::sendKey(platform::DocumentWindow& window, platform::Key key,
                               platform::Modifiers modifiers) {
    Child* child = find(window, "sendKey");
    // The key goes to the named window whether or not it is the active one; the result is the
    // window's own answer, or false when it is not open.
    return child != nullptr && window.key(child->dialog->controls(), key, modifiers);
}

}  // namespace support
