// ui/text_procedure.h
//
// The procedure of a dialog whose only work is one text, put into one of its
// controls when it opens (the preview of a rule's dates, the title in the
// cancel window of a print); OK and Cancel end it as usual.

#pragma once
#include <string>
#include <utility>

#include "platform/forms.h"

namespace ui {

class TextProcedure final : public platform::DialogProcedure {
public:
    TextProcedure(int control, std::string text) : m_control(control), m_text(std::move(text)) {}
    void init(platform::Controls& controls) override { controls.setText(m_control, m_text); }

private:
    int m_control;
    std::string m_text;
};

}  // namespace ui
