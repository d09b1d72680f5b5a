/*
 * Implements the drawing object kinds: a factory from ObjectKind, name prefixes and display names,
 * and the geometry every object shares through TUGObject (points, bounding rectangle, saturating
 * offset, hit test with a tolerance, touching a frame). Lines, rectangles and polylines test hits
 * by distance to their segments, polygons also by containment when filled, and the rest fall back
 * to the bounding rectangle. Groups and traces pass offset, flags and unit factor down to their
 * members or sign group, and copying either gives deep copies through clone.
 */
#include "drawing/Objects.h"

#include "drawing/DrawingErrors.h"

#include <cmath>
#include <utility>

namespace zorel::drawing {

bool isObjectKind(std::uint16_t v) {
    // Accepts exactly eleven values, zero and each single bit up to 0x200; any other stored value
    // is rejected.
    switch (v) {
    case 0x0000:
    case 0x0001:
    case 0x0002:
    case 0x0004:
    case 0x0008:
    case 0x0010:
    case 0x0020:
    case 0x0040:
    case 0x0080:
    case 0x0100:
    case 0x0200:
        return true;
    default:
        return false;
    }
}

const char* namePrefix(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Group:
        return "Fig";
    case ObjectKind::Line:
        return "Line";
    case ObjectKind::Rect:
        return "Rect";
    case ObjectKind::Text:
        return "Text";
    case ObjectKind::Pict:
        return "Pict";
    case ObjectKind::PolyLine:
        return "Polyline";
    case ObjectKind::Polygon:
        return "Polygon";
    case ObjectKind::Circle:
        return "Circ";
    case ObjectKind::Arc:
        return "Arc";
    case ObjectKind::Sect:
        return "Sect";
    case ObjectKind::Trace:
        return "VOVozi";
    }
    // Reached only for a value outside the enumerators, which the switch does not list.
    return "Obj";
}

const char* kindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Group:
        return "group";
    case ObjectKind::Line:
        return "line";
    case ObjectKind::Rect:
        return "rect";
    case ObjectKind::Text:
        return "text";
    case ObjectKind::Pict:
        return "picture";
    case ObjectKind::PolyLine:
        return "polyline";
    case ObjectKind::Polygon:
        return "polygon";
    case ObjectKind::Circle:
        return "ellipse";
    case ObjectKind::Arc:
        return "arc";
    case ObjectKind::Sect:
        return "segment";
    case ObjectKind::Trace:
        return "trace";
    }
    return "object";
}

std::unique_ptr<TUGObject> createObject(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Group:
        return std::make_unique<TGroupObject>();
    case ObjectKind::Line:
        return std::make_unique<TLineObject>();
    case ObjectKind::Rect:
        return std::make_unique<TRectObject>();
    case ObjectKind::Text:
        return std::make_unique<TTextObject>();
    case ObjectKind::Pict:
        return std::make_unique<TPictObject>();
    case ObjectKind::PolyLine:
        return std::make_unique<TPolyLineObject>();
    case ObjectKind::Polygon:
        return std::make_unique<TPolygonObject>();
    case ObjectKind::Circle:
        return std::make_unique<TCircleObject>();
    case ObjectKind::Arc:
        return std::make_unique<TArcObject>();
    case ObjectKind::Sect:
        return std::make_unique<TSectObject>();
    case ObjectKind::Trace:
        return std::make_unique<TTraceObject>();
    }
    // Reached only for a value outside the enumerators.
    return nullptr;
}

namespace {

IntRect rectOf(const std::vector<IntPoint>& pts) {
    // An empty list gives the zero rectangle at the origin; a single point gives a rectangle with
    // left equal to right.
    if (pts.empty()) {
        return {};
    }
    IntRect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

bool inRect(IntPoint p, const IntRect& r, std::int32_t tol) {
    // Widened to 64 bits so that subtracting or adding tol at the int32 limits cannot overflow.
    std::int64_t x = p.x, y = p.y;
    return x >= std::int64_t{r.left} - tol && x <= std::int64_t{r.right} + tol &&
           y >= std::int64_t{r.top} - tol && y <= std::int64_t{r.bottom} + tol;
}

// Distance from p to the segment a-b, internal units.
double segmentDistance(IntPoint p, IntPoint a, IntPoint b) {
    double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = p.x, py = p.y;
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // Projects p onto the segment and clamps the parameter to 0..1, so the nearest point lies on
    // the segment; a zero-length segment uses t = 0. Example: p (5,5), a (0,0), b (10,0): t = 0.5,
    // distance 5.
    double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool insidePolygon(IntPoint p, const std::vector<IntPoint>& pts) {
    bool in = false;
    double px = p.x, py = p.y;
    // Even-odd ray crossing; j starts at the last vertex so the closing edge counts. The division
    // is reached only when yi and yj lie on different sides of py, so yj - yi is never zero there.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
            in = !in;
        }
    }
    return in;
}

bool rectsMeet(const IntRect& a, const IntRect& b) {
    // Edges are inclusive, so rectangles that only share a border meet.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

TUGObject::TUGObject(const TUGObject& o)
    : points_(o.points_), kind_(o.kind_), value_(o.value_), selected_(o.selected_),
      editable_(o.editable_), secondFlag_(o.secondFlag_), unitFactor_(o.unitFactor_) {}

void TUGObject::setPoint(std::size_t i, IntPoint p) {
    // An index past the end is ignored.
    if (i < points_.size()) {
        points_[i] = p;
    }
}

IntRect TUGObject::boundingRect() const {
    return rectOf(points_);
}

void TUGObject::offset(std::int32_t dx, std::int32_t dy) {
    for (auto& p : points_) {
        // Saturating addition pins coordinates at the int32 limits instead of wrapping around.
        p.x = addSat(p.x, dx);
        p.y = addSat(p.y, dy);
    }
}

bool TUGObject::hits(IntPoint p, std::int32_t tol) const {
    // The default hit test: anywhere in the bounding rectangle widened by tol on each side.
    return inRect(p, boundingRect(), tol);
}

bool TUGObject::touches(const IntRect& frame) const {
    return rectsMeet(boundingRect(), frame);
}

std::int32_t TDrawObject::pixelWidth() const {
    // A factor of zero or less falls back to the default so the division never uses it; width 10
    // with factor 2.5 gives 4.
    float f = unitFactor() > 0 ? unitFactor() : kDefaultUnitFactor;
    return clampRound(pen_.width / static_cast<double>(f));
}

void TDrawObject::setBrush(const LogBrush& b) {
    brush_ = b;
    filled_ = b.style != BrushHollow;
}

void TDrawObject::takeAttributes(const TZedezodaContext& c) {
    pen_ = c.pen;
    // Pens other than solid and inside-frame get width 0.
    if (pen_.style != PenSolid && pen_.style != PenInsideFrame) {
        pen_.width = 0;
    }
    setBrush(c.brush);
    bkColour_ = c.drawBackgroundColour;
    bkMode_ = c.backgroundMode;
    rop_ = c.rasterOp;
}

std::unique_ptr<TUGObject> TLineObject::clone() const {
    return std::make_unique<TLineObject>(*this);
}

bool TLineObject::hits(IntPoint p, std::int32_t tol) const {
    // A line with fewer than two points is never hit.
    return points_.size() >= 2 && segmentDistance(p, points_[0], points_[1]) <= tol;
}

std::unique_ptr<TUGObject> TRectObject::clone() const {
    return std::make_unique<TRectObject>(*this);
}

bool TRectObject::hits(IntPoint p, std::int32_t tol) const {
    IntRect r = boundingRect();
    // A filled rectangle is hit anywhere inside; a hollow one only within tol of one of its four
    // edges.
    if (filled()) {
        return inRect(p, r, tol);
    }
    IntPoint a{r.left, r.top}, b{r.right, r.top}, c{r.right, r.bottom}, d{r.left, r.bottom};
    return segmentDistance(p, a, b) <= tol || segmentDistance(p, b, c) <= tol ||
           segmentDistance(p, c, d) <= tol || segmentDistance(p, d, a) <= tol;
}

std::unique_ptr<TUGObject> TCircleObject::clone() const {
    return std::make_unique<TCircleObject>(*this);
}

void TPolyLineObject::setPointCount(std::size_t n) {
    // The count may only grow, up to kMaxPoints; otherwise PointCountError is thrown and the
    // points stay unchanged. Added points start at (0,0).
    if (n < points_.size() || n > kMaxPoints) {
        throw PointCountError();
    }
    points_.resize(n);
}

void TPolyLineObject::setPoints(std::vector<IntPoint> pts) {
    if (pts.size() > kMaxPoints) {
        throw PointCountError();
    }
    points_ = std::move(pts);
}

std::unique_ptr<TUGObject> TPolyLineObject::clone() const {
    return std::make_unique<TPolyLineObject>(*this);
}

bool TPolyLineObject::hits(IntPoint p, std::int32_t tol) const {
    for (std::size_t i = 1; i < points_.size(); ++i) {
        if (segmentDistance(p, points_[i - 1], points_[i]) <= tol) {
            return true;
        }
    }
    // A single point is hit within tol of itself; an empty polyline is never hit.
    return points_.size() == 1 && segmentDistance(p, points_[0], points_[0]) <= tol;
}

std::unique_ptr<TUGObject> TPolygonObject::clone() const {
    return std::make_unique<TPolygonObject>(*this);
}

bool TPolygonObject::hits(IntPoint p, std::int32_t tol) const {
    if (TPolyLineObject::hits(p, tol)) {
        return true;
    }
    // The closing edge from the last point back to the first.
    if (points_.size() >= 2 && segmentDistance(p, points_.back(), points_.front()) <= tol) {
        return true;
    }
    // The interior counts only when filled and with at least three points, so insidePolygon never
    // sees an empty list.
    return filled() && points_.size() >= 3 && insidePolygon(p, points_);
}

TTraceObject::TTraceObject()
    : TPolyLineObject(ObjectKind::Trace), sign_(std::make_unique<TGroupObject>()) {}
TTraceObject::~TTraceObject() = default;
TTraceObject::TTraceObject(const TTraceObject& o)
    : TPolyLineObject(o), sign_(std::make_unique<TGroupObject>(*o.sign_)) {}

void TTraceObject::setSign(std::unique_ptr<TGroupObject> g) {
    sign_ = g ? std::move(g) : std::make_unique<TGroupObject>();
}

IntRect TTraceObject::boundingRect() const {
    IntRect r = TPolyLineObject::boundingRect();
    // An empty sign adds nothing; with no points of its own only the sign's rectangle counts.
    if (sign_->members().empty()) {
        return r;
    }
    return points_.empty() ? sign_->boundingRect() : unite(r, sign_->boundingRect());
}

void TTraceObject::offset(std::int32_t dx, std::int32_t dy) {
    TPolyLineObject::offset(dx, dy);
    sign_->offset(dx, dy);
}

std::unique_ptr<TUGObject> TTraceObject::clone() const {
    return std::make_unique<TTraceObject>(*this);
}

void TTraceObject::setEditable(bool on) {
    TPolyLineObject::setEditable(on);
    sign_->setEditable(on);
}

void TTraceObject::setSecondFlag(bool on) {
    TPolyLineObject::setSecondFlag(on);
    sign_->setSecondFlag(on);
}

void TTraceObject::setUnitFactor(float f) {
    TPolyLineObject::setUnitFactor(f);
    sign_->setUnitFactor(f);
}

IntRect TArcObject::boundingRect() const {
    if (points_.size() < 2) {
        return TDrawObject::boundingRect();
    }
    // Only the first two points form the frame, so further points do not widen it.
    return rectOf({points_[0], points_[1]});
}

std::unique_ptr<TUGObject> TArcObject::clone() const {
    return std::make_unique<TArcObject>(*this);
}

std::unique_ptr<TUGObject> TSectObject::clone() const {
    return std::make_unique<TSectObject>(*this);
}

void TTextObject::setFontSize(std::int32_t eighths) {
    fontSize_ = eighths;
    // The size is in eighths: 100 gives 12.5, rounded away from zero to a height of 13.
    font_.height = clampRound(eighths * 0.125);
}

std::unique_ptr<TUGObject> TTextObject::clone() const {
    return std::make_unique<TTextObject>(*this);
}

bool TTextObject::hits(IntPoint p, std::int32_t tol) const {
    return inRect(p, boundingRect(), tol);
}

std::unique_ptr<TUGObject> TPictObject::clone() const {
    return std::make_unique<TPictObject>(*this);
}

bool TPictObject::hits(IntPoint p, std::int32_t tol) const {
    return inRect(p, boundingRect(), tol);
}

// The base copy takes the group's own fields; each member is then cloned, so the copy shares no
// member.
TGroupObject::TGroupObject(const TGroupObject& o) : TUGObject(o) {
    members_.reserve(o.members_.size());
    for (const auto& m : o.members_) {
        members_.push_back(m->clone());
    }
}

void TGroupObject::add(std::unique_ptr<TUGObject> o) {
    // A member gives up its name and selection on joining the group.
    o->name_.clear();
    o->setSelected(false);
    members_.push_back(std::move(o));
}

std::vector<std::unique_ptr<TUGObject>> TGroupObject::takeMembers() {
    // Returns the members in order and leaves the group empty.
    return std::exchange(members_, {});
}

IntRect TGroupObject::boundingRect() const {
    // An empty group yields the zero rectangle at the origin.
    IntRect r;
    bool first = true;
    for (const auto& m : members_) {
        IntRect b = m->boundingRect(); // once per member: groups nest
        r = first ? b : unite(r, b);
        first = false;
    }
    return r;
}

int nestingDepth(const TUGObject& o) {
    // A trace counts as deep as its sign group. A plain object is 0 and a group is 1 more than its
    // deepest member: a group holding a group holding a line gives 2.
    if (o.kind() == ObjectKind::Trace) {
        return nestingDepth(static_cast<const TTraceObject&>(o).sign());
    }
    if (o.kind() != ObjectKind::Group) {
        return 0;
    }
    int deepest = 0;
    for (const auto& m : static_cast<const TGroupObject&>(o).members()) {
        deepest = std::max(deepest, nestingDepth(*m));
    }
    return 1 + deepest;
}

void TGroupObject::offset(std::int32_t dx, std::int32_t dy) {
    for (auto& m : members_) {
        m->offset(dx, dy);
    }
}

std::unique_ptr<TUGObject> TGroupObject::clone() const {
    return std::make_unique<TGroupObject>(*this);
}

void TGroupObject::setPenColour(Colour c) {
    // The colour and the width are passed to each member; the group keeps none of its own.
    for (auto& m : members_) {
        m->setPenColour(c);
    }
}

void TGroupObject::setPenWidth(std::int32_t w) {
    for (auto& m : members_) {
        m->setPenWidth(w);
    }
}

void TGroupObject::setEditable(bool on) {
    TUGObject::setEditable(on);
    for (auto& m : members_) {
        m->setEditable(on);
    }
}

void TGroupObject::setSecondFlag(bool on) {
    TUGObject::setSecondFlag(on);
    for (auto& m : members_) {
        m->setSecondFlag(on);
    }
}

void TGroupObject::setUnitFactor(float f) {
    TUGObject::setUnitFactor(f);
    for (auto& m : members_) {
        m->setUnitFactor(f);
    }
}

bool TGroupObject::hits(IntPoint p, std::int32_t tol) const {
    // The group is hit when any member is; the search stops at the first.
    for (const auto& m : members_) {
        if (m->hits(p, tol)) {
            return true;
        }
    }
    return false;
}

bool TGroupObject::touches(const IntRect& frame) const {
    // Tested member by member rather than with the group's whole frame, so a frame lying only in a
    // gap between members does not touch the group.
    for (const auto& m : members_) {
        if (m->touches(frame)) {
            return true;
        }
    }
    return false;
}

} // namespace zorel::drawing
