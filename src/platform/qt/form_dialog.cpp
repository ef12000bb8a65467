#include "platform/qt/form_dialog.h"

#include <QFontMetrics>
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
    if (!form.caption.empty()) {
        keepCaptionInSight(*layout);
    }
    m_form->setOnEnd([this](int result) { done(result); });
}

void FormDialog::keepCaptionInSight(QBoxLayout& layout) {
    // A date dialog's prompt is its caption and longer than its calendar is
    // wide; the window manager would cut it. The title bar's font is the window
    // manager's; the bold application font stands for it, and the room of ten
    // lines' heights for the icon and the three buttons on either side of the
    // centred text.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int needed = metrics.horizontalAdvance(windowTitle()) + 10 * metrics.height();
    const QMargins margins = layout.contentsMargins();
    const int inner = needed - margins.left() - margins.right();
    if (inner > m_form->sizeHint().width()) {
        layout.addStrut(inner);
        layout.setAlignment(m_form, Qt::AlignHCenter);
    }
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
