/*
 * Appends each drawing call to a list for its kind, so drawing order is kept within a kind but not
 * between, say, a text and a line. Texts of all three drawing methods share one list, told apart
 * by the inverted flag and the colour. The finders scan these lists from the front and return
 * copies, which stay valid after more drawing or a clear.
 */
#include "support/recording_canvas.h"

#include <algorithm>

#include "platform/charset.h"

namespace support {

std::string RecordingCanvas::TextOp::utf8() const {
    return platform::ansiToUtf8(text);
}

// The braces leave the box at its default value, and the colour left out stays WindowText.
void RecordingCanvas::drawText(int x, int y, std::string_view text) {
    m_texts.push_back({x, y, std::string(text), false, {}});
}

void RecordingCanvas::drawColouredText(int x, int y, std::string_view text,
                                       platform::Colour colour) {
    m_texts.push_back({x, y, std::string(text), false, {}, colour});
}

// The box is kept beside the text position because the two are independent: a test can check the
// highlighted area and the text's place in it separately.
void RecordingCanvas::drawInvertedText(const platform::Rect& box, int x, int y,
                                       std::string_view text) {
    m_texts.push_back({x, y, std::string(text), true, box});
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2, platform::LineStyle style) {
    m_lines.push_back({x1, y1, x2, y2, style});
}

void RecordingCanvas::drawRect(const platform::Rect& rect, platform::LineStyle style) {
    m_rects.push_back({rect, style});
}

void RecordingCanvas::fillRect(const platform::Rect& rect, platform::Colour colour) {
    m_fills.push_back({rect, colour});
}

void RecordingCanvas::frameRect(const platform::Rect& rect, platform::Colour colour) {
    m_frames.push_back({rect, colour});
}

void RecordingCanvas::invertRect(const platform::Rect& rect) {
    m_inversions.push_back(rect);
}

std::vector<std::string> RecordingCanvas::textsAt(int x, int y) const {
    std::vector<std::string> found;
    for (const auto& op : m_texts) {
        if (op.x == x && op.y == y) {
            found.push_back(op.utf8());
        }
    }
    return found;
}

// Selects on the exact y, so a text drawn one pixel lower belongs to another row.
std::vector<std::string> RecordingCanvas::textsInRow(int y) const {
    std::vector<TextOp> row;
    for (const auto& op : m_texts) {
        if (op.y == y) {
            row.push_back(op);
        }
    }
    // The stable sort keeps texts with the same x in drawing order, so a text drawn over another
    // comes after it.
    std::stable_sort(row.begin(), row.end(),
                     [](const TextOp& a, const TextOp& b) { return a.x < b.x; });
    std::vector<std::string> found;
    for (const auto& op : row) {
        found.push_back(op.utf8());
    }
    return found;
}

// The wanted text is converted to ANSI once and compared with the stored bytes; of several equal
// texts the one drawn first is returned.
std::optional<RecordingCanvas::TextOp> RecordingCanvas::findText(std::string_view utf8) const {
    const std::string wanted = platform::ansi(utf8);
    for (const auto& op : m_texts) {
        if (op.text == wanted) {
            return op;
        }
    }
    return std::nullopt;
}

std::optional<RecordingCanvas::TextOp> RecordingCanvas::findTextContaining(
    std::string_view utf8) const {
    const std::string wanted = platform::ansi(utf8);
    for (const auto& op : m_texts) {
        if (op.text.find(wanted) != std::string::npos) {
            return op;
        }
    }
    return std::nullopt;
}

std::vector<RecordingCanvas::TextOp> RecordingCanvas::invertedTexts() const {
    std::vector<TextOp> found;
    for (const auto& op : m_texts) {
        if (op.inverted) {
            found.push_back(op);
        }
    }
    return found;
}

std::vector<RecordingCanvas::LineOp> RecordingCanvas::linesOfStyle(
    platform::LineStyle style) const {
    std::vector<LineOp> found;
    for (const auto& op : m_lines) {
        if (op.style == style) {
            found.push_back(op);
        }
    }
    return found;
}

// Needed between two paints that a test compares, since the finders would otherwise still return
// texts of the first.
void RecordingCanvas::clear() {
    m_texts.clear();
    m_lines.clear();
    m_rects.clear();
    m_fills.clear();
    m_frames.clear();
    m_inversions.clear();
}

}  // namespace support
