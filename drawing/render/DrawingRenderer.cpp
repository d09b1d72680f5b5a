#include "drawing/render/DrawingRenderer.h"

#include <QBuffer>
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
    double f = o.unitFactor() > 0 ? o.unitFactor() : kDefaultUnitFactor;
    double w = std::round(std::fabs(o.pen().width / f));
    return std::min(w * v.scale, kMaxPenPixels);
}

QPen makePen(const TDrawObject& o, const RenderView& v) {
    QPen pen(toQColor(o.pen().colour));
    pen.setStyle(qtPenStyle(o.pen().style));
    double w = penPixels(o, v);
    pen.setWidthF(w >= 1.0 ? w : 0.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush makeBrush(const TDrawObject& o) {
    if (!o.filled()) {
        return Qt::NoBrush;
    }
    QColor c = toQColor(o.brush().colour);
    if (o.brush().style == BrushHatched) {
        return QBrush(c, qtHatch(o.brush().hatch));
    }
    return QBrush(c, Qt::SolidPattern);
}

void applyAttributes(QPainter& p, const TDrawObject& o, const RenderView& v, bool fill) {
    p.setPen(makePen(o, v));
    p.setBrush(fill ? makeBrush(o) : QBrush(Qt::NoBrush));
    p.setBackgroundMode(o.backgroundMode() == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(toQColor(o.backgroundColour()));
}

// A rectangle drawn with an inside-frame pen keeps the pen inside the frame.
QRectF insideFrame(const TDrawObject& o, QRectF r, const RenderView& v) {
    if (o.pen().style == PenInsideFrame) {
        double h = penPixels(o, v) / 2;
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
    if (!(f & kTextNoPrefix)) {
        q |= Qt::TextShowMnemonic;
    }
    return q;
}

void drawText(QPainter& p, const TTextObject& t, const RenderView& v) {
    if (t.text().empty()) {
        return;
    }
    // The font size is in eighths of a point at zoom 1; a point is 1/72 inch
    // of the sheet and an internal unit 1/96 inch.
    double px = std::fabs(t.fontSize() / 8.0) * 96.0 / 72.0 * v.scale;
    if (px < 0.5) {
        return;
    }
    px = std::min(px, kMaxFontPixels);
    const LogFont& lf = t.font();
    QFont font(QString::fromStdString(lf.face()));
    int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    font.setPointSizeF(px * 72.0 / (dpi > 0 ? dpi : 96));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 1, 1000)));
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    p.setFont(font);
    p.setPen(toQColor(t.pen().colour));
    p.setBrush(Qt::NoBrush);

    QRectF box = boxOf(t, v);
    int flags = qtTextFlags(t.textFlags());
    QString text = textForDrawing(t.text());
    double angle = (lf.escapement % 3600) / 10.0;
    p.save();
    if (angle != 0) {
        // Rotated text turns about the top left corner of its box.
        p.translate(box.topLeft());
        p.rotate(-angle);
        box.moveTopLeft(QPointF(0, 0));
    }
    if (t.backgroundMode() == kOpaque) {
        QRectF used = p.boundingRect(box, flags, text);
        p.fillRect(used, toQColor(t.backgroundColour()));
    }
    p.drawText(box, flags, text);
    p.restore();
}

void drawPicture(QPainter& p, const TPictObject& pict, const RenderView& v) {
    QImage img = decodeBitmap(pict);
    if (!img.isNull()) {
        p.drawImage(boxOf(pict, v), img);
    }
}

} // namespace

QColor toQColor(Colour c) {
    auto u = static_cast<std::uint32_t>(c);
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                  static_cast<int>((u >> 16) & 0xFF));
}

void renderObject(QPainter& p, const TUGObject& o, const RenderView& v) {
    const auto& pts = o.points();
    switch (o.kind()) {
    case ObjectKind::Group:
        for (const auto& m : static_cast<const TGroupObject&>(o).members()) {
            renderObject(p, *m, v);
        }
        return;
    case ObjectKind::Text:
        drawText(p, static_cast<const TTextObject&>(o), v);
        return;
    case ObjectKind::Pict:
        drawPicture(p, static_cast<const TPictObject&>(o), v);
        return;
    default:
        break;
    }
    const auto& d = static_cast<const TDrawObject&>(o);
    switch (o.kind()) {
    case ObjectKind::Line:
        if (pts.size() >= 2) {
            applyAttributes(p, d, v, false);
            p.drawLine(map(pts[0], v), map(pts[1], v));
        }
        break;
    case ObjectKind::Rect:
        applyAttributes(p, d, v, true);
        p.drawRect(insideFrame(d, boxOf(o, v), v));
        break;
    case ObjectKind::Circle:
        applyAttributes(p, d, v, true);
        p.drawEllipse(insideFrame(d, boxOf(o, v), v));
        break;
    case ObjectKind::PolyLine:
    case ObjectKind::Polygon:
    case ObjectKind::Trace: {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(pts.size()));
        for (const auto& pt : pts) {
            poly.append(map(pt, v));
        }
        bool closed = o.kind() == ObjectKind::Polygon;
        applyAttributes(p, d, v, closed);
        if (closed) {
            p.drawPolygon(poly, Qt::OddEvenFill);
        } else {
            p.drawPolyline(poly);
        }
        if (o.kind() == ObjectKind::Trace) {
            renderObject(p, static_cast<const TTraceObject&>(o).sign(), v);
        }
        break;
    }
    case ObjectKind::Arc:
        applyAttributes(p, d, v, false);
        p.drawPath(arcPath(o, v, false));
        break;
    case ObjectKind::Sect:
        applyAttributes(p, d, v, true);
        p.drawPath(arcPath(o, v, true));
        break;
    default:
        break;
    }
}

void renderDrawing(QPainter& p, const DrawingEditorModel& model, const RenderView& view) {
    const TLayers& layers = model.layers();
    for (int i = 0; i < layers.count(); ++i) {
        const TLayer& l = layers.layer(i);
        if (!l.visible()) {
            continue;
        }
        for (const auto& o : l.objects()) {
            renderObject(p, *o, view);
        }
    }
}

QImage renderAtZoom(const DrawingEditorModel& model, double zoom) {
    int w = std::clamp(clampRound(model.pageWidth() * zoom), 1, 20000);
    int h = std::clamp(clampRound(model.pageHeight() * zoom), 1, 20000);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(toQColor(model.context().backgroundColour));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderDrawing(p, model, {zoom, {0, 0}});
    return img;
}

QImage renderToImage(const DrawingEditorModel& model, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    double pw = std::max(1, model.pageWidth()), ph = std::max(1, model.pageHeight());
    double scale = std::min(size.width() / pw, size.height() / ph);
    QPointF offset((size.width() - pw * scale) / 2, (size.height() - ph * scale) / 2);
    QPainter p(&img);
    p.fillRect(QRectF(offset, QSizeF(pw * scale, ph * scale)),
               toQColor(model.context().backgroundColour));
    p.setRenderHint(QPainter::TextAntialiasing);
    renderDrawing(p, model, {scale, offset});
    return img;
}

QImage decodeBitmap(const TPictObject& pict) {
    const std::string& b = pict.bitmap();
    return QImage::fromData(QByteArray::fromRawData(b.data(), static_cast<qsizetype>(b.size())),
                            "BMP");
}

std::string encodeBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "BMP");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace zorel::drawing::render
