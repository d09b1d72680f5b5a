// Table layer benchmarks on a point table of 100,000 records (1,000 cases of
// 100 points): filter one traverse and walk it; post 10,000 edited records in
// one command; open the tables.
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace zorel::data;

namespace {

// Built once per process; it wipes the old directory, and later calls return the same path. It
// holds 1,000 cases (Nd) of 100 points, all with Nh 1. Points 1 to 20 carry T "t" and no Par. All
// inserts fall in one transaction.
std::filesystem::path benchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zorel-bench-data";
        std::filesystem::remove_all(d);
        Database db(d);
        auto t = db.openTable(pointTableDef());
        Transaction tx(db);
        for (int nd = 1; nd <= 1000; ++nd) {
            for (int i = 1; i <= 100; ++i) {
                t->append();
                t->setField("Nd", nd);
                t->setField("Nh", 1);
                t->setField("Name", i);
                t->setField("T", i <= 20 ? "t" : "");
                // i % 20 maps 21 to Par 2 and 40 to Par 1, so Par runs over 1..20.
                if (i > 20) t->setField("Par", 1 + i % 20);
                t->setField("Gr", 120);
                t->setField("Rast", 100.0 + i);
                t->setField("X", 5400000.0 + i);
                t->setField("Y", 2300000.0 + nd);
                t->post();
            }
        }
        return d;
    }();
    return dir;
}

void BM_FilterAndWalkOneTraverse(benchmark::State& state) {
    Database db(benchDir());
    auto t = db.openTable(pointTableDef());
    int nd = 1;
    for (auto _ : state) {
        // nd cycles 1..1000 and back to 1, so each iteration filters a fresh case; the filter
        // leaves out the points marked "t".
        t->setFilter("ND='" + std::to_string(nd) + "' and NH='1' and T<>'t'");
        double s = 0;
        for (t->first(); !t->eof(); t->next()) {
            s += t->asDouble("X") + t->asDouble("angl");
        }
        benchmark::DoNotOptimize(s);
        nd = nd % 1000 + 1;
    }
}
BENCHMARK(BM_FilterAndWalkOneTraverse)->Unit(benchmark::kMillisecond);

void BM_Post10000Edits(benchmark::State& state) {
    Database db(benchDir());
    auto t = db.openTable(pointTableDef());
    double v = 0;
    for (auto _ : state) {
        Transaction tx(db);
        int posted = 0;
        // With 100 points per case, 100 cases fill the 10,000 posts; v keeps rising across
        // iterations, so every post changes a value.
        for (int nd = 1; posted < 10000; ++nd) {
            t->setFilter("ND='" + std::to_string(nd) + "' and NH='1'");
            for (t->first(); !t->eof(); t->next()) {
                t->setField("Dangl", v += 0.5);
                t->post();
                ++posted;
            }
        }
    }
}
BENCHMARK(BM_Post10000Edits)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenTables(benchmark::State& state) {
    // Builds the data before timing starts, so the one-off fill is not counted.
    benchDir();
    for (auto _ : state) {
        // Each iteration opens a new Database and all three tables from scratch.
        Database db(benchDir());
        auto p = db.openTable(pointTableDef());
        auto h = db.openTable(headerTableDef());
        auto k = db.openTable(referenceTableDef());
        p->setFilter("ND='1' and NH='1' and T='t'");
        benchmark::DoNotOptimize(p->recordCount());
    }
}
BENCHMARK(BM_OpenTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
