// "Расчет и построение" with the plan: a leading contour of 500 points and
// five further contours of 200 points each, all with coordinates (so the
// points are not computed again): filters, area, the sheet, the side table
// and the outlines of the other contours.
#include "common/Ui.h"
#include "data/Table.h"
#include "plan/PlanLayout.h"
#include "session/Commands.h"
#include "session/PlanCommands.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

using namespace zorel;

class QuietUi : public UiServices {
public:
    void message(const std::string&, MsgIcon) override {}
    bool confirm(const std::string&, MsgIcon) override { return true; }
    std::string input(const std::string&, const std::string&, const std::string& d) override {
        return d;
    }
};

struct World {
    std::filesystem::path dir;
    QuietUi ui;
    std::unique_ptr<session::Session> s;

    World() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("zorel-bench-plan-" + std::to_string(rd()));
        s = std::make_unique<session::Session>(dir, ui);
        data::Transaction tx(*s->db);
        auto& p = *s->points;
        auto add = [&](int name, const char* t, int cont, int par, double x, double y) {
            p.append();
            p.setField("Nd", 1);
            p.setField("Nh", 1);
            p.setField("Name", name);
            p.setField("T", t);
            if (cont > 0)
                p.setField("Cont", cont);
            if (par > 0)
                p.setField("Par", par);
            p.setField("X", x);
            p.setField("Y", y);
            p.post();
        };
        add(1, "t", 0, 0, 5400000, 2300000);
        add(2, "t", 0, 0, 5400100, 2300000);
        // Points on circles: the leading contour (no number) and contours 1..5.
        int name = 100;
        auto ring = [&](int cont, int n, double cx, double cy, double r) {
            for (int i = 0; i < n; ++i) {
                double a = 2 * M_PI * i / n;
                add(name++, "", cont, 1, cx + r * std::cos(a), cy + r * std::sin(a));
            }
        };
        ring(0, 500, 5400200, 2300200, 150);
        for (int k = 1; k <= 5; ++k)
            ring(k, 200, 5400200, 2300200 + 60 * k, 20);
        auto h = s->db->openTable(data::headerTableDef());
        h->append();
        h->setField("Nd", 1);
        h->setField("Nh", 1);
        h->setField("Ish1", "101");
        h->setField("Ish2", "102");
        h->post();
        s->headers->invalidate();
        session::selectTraverse(*s, "1", "1");
    }
    ~World() {
        s.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_ComputeWithPlan(benchmark::State& state) {
    World w;
    const session::CommandInfo* compute = session::findCommand("compute");
    for (auto _ : state) {
        session::runCommand(*w.s, *compute, {});
        benchmark::DoNotOptimize(w.s->drawing.layers().objectCount());
    }
    state.counters["objects"] = static_cast<double>(w.s->drawing.layers().objectCount());
}
BENCHMARK(BM_ComputeWithPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    session::registerAllCommands();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
