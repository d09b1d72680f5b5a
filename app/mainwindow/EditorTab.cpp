// The tab "Разработка": the toolbar with the case and traverse fields, the
// point grid, the reference point panel, and their handlers. Each handler
// hands the work to the editor logic (survey/Editor.h) and then shows what
// the Point view and the editor state hold.
#include "app/dialogs/ODataDialog.h"
#include "app/mainwindow/CursorModel.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/NumberField.h"
#include "app/mainwindow/PointGrid.h"
#include "common/Errors.h"
#include "common/Ui.h"
#include "data/Database.h"
#include "data/Table.h"
#include "session/Session.h"
#include "survey/Editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorel::app {

namespace {

// The caption doubles as the hint, so the button still has a tooltip when a caller later switches
// it to icon-only.
QToolButton* textButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Takes a 0xRRGGBB value and ignores the top byte. For example, 0x00FF8000 gives red 255, green
// 128, blue 0.
QColor rgb(unsigned c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The glyphs of the editor's toolbar buttons (22x22).
enum class Glyph { Add, Delete, Exit, Enter, Copy, Paste, FromTable };

// Drawn afresh on each call. Add and Delete share the yellow circle and differ in colour and in
// the vertical stroke that turns the minus into a plus.
QIcon editorGlyph(Glyph g) {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(30, 60, 140), 2);
    p.setPen(pen);
    switch (g) {
    case Glyph::Add:
    case Glyph::Delete:
        p.setBrush(QColor(255, 255, 176));
        p.drawEllipse(QPointF(8, 13), 5, 5);
        p.setPen(QPen(g == Glyph::Add ? QColor(0, 140, 0) : QColor(200, 0, 0), 2.5));
        p.drawLine(QPointF(13, 5), QPointF(21, 5));
        if (g == Glyph::Add) {
            p.drawLine(QPointF(17, 1), QPointF(17, 9));
        }
        break;
    case Glyph::Exit:
    case Glyph::Enter: {
        p.drawRect(QRectF(10, 3, 10, 16));
        // Enter's arrow runs rightwards from x 1 to 15 into the rectangle, and Exit's runs
        // leftwards from 15 to 1. d turns the two barbs back toward the tail: for Enter, d = -4
        // puts them at x 11.
        double from = g == Glyph::Enter ? 1 : 15, to = g == Glyph::Enter ? 15 : 1;
        p.drawLine(QPointF(from, 11), QPointF(to, 11));
        double d = to > from ? -4 : 4;
        p.drawLine(QPointF(to, 11), QPointF(to + d, 7));
        p.drawLine(QPointF(to, 11), QPointF(to + d, 15));
        break;
    }
    case Glyph::Copy:
        p.setPen(QPen(QColor(30, 60, 140), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 2, 11, 13));
        p.drawRect(QRectF(8, 7, 11, 13));
        break;
    case Glyph::Paste:
        p.setPen(QPen(QColor(120, 80, 30), 1.5));
        p.setBrush(QColor(230, 200, 150));
        p.drawRect(QRectF(3, 3, 14, 17));
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(30, 60, 140), 1.5));
        p.drawRect(QRectF(9, 8, 11, 12));
        break;
    case Glyph::FromTable: {
        // A small table with a row taken out of it to the left.
        p.setPen(QPen(QColor(30, 60, 140), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9.5, 2.5, 11, 17));
        for (double y : {7.5, 12.5}) {
            p.drawLine(QPointF(9.5, y), QPointF(20.5, y));
        }
        p.drawLine(QPointF(14.5, 2.5), QPointF(14.5, 19.5));
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(QPointF(12, 10), QPointF(2, 10));
        p.drawLine(QPointF(2, 10), QPointF(6, 6));
        p.drawLine(QPointF(2, 10), QPointF(6, 14));
        break;
    }
    }
    return QIcon(pm);
}

} // namespace

QWidget* TGForm::buildEditorTab() {
    // Everything built here starts hidden. The grids get their models only in attachGridModels,
    // and showEditor makes the tab visible.
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    toolbar_ = buildToolbar(page);
    v->addWidget(toolbar_);

    // The key filter reads editor_ only when a key arrives, so editor_ must exist by then, not at
    // construction.
    grid_ = new PointGrid(page, [this](char32_t c) { return editor_->pointGridKey(c); });
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    pointModel_ = new CursorModel(*s_.points,
                                  {{"Cont", QStringLiteral("Контур №"), true},
                                   {"Name", QStringLiteral("Точка"), true},
                                   {"Gr", QStringLiteral("Градусы"), true},
                                   {"Mn", QStringLiteral("Минуты"), true},
                                   {"Sek", QStringLiteral("Секунды"), true},
                                   {"Rast", QStringLiteral("Расстояние"), false},
                                   {"X", QStringLiteral("X"), false},
                                   {"Y", QStringLiteral("Y"), false}},
                                  this);
    // Column 0, the contour number, can be edited only inside a point; the other columns always
    // can.
    pointModel_->editable = [this](int col) { return col != 0 || s_.editor.insidePoint; };
    pointModel_->colours = [this](int row) {
        auto c = survey::TraverseEditor::cellColours(pointModel_->rowIsTraverse(row));
        return std::make_pair(rgb(c.background), rgb(c.text));
    };
    pointModel_->write = [this](int row, const std::string& f, const data::Value& val) {
        return writePointField(row, f, val);
    };
    grid_->onAltRight = [this] { enterPoint(); };
    grid_->onAltLeft = [this] { exitPoint(); };
    grid_->onAppend = [this] { addPoint(); };
    grid_->onDelete = [this] { deletePoint(); };
    // The grid moves to a new row only when this returns true.
    grid_->onRowChanged = [this](int row) { return settlePointRow(row); };
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Копировать запись"), this, [this] { copyRecord(); });
        // The second item has no action.
        m.addAction(QStringLiteral("Вставить запись"));
        m.exec(grid_->viewport()->mapToGlobal(p));
    });
    // The point grid and the reference panel share the height 3 to 2.
    v->addWidget(grid_, 3);

    refPanel_ = buildReferencePanel(page);
    v->addWidget(refPanel_, 2);

    toolbar_->hide();
    grid_->hide();
    refPanel_->hide();
    return page;
}

QWidget* TGForm::buildToolbar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    caseField_ = new NumberField(QStringLiteral("Номер дела"), bar);
    caseField_->setObjectName(QStringLiteral("EditNd"));
    traverseField_ = new NumberField(QStringLiteral("Номер хода"), bar);
    traverseField_->setObjectName(QStringLiteral("EditNh"));
    // Seeded before the onChanged handlers are attached, so seeding cannot start chooseTraverse.
    caseField_->setText(QString::fromStdString(s_.editor.caseText));
    traverseField_->setText(QString::fromStdString(s_.editor.traverseText));
    // A change to either field chooses the traverse again. refreshAll sets busy_ while it writes
    // these fields, so its own updates are ignored.
    caseField_->onChanged = [this](const QString&) { chooseTraverse(); };
    traverseField_->onChanged = [this](const QString&) { chooseTraverse(); };
    h->addWidget(new QLabel(QStringLiteral("Дело"), bar));
    h->addWidget(caseField_);
    h->addWidget(new QLabel(QStringLiteral("Ход"), bar));
    h->addWidget(traverseField_);

    // Each toolbar button calls a TGForm member through a member pointer and shows only its glyph.
    auto add = [&](const char* name, const QString& text, void (TGForm::*fn)(), Glyph g) {
        QToolButton* b = textButton(bar, name, text);
        b->setIcon(editorGlyph(g));
        b->setIconSize(QSize(22, 22));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(b, &QToolButton::clicked, this, [this, fn] { (this->*fn)(); });
        h->addWidget(b);
        return b;
    };
    add("BAddPoint", QStringLiteral("Добавить точку"), &TGForm::addPoint, Glyph::Add);
    add("BDelPoint", QStringLiteral("Удалить точку"), &TGForm::deletePoint, Glyph::Delete);
    add("BExitPoint", QStringLiteral("Выйти из точки"), &TGForm::exitPoint, Glyph::Exit);
    add("BEnterPoint", QStringLiteral("Войти в точку"), &TGForm::enterPoint, Glyph::Enter);
    add("BCopyRec", QStringLiteral("Копировать запись"), &TGForm::copyRecord, Glyph::Copy);
    add("BPasteRec", QStringLiteral("Вставить запись"), &TGForm::pastePoint, Glyph::Paste);
    parentCaption_ = new QLabel(QStringLiteral("Точка хода -"), bar);
    parentLabel_ = new QLabel(bar);
    parentLabel_->setObjectName(QStringLiteral("LParent"));
    QFont bold = parentLabel_->font();
    bold.setBold(true);
    parentLabel_->setFont(bold);
    h->addWidget(parentCaption_);
    h->addWidget(parentLabel_);
    h->addStretch(1);
    return bar;
}

QWidget* TGForm::buildReferencePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);

    auto* rows = new QWidget(panel);
    auto* g = new QGridLayout(rows);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Имя"), rows), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("X"), rows), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Y"), rows), 0, 3);
    // Builds one reference row; initial selects the Ish1/Xa/Ya fields and controls, otherwise the
    // Ish2/Xb/Yb ones.
    auto row = [&](int r, bool initial) {
        g->addWidget(
            new QLabel(initial ? QStringLiteral("Исходный пункт") : QStringLiteral("Смежный пункт"),
                       rows),
            r, 0);
        auto* name = new QLineEdit(rows);
        name->setObjectName(initial ? QStringLiteral("EIsh1") : QStringLiteral("EIsh2"));
        name->setMaxLength(7);
        name->setFixedWidth(80);
        auto* x = new QLabel(rows);
        auto* y = new QLabel(rows);
        for (QLabel* l : {x, y}) {
            l->setMinimumWidth(80);
            l->setFrameShape(QFrame::StyledPanel);
        }
        g->addWidget(name, r, 1);
        g->addWidget(x, r, 2);
        g->addWidget(y, r, 3);
        QToolButton* paste = textButton(rows, initial ? "BPasteIsh1" : "BPasteIsh2",
                                        QStringLiteral("Вставить запись"));
        QToolButton* fromRef = textButton(rows, initial ? "BRefIsh1" : "BRefIsh2",
                                          QStringLiteral("Вставить из таблицы исх. пунктов"));
        // Glyphs with the captions as hints, as on the toolbar: the captions
        // themselves did not fit beside the reference grid on a 1024-pixel
        // screen.
        paste->setIcon(editorGlyph(Glyph::Paste));
        fromRef->setIcon(editorGlyph(Glyph::FromTable));
        for (QToolButton* b : {paste, fromRef}) {
            b->setIconSize(QSize(22, 22));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        g->addWidget(paste, r, 4);
        g->addWidget(fromRef, r, 5);
        connect(paste, &QToolButton::clicked, this,
                [this, initial] { headerFromClipboard(initial); });
        connect(fromRef, &QToolButton::clicked, this,
                [this, initial] { headerFromReference(initial); });
        connect(name, &QLineEdit::textEdited, this, [this](const QString& t) { findReference(t); });
        // Fires when editing finishes, including on focus loss. Nothing is written when there is
        // no header record or the name is unchanged. Otherwise the write goes through runCore, so
        // errors are reported and the views refreshed.
        connect(name, &QLineEdit::editingFinished, this, [this, name, initial] {
            auto& h = *s_.headers;
            std::string field = initial ? "Ish1" : "Ish2";
            std::string text = name->text().toStdString();
            if (h.isEmpty() || h.asString(field) == text) {
                return;
            }
            runCore([&] {
                h.setField(field, data::Value(text));
                h.post();
            });
        });
        (initial ? ish1_ : ish2_) = name;
        (initial ? xa_ : xb_) = x;
        (initial ? ya_ : yb_) = y;
    };
    row(1, true);
    row(2, false);
    g->setRowStretch(3, 1);
    rows->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    h->addWidget(rows, 0);

    auto* refBox = new QWidget(panel);
    auto* rv = new QVBoxLayout(refBox);
    rv->setContentsMargins(0, 0, 0, 0);
    // The reference grid's keys go to a static editor function and need no editor instance.
    refGrid_ = new PointGrid(
        refBox, [](char32_t c) { return survey::TraverseEditor::referenceGridKey(c); });
    refGrid_->setObjectName(QStringLiteral("DBGrid2"));
    refGrid_->setMinimumWidth(260);
    refModel_ = new CursorModel(*s_.refs,
                                {{"Name", QStringLiteral("Исх/смеж пункты"), false, true},
                                 {"X", QStringLiteral("X"), false},
                                 {"Y", QStringLiteral("Y"), false}},
                                this);
    refModel_->colours = [](int) { return std::make_pair(QColor(Qt::white), QColor(Qt::black)); };
    refModel_->write = [this](int row, const std::string& f, const data::Value& val) {
        return writeReferenceField(row, f, val);
    };
    // Before leaving a row whose reference is being edited, the edit is posted; the grid stays on
    // the row if the post fails. Unlike the point grid, this does not go through runCore.
    refGrid_->onRowChanged = [this](int row) {
        if (s_.refs->state() != data::Table::State::Browse && row != refModel_->currentRow() &&
            !editor_->postReference()) {
            return false;
        }
        return refModel_->gotoRow(row);
    };
    refGrid_->onAppend = [this] { addReference(); };
    rv->addWidget(refGrid_, 1);
    auto* bl = new QHBoxLayout;
    auto* del = textButton(refBox, "BDelRef", QStringLiteral("Удалить"));
    auto* addr = textButton(refBox, "BAddRef", QStringLiteral("Добавить"));
    connect(del, &QToolButton::clicked, this, [this] { deleteReference(); });
    connect(addr, &QToolButton::clicked, this, [this] { addReference(); });
    bl->addWidget(del);
    bl->addWidget(addr);
    bl->addStretch(1);
    rv->addLayout(bl);
    h->addWidget(refBox, 1);
    return panel;
}

// --- running core steps

void TGForm::runCore(const std::function<void()>& body) {
    {
        // The display freeze and the transaction both end at the closing brace, before refreshAll
        // reads the views. Only ZorelError is reported here; other exceptions pass on to the
        // caller.
        survey::DisplayFreeze freeze(s_.editor);
        try {
            data::Transaction tx(*s_.db);
            body();
        } catch (const ZorelError& e) {
            s_.ui.message(e.what(), MsgIcon::Error);
        }
    }
    refreshAll();
}

void TGForm::refreshAll() {
    // While set, settlePointRow lets the row changes caused by showRow through without posting.
    refreshing_ = true;
    // The grids are read only once a case is opened: until then they are
    // hidden and the view holds every point of every case.
    if (!grid_->isHidden()) {
        pointModel_->reload();
        refModel_->reload();
        grid_->showRow(pointModel_->currentRow());
        refGrid_->showRow(refModel_->currentRow());
    }
    QString ct = QString::fromStdString(s_.editor.caseText);
    QString tt = QString::fromStdString(s_.editor.traverseText);
    // setText is called only when the text differs, and under busy_, so chooseTraverse does not
    // run again.
    busy_ = true;
    if (caseField_->text() != ct) {
        caseField_->setText(ct);
    }
    if (traverseField_->text() != tt) {
        traverseField_->setText(tt);
    }
    busy_ = false;
    refreshButtons();
    refreshHeaderRows();
    refreshing_ = false;
}

void TGForm::refreshButtons() {
    const auto& e = s_.editor;
    toolButton(QStringLiteral("BExitPoint"))->setEnabled(e.exitEnabled);
    toolButton(QStringLiteral("BEnterPoint"))->setEnabled(e.enterEnabled);
    // All three paste buttons depend only on whether the editor holds a copied record.
    bool paste = e.clipboard.has_value();
    for (const char* n : {"BPasteRec", "BPasteIsh1", "BPasteIsh2"}) {
        toolButton(QString::fromLatin1(n))->setEnabled(paste);
    }
    // The parent point's caption and number show only inside a point.
    parentCaption_->setVisible(e.insidePoint);
    parentLabel_->setVisible(e.insidePoint);
    parentLabel_->setText(QString::number(e.parent));
}

void TGForm::refreshHeaderRows() {
    auto& h = *s_.headers;
    if (h.state() == data::Table::State::Browse) {
        // The header is re-read only in browse state, so an unposted header edit is not
        // overwritten.
        h.refresh(); // another cursor may have written the header
    }
    bool has = !h.isEmpty();
    auto put = [&](QLineEdit* name, QLabel* x, QLabel* y, const char* fn, const char* fx,
                   const char* fy) {
        // A name the user is typing is not replaced.
        if (!name->hasFocus()) {
            name->setText(has ? QString::fromStdString(h.asString(fn)) : QString());
        }
        // With no header record the names cannot be edited.
        name->setReadOnly(!has);
        x->setText(has ? CursorModel::displayText(h.field(fx), false) : QString());
        y->setText(has ? CursorModel::displayText(h.field(fy), false) : QString());
    };
    put(ish1_, xa_, ya_, "Ish1", "Xa", "Ya");
    put(ish2_, xb_, yb_, "Ish2", "Xb", "Yb");
    // odata_ is null until the dialogs have been created.
    if (odata_ != nullptr) {
        odata_->headerChanged();
    }
}

// --- the point grid

bool TGForm::settlePointRow(int row) {
    // Allows the moves caused by reload during refreshAll without posting anything.
    if (refreshing_) {
        return true;
    }
    auto& p = *s_.points;
    if (p.state() != data::Table::State::Browse && row != pointModel_->currentRow()) {
        bool saved = false;
        // Leaving a row with a pending edit posts it first. If posting throws, runCore reports the
        // error, saved stays false and the grid stays on the row.
        runCore([&] { saved = editor_->postPoint(); });
        if (!saved) {
            return false;
        }
    }
    // The header fields are re-read because the current point may have changed.
    bool moved = pointModel_->gotoRow(row);
    refreshHeaderRows();
    return moved;
}

bool TGForm::writePointField(int row, const std::string& field, const data::Value& v) {
    // The row is settled first so the value lands in the record the user typed into.
    if (!settlePointRow(row)) {
        return false;
    }
    bool taken = false;
    survey::DisplayFreeze freeze(s_.editor);
    try {
        data::Transaction tx(*s_.db);
        // An edit is started only from browse state; a row already being edited or inserted takes
        // the value directly.
        if (s_.points->state() == data::Table::State::Browse) {
            editor_->onEditStart();
        }
        s_.points->setField(field, v);
        // taken becomes true as soon as the field accepts the value, whether or not the post that
        // follows throws.
        taken = true;
        editor_->postPoint();
    } catch (const ZorelError& e) {
        s_.ui.message(e.what(), MsgIcon::Error);
    }
    // The view is re-read once the editor has closed.
    QTimer::singleShot(0, this, [this] { refreshAll(); });
    return taken;
}

// Follows the same order as writePointField: post another row's pending edit, move to the row,
// write and post. This path has no display freeze.
bool TGForm::writeReferenceField(int row, const std::string& field, const data::Value& v) {
    if (s_.refs->state() != data::Table::State::Browse && row != refModel_->currentRow() &&
        !editor_->postReference()) {
        return false;
    }
    if (!refModel_->gotoRow(row)) {
        return false;
    }
    bool taken = false;
    try {
        data::Transaction tx(*s_.db);
        s_.refs->setField(field, v);
        taken = true;
        editor_->postReference();
    } catch (const ZorelError& e) {
        s_.ui.message(e.what(), MsgIcon::Error);
    }
    QTimer::singleShot(0, this, [this] { refreshAll(); });
    return taken;
}

// --- the editor's commands

void TGForm::attachGridModels() const {
    // The grids get their models when they are first shown or asked for:
    // until a case is opened they stand hidden, and laying out their headers
    // is a good part of the time the window takes to appear.
    if (grid_->model() == pointModel_) {
        // Later calls return here, so the models and column setup are applied only once.
        return;
    }
    grid_->setModel(pointModel_);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The five angle and number columns get a fixed 70 pixels; Rast, X and Y share the rest.
    for (int c = 0; c < 5; ++c) {
        grid_->setColumnWidth(c, 70);
    }
    for (int c = 5; c < 8; ++c) {
        grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    refGrid_->setModel(refModel_);
    // Every reference column stretches except the name column, which fits its content.
    refGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    refGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void TGForm::showEditor() {
    // The models are attached and the grid shown before refreshAll, because refreshAll reads the
    // views only while the grid is not hidden.
    attachGridModels();
    toolbar_->show();
    grid_->show();
    refPanel_->show();
    refreshAll();
}

void TGForm::chooseTraverse() {
    // Ignores the field changes refreshAll makes while writing the editor's own texts.
    if (busy_) {
        return;
    }
    // The raw texts are handed to the editor, which parses them.
    std::string ct = caseField_->text().toStdString();
    std::string tt = traverseField_->text().toStdString();
    runCore([&] { editor_->chooseTraverse(ct, tt); });
}

void TGForm::addPoint() {
    runCore([&] { editor_->addPoint(); });
}

void TGForm::deletePoint() {
    runCore([&] { editor_->deletePoint(); });
}

void TGForm::enterPoint() {
    runCore([&] { editor_->enterPoint(); });
}

void TGForm::exitPoint() {
    runCore([&] { editor_->exitPoint(); });
}

void TGForm::copyRecord() {
    runCore([&] { editor_->copyRecord(); });
}

void TGForm::pastePoint() {
    runCore([&] { editor_->pastePoint(); });
}

void TGForm::headerFromClipboard(bool initial) {
    runCore([&] {
        editor_->headerFromClipboard(initial ? survey::HeaderSlot::Initial
                                             : survey::HeaderSlot::Adjacent);
    });
}

void TGForm::headerFromReference(bool initial) {
    runCore([&] {
        editor_->headerFromReference(initial ? survey::HeaderSlot::Initial
                                             : survey::HeaderSlot::Adjacent);
    });
}

void TGForm::addReference() {
    runCore([&] { editor_->addReference(); });
}

void TGForm::deleteReference() {
    runCore([&] { editor_->deleteReference(); });
}

void TGForm::findReference(const QString& text) {
    // Runs outside runCore: no transaction and no full refresh; only the reference grid is
    // scrolled to the cursor's row.
    editor_->findReference(text.toStdString());
    refGrid_->showRow(refModel_->currentRow());
}

} // namespace zorel::app
