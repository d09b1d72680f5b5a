#pragma once
// The filter expressions of the Point view, spelled exactly as the program
// builds them. Case, traverse and point numbers go in as decimal text of
// integers, so no other text can reach an expression.
#include <string>

namespace zorel::survey::filters {

inline std::string q(int v) {
    return "'" + std::to_string(v) + "'";
}

// Traverse points of all traverses of a case.
inline std::string caseTraversePoints(int nd) {
    return "ND=" + q(nd) + " and T='t'";
}
// Traverse points of one traverse, as Choose traverse builds it (no blank
// before "and").
inline std::string chosenTraverse(int nd, int nh) {
    return "ND=" + q(nd) + "and Nh=" + q(nh) + " and T='t'";
}
// Traverse points of one traverse.
inline std::string traversePoints(int nd, int nh) {
    return "ND=" + q(nd) + " and NH=" + q(nh) + " and T='t'";
}
// Hanging points of one parent point.
inline std::string parentPoints(int nd, int nh, int par) {
    return "ND=" + q(nd) + " and NH=" + q(nh) + " and Par=" + q(par);
}
// All hanging points of one traverse.
inline std::string traverseHanging(int nd, int nh) {
    return "ND=" + q(nd) + " and NH=" + q(nh) + " and T<>'t'";
}
// All hanging points of a case.
inline std::string caseHanging(int nd) {
    return "ND=" + q(nd) + " and T<>'t'";
}
// Hanging points of a case with no contour number.
inline std::string caseNoContour(int nd) {
    return "ND=" + q(nd) + " and T<>'t' and Cont=Null";
}
// Hanging points of contour k of a case.
inline std::string caseContour(int nd, int k) {
    return "ND=" + q(nd) + " and T<>'t' and Cont=" + q(k);
}

} // namespace zorel::survey::filters
