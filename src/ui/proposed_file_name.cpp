/*
 * Builds a file name from a list title by replacing characters first, then trimming the ends, then
 * adding the extension.
 */
#include "ui/proposed_file_name.h"

namespace ui {

std::string proposedFileName(std::string_view listTitle, std::string_view replaced,
                             std::string_view extension) {
    std::string name;
    // The cast to unsigned char keeps umlauts, negative where char is signed, from counting as
    // control characters.
    for (const char c : listTitle) {
        // Slashes would make directories, control characters trouble in any
        // file manager.
        const bool control = static_cast<unsigned char>(c) < 0x20;
        name += (control || replaced.find(c) != std::string_view::npos) ? '-' : c;
    }
    // " ..Mai " is trimmed to "Mai".
    while (!name.empty() && (name.front() == ' ' || name.front() == '.')) {
        name.erase(0, 1);
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return (name.empty() ? std::string("Kordavin") : name) + std::string(extension);
}

}  // namespace ui
