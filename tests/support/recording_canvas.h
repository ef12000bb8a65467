// support/recording_canvas.h
//
// A Canvas that records every call, with fixed metrics so that layouts are
// testable: every character is kCharWidth pixels wide and a line of text is
// kTextHeight pixels high. Texts are kept as drawn (ANSI); finders take UTF-8
// literals so that tests read naturally.

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace support {

class RecordingCanvas final : public platform::Canvas {
public:
    static constexpr int kCharWidth = 8;
    static constexpr int kTextHeight = 16;

    struct TextOp {
        int x = 0;
        int y = 0;
        std::string text;  // ANSI, as drawn
        bool inverted = false;
        platform::Rect box;  // the highlighted box of inverted text
        platform::Colour colour = platform::Colour::WindowText;  // of plain text
        // The text as UTF-8, for messages and comparisons with literals.
        [[nodiscard]] std::string utf8() const;
    };
    struct LineOp {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        platform::LineStyle style = platform::LineStyle::Solid;
    };
    struct RectOp {
        platform::Rect rect;
        platform::LineStyle style = platform::LineStyle::Solid;
    };
    struct FillOp {
        platform::Rect rect;
        platform::Colour colour = platform::Colour::Window;
    };

    explicit RecordingCanvas(platform::Rect bounds = {0, 0, 640, 480}) : m_bounds(bounds) {}

    [[nodiscard]] int textWidth(std::string_view text) const override {
        return kCharWidth * static_cast<int>(text.size());
    }
    [[nodiscard]] int textHeight() const override { return kTextHeight; }
    [[nodiscard]] platform::Rect bounds() const override { return m_bounds; }
    void setBounds(platform::Rect bounds) { m_bounds = bounds; }

    void drawText(int x, int y, std::string_view text) override;
    void drawColouredText(int x, int y, std::string_view text, platform::Colour colour) override;
    void drawInvertedText(const platform::Rect& box, int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, platform::LineStyle style) override;
    void drawRect(const platform::Rect& rect, platform::LineStyle style) override;
    void fillRect(const platform::Rect& rect, platform::Colour colour) override;
    void frameRect(const platform::Rect& rect, platform::Colour colour) override;
    void invertRect(const platform::Rect& rect) override;

    // Everything recorded, in drawing order.
    [[nodiscard]] const std::vector<TextOp>& texts() const { return m_texts; }
    [[nodiscard]] const std::vector<LineOp>& lines() const { return m_lines; }
    [[nodiscard]] const std::vector<RectOp>& rects() const { return m_rects; }
    [[nodiscard]] const std::vector<FillOp>& fills() const { return m_fills; }
    // Coloured outlines (frameRect), kept apart from the plain rectangles.
    [[nodiscard]] const std::vector<FillOp>& frames() const { return m_frames; }
    [[nodiscard]] const std::vector<platform::Rect>& inversions() const { return m_inversions; }

    // The texts (UTF-8) drawn with their top-left corner exactly at (x, y).
    [[nodiscard]] std::vector<std::string> textsAt(int x, int y) const;
    // The texts (UTF-8) whose top is at y, left to right.
    [[nodiscard]] std::vector<std::string> textsInRow(int y) const;
    // The first text (plain or inverted) equal to `utf8`.
    [[nodiscard]] std::optional<TextOp> findText(std::string_view utf8) const;
    // The first text that contains `utf8`.
    [[nodiscard]] std::optional<TextOp> findTextContaining(std::string_view utf8) const;
    [[nodiscard]] std::vector<TextOp> invertedTexts() const;
    // Lines of one style.
    [[nodiscard]] std::vector<LineOp> linesOfStyle(platform::LineStyle style) const;

    // Forgets everything drawn (the bounds stay).
    void clear();

private:
    platform::Rect m_bounds;
    std::vector<TextOp> m_texts;
    std::vector<LineOp> m_lines;
    std::vector<RectOp> m_rects;
    std::vector<FillOp> m_fills;
    std::vector<FillOp> m_frames;
    std::vector<platform::Rect> m_inversions;
};

}  // namespace support
