// platform/qt/form_dialog.h
//
// A modal QDialog made from a FormTemplate and run with its DialogProcedure.
// Escape and the window's close button are the procedure's command(kIdCancel).

#pragma once
#include <QBoxLayout>
#include <QDialog>

#include "platform/forms.h"

namespace platform::qt {

class FormWidget;

class FormDialog final : public QDialog {
    Q_OBJECT

public:
    FormDialog(const FormTemplate& form, DialogProcedure& procedure, QWidget* parent);

    // Calls the procedure's init, then runs the dialog until the procedure ends
    // it; kIdCancel when the dialog went away otherwise.
    int run();

    [[nodiscard]] FormWidget& controls() { return *m_form; }

    void reject() override;

private:
    // Widens the dialog, the form in its middle, until the caption fits.
    void keepCaptionInSight(QBoxLayout& layout);

    DialogProcedure& m_procedure;
    FormWidget* m_form;
};

}  // namespace platform::qt
