// platform/canvas.h
//
// What the painted controls draw on. Coordinates are pixels of the control,
// origin top left; texts are ANSI. Qt realises it with QPainter; tests record
// the calls (tests/support/recording_canvas.h) and assert what was drawn where.

#pragma once
#include <string_view>

namespace platform {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class LineStyle { Solid, Dashed, Dotted };

// FreeDay is the text of a weekend day or holiday and Today the mark of the
// system's date: colours set apart from WindowText that stay readable on Window.
enum class Colour { Window, WindowText, Highlight, HighlightText, Grey, FreeDay, Today };

// Text measured in the font of a control (the Canvas draws in it; controls get
// one before their first paint to size themselves).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    [[nodiscard]] virtual int textWidth(std::string_view text) const = 0;
    [[nodiscard]] virtual int textHeight() const = 0;
};

class Canvas : public TextMeasure {
public:
    // The whole area the control may paint.
    [[nodiscard]] virtual Rect bounds() const = 0;

    // Text with its top-left corner at (x, y).
    virtual void drawText(int x, int y, std::string_view text) = 0;
    // Text in another colour than WindowText.
    virtual void drawColouredText(int x, int y, std::string_view text, Colour colour) = 0;
    // Text in the highlight colours on a highlighted box (the "inverted" current day).
    virtual void drawInvertedText(const Rect& box, int x, int y, std::string_view text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, LineStyle style) = 0;
    virtual void drawRect(const Rect& rect, LineStyle style) = 0;
    virtual void fillRect(const Rect& rect, Colour colour) = 0;
    // A one-pixel outline in a colour, inside the rectangle's exclusive edges.
    virtual void frameRect(const Rect& rect, Colour colour) = 0;
    // Inverts what is already drawn inside the rectangle (focus and selection marks).
    virtual void invertRect(const Rect& rect) = 0;
};

}  // namespace platform
