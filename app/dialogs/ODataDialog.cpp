/*
 * Builds the report-data dialog, which holds two kinds of fields. The four od.ini texts are read
 * once through readOdIni and copied into s_.reportData on every text change. The five header
 * fields (four line edits plus the multi-line Gran) mirror the record behind s_.headers.
 * headerChanged loads them under the loading_ guard, and saveHeader writes back only the values
 * that differ, then posts. saveHeader runs on editingFinished, when Gran loses focus, on
 * "Применить" and whenever the dialog hides.
 */
#include "app/dialogs/ODataDialog.h"

#include "app/dialogs/ParamDialog.h"
#include "common/Errors.h"
#include "data/Params.h"
#include "session/Session.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorel::app {

namespace {

// The multi-line field writes its text back when it loses the focus.
class GranEdit : public QPlainTextEdit {
public:
    explicit GranEdit(QWidget* parent) : QPlainTextEdit(parent) {}
    std::function<void()> onFocusOut;

protected:
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        if (onFocusOut) {
            onFocusOut();
        }
    }
};

// Pairs a header field name with a pointer to the member edit, so headerChanged and saveHeader
// handle the four line edits in one loop.
struct HeaderField {
    const char* field;
    QLineEdit* TOData::*edit;
};
// Gran is handled separately in both loops because its editor is a QPlainTextEdit, not a
// QLineEdit.
const HeaderField kHeaderFields[] = {
    {"Zem_p", &TOData::zemP},
    {"Adr", &TOData::adr},
    {"Prov", &TOData::prov},
    {"N_uch", &TOData::nUch},
};

} // namespace

TOData::TOData(zorel::session::Session& s, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), s_(s) {
    setObjectName(QStringLiteral("OData"));
    setWindowTitle(QStringLiteral("Отчетные данные"));
    setModal(false);
    resize(520, 460);

    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lay->addLayout(grid);
    int row = 0;
    auto line = [&](const QString& caption) {
        auto* e = new QLineEdit(this);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(e, row, 1);
        ++row;
        return e;
    };
    zemP = line(QStringLiteral("Владелец:"));
    adr = line(QStringLiteral("Адрес:"));
    compiled = line(QStringLiteral("Составил:"));
    prov = line(QStringLiteral("Проверил:"));
    nUch = line(QStringLiteral("№ Участка:"));
    committee = line(QStringLiteral("Название земельного комитета:"));
    zemP->setMaxLength(20);
    adr->setMaxLength(50);
    prov->setMaxLength(20);
    nUch->setMaxLength(7);

    lay->addWidget(new QLabel(QStringLiteral("ОПИСАНИЕ ГРАНИЦ"), this));
    auto* granEdit = new GranEdit(this);
    gran = granEdit;
    lay->addWidget(gran, 1);

    auto* act =
        new QGroupBox(QStringLiteral("Кто утверждает АКТ установления и согласования"), this);
    auto* ag = new QGridLayout(act);
    position = new QLineEdit(act);
    approver = new QLineEdit(act);
    ag->addWidget(new QLabel(QStringLiteral("Должность"), act), 0, 0);
    ag->addWidget(position, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Фамилия и инициалы"), act), 1, 0);
    ag->addWidget(approver, 1, 1);
    lay->addWidget(act);

    auto* apply = new QPushButton(QStringLiteral("Применить"), this);
    apply->setObjectName(QStringLiteral("Apply"));
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    bl->addWidget(apply);
    lay->addLayout(bl);

    // The od.ini texts are loaded and put into the fields before the textChanged connections
    // exist, so filling them writes nothing back into s_.reportData.
    data::readOdIni(s_.dataDir, s_.reportData, s_.ui);
    fillOdIniFields();
    connect(compiled, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.reportData.compiledBy = t.toStdString(); });
    connect(committee, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.reportData.committee = t.toStdString(); });
    connect(position, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.reportData.approverPosition = t.toStdString(); });
    connect(approver, &QLineEdit::textChanged, this,
            [this](const QString& t) { s_.reportData.approverName = t.toStdString(); });

    // editingFinished fires on Return or when the edit loses focus, so a header change is saved
    // without pressing "Применить".
    for (const auto& hf : kHeaderFields) {
        connect(this->*hf.edit, &QLineEdit::editingFinished, this, [this] { saveHeader(); });
    }
    // QPlainTextEdit has no editingFinished signal; GranEdit's focus-out hook stands in for it.
    granEdit->onFocusOut = [this] { saveHeader(); };
    // Saves before hiding. The hideEvent save that follows finds no differences and posts nothing.
    connect(apply, &QPushButton::clicked, this, [this] {
        saveHeader();
        hide();
        if (onApply) {
            onApply();
        }
    });
    // Fills the header fields and sets their read-only state for the record that is current at
    // creation.
    headerChanged();
}

void TOData::fillOdIniFields() {
    compiled->setText(QString::fromStdString(s_.reportData.compiledBy));
    committee->setText(QString::fromStdString(s_.reportData.committee));
    position->setText(QString::fromStdString(s_.reportData.approverPosition));
    approver->setText(QString::fromStdString(s_.reportData.approverName));
}

void TOData::headerChanged() {
    // saveHeader returns at once while loading_ is set.
    loading_ = true;
    auto& h = *s_.headers;
    // With no header record, all five fields are emptied and made read-only, so nothing can be
    // typed that saveHeader would have nowhere to store.
    bool has = !h.isEmpty();
    for (const auto& hf : kHeaderFields) {
        QLineEdit* e = this->*hf.edit;
        e->setText(has ? QString::fromStdString(h.asString(hf.field)) : QString());
        e->setReadOnly(!has);
    }
    gran->setPlainText(has ? QString::fromStdString(h.asString("Gran")) : QString());
    gran->setReadOnly(!has);
    loading_ = false;
}

void TOData::saveHeader() {
    auto& h = *s_.headers;
    // Nothing is written while fields are being loaded or when there is no header record.
    if (loading_ || h.isEmpty()) {
        return;
    }
    try {
        bool changed = false;
        auto put = [&](const char* field, const QString& text) {
            std::string v = text.toStdString();
            // Only fields whose text differs are set. changed records whether any were, so post
            // runs once for the whole set, or not at all.
            if (h.asString(field) != v) {
                h.setField(field, data::Value(v));
                changed = true;
            }
        };
        for (const auto& hf : kHeaderFields) {
            put(hf.field, (this->*hf.edit)->text());
        }
        put("Gran", gran->toPlainText());
        if (changed) {
            h.post();
        }
    } catch (const ZorelError& e) {
        h.cancel();
        s_.ui.message(e.what(), MsgIcon::Error);
    }
}

void TOData::hideEvent(QHideEvent* e) {
    // Saving here also keeps edits when the dialog is closed from its title bar.
    saveHeader();
    QDialog::hideEvent(e);
}

void TOData::showCentred() {
    // The header is reloaded on every show because the current point may have changed while the
    // dialog was hidden.
    headerChanged();
    centreOnScreen(this);
    show();
    raise();
}

} // namespace zorel::app
