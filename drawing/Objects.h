#pragma once
// The drawing objects: the class tree of the objects a layer holds, with the
// kind number each keeps in the drawing file and the prefix of its automatic
// names.
//
//   TUGObject                      abstract base: kind, value, flags, points
//     TDrawObject                  pen, brush, background, raster operation
//       TLineObject     0x0001     "Line"      start and end
//         TRectObject   0x0002     "Rect"      opposite corners
//           TCircleObject 0x0040   "Circ"      ellipse in the rectangle
//       TPolyLineObject 0x0010     "Polyline"  n points, open
//         TPolygonObject 0x0020    "Polygon"   n points, closed, filled
//         TTraceObject  0x0200     "VOVozi"    n points and a sign (a group)
//       TArcObject      0x0080     "Arc"       rectangle, start and end direction
//         TSectObject   0x0100     "Sect"      arc closed by its chord
//       TTextObject     0x0004     "Text"      text box, font, flags, text
//       TPictObject     0x0008     "Pict"      picture box, BMP bytes
//     TGroupObject      0x0000     "Fig"       member objects in order
//
// All points are in internal units (see Geometry.h).
#include "drawing/Context.h"
#include "drawing/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace zorel::drawing {

enum class ObjectKind : std::uint16_t {
    Group = 0x0000,
    Line = 0x0001,
    Rect = 0x0002,
    Text = 0x0004,
    Pict = 0x0008,
    PolyLine = 0x0010,
    Polygon = 0x0020,
    Circle = 0x0040,
    Arc = 0x0080,
    Sect = 0x0100,
    Trace = 0x0200,
};

bool isObjectKind(std::uint16_t value);
const char* namePrefix(ObjectKind kind); // "Line", "Fig", ...
const char* kindName(ObjectKind kind);   // "line", "group", ... for listings

// Most points a polyline, polygon or trace can hold.
inline constexpr std::size_t kMaxPoints = 4096;
// Unit factor of a new layer and its objects (the editor's step at zoom 1).
inline constexpr float kDefaultUnitFactor = 8.0f;

class TUGObject {
public:
    virtual ~TUGObject() = default;
    TUGObject& operator=(const TUGObject&) = delete;

    ObjectKind kind() const { return kind_; }
    // UTF-8; unique in the drawing, empty for the members of a group.
    const std::string& name() const { return name_; }
    std::int32_t value() const { return value_; }
    void setValue(std::int32_t v) { value_ = v; }

    bool selected() const { return selected_; }
    void setSelected(bool s) { selected_ = s; }
    bool editable() const { return editable_; }
    bool secondFlag() const { return secondFlag_; }
    virtual void setEditable(bool on) { editable_ = on; }
    virtual void setSecondFlag(bool on) { secondFlag_ = on; }
    float unitFactor() const { return unitFactor_; }
    virtual void setUnitFactor(float f) { unitFactor_ = f; }

    // The object's own points, internal units.
    const std::vector<IntPoint>& points() const { return points_; }
    // Moves point i (internal units); out-of-range indexes are ignored.
    void setPoint(std::size_t i, IntPoint p);

    // Union of the points (of the members, for a group), internal units.
    virtual IntRect boundingRect() const;
    // Moves every point by (dx, dy) internal units.
    virtual void offset(std::int32_t dx, std::int32_t dy);
    virtual std::unique_ptr<TUGObject> clone() const = 0;

    // Pen colour and pen width (eighths) of a drawn object; a group hands
    // them to its members.
    virtual void setPenColour(Colour) {}
    virtual void setPenWidth(std::int32_t) {}

    // Hit tests for the editor's mouse handling: a point within tol internal
    // units of the object, and the object lying inside or touching a frame.
    virtual bool hits(IntPoint p, std::int32_t tol) const;
    virtual bool touches(const IntRect& frame) const;

protected:
    explicit TUGObject(ObjectKind k) : kind_(k) {}
    TUGObject(const TUGObject& o);

    std::vector<IntPoint> points_;

private:
    friend class TLayers;
    friend class TGroupObject;
    ObjectKind kind_;
    std::string name_;
    std::int32_t value_ = 0;
    bool selected_ = false;
    bool editable_ = true;
    bool secondFlag_ = true;
    float unitFactor_ = kDefaultUnitFactor;
};

class TDrawObject : public TUGObject {
public:
    const LogPen& pen() const { return pen_; }
    const LogBrush& brush() const { return brush_; }
    Colour backgroundColour() const { return bkColour_; }
    std::int32_t backgroundMode() const { return bkMode_; }
    std::int32_t rasterOp() const { return rop_; }
    bool filled() const { return filled_; }
    // Pen width in pixels at zoom 1: round(pen width / unit factor).
    std::int32_t pixelWidth() const;

    void setPen(const LogPen& p) { pen_ = p; }
    void setBrush(const LogBrush& b);
    void setBackgroundColour(Colour c) { bkColour_ = c; }
    void setBackgroundMode(std::int32_t m) { bkMode_ = m; }
    void setRasterOp(std::int32_t r) { rop_ = r; }
    void setPenColour(Colour c) override { pen_.colour = c; }
    void setPenWidth(std::int32_t w) override { pen_.width = w; }
    // Takes the context's pen, brush, background and raster operation as a
    // new object does: a pen that is neither solid nor inside-frame gets
    // width 0 (one pixel).
    void takeAttributes(const TZedezodaContext& c);

protected:
    using TUGObject::TUGObject;

private:
    LogPen pen_;
    LogBrush brush_;
    Colour bkColour_ = 0xFFFFFF;
    std::int32_t bkMode_ = kTransparent;
    std::int32_t rop_ = kCopyPen;
    bool filled_ = false;
};

// Objects of a fixed number of points: the two corners of a line, rectangle,
// ellipse, text or picture, the four points of an arc.
class TLineObject : public TDrawObject {
public:
    TLineObject() : TLineObject(ObjectKind::Line) {}
    void setLine(IntPoint a, IntPoint b) { points_ = {a, b}; }
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;

protected:
    explicit TLineObject(ObjectKind k) : TDrawObject(k) { points_.resize(2); }
};

class TRectObject : public TLineObject {
public:
    TRectObject() : TLineObject(ObjectKind::Rect) {}
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;

protected:
    using TLineObject::TLineObject;
};

class TCircleObject : public TRectObject {
public:
    TCircleObject() : TRectObject(ObjectKind::Circle) {}
    std::unique_ptr<TUGObject> clone() const override;
};

class TPolyLineObject : public TDrawObject {
public:
    TPolyLineObject() : TPolyLineObject(ObjectKind::PolyLine) {}
    // Makes room for n points: fails with "Недопустимое количество точек"
    // when n is fewer than the points held or more than 4096.
    void setPointCount(std::size_t n);
    // Replaces the points; more than 4096 fail as above, keeping the old ones.
    void setPoints(std::vector<IntPoint> pts);
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;

protected:
    using TDrawObject::TDrawObject;
};

class TPolygonObject : public TPolyLineObject {
public:
    TPolygonObject() : TPolyLineObject(ObjectKind::Polygon) {}
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;
};

class TGroupObject;

class TTraceObject : public TPolyLineObject {
public:
    TTraceObject();
    ~TTraceObject() override;
    TTraceObject(const TTraceObject& o);
    const TGroupObject& sign() const { return *sign_; }
    TGroupObject& sign() { return *sign_; }
    void setSign(std::unique_ptr<TGroupObject> g);
    IntRect boundingRect() const override;
    void offset(std::int32_t dx, std::int32_t dy) override;
    std::unique_ptr<TUGObject> clone() const override;
    void setEditable(bool on) override;
    void setSecondFlag(bool on) override;
    void setUnitFactor(float f) override;

private:
    std::unique_ptr<TGroupObject> sign_;
};

class TArcObject : public TDrawObject {
public:
    TArcObject() : TArcObject(ObjectKind::Arc) {}
    // Rectangle corners a, b; start and end directions s, e (counter-clockwise).
    void setArc(IntPoint a, IntPoint b, IntPoint s, IntPoint e) { points_ = {a, b, s, e}; }
    IntRect boundingRect() const override;
    std::unique_ptr<TUGObject> clone() const override;

protected:
    explicit TArcObject(ObjectKind k) : TDrawObject(k) { points_.resize(4); }
};

class TSectObject : public TArcObject {
public:
    TSectObject() : TArcObject(ObjectKind::Sect) {}
    std::unique_ptr<TUGObject> clone() const override;
};

class TTextObject : public TDrawObject {
public:
    TTextObject() : TDrawObject(ObjectKind::Text) { points_.resize(2); }
    void setBox(IntPoint a, IntPoint b) { points_ = {a, b}; }
    const LogFont& font() const { return font_; }
    void setFont(const LogFont& f) { font_ = f; }
    // In eighths of a point at zoom 1; the font height follows it.
    std::int32_t fontSize() const { return fontSize_; }
    void setFontSize(std::int32_t eighths);
    std::uint16_t textFlags() const { return flags_; }
    void setTextFlags(std::uint16_t f) { flags_ = f; }
    const std::string& text() const { return text_; } // UTF-8
    void setText(std::string utf8) { text_ = std::move(utf8); }
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;

private:
    LogFont font_;
    std::int32_t fontSize_ = 80;
    std::uint16_t flags_ = kDefaultTextFlags;
    std::string text_;
};

class TPictObject : public TDrawObject {
public:
    TPictObject() : TDrawObject(ObjectKind::Pict) { points_.resize(2); }
    void setBox(IntPoint a, IntPoint b) { points_ = {a, b}; }
    // The picture as a Windows bitmap file (BMP).
    const std::string& bitmap() const { return bmp_; }
    void setBitmap(std::string bmp) { bmp_ = std::move(bmp); }
    std::unique_ptr<TUGObject> clone() const override;
    bool hits(IntPoint p, std::int32_t tol) const override;

private:
    std::string bmp_;
};

class TGroupObject : public TUGObject {
public:
    TGroupObject() : TUGObject(ObjectKind::Group) {}
    TGroupObject(const TGroupObject& o);
    const std::vector<std::unique_ptr<TUGObject>>& members() const { return members_; }
    // Adds a member (its name is dropped: members have none).
    void add(std::unique_ptr<TUGObject> o);
    // Hands the members over, leaving the group empty.
    std::vector<std::unique_ptr<TUGObject>> takeMembers();

    IntRect boundingRect() const override;
    void offset(std::int32_t dx, std::int32_t dy) override;
    std::unique_ptr<TUGObject> clone() const override;
    void setPenColour(Colour c) override;
    void setPenWidth(std::int32_t w) override;
    void setEditable(bool on) override;
    void setSecondFlag(bool on) override;
    void setUnitFactor(float f) override;
    bool hits(IntPoint p, std::int32_t tol) const override;
    bool touches(const IntRect& frame) const override;

private:
    std::vector<std::unique_ptr<TUGObject>> members_;
};

// Most levels of groups inside each other (a trace's sign counts as a group
// at the trace's level). Deeper drawings are refused when read, so the editor
// does not make them either.
inline constexpr int kMaxGroupDepth = 32;
// Levels of groups in an object: 0 for a plain object, 1 for a group of plain
// objects, and so on.
int nestingDepth(const TUGObject& o);

// A new, empty object of a kind (nullptr for a value that is not a kind).
std::unique_ptr<TUGObject> createObject(ObjectKind kind);

} // namespace zorel::drawing
