// The main window: its parts, the menus and the button bar, the placement
// kept between runs. The handlers are in MainWindowCommands.cpp and
// EditorTab.cpp.
#include "app/mainwindow/MainWindow.h"

#include "app/dialogs/AboutBox.h"
#include "app/dialogs/MoveDialog.h"
#include "app/dialogs/ODataDialog.h"
#include "app/dialogs/ParamDialog.h"
#include "app/help/Help.h"
#include "app/mainwindow/ButtonBar.h"
#include "app/mainwindow/CursorModel.h"
#include "app/planpage/PlanView.h"
#include "common/Ui.h"
#include "data/Params.h"
#include "drawing/Geometry.h"
#include "session/Session.h"
#include "session/SurveyCommands.h"
#include "survey/Editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace zorel::app {

// The members are initialised in declaration order: s_, then ctx_ (taken from the session), then
// editor_, which is built over ctx_. Moving editor_ above ctx_ in the class would hand the editor
// a context that is not yet constructed.
TGForm::TGForm(zorel::session::Session& s, QWidget* parent)
    : QMainWindow(parent), s_(s), ctx_(session::surveyContext(s)),
      editor_(std::make_unique<survey::TraverseEditor>(ctx_)) {
    setObjectName(QStringLiteral("GForm"));
    setWindowTitle(QStringLiteral("Зорель-2"));
    setMinimumSize(510, 217);
    resize(808, 576);

    // The drawing context of the plan page: millimetres, 4 mm grid, hairline
    // pens, no snapping, no grid shown, immediate redraw, magnifier mode.
    auto& ctx = s_.drawing.context();
    ctx.gridStepX = 4.0f;
    ctx.gridStepY = 4.0f;
    ctx.editMode = 6;
    ctx.units = drawing::Units::Mm;
    ctx.setLineWidth(0);
    // Only the snap and grid-visible bits are cleared and the immediate-redraw bit is set; every
    // other bit of options is kept. The cast is needed because the bitwise operators promote the
    // byte to int.
    ctx.options = static_cast<std::uint8_t>(
        (ctx.options & ~(drawing::doSnapToGrid | drawing::doGridVisible)) |
        drawing::doImmediatlyRedraw);
    double f = s_.drawing.horizontalScaleFactor();
    // The cross size is the whole part of the scale factor divided by the factor itself. For f =
    // 3.78 this gives 3 / 3.78 ≈ 0.79, and for f = 4 it gives exactly 1.
    s_.plan.pointCrossSize = std::trunc(f) / f;

    // The bar goes on the left of the central widget and the tabs take the rest. The tabs get
    // stretch 1 when they are added, so any extra width goes to them and not to the bar.
    auto* central = new QWidget(this);
    auto* h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    bar_ = new ButtonBar(central);
    h->addWidget(bar_);
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // Pages without the framed pane: the pane's frame over the whole window
    // was the dearest thing to paint when the window first shows.
    tabs_->setDocumentMode(true);
    // The editor tab is added first, so it is index 0, which setCurrentIndex(0) below selects. The
    // plan page is index 1.
    tabs_->addTab(buildEditorTab(), QStringLiteral("Разработка"));
    planPage_ = new PlanPage(s_, tabs_);
    // A scale picked on the plan page goes through scaleChosen. That runs the core step and then
    // shows the whole page again.
    planPage_->onScaleChosen = [this](const QString& t) { scaleChosen(t); };
    tabs_->addTab(planPage_, QStringLiteral("План установленных границ"));
    tabs_->setCurrentIndex(0);
    h->addWidget(tabs_, 1);
    setCentralWidget(central);

    // The menus and bar need bar_, which already exists. restorePlacement runs after resize(), so
    // a saved geometry overrides the default 808×576. refreshAll comes last, once every widget it
    // fills exists.
    buildMenus();
    buildButtonBar();
    restorePlacement();
    refreshAll();
}

TGForm::~TGForm() = default;

// Until this runs, odata_ and fparam_ are null. The handlers that use them (showReportData,
// showParams, saveDatabase, MovePoint, closeEvent) check for null first.
void TGForm::createDialogs() {
    odata_ = new TOData(s_, this);
    odata_->onApply = [this] { DrawOdata(); };
    // When the parameter dialog applies, the plan page recomputes its zoom.
    fparam_ = new TFparam(s_.params, this, [this] { planPage_->zoomChanged(); });
}

void TGForm::buildMenus() {
    QMenuBar* mb = menuBar();
    // The helper binds a member-function pointer into the action's slot. A shortcut is set only
    // when a non-empty key sequence is given.
    auto item = [this](QMenu* m, const QString& text, void (TGForm::*fn)(),
                       const QKeySequence& key = {}) {
        QAction* a = m->addAction(text, this, [this, fn] { (this->*fn)(); });
        if (!key.isEmpty()) {
            a->setShortcut(key);
        }
        return a;
    };
    QMenu* file = mb->addMenu(QStringLiteral("Файл"));
    item(file, QStringLiteral("Новое дело"), &TGForm::newCase);
    item(file, QStringLiteral("Открыть дело"), &TGForm::openCase);
    file->addSeparator();
    item(file, QStringLiteral("Загрузить схему"), &TGForm::loadScheme);
    item(file, QStringLiteral("Сохранить схему"), &TGForm::saveScheme);
    item(file, QStringLiteral("Копировать в буфер"), &TGForm::copyToClipboard);
    file->addSeparator();
    item(file, QStringLiteral("Печать"), &TGForm::SpeedButton7Click);
    item(file, QStringLiteral("Настройка принтера"), &TGForm::M14Click);
    item(file, QStringLiteral("Сохранить базу"), &TGForm::saveDatabase);
    file->addSeparator();
    // "Выход" calls close(), so closeEvent still runs and saves the report header, the ini and the
    // placement.
    file->addAction(QStringLiteral("Выход"), this, [this] { close(); });

    QMenu* adj = mb->addMenu(QStringLiteral("Уравнивание"));
    item(adj, QStringLiteral("Уровнять"), &TGForm::N37Click);
    item(adj, QStringLiteral("Описание уравненных ходов"), &TGForm::N14Click);

    QMenu* hang = mb->addMenu(QStringLiteral("Висячий ход"));
    item(hang, QStringLiteral("Расчет и построение"), &TGForm::SpeedButton3Click);
    item(hang, QStringLiteral("Сводная таблица"), &TGForm::M24Click);

    QMenu* docs = mb->addMenu(QStringLiteral("Документы"));
    item(docs, QStringLiteral("Акт установления и согласования"), &TGForm::N31Click);
    item(docs, QStringLiteral("Схема привязок углов поворотов границ"), &TGForm::N35Click);

    QMenu* svc = mb->addMenu(QStringLiteral("Сервис"));
    item(svc, QStringLiteral("Ввод отчетных данных"), &TGForm::showReportData);
    item(svc, QStringLiteral("Изменение границ"), &TGForm::M25Click);
    item(svc, QStringLiteral("Параметры"), &TGForm::showParams);
    item(svc, QStringLiteral("Настройка кнопок"), &TGForm::customiseButtons);

    QMenu* help = mb->addMenu(QStringLiteral(" ? "));
    // F1 is also caught in keyPressEvent, so help opens even when the key reaches the window
    // directly.
    item(help, QStringLiteral("Помощь"), &TGForm::showHelp, QKeySequence(Qt::Key_F1));
    item(help, QStringLiteral("О программе"), &TGForm::showAbout);
}

void TGForm::buildButtonBar() {
    // The helper turns a member-function pointer into a no-argument callable that captures this,
    // as addButton takes.
    auto act = [this](void (TGForm::*fn)()) { return [this, fn] { (this->*fn)(); }; };
    ButtonBar& b = *bar_;
    b.addSection(QStringLiteral("Файл"));
    // The first argument is the object name that toolButton() looks up, for example "SBload".
    b.addButton("SBload", QStringLiteral("Загрузить"), barGlyph("Зг"), act(&TGForm::loadScheme));
    b.addButton("SBsave", QStringLiteral("Сохранить"), barGlyph("Сх"), act(&TGForm::saveScheme));
    // The buttons "Копировать в буфер" and "Помощь" have no action; their menu
    // items do.
    b.addButton("SBcopy", QStringLiteral("Копировать в буфер"), barGlyph("Бф"), {});
    b.addButton("SpeedButton7", QStringLiteral("Печать"), barGlyph("Пч"),
                act(&TGForm::SpeedButton7Click));
    b.addButton("SBprinter", QStringLiteral("Настройки пирнтера"), barGlyph("Пр"),
                act(&TGForm::M14Click));
    b.addButton("SBbase", QStringLiteral("Сохранить базу"), barGlyph("БД"),
                act(&TGForm::saveDatabase));
    b.addSection(QStringLiteral("Уравнивание"));
    b.addButton("SBadjust", QStringLiteral("Уравинвание"), barGlyph("Ур"), act(&TGForm::N37Click));
    b.addButton("SBdescr", QStringLiteral("Описание уравненных ходов"), barGlyph("Оп"),
                act(&TGForm::N14Click));
    b.addSection(QStringLiteral("Висчий ход"));
    b.addButton("SpeedButton3", QStringLiteral("Расчет и построение"), barGlyph("Рп"),
                act(&TGForm::SpeedButton3Click));
    b.addButton("SBsummary", QStringLiteral("Сводная тблица"), barGlyph("Св"),
                act(&TGForm::M24Click));
    b.addSection(QStringLiteral("Документы"));
    b.addButton("SBact", QStringLiteral("Акт установлеиня согласования"), barGlyph("Ак"),
                act(&TGForm::N31Click));
    b.addButton("SBscheme", QStringLiteral("Схема увязки хода"), barGlyph("См"),
                act(&TGForm::N35Click));
    b.addSection(QStringLiteral("Сервис"));
    b.addButton("SBodata", QStringLiteral("Отчетные данные"), barGlyph("Од"),
                act(&TGForm::showReportData));
    b.addButton("SBmove", QStringLiteral("Изменение границ"), barGlyph("Иг"),
                act(&TGForm::M25Click));
    b.addButton("SBparam", QStringLiteral("Параметры"), barGlyph("Пм"), act(&TGForm::showParams));
    // "SBreport" opens the same parameter dialog as "SBparam".
    b.addButton("SBreport", QStringLiteral("Настройки отчета"), barGlyph("Но"),
                act(&TGForm::showParams));
    b.addSection(QStringLiteral(" ? "));
    b.addButton("SBhelp", QStringLiteral("Помощь"), barGlyph("?"), {});
    b.finish();
}

// The lookup tries the button bar first, then any QToolButton child of the window with that object
// name. It returns null when neither has one.
QToolButton* TGForm::toolButton(const QString& objectName) const {
    if (QToolButton* b = bar_->button(objectName)) {
        return b;
    }
    return findChild<QToolButton*>(objectName);
}

// QSettings uses the application's organisation and name. On a first run the key is empty, and the
// size set in the constructor stays.
void TGForm::restorePlacement() {
    QSettings st;
    QByteArray g = st.value(QStringLiteral("RUD/MainWindow/geometry")).toByteArray();
    if (!g.isEmpty()) {
        restoreGeometry(g);
    }
}

void TGForm::savePlacement() {
    QSettings st;
    // This is the same key that restorePlacement reads.
    st.setValue(QStringLiteral("RUD/MainWindow/geometry"), saveGeometry());
}

// The order is: report header, then the report-data ini, then the window placement. The event is
// always accepted, so closing cannot be cancelled here.
void TGForm::closeEvent(QCloseEvent* e) {
    if (odata_ != nullptr) {
        odata_->saveHeader();
    }
    data::writeOdIni(s_.dataDir, s_.reportData, s_.ui);
    savePlacement();
    e->accept();
}

// Any key other than F1 goes to QMainWindow's default handling.
void TGForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

} // namespace zorel::app
