#pragma once
// The editor's buffer of points entered by hand (the points of a mouse
// action): grows in steps of 8 and holds at most 4096 points.
#include "common/Errors.h"
#include "drawing/Geometry.h"

#include <vector>

namespace zorel::drawing {

class ActionPointLimitError : public ZorelError {
public:
    ActionPointLimitError() : ZorelError("Point count exceed limit") {}
};

class ActionPoints {
public:
    static constexpr std::size_t kLimit = 4096;

    // Adds a point (internal units); the 4097th raises ActionPointLimitError.
    void add(IntPoint p) {
        if (points_.size() >= kLimit) {
            throw ActionPointLimitError();
        }
        if (points_.size() == points_.capacity()) {
            points_.reserve(points_.capacity() + 8);
        }
        points_.push_back(p);
    }
    void clear() { points_.clear(); }
    std::size_t count() const { return points_.size(); }
    const std::vector<IntPoint>& points() const { return points_; }
    IntPoint& back() { return points_.back(); }

private:
    std::vector<IntPoint> points_;
};

} // namespace zorel::drawing
