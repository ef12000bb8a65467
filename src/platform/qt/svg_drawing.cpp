/*
 * Turns SVG text into a QImage in one forward pass over the XML. drawSvg maps the viewBox onto the
 * image, then keeps a stack of styles: a start tag pushes its parent's style with its own
 * attributes applied, and the matching end tag pops it. Shape elements become a QPainterPath, with
 * NumberReader splitting points and path data, and are painted at once, so later elements cover
 * earlier ones.
 */
#include "platform/qt/svg_drawing.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QXmlStreamReader>
#include <vector>

namespace platform::qt {
namespace {

// The defaults paint a black fill and no stroke. A colour with alpha 0 means "do not paint", which
// draw() tests.
struct Style {
    QColor fill = Qt::black;
    QColor stroke = Qt::transparent;
    double strokeWidth = 1.0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
};

// Empty or unknown text keeps the inherited colour; "none" becomes transparent, so draw() leaves
// that part out.
QColor parseColour(QStringView text, const QColor& current) {
    if (text.isEmpty()) {
        return current;
    }
    if (text == u"none") {
        return Qt::transparent;
    }
    const QColor colour = QColor::fromString(text);
    return colour.isValid() ? colour : current;
}

// Starts from a copy of the parent's style, so what the element leaves out stays inherited.
// Unusable values do too: inside a g with stroke-width 2, a width of "abc" or "-1" keeps 2.
Style apply(const Style& parent, const QXmlStreamAttributes& a) {
    Style s = parent;
    if (a.hasAttribute(QLatin1String("fill"))) {
        s.fill = parseColour(a.value(QLatin1String("fill")), s.fill);
    }
    if (a.hasAttribute(QLatin1String("stroke"))) {
        s.stroke = parseColour(a.value(QLatin1String("stroke")), s.stroke);
    }
    if (a.hasAttribute(QLatin1String("stroke-width"))) {
        bool ok = false;
        const double w = a.value(QLatin1String("stroke-width")).toDouble(&ok);
        if (ok && w >= 0) {
            s.strokeWidth = w;
        }
    }
    const QStringView cap = a.value(QLatin1String("stroke-linecap"));
    if (cap == u"round") {
        s.cap = Qt::RoundCap;
    } else if (cap == u"square") {
        s.cap = Qt::SquareCap;
    }
    const QStringView join = a.value(QLatin1String("stroke-linejoin"));
    if (join == u"round") {
        s.join = Qt::RoundJoin;
    } else if (join == u"bevel") {
        s.join = Qt::BevelJoin;
    }
    return s;
}

double number(const QXmlStreamAttributes& a, const char* name) {
    return a.value(QLatin1String(name)).toDouble();
}

// Numbers of a points list or path data: separated by blanks and commas; a "-"
// starts a new number.
class NumberReader {
public:
    explicit NumberReader(QStringView text) : m_text(text) {}
    void skip() {
        while (m_at < m_text.size() && (m_text[m_at].isSpace() || m_text[m_at] == u',')) {
            ++m_at;
        }
    }
    bool atNumber() {
        skip();
        if (m_at >= m_text.size()) {
            return false;
        }
        const QChar c = m_text[m_at];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    bool next(double& value) {
        if (!atNumber()) {
            return false;
        }
        const qsizetype start = m_at;
        if (m_text[m_at] == u'-' || m_text[m_at] == u'+') {
            ++m_at;
        }
        bool dot = false;
        // A second dot or a sign ends the number, so "1.5.5-2" gives 1.5, 0.5 and -2.
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || (m_text[m_at] == u'.' && !dot))) {
            dot = dot || m_text[m_at] == u'.';
            ++m_at;
        }
        bool ok = false;
        value = m_text.sliced(start, m_at - start).toDouble(&ok);
        return ok;
    }
    bool command(QChar& c) {
        skip();
        if (m_at >= m_text.size() || !m_text[m_at].isLetter()) {
            return false;
        }
        c = m_text[m_at++];
        return true;
    }
    [[nodiscard]] bool done() {
        skip();
        return m_at >= m_text.size();
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// A command letter stays in force until the next one, so "L1 2 3 4" draws two lines. Each turn of
// the loop must consume something or leave, otherwise it would not end. Data that breaks off or
// cannot be read gives the path built so far.
QPainterPath parsePath(QStringView d) {
    QPainterPath path;
    NumberReader r(d);
    QChar command = u'M';
    QPointF at;
    QPointF start;
    while (!r.done()) {
        QChar c;
        if (r.command(c)) {
            command = c;
        } else if (command == u'Z' || command == u'z') {
            // Z takes no numbers, so staying in the loop would repeat the close forever.
            break;  // numbers after a close: broken data
        }
        const bool relative = command.isLower();
        // Relative coordinates count from the point where the previous command ended: from (10,
        // 10), "l5 0" ends at (15, 10). In a curve the control points share this base too, so at
        // moves only after the segment is added.
        const QPointF base = relative ? at : QPointF();
        double x = 0;
        double y = 0;
        switch (command.toUpper().unicode()) {
            case u'M':
                if (!r.next(x) || !r.next(y)) {
                    return path;
                }
                at = base + QPointF(x, y);
                path.moveTo(at);
                start = at;
                command = relative ? u'l' : u'L';  // further pairs are lines
                break;
            case u'L':
                if (!r.next(x) || !r.next(y)) {
                    return path;
                }
                at = base + QPointF(x, y);
                path.lineTo(at);
                break;
            case u'H':
                if (!r.next(x)) {
                    return path;
                }
                at.setX(relative ? at.x() + x : x);
                path.lineTo(at);
                break;
            case u'V':
                if (!r.next(y)) {
                    return path;
                }
                at.setY(relative ? at.y() + y : y);
                path.lineTo(at);
                break;
            case u'C': {
                double v[6];
                for (double& n : v) {
                    if (!r.next(n)) {
                        return path;
                    }
                }
                path.cubicTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]),
                             base + QPointF(v[4], v[5]));
                at = base + QPointF(v[4], v[5]);
                break;
            }
            case u'Q': {
                double v[4];
                for (double& n : v) {
                    if (!r.next(n)) {
                        return path;
                    }
                }
                path.quadTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]));
                at = base + QPointF(v[2], v[3]);
                break;
            }
            case u'Z':
                path.closeSubpath();
                // After a close the current point is the start of the subpath again, and a
                // relative command that follows counts from there.
                at = start;
                break;
            default:
                return path;  // a command this reader does not know
        }
    }
    return path;
}

QPolygonF parsePoints(QStringView text) {
    QPolygonF polygon;
    NumberReader r(text);
    double x = 0;
    double y = 0;
    // A last number without a partner is dropped: "0,0 10,0 5" gives two points.
    while (r.next(x) && r.next(y)) {
        polygon << QPointF(x, y);
    }
    return polygon;
}

// The fill goes first, so the stroke covers its edge. Only a line element passes closed as false;
// polylines and open paths are filled too, as SVG does.
void draw(QPainter& painter, const Style& s, const QPainterPath& path, bool closed) {
    if (closed && s.fill.alpha() > 0) {
        painter.fillPath(path, s.fill);
    }
    if (s.stroke.alpha() > 0 && s.strokeWidth > 0) {
        QPen pen(s.stroke, s.strokeWidth, Qt::SolidLine, s.cap, s.join);
        painter.strokePath(path, pen);
    }
}

}  // namespace

QImage drawSvg(const QByteArray& svg, QSize size) {
    QXmlStreamReader xml(svg);
    if (!xml.readNextStartElement() || xml.name() != u"svg" || size.isEmpty()) {
        return {};
    }
    QRectF view(0, 0, 0, 0);
    {
        NumberReader r(xml.attributes().value(QLatin1String("viewBox")));
        double v[4] = {0, 0, 0, 0};
        bool ok = true;
        for (double& n : v) {
            // Once one number fails the rest are not read, so fewer than four numbers give a null
            // image.
            ok = ok && r.next(n);
        }
        if (!ok || v[2] <= 0 || v[3] <= 0) {
            return {};
        }
        view = QRectF(v[0], v[1], v[2], v[3]);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With viewBox "10 0 24 24" and a 48 by 48 image, the scale is 2 and the shift is -10 in
    // viewBox units, so x = 10 lands on 0 and x = 34 on 48. Each axis has its own scale, so
    // another aspect ratio stretches the picture.
    painter.scale(size.width() / view.width(), size.height() / view.height());
    painter.translate(-view.topLeft());

    std::vector<Style> styles{apply(Style(), xml.attributes())};
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // The root's own end tag arrives here as well; its style stays, so styles.back() below
            // has an entry.
            if (styles.size() > 1) {
                styles.pop_back();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        const Style s = apply(styles.back(), a);
        // Pushed even for elements that draw nothing, because their end tag pops an entry too; a
        // self-closing tag also reports an end.
        styles.push_back(s);
        const QStringView name = xml.name();
        QPainterPath path;
        bool closed = true;
        if (name == u"rect") {
            const QRectF r(number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height"));
            const double rx = number(a, "rx");
            const double ry = a.hasAttribute(QLatin1String("ry")) ? number(a, "ry") : rx;
            path.addRoundedRect(r, rx, ry);
        } else if (name == u"circle") {
            const double r = number(a, "r");
            path.addEllipse(QPointF(number(a, "cx"), number(a, "cy")), r, r);
        } else if (name == u"ellipse") {
            path.addEllipse(QPointF(number(a, "cx"), number(a, "cy")), number(a, "rx"),
                            number(a, "ry"));
        } else if (name == u"line") {
            path.moveTo(number(a, "x1"), number(a, "y1"));
            path.lineTo(number(a, "x2"), number(a, "y2"));
            closed = false;
        } else if (name == u"polyline" || name == u"polygon") {
            path.addPolygon(parsePoints(a.value(QLatin1String("points"))));
            if (name == u"polygon") {
                path.closeSubpath();
            }
        } else if (name == u"path") {
            path = parsePath(a.value(QLatin1String("d")));
        } else {
            continue;  // g and everything unknown: only the style counts
        }
        draw(painter, s, path, closed);
    }
    painter.end();
    // A syntax error may turn up after shapes were already painted; the partial picture is then
    // dropped.
    if (xml.hasError()) {
        return {};
    }
    return image;
}

}  // namespace platform::qt
