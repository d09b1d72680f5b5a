// Report benchmarks.
// - SummaryTable2000: "Сводная таблица" of a case with 2,000 hanging points
//   (100 of them, or all of them, on the plot boundary), prepared and written
//   as PDF: the whole command, work tables included.
// - PerPage/N: a document of about N pages (a one-band template over the
//   adjustment work table) prepared and written as PDF; the counter
//   ms_per_page is what should stay flat from 10 to 500 pages.
#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "reports/ReportEngine.h"
#include "session/ReportCommands.h"
#include "session/Session.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

using namespace zorel;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::filesystem::path freshDir(const char* name) {
    auto d = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(d);
    return d;
}

// A case of 20 traverse points and `hanging` hanging points, of which the
// first `boundary` have no contour number (the plot boundary); the others
// belong to contour 1.
void fillCase(session::Session& s, int hanging, int boundary) {
    data::Transaction tx(*s.db);
    auto set = [](data::Table& t, std::initializer_list<std::pair<const char*, data::Value>> f) {
        t.append();
        for (const auto& [n, v] : f) {
            t.setField(n, v);
        }
        t.post();
    };
    set(*s.refs, {{"Name", "Rp1"}, {"X", 5400000.0}, {"Y", 1200000.0}});
    set(*s.refs, {{"Name", "Rp2"}, {"X", 5400100.0}, {"Y", 1200100.0}});
    set(*s.headers, {{"Nd", 1}, {"Nh", 1}, {"Ish1", "Rp1"}, {"Ish2", "Rp2"}});
    for (int i = 1; i <= 20; ++i) {
        set(*s.points, {{"Nd", 1},
                        {"Nh", 1},
                        {"Name", i},
                        {"T", "t"},
                        {"Gr", 120},
                        {"Mn", 30},
                        {"Sek", 15},
                        {"Rast", 101.25},
                        {"X", 5400100.0 + i},
                        {"Y", 1200100.0 + i},
                        {"Dangl", 12345.6},
                        {"Px", 12.3456},
                        {"Py", -65.4321}});
    }
    s.plan.sg.setRowCount(boundary + 1);
    for (int i = 1; i <= hanging; ++i) {
        set(*s.points, {{"Nd", 1},
                        {"Nh", 1},
                        {"Name", 100 + i},
                        {"Par", 1 + i % 20},
                        {"Gr", 45},
                        {"Rast", 23.45},
                        {"X", 5400200.0 + i * 0.5},
                        {"Y", 1200200.0 + i * 0.25},
                        {"Dangl", 654321.0},
                        {"Px", 1.2345},
                        {"Py", 2.3456},
                        {"Cont", i <= boundary ? data::Value() : data::Value(1)}});
        if (i <= boundary) {
            s.plan.sg.rows[static_cast<std::size_t>(i)] = {"", "12.34", "СВ:45°30'00"};
        }
    }
    s.survey.computedCase = s.survey.computedTraverse = 1;
    s.survey.areaText = "123456.78 кв.м.";
    s.reportData.compiledBy = "Иванов И.И.";
    s.points->setFilter("ND='1' and NH='1' and T='t'");
}

// Argument: the number of boundary points among the 2,000 hanging points.
void SummaryTable2000(benchmark::State& state) {
    RecordingUi ui;
    auto dir = freshDir("zorel-bench-reports-summary");
    session::Session s(dir, ui);
    fillCase(s, 2000, static_cast<int>(state.range(0)));
    reports::PdfFileViewer pdf(dir / "summary.pdf");
    s.reports.viewer = &pdf;
    for (auto _ : state) {
        auto out = session::runSummaryTable(s);
        if (out != reports::ReportOutcome::Shown) {
            state.SkipWithError("the summary table was not shown");
            break;
        }
    }
    s.reports.viewer = nullptr;
}
BENCHMARK(SummaryTable2000)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void PerPage(benchmark::State& state) {
    RecordingUi ui;
    auto dir = freshDir("zorel-bench-reports-pages");
    session::Session s(dir, ui);
    auto t = s.db->openTable(data::adjustmentTableDef());
    const int rowsPerPage = 66; // of this template, about
    {
        data::Transaction tx(*s.db);
        for (int i = 0; i < state.range(0) * rowsPerPage; ++i) {
            t->append();
            t->setField("Name", "T" + std::to_string(i));
            t->setField("Angl", "121°5'7");
            t->setField("X", 5400000.0 + i);
            t->setField("Y", 1200000.0 + i);
            t->setField("Px", 12.3456);
            t->post();
        }
    }
    t->setFilter("");
    reports::Report r("bench");
    r.setDataSet("src", t.get());
    r.loadFromText("<body style=\"font-size:8pt\"><p>Ведомость</p><table border=\"1\" "
                   "cellspacing=\"0\" width=\"100%\"><thead><tr><th>№</th><th>Угол</th>"
                   "<th>ΔX</th><th>X</th><th>Y</th></tr></thead>{{#band src}}<tr><td>{{src.Name}}"
                   "</td><td>{{src.Angl}}</td><td>{{src.Px|0.000}}</td><td>{{src.X|0.000}}</td>"
                   "<td>{{src.Y|0.000}}</td></tr>{{/band}}</table><p>Конец</p></body>",
                   "bench.frf");
    const auto pdf = dir / "pages.pdf";
    int pages = 0;
    double prepareCpu = 0, pdfCpu = 0; // seconds of processor time
    for (auto _ : state) {
        reports::PreparedDocument doc;
        const double t0 = cpuSeconds();
        r.prepare(doc);
        const double t1 = cpuSeconds();
        doc.writePdf(QString::fromStdString(pdf.string()));
        pdfCpu += cpuSeconds() - t1;
        prepareCpu += t1 - t0;
        pages = doc.pageCount();
    }
    const double n = static_cast<double>(pages) * static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    state.counters["prepare_ms_per_page"] = 1000 * prepareCpu / n;
    state.counters["pdf_ms_per_page"] = 1000 * pdfCpu / n;
    state.counters["ms_per_page"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PerPage)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
