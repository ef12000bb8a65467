// tool/tool_text.h
//
// kdwtool's texts. The terminal and the arguments are UTF-8, so kdwtool takes
// its strings from the string table as they stand (UTF-8) rather than through
// loadString's ANSI, and fills them with UTF-8 values: a file name or a text
// with a character outside Windows-1252 ("Łódź") reaches the terminal whole.

#pragma once
#include <concepts>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// A whole number for a placeholder; a char or a bool is none, so it is refused
// rather than written as a number.
template <class T>
concept TextNumber = std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>;

// One value for a placeholder: a UTF-8 text, or a number written in decimal.
class TextValue {
public:
    TextValue(std::string_view text) : m_text(text) {}
    TextValue(const std::string& text) : m_text(text) {}
    TextValue(const char* text) : m_text(text) {}
    template <TextNumber Number>
    TextValue(Number n) : m_text(std::to_string(n)) {}
    [[nodiscard]] std::string_view text() const { return m_text; }

private:
    std::string m_text;
};

// String `id` of the string table (UTF-8) with its "%s" and "%d" filled by
// `values` in order. A placeholder left without a value stays as it stands; a
// value is put in as it is and not searched for placeholders again. Empty when
// there is no such string.
std::string toolText(int id, std::initializer_list<TextValue> values = {});

// The engines' ANSI lines (a month sheet, a check's problems), each as a line of UTF-8.
void printAnsiLines(std::ostream& to, const std::vector<std::string>& lines);

}  // namespace tool
