/*
 * This widget hosts the plan editor in a scroll area, builds its toolbar and popup menu, and
 * forwards each command to a PlanPageLogic built on the session's drawing, plan, parameters and
 * UI. After a command changes the drawing, afterEdit or drawingChanged repaints the editor. After
 * a zoom change, zoomChanged resizes the editor to the size the logic computes, and scrollTo
 * depends on that size being set before the scroll bars move. The editor calls back into the page
 * for notifications, zoom changes and the checkpoints taken before edits. The selected tool is
 * kept in the session's plan state, and the tool buttons follow it.
 */
#include "app/planpage/PlanView.h"

#include "app/editor/PlanClipboard.h"
#include "app/editor/PlanPrint.h"
#include "app/editor/ZedezodaEditor.h"
#include "common/Errors.h"
#include "drawing/render/DrawingRenderer.h"
#include "session/Session.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zorel::app {

namespace {

// These are the items of the scale menu; the chosen text goes to the scale field and to the
// session's survey scale text.
const char* const kScales[] = {"1:100",  "1:300",  "1:500",   "1:1000",
                               "1:2000", "1:5000", "1:10000", "1:25000"};

// The colours of the colour box, Windows colour values 0x00BBGGRR.
struct NamedColour {
    const char* name;
    drawing::Colour value;
};
// The item data of the colour box is the colour value. Index 0 must stay black, because onNotify
// relies on it when it resets the box.
const NamedColour kColours[] = {
    {"Черный", 0x000000},       {"Бордовый", 0x000080},    {"Зеленый", 0x008000},
    {"Оливковый", 0x008080},    {"Темно-синий", 0x800000}, {"Пурпурный", 0x800080},
    {"Сине-зеленый", 0x808000}, {"Серый", 0x808080},       {"Серебристый", 0xC0C0C0},
    {"Красный", 0x0000FF},      {"Салатовый", 0x00FF00},   {"Желтый", 0x00FFFF},
    {"Синий", 0xFF0000},        {"Фуксия", 0xFF00FF},      {"Голубой", 0xFFFF00},
    {"Белый", 0xFFFFFF}};

// A 12×12 swatch of the colour, used as the icon of its colour box item.
QIcon colourIcon(drawing::Colour c) {
    QPixmap pm(12, 12);
    pm.fill(drawing::render::toQColor(c));
    return QIcon(pm);
}

} // namespace

PlanPage::PlanPage(zorel::session::Session& s, QWidget* parent)
    : QWidget(parent), s_(s),
      logic_(std::make_unique<plan::PlanPageLogic>(s.drawing, s.plan, s.params, s.ui)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PlanToolBar"));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setBackgroundRole(QPalette::Dark);
    QPalette pal = scroll_->palette();
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    scroll_->setPalette(pal);
    // The area is not resizable, so the editor keeps the size zoomChanged gives it, and scroll
    // bars appear when the editor is larger than the viewport.
    scroll_->setWidgetResizable(false);
    editor_ = new TZedezodaEditor(s_.drawing, scroll_);
    editor_->setObjectName(QStringLiteral("UE1"));
    editor_->onNotify = [this] { onNotify(); };
    editor_->onZoom = [this] { zoomChanged(); };
    // A checkpoint is taken before each edit, so undo can return to the state before it.
    editor_->onBeforeEdit = [this] { logic_->checkpoint(); };
    // The image of a large drawing takes a while: taken at the press, so
    // the first move of a drag does not wait for it.
    editor_->onPrepareEdit = [this](bool ready) { logic_->prepareCheckpoint(ready); };
    scroll_->setWidget(editor_);

    buildToolbar(bar);
    buildPopupMenu();
    lay->addWidget(bar);
    lay->addWidget(scroll_, 1);
    // The tool buttons exist only after buildToolbar, so the sync and the first sizing come last.
    syncToolButtons();
    zoomChanged();
}

PlanPage::~PlanPage() = default;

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
    // Each press changes the zoom by 0.1. setZoom leaves it to the editor to apply the change and
    // call back zoomChanged.
    connect(out, &QToolButton::clicked, this, [this] { setZoom(zoom() - 0.1); });
    connect(whole, &QToolButton::clicked, this, [this] { showWholePage(); });
    connect(in, &QToolButton::clicked, this, [this] { setZoom(zoom() + 0.1); });
    h->addSpacing(6);

    // The five tools: pressing one releases the others.
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    struct Tool {
        const char* name;
        const char* glyph;
        const char* hint;
        int tool;
    };
    const Tool tools[] = {
        {"SBSelect", "↖", "Выделение объектов", plan::ToolSelect},
        {"SBlupa", "Лупа", "Лупа", plan::ToolMagnifier},
        {"SBLine", "╱", "Добавить линию", plan::ToolLine},
        {"SBtext", "T", "Вставить текст", plan::ToolText},
        {"Button_Del", "✕", "удаление объектов", plan::ToolDelete},
    };
    for (const Tool& t : tools) {
        auto* b = button(t.name, QString::fromUtf8(t.glyph), QString::fromUtf8(t.hint));
        b->setCheckable(true);
        // The button id is the plan tool value, so syncToolButtons can find the button from the
        // session's tool.
        tools_->addButton(b, t.tool);
    }
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) { selectTool(id); });
    h->addSpacing(6);

    colorBox_ = new QComboBox(bar);
    colorBox_->setObjectName(QStringLiteral("ColorBox"));
    colorBox_->setToolTip(QStringLiteral("Цвет выбранного объекта"));
    for (const auto& c : kColours) {
        colorBox_->addItem(colourIcon(c.value), QString::fromUtf8(c.name), c.value);
    }
    // activated fires only on a choice made by the user, so setting the index from code, as
    // onNotify does, recolours nothing.
    connect(colorBox_, &QComboBox::activated, this, [this](int index) {
        logic_->setSelectionColor(colorBox_->itemData(index).toInt());
        afterEdit();
    });
    h->addWidget(colorBox_);
    auto* bold = button("B_width", QStringLiteral("▬"), QStringLiteral("Жирные линии"));
    connect(bold, &QToolButton::clicked, this, [this] {
        logic_->boldLines();
        afterEdit();
    });
    label1_ = new QLabel(QStringLiteral("Х=0 У=0"), bar);
    label1_->setObjectName(QStringLiteral("Label1"));
    h->addSpacing(6);
    h->addWidget(label1_);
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
        // The text is captured by value, so each action keeps its own scale.
        popMS_->addAction(text, this, [this, text] {
            setScaleText(text);
            // The rebuild discards hand edits: keep them for undo.
            logic_->checkpoint();
            if (onScaleChosen) {
                onScaleChosen(text);
            }
            editor_->drawingChanged();
        });
    }
    // The menu opens at a point 20 px right of and 10 px below the scale field's top-left corner.
    connect(pick, &QToolButton::clicked, this,
            [this] { popMS_->popup(masch_->mapToGlobal(QPoint(20, 10))); });
}

void PlanPage::buildPopupMenu() {
    pm1_ = new QMenu(this);
    pm1_->setObjectName(QStringLiteral("PM1"));
    // Adds a menu item. An item with a key is also added to the page itself, because an action's
    // shortcut only works while a widget holding it is visible, and the popup menu usually is not.
    auto add = [this](const QString& text, auto fn, QKeySequence key = {}) {
        QAction* a = pm1_->addAction(text, this, fn);
        if (!key.isEmpty()) {
            // The keys work wherever the focus is on this page.
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    add(QStringLiteral("Увеличить"), [this] { setZoom(zoom() + 0.1); });
    add(QStringLiteral("Уменьшить"), [this] { setZoom(zoom() - 0.1); });
    add(QStringLiteral("Выделить все"), [this] {
        logic_->selectAll();
        editor_->drawingChanged();
    });
    pm1_->addSeparator();
    add(QStringLiteral("Дубликат"), [this] {
        logic_->duplicate();
        afterEdit();
    });
    add(QStringLiteral("Изменить текст"), [this] {
        logic_->changeText();
        afterEdit();
    });
    pm1_->addSeparator();
    add(
        QStringLiteral("Копировать"), [this] { copyObjects(); }, QKeySequence::Copy);
    add(
        QStringLiteral("Вставить"), [this] { pasteObjects(); }, QKeySequence::Paste);
    pm1_->addSeparator();
    add(
        QStringLiteral("Отменить"), [this] { undo(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    add(
        QStringLiteral("Повторить"), [this] { redo(); }, QKeySequence(Qt::CTRL | Qt::Key_Y));
    editor_->onContextMenu = [this](const QPoint& pos) { pm1_->popup(pos); };
}

void PlanPage::syncToolButtons() {
    // When the session's tool has no button, nothing changes, and the exclusive group keeps the
    // button that was checked before.
    if (auto* b = tools_->button(s_.plan.editTool)) {
        b->setChecked(true);
    }
}

int PlanPage::editTool() const {
    return s_.plan.editTool;
}

QString PlanPage::scaleText() const {
    return masch_->text();
}

void PlanPage::setScaleText(const QString& t) {
    masch_->setText(t);
    s_.survey.scaleText = t.toStdString();
}

double PlanPage::zoom() const {
    return s_.drawing.zoom();
}

void PlanPage::setZoom(double z) {
    editor_->setZoom(z); // raises the zoom handler when it changed
}

PlanPage::SheetSize PlanPage::sheetSize() const {
    plan::PageSheet p = plan::pageSheet(s_.params);
    return {p.controlW, p.controlH, p.pageW, p.pageH};
}

void PlanPage::zoomChanged() {
    auto [w, h] = logic_->controlSize();
    editor_->resize(w, h);
    editor_->update();
}

void PlanPage::scrollTo(const plan::ScrollPos& pos) {
    // The editor is resized first so that the scroll bars have their new range; values set earlier
    // would be clamped to the old range.
    zoomChanged();
    scroll_->verticalScrollBar()->setValue(pos.y);
    scroll_->horizontalScrollBar()->setValue(pos.x);
}

void PlanPage::setViewRect(double x1, double y1, double x2, double y2) {
    QSize vp = scroll_->viewport()->size();
    // When the logic returns no position, nothing is scrolled.
    if (auto pos = logic_->setViewRect({x1, y1}, {x2, y2}, vp.width(), vp.height())) {
        scrollTo(*pos);
    }
}

void PlanPage::showWholePage() {
    SheetSize sz = sheetSize();
    setViewRect(0, 0, sz.pageW, sz.pageH);
}

void PlanPage::selectTool(int tool) {
    logic_->selectTool(tool);
    // The mouse action in progress is cancelled, so it does not carry on under the new tool.
    editor_->mouse().cancelAction();
    syncToolButtons();
    editor_->update();
}

void PlanPage::selectMagnifier() {
    selectTool(plan::ToolMagnifier);
}

void PlanPage::drawingChanged() {
    // A command may have set a new scale, so the field is refreshed from the survey.
    masch_->setText(QString::fromStdString(s_.survey.scaleText));
    syncToolButtons();
    zoomChanged();
    editor_->drawingChanged();
}

void PlanPage::afterEdit() {
    editor_->drawingChanged();
}

void PlanPage::onNotify() {
    QSize vp = scroll_->viewport()->size();
    // The logic gets the editor's action points in sheet mm together with the viewport size. Its
    // outcome says what the page must do: reset the colour box, scroll, or repaint.
    plan::NotifyOutcome out = logic_->notify(editor_->actionPointsMm(), vp.width(), vp.height());
    if (out.colourBoxBlack) {
        colorBox_->setCurrentIndex(0); // black; the box's own change handler does not run
    }
    if (out.scroll) {
        scrollTo(*out.scroll);
    }
    if (out.drawingChanged) {
        editor_->drawingChanged();
    }
}

void PlanPage::copyPicture() {
    if (s_.plan.editTool != plan::ToolSelect) {
        return;
    }
    copyPagePicture(s_.drawing, s_.ui);
}

void PlanPage::print(QPrinter* printer) {
    if (printer == nullptr) {
        return;
    }
    // The printer is set up from the parameters before the dialog, so the dialog opens with those
    // settings. A cancelled dialog prints nothing, and a print that fails to start shows an error.
    preparePrinter(*printer, s_.params);
    QPrintDialog d(printer, this);
    if (d.exec() == QDialog::Accepted && !printSheet(*printer, s_.drawing)) {
        s_.ui.message("Не удалось начать печать", MsgIcon::Error);
    }
}

void PlanPage::copyObjects() {
    // With no object selected nothing is copied, and the clipboard keeps what it had.
    if (s_.drawing.selectionCount() > 0) {
        app::copyObjects(s_.drawing, s_.ui);
    }
}

void PlanPage::pasteObjects() {
    auto bytes = clipboardObjects(s_.ui);
    // When clipboardObjects gives nothing, the drawing is left untouched.
    if (!bytes) {
        return;
    }
    try {
        logic_->paste(*bytes);
    } catch (const ZorelError& e) {
        s_.ui.message(e.what(), MsgIcon::Error);
    }
    afterEdit();
}

void PlanPage::undo() {
    // The editor is repainted only when the logic reports that a step was undone; redo works the
    // same way.
    if (logic_->undo()) {
        afterEdit();
    }
}

void PlanPage::redo() {
    if (logic_->redo()) {
        afterEdit();
    }
}

} // namespace zorel::app
