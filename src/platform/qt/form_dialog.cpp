#include "platform/qt/form_dialog.h"

#include <QFrame>
#include <QVBoxLayout>

#include "platform/qt/form_widget.h"
#include "platform/qt/modality.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

FormDialog::FormDialog(const FormTemplate& form, DialogProcedure& procedure, QWidget* parent)
    : QDialog(parent), m_procedure(procedure) {
    setWindowTitle(fromUtf8(form.caption));
    setObjectName(fromUtf8(form.name));
    setWindowModality(modalityFor(parent));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QWidget* host = this;
    if (form.caption.empty()) {
        // A template without a caption had no title bar; a plain frame stands for
        // the dialog's border.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        layout->addWidget(frame);
        host = frame;
        layout = new QVBoxLayout(frame);
    }
    layout->setContentsMargins(6, 6, 6, 6);
    m_form = new FormWidget(form, procedure, FormWidget::Mode::Dialog, host);
    layout->addWidget(m_form);
    m_form->setOnEnd([this](int result) { done(result); });
}

int FormDialog::run() {
    m_procedure.init(*m_form);
    if (m_form->hasEnded()) {
        return m_form->result();
    }
    exec();
    return m_form->hasEnded() ? m_form->result() : kIdCancel;
}

void FormDialog::reject() {
    // Escape and the close button are the procedure's to answer, as the old
    // dialogs got IDCANCEL; the default procedure ends the dialog.
    m_form->notify(kIdCancel, ControlEvent::Clicked);
}

}  // namespace platform::qt
