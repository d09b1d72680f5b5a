/*
 * Paints model objects onto a QPainter while keeping the painter's pen, brush, background and font
 * as cached keys, so each attribute is set only when it changes. Line objects are not drawn at
 * once but collected in lines_; any attribute change, any other kind of object and the destructor
 * call flush first, which keeps the painting order while a run of lines is drawn in one call or
 * through the direct-pixel path. Coordinates go through the RenderView scale and offset, and pen
 * widths and font sizes scale with it.
 */
#include "drawing/render/ObjectPainter.h"

#include "drawing/render/FastLines.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace zorel::drawing::render {

namespace {

// Limits that keep a hostile file from asking Qt for absurd work.
constexpr double kMaxPenPixels = 2000;
constexpr double kMaxFontPixels = 4000;

QPointF map(const IntPoint& p, const RenderView& v) {
    return {v.offset.x() + p.x * v.scale, v.offset.y() + p.y * v.scale};
}

QRectF boxOf(const TUGObject& o, const RenderView& v) {
    const auto& pts = o.points();
    // Box kinds keep opposite corners in their first two points; with fewer points the box is
    // empty.
    if (pts.size() < 2) {
        return {};
    }
    return QRectF(map(pts[0], v), map(pts[1], v)).normalized();
}

Qt::PenStyle qtPenStyle(std::int32_t s) {
    switch (s) {
    case PenDash:
        return Qt::DashLine;
    case PenDot:
        return Qt::DotLine;
    case PenDashDot:
        return Qt::DashDotLine;
    case PenDashDotDot:
        return Qt::DashDotDotLine;
    case PenNull:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle qtHatch(std::int32_t h) {
    switch (h) {
    case HatchHorizontal:
        return Qt::HorPattern;
    case HatchVertical:
        return Qt::VerPattern;
    case HatchForwardDiagonal:
        return Qt::FDiagPattern;
    case HatchBackwardDiagonal:
        return Qt::BDiagPattern;
    case HatchCross:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// Pen width in device pixels: the object's pixel width at zoom 1 scaled;
// 0 stands for the thinnest line the device draws.
double penPixels(const TDrawObject& o, const RenderView& v) {
    // A non-positive factor falls back to the default. With width 16 and factor 8 the pen is 2
    // pixels at zoom 1 and 4 at zoom 2, and never above 2000.
    double f = o.unitFactor() > 0 ? o.unitFactor() : kDefaultUnitFactor;
    double w = std::round(std::fabs(o.pen().width / f));
    return std::min(w * v.scale, kMaxPenPixels);
}

// A rectangle drawn with an inside-frame pen keeps the pen inside the frame.
QRectF insideFrame(const TDrawObject& o, QRectF r, const RenderView& v) {
    if (o.pen().style == PenInsideFrame) {
        double h = penPixels(o, v) / 2;
        // Shrinks the box by half the pen so the stroke's outer edge sits on the box: a 4-pixel
        // pen turns a 100 x 50 box into 96 x 46; boxes no wider than the pen stay as they are.
        if (r.width() > 2 * h && r.height() > 2 * h) {
            r.adjust(h, h, -h, -h);
        }
    }
    return r;
}

// Angle in degrees (counter-clockwise, as Qt counts) of the ellipse in r at
// which the ray from its centre through q meets it.
double ellipseAngle(const QRectF& r, const QPointF& q) {
    double a = r.width() / 2, b = r.height() / 2;
    if (a <= 0 || b <= 0) {
        return 0;
    }
    QPointF c = r.center();
    // Dividing by the semi-axes measures the direction as on a circle, and y is negated because
    // device y grows downward: for a 200 x 100 box, a point 100 right of and 50 above the centre
    // gives 45.
    return std::atan2(-(q.y() - c.y()) / b, (q.x() - c.x()) / a) * 180.0 / M_PI;
}

// The arc of an arc or segment object, from the start to the end direction
// counter-clockwise; closed by its chord when closed is true.
QPainterPath arcPath(const TUGObject& o, const RenderView& v, bool closed) {
    QPainterPath path;
    const auto& pts = o.points();
    if (pts.size() < 4) {
        return path;
    }
    QRectF r = boxOf(o, v);
    double a0 = ellipseAngle(r, map(pts[2], v));
    double a1 = ellipseAngle(r, map(pts[3], v));
    double span = a1 - a0;
    // The span is brought into (0, 360]: 350 to 10 gives 20, and equal directions give a full
    // ellipse.
    while (span <= 0) {
        span += 360;
    }
    path.arcMoveTo(r, a0);
    path.arcTo(r, a0, span);
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

QString textForDrawing(const std::string& utf8) {
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Windows line ends and lone carriage returns become newlines, which Qt breaks lines on.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

int qtTextFlags(std::uint16_t f) {
    int q = 0;
    switch (f & kTextAlignMask) {
    case kTextCenter:
        q |= Qt::AlignHCenter;
        break;
    case kTextRight:
        q |= Qt::AlignRight;
        break;
    default:
        q |= Qt::AlignLeft;
        break;
    }
    // Vertical centring and bottom alignment count only for single-line text; everything else is
    // laid out from the top.
    if ((f & kTextSingleLine) && (f & kTextBottom)) {
        q |= Qt::AlignBottom;
    } else if ((f & kTextSingleLine) && (f & kTextVCenter)) {
        q |= Qt::AlignVCenter;
    } else {
        q |= Qt::AlignTop;
    }
    if ((f & kTextWordBreak) && !(f & kTextSingleLine)) {
        q |= Qt::TextWordWrap;
    }
    if (f & kTextSingleLine) {
        q |= Qt::TextSingleLine;
    }
    if (f & kTextExpandTabs) {
        q |= Qt::TextExpandTabs;
    }
    if (f & kTextNoClip) {
        q |= Qt::TextDontClip;
    }
    // Without the no-prefix flag an ampersand marks the next character as a mnemonic.
    if (!(f & kTextNoPrefix)) {
        q |= Qt::TextShowMnemonic;
    }
    return q;
}

// A text that a word break cannot split, left aligned at the top of a box it
// may leave: drawn as one line from the box's top left corner.
bool simpleLine(std::uint16_t flags, const QString& text) {
    // Any alignment but left, clipping, mnemonic handling or vertical placement needs Qt's layout.
    if ((flags & kTextAlignMask) != 0 || !(flags & kTextNoClip) || !(flags & kTextNoPrefix) ||
        ((flags & kTextSingleLine) && (flags & (kTextVCenter | kTextBottom)))) {
        return false;
    }
    for (QChar c : text) {
        // Newlines, tabs and, with word break, spaces could split or widen the line, so they need
        // the layout too.
        if (c == u'\n' || c == u'\t' || (c == u' ' && (flags & kTextWordBreak))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The device's vertical logical dpi converts font pixels into points; 96 is assumed when there is
// no device or it reports none.
ObjectPainter::ObjectPainter(QPainter& p, const RenderView& view)
    : p_(p), v_(view),
      dpi_(p.device() && p.device()->logicalDpiY() > 0 ? p.device()->logicalDpiY() : 96) {}

ObjectPainter::~ObjectPainter() {
    flush();
}

void ObjectPainter::flush() {
    if (lines_.empty()) {
        return;
    }
    // Only pens of a solid or inside-frame style with width below 1, the one-pixel lines, may use
    // the direct path.
    bool thinSolid = (pen_.style == PenSolid || pen_.style == PenInsideFrame) && pen_.width < 1.0;
    QImage* img = thinSolid ? fastLineTarget(p_) : nullptr;
    if (img) {
        drawThinLines(*img, lines_, toQColor(pen_.colour).rgb());
    } else {
        p_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }
    // The lines are cleared on both paths, so each batch is drawn exactly once.
    lines_.clear();
}

void ObjectPainter::setPen(const PenKey& k) {
    if (k == pen_) {
        return;
    }
    // Pending lines were collected with the old pen, so they are drawn before it changes.
    flush();
    pen_ = k;
    QPen pen(toQColor(k.colour));
    pen.setStyle(qtPenStyle(k.style));
    // Width 0 is Qt's cosmetic pen, one device pixel under any transform.
    pen.setWidthF(k.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p_.setPen(pen);
}

void ObjectPainter::setBrush(const BrushKey& k) {
    if (k == brush_) {
        return;
    }
    flush();
    brush_ = k;
    // -2 is the key applyAttributes uses for no fill.
    if (k.style == -2) {
        p_.setBrush(Qt::NoBrush);
    } else if (k.style == BrushHatched) {
        p_.setBrush(QBrush(toQColor(k.colour), qtHatch(k.hatch)));
    } else {
        p_.setBrush(QBrush(toQColor(k.colour), Qt::SolidPattern));
    }
}

void ObjectPainter::setBackground(std::int32_t mode, Colour c) {
    if (mode == bkMode_ && c == bkColour_) {
        return;
    }
    flush();
    bkMode_ = mode;
    bkColour_ = c;
    p_.setBackgroundMode(mode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p_.setBackground(toQColor(c));
}

void ObjectPainter::applyAttributes(const TDrawObject& o, bool fill) {
    double w = penPixels(o, v_);
    // Pens under one pixel become width 0 so they draw as cosmetic lines and qualify for the fast
    // path.
    setPen({o.pen().style, w >= 1.0 ? w : 0.0, o.pen().colour});
    if (fill && o.filled()) {
        setBrush({o.brush().style, o.brush().colour, o.brush().hatch});
    } else {
        setBrush({-2, 0, 0});
    }
    setBackground(o.backgroundMode(), o.backgroundColour());
}

void ObjectPainter::draw(const TUGObject& o) {
    switch (o.kind()) {
    case ObjectKind::Group:
        for (const auto& m : static_cast<const TGroupObject&>(o).members()) {
            draw(*m);
        }
        return;
    case ObjectKind::Text:
        drawText(static_cast<const TTextObject&>(o));
        return;
    case ObjectKind::Pict:
        drawPicture(static_cast<const TPictObject&>(o));
        return;
    case ObjectKind::Line: {
        const auto& pts = o.points();
        if (pts.size() >= 2) {
            applyAttributes(static_cast<const TDrawObject&>(o), false);
            // The line is only queued; it is drawn at the next flush, together with the following
            // lines that share its attributes.
            lines_.emplace_back(map(pts[0], v_), map(pts[1], v_));
        }
        return;
    }
    default:
        drawShape(static_cast<const TDrawObject&>(o));
    }
}

void ObjectPainter::drawShape(const TDrawObject& o) {
    const auto& pts = o.points();
    switch (o.kind()) {
    case ObjectKind::Rect:
        applyAttributes(o, true);
        // applyAttributes flushes only when an attribute changed, so this flush draws lines queued
        // with the same attributes before the shape, keeping the order.
        flush();
        p_.drawRect(insideFrame(o, boxOf(o, v_), v_));
        break;
    case ObjectKind::Circle:
        applyAttributes(o, true);
        flush();
        p_.drawEllipse(insideFrame(o, boxOf(o, v_), v_));
        break;
    case ObjectKind::PolyLine:
    case ObjectKind::Polygon:
    case ObjectKind::Trace: {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(pts.size()));
        for (const auto& pt : pts) {
            poly.append(map(pt, v_));
        }
        // Polylines and traces are open and drawn without fill; polygons are closed and filled by
        // the odd-even rule.
        bool closed = o.kind() == ObjectKind::Polygon;
        applyAttributes(o, closed);
        flush();
        if (closed) {
            p_.drawPolygon(poly, Qt::OddEvenFill);
        } else {
            p_.drawPolyline(poly);
        }
        if (o.kind() == ObjectKind::Trace) {
            // The trace's sign is painted after its line, so it lies over it.
            draw(static_cast<const TTraceObject&>(o).sign());
        }
        break;
    }
    case ObjectKind::Arc:
        applyAttributes(o, false);
        flush();
        p_.drawPath(arcPath(o, v_, false));
        break;
    case ObjectKind::Sect:
        applyAttributes(o, true);
        flush();
        p_.drawPath(arcPath(o, v_, true));
        break;
    default:
        break;
    }
}

void ObjectPainter::drawText(const TTextObject& t) {
    if (t.text().empty()) {
        return;
    }
    // The font size is in eighths of a point at zoom 1; a point is 1/72 inch
    // of the sheet and an internal unit 1/96 inch.
    double px = std::fabs(t.fontSize() / 8.0) * 96.0 / 72.0 * v_.scale;
    // Text under half a pixel high is not drawn; 96 eighths, 12 points, come out as 16 pixels at
    // scale 1.
    if (px < 0.5) {
        return;
    }
    px = std::min(px, kMaxFontPixels);
    flush();
    const LogFont& lf = t.font();
    // The point size makes the font px device pixels at dpi_: at 1200 dpi and scale 12.5, 200
    // pixels become 12 points.
    FontKey key{lf.face(), px * 72.0 / dpi_, lf.weight, lf.italic, lf.underline, lf.strikeOut};
    // A new QFont and ascent are made only when the key changes, since consecutive texts often
    // share a font.
    if (!(key == fontKey_)) {
        fontKey_ = key;
        font_ = QFont(QString::fromStdString(key.face));
        font_.setPointSizeF(key.pointSize);
        // Weight 0 means the default 400; other weights are clamped into the 1..1000 range QFont
        // takes.
        font_.setWeight(
            static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 1, 1000)));
        font_.setItalic(lf.italic != 0);
        font_.setUnderline(lf.underline != 0);
        font_.setStrikeOut(lf.strikeOut != 0);
        p_.setFont(font_);
        ascent_ = QFontMetricsF(font_, p_.device()).ascent();
    }
    // The text colour is the object's pen colour.
    setPen({PenSolid, 0.0, t.pen().colour});

    QRectF box = boxOf(t, v_);
    int flags = qtTextFlags(t.textFlags());
    QString text = textForDrawing(t.text());
    // Escapement is in tenths of a degree, so 450 gives 45; the rotation below is negated so that
    // the text turns counter-clockwise.
    double angle = (lf.escapement % 3600) / 10.0;
    if (angle != 0) {
        // Rotated text turns about the top left corner of its box.
        p_.save();
        p_.translate(box.topLeft());
        p_.rotate(-angle);
        box.moveTopLeft(QPointF(0, 0));
    }
    if (t.backgroundMode() == kOpaque) {
        // The opaque background covers only the area the laid-out text uses, not the whole box.
        QRectF used = p_.boundingRect(box, flags, text);
        p_.fillRect(used, toQColor(t.backgroundColour()));
    }
    if (simpleLine(t.textFlags(), text)) {
        // One line at the top left of its box: no layout needed.
        p_.drawText(QPointF(box.left(), box.top() + ascent_), text);
    } else {
        p_.drawText(box, flags, text);
    }
    if (angle != 0) {
        p_.restore();
    }
}

void ObjectPainter::drawPicture(const TPictObject& pict) {
    QImage img = decodeBitmap(pict);
    // A bitmap that cannot be decoded draws nothing; otherwise the image is scaled into the
    // object's box.
    if (!img.isNull()) {
        flush();
        p_.drawImage(boxOf(pict, v_), img);
    }
}

} // namespace zorel::drawing::render
