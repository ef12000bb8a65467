// Every form of the program: within one dialog or window no access key is given
// twice, or Alt and the letter would reach only one of the controls.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/charset.h"
#include "shell/form_registry.h"

namespace {

// The access key of a text in Windows-1252, folded to lower case; 0 for none.
unsigned char accessKey(std::string_view utf8) {
    const std::string text = platform::ansi(utf8);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] == '&') {
            ++i;  // a literal "&"
            continue;
        }
        auto key = static_cast<unsigned char>(text[i + 1]);
        if ((key >= 'A' && key <= 'Z') || (key >= 0xC0 && key <= 0xDE && key != 0xD7)) {
            key = static_cast<unsigned char>(key + 0x20);
        }
        return key;
    }
    return 0;
}

TEST(FormAccessKeys, NoKeyTwiceInOneForm) {
    for (const auto& entry : shell::allForms()) {
        const platform::FormTemplate& form = entry.form();
        SCOPED_TRACE(std::string(form.name));
        std::map<unsigned char, std::string> seen;
        for (const auto& control : form.controls) {
            const unsigned char key = accessKey(control.text);
            if (key == 0) {
                continue;
            }
            const auto [at, fresh] = seen.emplace(key, std::string(control.text));
            EXPECT_TRUE(fresh) << "\"" << control.text << "\" and \"" << at->second
                               << "\" share their access key";
        }
    }
}

}  // namespace
