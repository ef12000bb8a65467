// platform/qt/form_widget.h
//
// The widgets of one FormTemplate, laid out on a grid by row, column and span,
// and their Controls for the procedure. Dialogs (FormDialog) and document windows
// (QtWindowSystem) are both built from it.
//
// Controls whose cells lie inside a Group's cells are placed inside that group
// box. The radios between two Group entries of the template form one set. A
// Static whose text has an access key ("&") lends it to the next edit field,
// list or painted control of the template. Only what the user does reaches the
// procedure: setting a text or a selection from the procedure sends no event.

#pragma once
#include <QWidget>
#include <functional>
#include <map>

#include "platform/forms.h"

class QPushButton;

namespace platform::qt {

class FormWidget final : public QWidget, public Controls {
    Q_OBJECT

public:
    enum class Mode { Dialog, DocumentWindow };

    FormWidget(const FormTemplate& form, DialogProcedure& procedure, Mode mode, QWidget* parent);
    ~FormWidget() override;

    // Called by end(result); the owner closes the dialog or window.
    void setOnEnd(std::function<void(int)> handler) { m_onEnd = std::move(handler); }
    // Document windows: a key that no control used.
    void setOnUnusedKey(std::function<bool(Key, Modifiers)> handler) {
        m_onUnusedKey = std::move(handler);
    }

    [[nodiscard]] const FormTemplate& form() const { return m_form; }
    // The widget of a control, or nullptr.
    [[nodiscard]] QWidget* widget(int id) const;
    [[nodiscard]] bool hasEnded() const { return m_ended; }
    // A form whose controls grow and shrink with it (it has a line list, or a
    // document window's control has `fill`), rather than keep their natural size.
    [[nodiscard]] bool fills() const { return m_fills; }
    [[nodiscard]] int result() const { return m_result; }

    // Controls.
    [[nodiscard]] std::string text(int id) const override;
    void setText(int id, std::string_view text) override;
    [[nodiscard]] bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void clearItems(int id) override;
    void addItem(int id, std::string_view text) override;
    void insertItem(int id, int index, std::string_view text) override;
    void removeItem(int id, int index) override;
    [[nodiscard]] int itemCount(int id) const override;
    [[nodiscard]] std::string itemText(int id, int index) const override;
    [[nodiscard]] int selectedIndex(int id) const override;
    void setSelectedIndex(int id, int index) override;
    void setEnabled(int id, bool enabled) override;
    [[nodiscard]] bool isEnabled(int id) const override;
    void setVisible(int id, bool visible) override;
    void setFocus(int id) override;
    void repaint(int id) override;
    void end(int result) override;

    // Hands an event to the procedure as the user's action (the dialog's Escape).
    void notify(int id, ControlEvent event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        ControlKind kind = ControlKind::Static;
        QWidget* widget = nullptr;
    };
    [[nodiscard]] const Entry* find(int id) const;
    // The character limit of an edit field in the template (0: none).
    [[nodiscard]] int limitOf(int id) const;
    void build();
    QWidget* makeControl(const ControlSpec& control, QWidget* parent);

    const FormTemplate& m_form;
    DialogProcedure& m_procedure;
    Mode m_mode;
    std::map<int, Entry> m_controls;
    std::function<void(int)> m_onEnd;
    std::function<bool(Key, Modifiers)> m_onUnusedKey;
    bool m_ended = false;
    bool m_fills = false;
    int m_result = kIdCancel;
};

}  // namespace platform::qt
