#include "app/planpage/PlanView.h"

#include "drawing/render/DrawingRenderer.h"
#include "session/Session.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zorel::app {

namespace {
const char* const kScales[] = {"1:100",  "1:300",  "1:500",   "1:1000",
                               "1:2000", "1:5000", "1:10000", "1:25000"};
}

PlanCanvas::PlanCanvas(zorel::session::Session& s, QWidget* parent) : QWidget(parent), s_(s) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlanCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const auto& model = s_.drawing;
    p.fillRect(e->rect(), drawing::render::toQColor(model.context().backgroundColour));
    p.setClipRect(e->rect());
    p.setRenderHint(QPainter::TextAntialiasing);
    drawing::render::renderDrawing(p, model, {model.zoom(), {0, 0}});
}

PlanPage::PlanPage(zorel::session::Session& s, QWidget* parent) : QWidget(parent), s_(s) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QWidget(this);
    buildToolbar(bar);
    lay->addWidget(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setBackgroundRole(QPalette::Dark);
    QPalette pal = scroll_->palette();
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    scroll_->setPalette(pal);
    scroll_->setWidgetResizable(false);
    canvas_ = new PlanCanvas(s_, scroll_);
    canvas_->setObjectName(QStringLiteral("UE1"));
    scroll_->setWidget(canvas_);
    lay->addWidget(scroll_, 1);
    zoomChanged();
}

void PlanPage::buildToolbar(QWidget* bar) {
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(2);
    auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        h->addWidget(b);
        return b;
    };
    auto* out = button("Bzoomout", QStringLiteral("−"), QStringLiteral("Уменьшить"));
    auto* whole = button("BZW", QStringLiteral("▢"), QStringLiteral("Страница целиком"));
    auto* in = button("Bzoomin", QStringLiteral("+"), QStringLiteral("Увеличить"));
    connect(out, &QToolButton::clicked, this, [this] { setZoom(zoom() - 0.1); });
    connect(whole, &QToolButton::clicked, this, [this] { showWholePage(); });
    connect(in, &QToolButton::clicked, this, [this] { setZoom(zoom() + 0.1); });
    sbLupa_ = button("SBlupa", QStringLiteral("Лупа"), QStringLiteral("Лупа"));
    sbLupa_->setCheckable(true);
    sbLupa_->setChecked(true);
    connect(sbLupa_, &QToolButton::clicked, this, [this] { selectMagnifier(); });
    h->addStretch(1);

    masch_ = new QLineEdit(bar);
    masch_->setObjectName(QStringLiteral("Masch"));
    masch_->setToolTip(QStringLiteral("Масштаб"));
    masch_->setReadOnly(true);
    masch_->setFixedWidth(80);
    masch_->setText(QString::fromStdString(s_.survey.scaleText));
    h->addWidget(masch_);
    auto* pick = button("MaschButton", QStringLiteral("▾"), QStringLiteral("Масштаб"));
    popMS_ = new QMenu(this);
    popMS_->setObjectName(QStringLiteral("PopMS"));
    for (const char* sc : kScales) {
        QString text = QString::fromLatin1(sc);
        popMS_->addAction(text, this, [this, text] {
            setScaleText(text);
            if (onScaleChosen) {
                onScaleChosen(text);
            }
        });
    }
    connect(pick, &QToolButton::clicked, this,
            [this] { popMS_->popup(masch_->mapToGlobal(QPoint(20, 10))); });
}

QString PlanPage::scaleText() const { return masch_->text(); }

void PlanPage::setScaleText(const QString& t) {
    masch_->setText(t);
    s_.survey.scaleText = t.toStdString();
}

double PlanPage::zoom() const { return s_.drawing.zoom(); }

void PlanPage::setZoom(double z) {
    if (s_.drawing.setZoom(z)) {
        zoomChanged();
    }
}

PlanPage::SheetSize PlanPage::sheetSize() const {
    const auto& pr = s_.params;
    if (pr.vertical) {
        return pr.a3 ? SheetSize{420, 290, 210, 297} : SheetSize{210, 290, 210, 297};
    }
    return pr.a3 ? SheetSize{420, 290, 420, 297} : SheetSize{290, 210, 297, 210};
}

void PlanPage::zoomChanged() {
    SheetSize sz = sheetSize();
    double f = s_.drawing.horizontalScaleFactor(); // screen pixels per sheet mm at zoom 1
    double z = s_.drawing.zoom();
    canvas_->resize(static_cast<int>(std::lround(z * sz.controlW * f)),
                    static_cast<int>(std::lround(z * sz.controlH * f)));
    canvas_->update();
}

void PlanPage::setViewRect(double x1, double y1, double x2, double y2) {
    auto a = s_.drawing.sheetToPixel({x1, y1});
    auto b = s_.drawing.sheetToPixel({x2, y2});
    double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    double w = right - left, h = bottom - top;
    if (w == 0 || h == 0) {
        return;
    }
    QSize vp = scroll_->viewport()->size();
    double factor = std::min(vp.width() / w, vp.height() / h);
    setZoom(s_.drawing.zoom() * factor);
    scroll_->verticalScrollBar()->setValue(static_cast<int>(std::lround(top * factor)));
    scroll_->horizontalScrollBar()->setValue(static_cast<int>(std::lround(left * factor)));
}

void PlanPage::showWholePage() {
    SheetSize sz = sheetSize();
    setViewRect(0, 0, sz.pageW, sz.pageH);
}

void PlanPage::selectMagnifier() {
    editTool_ = 1;
    s_.drawing.context().editMode = 6;
    sbLupa_->setChecked(true);
}

void PlanPage::drawingChanged() {
    masch_->setText(QString::fromStdString(s_.survey.scaleText));
    zoomChanged();
}

} // namespace zorel::app
