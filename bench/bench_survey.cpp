// Survey command benchmarks on the real SQLite tables in a temporary
// directory: "Уровнять" on a traverse of 50 stations, and the data part of
// "Расчет и построение" on a case with 2,000 hanging points (all recomputed).
// Each command runs as one transaction, as runCommand runs it; the
// "...Committed" variants include the durable commit, the others roll back
// so that every iteration starts from the same data.
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Params.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "survey/Compute.h"
#include "survey/Editor.h"
#include "survey/Traverse.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using namespace zorel;
using namespace zorel::survey;

namespace {

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<data::Database> db;
    std::unique_ptr<data::Table> points, headers, refs;
    data::Params params;
    EditorState editor;
    SurveyState state;
    RecordingUi ui;
    std::unique_ptr<SurveyContext> ctx;
    std::unique_ptr<TraverseEditor> ed;

    explicit Fixture(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("zorel-bench-" + name);
        std::filesystem::remove_all(dir);
        db = std::make_unique<data::Database>(dir);
        points = db->openTable(data::pointTableDef());
        headers = db->openTable(data::headerTableDef());
        refs = db->openTable(data::referenceTableDef());
        headers->setMasterLink(points.get(), {"Nd", "Nh"});
        ctx = std::make_unique<SurveyContext>(
            SurveyContext{*points, *headers, *refs, params, editor, state, ui, {}});
        ed = std::make_unique<TraverseEditor>(*ctx);
    }
    ~Fixture() {
        ed.reset();
        ctx.reset();
        points.reset();
        headers.reset();
        refs.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void point(int name, const char* t, int angle, double rast, int par = 0) {
        points->append();
        points->setField("Nd", 1);
        points->setField("Nh", 1);
        points->setField("Name", name);
        points->setField("T", t);
        if (par)
            points->setField("Par", par);
        points->setField("Gr", angle / 3600);
        points->setField("Mn", angle % 3600 / 60);
        points->setField("Sek", angle % 60);
        if (rast > 0)
            points->setField("Rast", rast);
        points->post();
    }

    // A zigzag traverse of `stations` stations from B = (5000, 5000) heading
    // north, closing on reference points 9001 and 9002 placed where the
    // measurements lead (a few centimetres off, so every correction is made).
    void traverse(int stations) {
        data::Transaction tx(*db);
        points->setFilter("");
        double dir = 0, x = 5000, y = 5000; // seconds of arc, metres
        const double rad = M_PI / 648000;
        for (int i = 1; i <= stations + 2; ++i) {
            const int angle = 648000 + (i % 2 ? 1 : -1) * (36000 + 17 * i);
            const bool last = i == stations + 2;
            const double len = last ? 0 : 120.0 + (i * 37 % 50);
            dir += angle - 648000;
            x += (last ? 300 : len + 0.02) * std::cos(dir * rad);
            y += (last ? 300 : len - 0.01) * std::sin(dir * rad);
            const int name = i <= stations ? i : 9000 + i - stations;
            point(name, "t", angle, len);
            if (i > stations) {
                refs->append();
                refs->setField("Name", std::to_string(name));
                refs->setField("X", x);
                refs->setField("Y", y);
                refs->post();
            }
        }
        auto h = db->openTable(data::headerTableDef());
        h->append();
        h->setField("Nd", 1);
        h->setField("Nh", 1);
        h->setField("Ish1", "101");
        h->setField("Ish2", "102");
        h->setField("Xa", 4800.0);
        h->setField("Ya", 5000.0);
        h->setField("Xb", 5000.0);
        h->setField("Yb", 5000.0);
        h->post();
        headers->invalidate();
    }

    // `count` hanging points spread over the stations, on a circle round the
    // traverse in the order of their numbers (the leading contour).
    void hanging(int stations, int count) {
        data::Transaction tx(*db);
        for (int k = 0; k < count; ++k) {
            const int par = 1 + k * stations / count;
            point(1000 + k, "", (k * 648000 / count + 1000) % 1296000, 50.0 + k % 40, par);
        }
    }
};

void BM_AdjustFiftyStations(benchmark::State& st) {
    Fixture f("adjust");
    f.traverse(48); // 48 stations + End point + End orientation point = 50 records
    f.ed->chooseTraverse("1", "1");
    for (auto _ : st) {
        data::Transaction tx(*f.db);
        f.ui.clear();
        adjustTraverse(*f.ctx, *f.ed);
        tx.rollback();
    }
    st.counters["records"] = 50;
}
BENCHMARK(BM_AdjustFiftyStations)->Unit(benchmark::kMillisecond);

void BM_AdjustFiftyStationsCommitted(benchmark::State& st) {
    Fixture f("adjust-commit");
    f.traverse(48);
    f.ed->chooseTraverse("1", "1");
    for (auto _ : st) {
        data::Transaction tx(*f.db);
        f.ui.clear();
        adjustTraverse(*f.ctx, *f.ed);
    }
}
BENCHMARK(BM_AdjustFiftyStationsCommitted)->Unit(benchmark::kMillisecond);

void BM_ComputeTwoThousandHangingPoints(benchmark::State& st) {
    Fixture f("compute");
    f.traverse(20);
    f.hanging(20, 2000);
    f.ed->chooseTraverse("1", "1");
    for (auto _ : st) {
        data::Transaction tx(*f.db);
        f.params.useInitial = true; // every point computed again
        f.ui.clear();
        computeAndBuild(*f.ctx, *f.ed);
        tx.rollback();
    }
    st.counters["area_m2"] = f.state.plotArea;
}
BENCHMARK(BM_ComputeTwoThousandHangingPoints)->Unit(benchmark::kMillisecond);

void BM_ComputeTwoThousandHangingPointsCommitted(benchmark::State& st) {
    Fixture f("compute-commit");
    f.traverse(20);
    f.hanging(20, 2000);
    f.ed->chooseTraverse("1", "1");
    for (auto _ : st) {
        data::Transaction tx(*f.db);
        f.params.useInitial = true;
        f.ui.clear();
        computeAndBuild(*f.ctx, *f.ed);
    }
}
BENCHMARK(BM_ComputeTwoThousandHangingPointsCommitted)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
