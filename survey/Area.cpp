/*
 * Computes the polygon area of the view's points with the shoelace formula in one pass. The origin
 * is shifted so that the products stay small, e.g. a minimum X of 6543210.7 gives x0 = 6543000.
 */
#include "survey/Area.h"

#include "common/FixedPoint.h"
#include "common/Ui.h"
#include "data/Table.h"

#include <cmath>

namespace zorel::survey {

double calcArea(data::Table& v, UiServices& ui) {
    const double x0 = truncZ(data::minDB(v, "X") / 1000.0) * 1000.0;
    const double y0 = truncZ(data::minDB(v, "Y") / 1000.0) * 1000.0;
    const int n = v.recordCount();
    v.first();
    const double x1 = v.asDouble("X") - x0;
    const double y1 = v.asDouble("Y") - y0;
    double s1 = 0, s2 = 0;
    double xPrev = x1, yPrev = y1;
    for (int i = 2; i <= n; ++i) {
        ui.processEvents();
        v.next();
        const double x = v.asDouble("X") - x0;
        const double y = v.asDouble("Y") - y0;
        s1 += y * xPrev;
        s2 += x * yPrev;
        xPrev = x;
        yPrev = y;
    }
    // Closes the polygon with the edge from the last point back to the first. With one record the
    // loop is skipped and the two sums are equal, giving 0.
    s1 += y1 * xPrev;
    s2 += x1 * yPrev;
    return std::fabs(s1 - s2) * 0.5;
}

} // namespace zorel::survey
