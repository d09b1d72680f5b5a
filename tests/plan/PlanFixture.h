/*
 * Creates a scratch directory holding a database with a point table and a header table, writes the
 * north arrow file beside them, and switches numbers to a comma separator. All of this is bound
 * into the PlanContext that the plan code under test reads and writes. Helpers append point and
 * header records, list the top-level objects of layer 0, and compare object points with sheet
 * millimetres to within one internal unit.
 */
#pragma once
// A small world for the plan tests: the point and header tables in a fresh
// directory with the north arrow, a drawing, the plan and survey state and a
// recording UI, joined in a PlanContext.
#include "../data/TempDir.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "drawing/NorthArrow.h"
#include "plan/PlanContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

namespace zorel::plan::test {

using drawing::IntPoint;
using drawing::ObjectKind;
using drawing::SheetPoint;
using drawing::TGroupObject;
using drawing::TTextObject;
using drawing::TUGObject;

struct Pt {
    int name;
    double x, y; // metres
};

struct PlanFixture : ::testing::Test {
    TempDir dir;
    // Members are built in declaration order, so the database opens after the directory exists and
    // both tables open from it. ctx comes last, so every reference it takes is already
    // constructed.
    std::unique_ptr<data::Database> db = std::make_unique<data::Database>(dir.path);
    std::unique_ptr<data::Table> points = db->openTable(data::pointTableDef());
    std::unique_ptr<data::Table> headers = db->openTable(data::headerTableDef());
    drawing::DrawingEditorModel drawing;
    PlanState plan;
    survey::SurveyState survey;
    data::Params params;
    RecordingUi ui;
    PlanContext ctx{drawing, *points, *headers, plan, survey, params, dir.path, ui};

    PlanFixture() {
        // With ',' as the separator, lengths and areas print as "10,00" and "100,00", which is
        // what the tests expect.
        setDecimalSeparator(',');
        // Ties the header table to the point table through the fields Nd and Nh.
        headers->setMasterLink(points.get(), {"Nd", "Nh"});
        // The layout loads rosa.ug from this directory, and the build throws once the file is
        // removed.
        std::ofstream(dir.path / "rosa.ug", std::ios::binary) << drawing::northArrowFileBytes();
        survey.areaText = "100,00 кв.м.";
    }

    // A hanging point (T empty) or a traverse point (kind "t").
    void add(int nd, int nh, int name, std::optional<double> x, std::optional<double> y,
             const char* kind = "", std::optional<int> cont = std::nullopt,
             std::optional<int> par = std::nullopt) {
        // Each call appends one record and posts it. Fields whose optional argument is empty are
        // never set.
        points->append();
        points->setField("Nd", nd);
        points->setField("Nh", nh);
        points->setField("Name", name);
        points->setField("T", kind);
        if (cont)
            points->setField("Cont", *cont);
        if (par)
            points->setField("Par", *par);
        if (x)
            points->setField("X", *x);
        if (y)
            points->setField("Y", *y);
        points->post();
    }
    void addContour(const std::vector<Pt>& pts, int nd = 1, int nh = 1) {
        for (const auto& p : pts)
            add(nd, nh, p.name, p.x, p.y);
    }
    void addHeader(int nd, int nh, double xa, double ya, double xb, double yb, const char* a,
                   const char* b) {
        // Writes through a second handle, then invalidates the fixture's own handle so that it
        // reads the new row.
        auto t = db->openTable(data::headerTableDef());
        t->append();
        t->setField("Nd", nd);
        t->setField("Nh", nh);
        t->setField("Xa", xa);
        t->setField("Ya", ya);
        t->setField("Xb", xb);
        t->setField("Yb", yb);
        t->setField("Ish1", a);
        t->setField("Ish2", b);
        t->post();
        headers->invalidate();
    }

    // Top-level objects of layer 0 in drawing order.
    std::vector<const TUGObject*> objects() const {
        std::vector<const TUGObject*> v;
        // Only layer 0 and only its top level are listed; group members are not expanded.
        for (const auto& o : drawing.layers().layer(0).objects())
            v.push_back(o.get());
        return v;
    }
    std::vector<SheetPoint> sheet(const TUGObject& o) const { return drawing.sheetPoints(o); }
    // Number of objects the north arrow file holds.
    std::size_t northArrowCount() const {
        // Loads into a separate model so the fixture's drawing stays unchanged.
        drawing::DrawingEditorModel m;
        m.loadFromFile(dir.path / "rosa.ug");
        return m.layers().objectCount();
    }
};

// The sheet point p (mm) lies on internal point q to one internal unit.
inline ::testing::AssertionResult near(const drawing::DrawingEditorModel& d, IntPoint q,
                                       SheetPoint p) {
    // Converts p to internal units and allows a difference of at most 1 on each axis. For q =
    // (100, 100), e = (101, 99) passes, while e = (102, 100) fails and the message reports both
    // points.
    IntPoint e = d.sheetToInternal(p);
    if (std::abs(e.x - q.x) <= 1 && std::abs(e.y - q.y) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "internal (" << q.x << ", " << q.y << ") expected (" << e.x << ", " << e.y
           << ") for sheet (" << p.x << ", " << p.y << ")";
}

inline bool isLine(const drawing::DrawingEditorModel& d, const TUGObject& o, SheetPoint a,
                   SheetPoint b) {
    // The && stops before points are read for a non-line object. Point 0 must match a and point 1
    // must match b, so a line drawn from b to a fails.
    return o.kind() == ObjectKind::Line && near(d, o.points()[0], a) && near(d, o.points()[1], b);
}

inline const TTextObject* asText(const TUGObject* o) {
    // Returns nullptr for a null or non-text object, which is why callers assert on the result
    // before using it.
    return o && o->kind() == ObjectKind::Text ? static_cast<const TTextObject*>(o) : nullptr;
}

} // namespace zorel::plan::test
