#pragma once
// A data directory with the three survey tables, the state of one session
// and the survey context over them, for the tests of the survey layer.
#include "../data/TempDir.h"
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Params.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "survey/Context.h"
#include "survey/Editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace zorel::survey::testing {

// One point record to add; empty optionals are empty fields.
struct PointRow {
    int nd = 1, nh = 1, name = 0;
    const char* t = "t";
    std::optional<int> cont{}, par{};
    int gr = 0, mn = 0, sek = 0;
    std::optional<double> rast{}, x{}, y{};
};

struct SurveyFixture : ::testing::Test {
    TempDir dir;
    std::unique_ptr<data::Database> db = std::make_unique<data::Database>(dir.path);
    std::unique_ptr<data::Table> points = db->openTable(data::pointTableDef());
    std::unique_ptr<data::Table> headers = db->openTable(data::headerTableDef());
    std::unique_ptr<data::Table> refs = db->openTable(data::referenceTableDef());
    data::Params params;
    EditorState editorState;
    SurveyState state;
    RecordingUi ui;
    SurveyContext ctx{*points, *headers, *refs, params, editorState, state, ui, {}};
    TraverseEditor editor{ctx};

    SurveyFixture() {
        setDecimalSeparator('.');
        // The tests need no durability; every save would otherwise wait for the disk.
        for (const auto* def : data::allTableDefs()) {
            db->exec("PRAGMA \"" + data::schemaOf(*def) + "\".synchronous=OFF");
            db->exec("PRAGMA \"" + data::schemaOf(*def) + "\".journal_mode=MEMORY");
        }
        headers->setMasterLink(points.get(), {"Nd", "Nh"});
        points->setFilter("");
        refs->setFilter("");
    }

    void addPoint(const PointRow& r) {
        auto& p = *points;
        p.append();
        p.setField("Nd", r.nd);
        p.setField("Nh", r.nh);
        p.setField("Name", r.name);
        p.setField("T", r.t);
        if (r.cont)
            p.setField("Cont", *r.cont);
        if (r.par)
            p.setField("Par", *r.par);
        p.setField("Gr", r.gr);
        p.setField("Mn", r.mn);
        p.setField("Sek", r.sek);
        if (r.rast)
            p.setField("Rast", *r.rast);
        if (r.x)
            p.setField("X", *r.x);
        if (r.y)
            p.setField("Y", *r.y);
        p.post();
    }

    void addRef(const std::string& name, double x, double y) {
        refs->append();
        refs->setField("Name", name);
        refs->setField("X", x);
        refs->setField("Y", y);
        refs->post();
    }

    void addHeader(int nd, int nh, const std::string& ish1, double xa, double ya,
                   const std::string& ish2, double xb, double yb) {
        auto h = db->openTable(data::headerTableDef());
        h->setFilter("");
        h->append();
        h->setField("Nd", nd);
        h->setField("Nh", nh);
        h->setField("Ish1", ish1);
        h->setField("Ish2", ish2);
        h->setField("Xa", xa);
        h->setField("Ya", ya);
        h->setField("Xb", xb);
        h->setField("Yb", yb);
        h->post();
        headers->invalidate();
    }

    // The stored record of a point of case nd / traverse nh (traverse point
    // when kind is "t", else hanging), read through a cursor of its own.
    struct Stored {
        bool found = false;
        double x = 0, y = 0, dangl = 0, px = 0, py = 0, rline = 0;
        bool xNull = true, yNull = true;
        int par = 0, cont = 0;
        bool contNull = true;
    };
    Stored stored(int nd, int nh, int name, const char* kind = "t") {
        auto t = db->openTable(data::pointTableDef());
        t->setFilter("ND='" + std::to_string(nd) + "' and NH='" + std::to_string(nh) + "' and T" +
                     (std::string(kind) == "t" ? "='t'" : "<>'t'"));
        Stored s;
        if (!t->locate("Name", name))
            return s;
        s.found = true;
        s.x = t->asDouble("X");
        s.y = t->asDouble("Y");
        s.xNull = t->isNull("X");
        s.yNull = t->isNull("Y");
        s.dangl = t->asDouble("Dangl");
        s.px = t->asDouble("Px");
        s.py = t->asDouble("Py");
        s.rline = t->asDouble("Rline");
        s.par = static_cast<int>(t->asInt("Par"));
        s.cont = static_cast<int>(t->asInt("Cont"));
        s.contNull = t->isNull("Cont");
        return s;
    }

    int count(const std::string& filter) {
        auto t = db->openTable(data::pointTableDef());
        t->setFilter(filter);
        return t->recordCount();
    }

    void choose(const std::string& c, const std::string& t) { editor.chooseTraverse(c, t); }

    // The Point view shows the traverse points of case nd / traverse nh, in
    // either spelling the program builds.
    bool showsTraverse(int nd, int nh) const {
        const std::string c = std::to_string(nd), t = std::to_string(nh);
        const std::string f = points->filter();
        return f == "ND='" + c + "' and NH='" + t + "' and T='t'" ||
               f == "ND='" + c + "'and Nh='" + t + "' and T='t'";
    }
};

} // namespace zorel::survey::testing
