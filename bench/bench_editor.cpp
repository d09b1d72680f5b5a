// The plan editor widget with a drawing of 100,000 objects (90,000 short
// lines and 10,000 texts over an A4 sheet) in a 1000 x 700 scroll box on the
// offscreen platform:
//   a repaint after a change of zoom (target < 50 ms), after a scroll by 100
//   pixels (target < 50 ms), and a drag of one selected object (target
//   < 16 ms per move, the move handling and the repaint it causes); and the
//   undo step kept before a hand edit.
// Counter paints: paint events per iteration (checks that painting happened).
#include "app/editor/ZedezodaEditor.h"
#include "drawing/UndoStack.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace zorel;
using drawing::DrawingEditorModel;

namespace {

constexpr int kLines = 90000;
constexpr int kTexts = 10000;

void build(DrawingEditorModel& m) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> x(10, 200), y(10, 287), d(-6, 6);
    for (int i = 0; i < kLines; ++i) {
        double x0 = x(rng), y0 = y(rng);
        m.addLine({x0, y0}, {x0 + d(rng), y0 + d(rng)});
    }
    m.context().setFontSize(8);
    for (int i = 0; i < kTexts; ++i) {
        double x0 = x(rng), y0 = y(rng);
        m.addText({x0, y0}, {x0 + 20, y0 + 6}, std::to_string(i % 997) + ",25");
    }
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// The editor in a shown scroll box, as on the plan page.
struct Page {
    DrawingEditorModel model;
    QScrollArea scroll;
    app::TZedezodaEditor* editor;
    PaintCounter counter;

    Page() {
        build(model);
        scroll.resize(1000, 700);
        editor = new app::TZedezodaEditor(model, &scroll);
        editor->onZoom = [this] { size(); };
        scroll.setWidget(editor);
        size();
        editor->installEventFilter(&counter);
        scroll.show();
        settle();
    }
    void size() {
        editor->resize(drawing::clampRound(210 * drawing::kScreenScale * model.zoom()),
                       drawing::clampRound(290 * drawing::kScreenScale * model.zoom()));
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }
};

Page& page() {
    static Page* p = new Page; // lives to the end of the run
    return *p;
}

void BM_RepaintAfterZoom(benchmark::State& state) {
    Page& p = page();
    const double zooms[] = {state.range(0) / 100.0, state.range(0) / 100.0 + 0.1};
    p.editor->setZoom(zooms[0]);
    Page::settle();
    p.counter.paints = 0;
    int i = 0;
    for (auto _ : state) {
        p.editor->setZoom(zooms[++i % 2]);
        QApplication::processEvents();
    }
    state.counters["paints"] = static_cast<double>(p.counter.paints) / state.iterations();
}
// 0.55: the whole sheet in the box, every object painted; 2 and 4: a part.
BENCHMARK(BM_RepaintAfterZoom)
    ->Arg(55)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

void BM_RepaintAfterScroll(benchmark::State& state) {
    Page& p = page();
    p.editor->setZoom(state.range(0) / 100.0);
    Page::settle();
    QScrollBar* bar = p.scroll.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    Page::settle();
    p.counter.paints = 0;
    int i = 0;
    for (auto _ : state) {
        bar->setValue(bar->value() + (++i % 2 ? 100 : -100));
        QApplication::processEvents();
    }
    state.counters["paints"] = static_cast<double>(p.counter.paints) / state.iterations();
}
BENCHMARK(BM_RepaintAfterScroll)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DragOneObject(benchmark::State& state) {
    Page& p = page();
    p.editor->setZoom(state.range(0) / 100.0);
    p.model.context().editMode = 1;
    p.model.deselectAll();
    Page::settle();
    // The object under the middle of the visible part.
    QScrollBar* v = p.scroll.verticalScrollBar();
    QScrollBar* h = p.scroll.horizontalScrollBar();
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    Page::settle();
    auto& target = p.model.layers().layer(0).object(static_cast<std::size_t>(kLines / 2));
    const auto a = target.points()[0], b = target.points()[1];
    const double z = p.model.zoom();
    QPointF at((a.x + b.x) / 2.0 * z, (a.y + b.y) / 2.0 * z);
    p.model.setObjectSelected(target, true);
    p.editor->drawingChanged();
    Page::settle();
    auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons held) {
        QMouseEvent e(type, pos, p.editor->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(p.editor, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    p.counter.paints = 0;
    int i = 0;
    for (auto _ : state) {
        const bool out = (++i % 2) != 0;
        QPointF to = at + (out ? QPointF(7, 3) : QPointF(0, 0));
        send(QEvent::MouseMove, to, Qt::LeftButton);
        QApplication::processEvents();
    }
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    state.counters["paints"] = static_cast<double>(p.counter.paints) / state.iterations();
    p.model.deselectAll();
    p.editor->drawingChanged();
}
BENCHMARK(BM_DragOneObject)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The undo step kept before each hand edit (the first move of a drag pays
// it once): the drawing image of 100,000 objects.
void BM_UndoCheckpoint(benchmark::State& state) {
    Page& p = page();
    drawing::UndoStack undo(p.model, 4);
    for (auto _ : state) {
        undo.checkpoint();
    }
}
BENCHMARK(BM_UndoCheckpoint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
