#pragma once
// Paints drawing objects one after another with a QPainter, setting pen,
// brush, background and font only when they change and drawing runs of lines
// of the same pen in one call.
#include "drawing/Objects.h"
#include "drawing/render/DrawingRenderer.h"

#include <QFont>
#include <QLineF>
#include <QString>

#include <vector>

namespace zorel::drawing::render {

class ObjectPainter {
public:
    ObjectPainter(QPainter& p, const RenderView& view);
    ~ObjectPainter(); // draws what is still batched
    ObjectPainter(const ObjectPainter&) = delete;
    ObjectPainter& operator=(const ObjectPainter&) = delete;

    void draw(const TUGObject& o);
    void flush();

private:
    struct PenKey {
        std::int32_t style = -1;
        double width = -1;
        Colour colour = -1;
        bool operator==(const PenKey&) const = default;
    };
    struct BrushKey {
        std::int32_t style = -1; // -1 none applied yet, -2 no brush
        Colour colour = -1;
        std::int32_t hatch = -1;
        bool operator==(const BrushKey&) const = default;
    };
    struct FontKey {
        std::string face;
        double pointSize = -1;
        std::int32_t weight = -1;
        std::uint8_t italic = 0, underline = 0, strikeOut = 0;
        bool operator==(const FontKey&) const = default;
    };

    void setPen(const PenKey& k);
    void setBrush(const BrushKey& k);
    void setBackground(std::int32_t mode, Colour c);
    void applyAttributes(const TDrawObject& o, bool fill);
    void drawShape(const TDrawObject& o);
    void drawText(const TTextObject& t);
    void drawPicture(const TPictObject& pict);

    QPainter& p_;
    RenderView v_;
    int dpi_;
    PenKey pen_;
    BrushKey brush_;
    std::int32_t bkMode_ = -1;
    Colour bkColour_ = -1;
    FontKey fontKey_;
    QFont font_;
    double ascent_ = 0;         // of font_, device pixels
    std::vector<QLineF> lines_; // batched lines, all with the current pen
};

} // namespace zorel::drawing::render
