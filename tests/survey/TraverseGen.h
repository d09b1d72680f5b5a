#pragma once
// Traverses generated from known coordinates, and a reference computation of
// the adjustment written from its rules on plain arrays, for comparing with
// the table-based implementation record by record.
#include "common/FixedPoint.h"

#include <cmath>
#include <vector>

namespace zorel::survey::testing {

struct XY {
    double x = 0, y = 0;
};

// Direction angle in seconds of arc with atan2 (an implementation of its own).
inline double refDirection(XY p, XY q) {
    long double a =
        std::atan2(static_cast<long double>(q.y) - p.y, static_cast<long double>(q.x) - p.x);
    long double s = a * 180.0L / 3.14159265358979323846264338327950288L * 3600.0L;
    if (s < 0)
        s += 1296000.0L;
    return static_cast<double>(s);
}

struct GenRecord {
    int name = 0;
    int angle = 0;   // whole seconds of arc as measured
    double rast = 0; // metres as measured (0 with rastEmpty)
    bool rastEmpty = false;
    XY truth; // true position
};

struct GenTraverse {
    XY a, b;                     // Initial and Adjacent point (rounded to 4 decimals)
    std::vector<GenRecord> recs; // stations, then End point, then End orientation point
    XY c() const { return recs[recs.size() - 2].truth; }
    XY d() const { return recs.back().truth; }
};

// Builds a traverse from B with the given whole-second angles and lengths
// (metres, four decimals). The last two records become the End point and the
// End orientation point (the latter placed 100 km along its direction, with
// no length, so that rounding its coordinates does not turn the closing
// direction). True positions are rounded to four decimals only for the two
// closing points, which are stored as reference points.
inline GenTraverse generateTraverse(XY a, XY b, const std::vector<int>& angles,
                                    const std::vector<double>& lengths, int endName = 103) {
    GenTraverse g{a, b, {}};
    long double dir = refDirection(a, b);
    long double x = b.x, y = b.y;
    const long double rad = 3.14159265358979323846264338327950288L / 648000.0L;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        dir = dir + angles[i] - 648000.0L;
        const bool last = i + 1 == angles.size();
        const long double len = last ? 100000.0L : lengths[i];
        x += len * std::cos(dir * rad);
        y += len * std::sin(dir * rad);
        GenRecord r;
        r.name = i + 2 >= angles.size() ? endName + static_cast<int>(i + 2 - angles.size())
                                        : static_cast<int>(i) + 1;
        r.angle = angles[i];
        r.rast = last ? 0 : lengths[i];
        r.rastEmpty = last;
        r.truth = {static_cast<double>(x), static_cast<double>(y)};
        g.recs.push_back(r);
    }
    for (std::size_t i = g.recs.size() - 2; i < g.recs.size(); ++i) {
        g.recs[i].truth = {roundFixed4(g.recs[i].truth.x), roundFixed4(g.recs[i].truth.y)};
    }
    return g;
}

// What the adjustment leaves in each record, computed on arrays.
struct RefResult {
    std::vector<double> dangl, px, py, x, y, rline;
    double angular = 0, misX = 0, misY = 0, kx = 0, ky = 0;
};

inline RefResult referenceAdjust(const GenTraverse& g, const std::vector<int>& angles,
                                 const std::vector<double>& lengths) {
    const std::size_t n = angles.size();
    const XY c = g.c(), d = g.d();
    RefResult r;
    auto pass = [&](double correction) {
        r.dangl.assign(n, 0);
        r.px.assign(n, 0);
        r.py.assign(n, 0);
        r.x.assign(n, 0);
        r.y.assign(n, 0);
        double dir = refDirection(g.a, g.b);
        XY prev = g.b;
        for (std::size_t i = 0; i < n; ++i) {
            dir = angles[i] + dir + correction - 648000.0;
            r.dangl[i] = roundFixed4(dir);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double a = r.dangl[i] / 3600.0 * M_PI / 180.0;
            const double dx = lengths[i] * std::cos(a);
            const double dy = lengths[i] * std::sin(a);
            r.px[i] = roundFixed4(dx);
            r.py[i] = roundFixed4(dy);
            r.x[i] = roundFixed4(prev.x + dx);
            r.y[i] = roundFixed4(prev.y + dy);
            prev = {r.x[i], r.y[i]};
        }
    };
    pass(0);
    double am = r.dangl[n - 1] - refDirection(c, d);
    if (am > 648000)
        am -= 1296000;
    if (am < -648000)
        am += 1296000;
    r.angular = am;
    pass(-am / static_cast<double>(n));
    r.x[n - 1] = d.x;
    r.y[n - 1] = d.y;
    r.x[n - 2] = c.x;
    r.y[n - 2] = c.y;
    double spx = 0, spy = 0, sr = 0;
    for (std::size_t i = 0; i < n; ++i) {
        spx += r.px[i];
        spy += r.py[i];
        sr += lengths[i];
    }
    r.misX = spx - (c.x - g.b.x);
    r.misY = spy - (c.y - g.b.y);
    r.kx = r.misX == 0 ? 0 : -r.misX / sr;
    r.ky = r.misY == 0 ? 0 : -r.misY / sr;
    XY prev = g.b;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        r.px[i] = roundFixed4(r.px[i] + lengths[i] * r.kx);
        r.py[i] = roundFixed4(r.py[i] + lengths[i] * r.ky);
        r.x[i] = roundFixed4(r.px[i] + prev.x);
        r.y[i] = roundFixed4(r.py[i] + prev.y);
        prev = {r.x[i], r.y[i]};
    }
    r.rline.assign(n, 0);
    prev = g.b;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        r.rline[i] = roundFixed4(std::hypot(r.x[i] - prev.x, r.y[i] - prev.y));
        prev = {r.x[i], r.y[i]};
    }
    return r;
}

} // namespace zorel::survey::testing
