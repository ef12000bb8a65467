// platform/qt/qt_window_system.h
//
// Document windows as QMdiSubWindows of a QMdiArea, each built from its window's
// FormTemplate like a dialog. The user's close asks the window's canClose; a key
// that no control and not the window used goes to `unusedKey` (the frame's
// handler). A window's end(result) from its controls closes it like close().

#pragma once
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/document_window.h"

class QMdiArea;
class QMdiSubWindow;

namespace platform::qt {

class DocumentSubWindow;
class FormWidget;

class QtWindowSystem final : public WindowSystem {
public:
    explicit QtWindowSystem(QMdiArea& area);
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    void setUnusedKeyHandler(std::function<bool(Key, Modifiers)> handler) {
        m_unusedKey = std::move(handler);
    }

    void open(DocumentWindow& window) override;
    void close(DocumentWindow& window) override;
    void setTitle(DocumentWindow& window, std::string_view title) override;
    Controls& controls(DocumentWindow& window) override;
    void activate(DocumentWindow& window) override;
    [[nodiscard]] DocumentWindow* activeWindow() const override;
    [[nodiscard]] bool isMinimised(const DocumentWindow& window) const override;
    void setMinimised(DocumentWindow& window, bool minimised) override;
    [[nodiscard]] std::vector<DocumentWindow*> windows() const override;
    void tile() override;
    void cascade() override;
    void arrangeIcons() override;

    // The sub-window of a document window, or nullptr (for the frame and tests).
    [[nodiscard]] QMdiSubWindow* subWindow(const DocumentWindow& window) const;
    [[nodiscard]] DocumentWindow* documentOf(const QMdiSubWindow* sub) const;

private:
    friend class DocumentSubWindow;
    struct Child {
        DocumentWindow* window;
        DocumentSubWindow* sub;
        FormWidget* form;
    };
    [[nodiscard]] const Child* find(const DocumentWindow& window) const;
    // The sub-window is going away (closed by the user or by close()).
    void forget(DocumentSubWindow* sub);
    void subWindowActivated(QMdiSubWindow* sub);

    QMdiArea& m_area;
    std::vector<Child> m_children;
    DocumentWindow* m_active = nullptr;
    std::function<bool(Key, Modifiers)> m_unusedKey;
};

}  // namespace platform::qt
