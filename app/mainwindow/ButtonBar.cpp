/*
 * Builds the left-hand column of flat tool buttons grouped under coloured section captions, and
 * gives each button a 24x22 glyph. Glyphs are cut from one built-in strip picture at the position
 * of their letters in the glyph table, or drawn when the picture does not fit. Every button is
 * recorded with its id and hint, in the order it was added, for lookup, customisation and saving.
 * The set of hidden ids is kept in QSettings. finish() applies it once all buttons exist, and
 * customise() and setButtonShown() write it back.
 */
#include "app/mainwindow/ButtonBar.h"

#include "app/ui/BuiltinPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorel::app {

namespace {
// Size of one glyph cell; drawBarGlyph draws into this size and barGlyph cuts the strip picture in
// steps of kGlyphW.
constexpr int kGlyphW = 24, kGlyphH = 22;
} // namespace

const std::vector<BarGlyphSpec>& barGlyphSpecs() {
    // Section colours: file, adjustment, hanging points, documents, service,
    // help.
    constexpr QRgb file = 0xff466eaa, adj = 0xff288c50, hang = 0xffaa6e28, docs = 0xff824696,
                   svc = 0xff5a5a5a, help = 0xff2878a0;
    // Built once on first call. The order is significant: entry i is taken from the strip picture
    // at x = i * kGlyphW.
    static const std::vector<BarGlyphSpec> all = {
        {"Зг", file}, {"Сх", file}, {"Бф", file}, {"Пч", file}, {"Пр", file}, {"БД", file},
        {"Ур", adj},  {"Оп", adj},  {"Рп", hang}, {"Св", hang}, {"Ак", docs}, {"См", docs},
        {"Од", svc},  {"Иг", svc},  {"Пм", svc},  {"Но", svc},  {"?", help},
    };
    return all;
}

QIcon barGlyph(const QString& letters) {
    // All glyphs side by side in one picture, in the order of the table.
    static const QPixmap all = QPixmap::fromImage(builtinImage("bar-glyphs.rgba"));
    // Linear search by letters. For example, the entry at index 2 is cut from x = 48 to 72 of the
    // picture.
    const auto& specs = barGlyphSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (letters == QString::fromUtf8(specs[i].letters)) {
            const int x = static_cast<int>(i) * kGlyphW;
            // The picture is used only if it reaches past this glyph's slot and is exactly 22
            // high. Otherwise the glyph is drawn in its section colour, so a short or missing
            // picture still gives an icon.
            if (all.width() >= x + kGlyphW && all.height() == kGlyphH) {
                return QIcon(all.copy(x, 0, kGlyphW, kGlyphH));
            }
            return QIcon(drawBarGlyph(letters, QColor::fromRgb(specs[i].colour)));
        }
    }
    // Letters that are not in the table get a plate in neutral grey.
    return QIcon(drawBarGlyph(letters, QColor(90, 90, 90)));
}

QPixmap drawBarGlyph(const QString& letters, const QColor& colour) {
    QPixmap pm(kGlyphW, kGlyphH);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour.lighter(170));
    // The plate is inset by 1.5 pixels so the rounded outline and its pen stay inside the 24x22
    // pixmap.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 19), 3, 3);
    QFont f = QApplication::font();
    // Three or more letters drop to an 8-pixel font so they fit on the 24-pixel plate.
    f.setPixelSize(letters.size() > 2 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour.darker(200));
    p.drawText(QRectF(0, 0, 24, 22), Qt::AlignCenter, letters);
    p.end();
    return pm;
}

ButtonBar::ButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ButtonBar"));
    lay_ = new QVBoxLayout(this);
    lay_->setContentsMargins(2, 2, 2, 2);
    lay_->setSpacing(1);
    // The fixed width leaves room for the 32-pixel buttons and the section captions.
    setFixedWidth(86);
}

void ButtonBar::addSection(const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setAlignment(Qt::AlignCenter);
    // Colours and font set directly: a style sheet would bring Qt's style
    // sheet machinery into the start-up of the window.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(0x9a, 0xa8, 0xc0));
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(9);
    l->setFont(f);
    l->setMargin(1);
    lay_->addWidget(l);
    sections_.push_back(l);
}

QToolButton* ButtonBar::addButton(const QString& id, const QString& hint, const QIcon& icon,
                                  std::function<void()> action) {
    auto* b = new QToolButton(this);
    b->setObjectName(id);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 22));
    b->setFixedSize(32, 30);
    b->setAutoRaise(true);
    // An empty action leaves the button unconnected, so clicking it does nothing.
    if (action) {
        connect(b, &QToolButton::clicked, this, [a = std::move(action)] { a(); });
    }
    lay_->addWidget(b, 0, Qt::AlignHCenter);
    // If ids repeat, button() and every lookup by id find only the first entry.
    entries_.push_back({id, hint, b});
    return b;
}

// Must run after the last addButton. A button added later is never matched against the kept list
// and stays visible. The stretch keeps the buttons packed at the top.
void ButtonBar::finish() {
    lay_->addStretch(1);
    QSettings st;
    // Ids in the kept list that match no button are ignored. A button whose id is absent is shown.
    QStringList hidden = st.value(settingsKey()).toStringList();
    for (auto& e : entries_) {
        e.button->setVisible(!hidden.contains(e.id));
    }
}

QString ButtonBar::settingsKey() {
    return QStringLiteral("RUD/ButtonBar/hidden");
}

// Rewrites the whole hidden list each time. finish() has set every button's visibility explicitly,
// so isHidden reflects the user's choice rather than whether the bar itself is on screen.
void ButtonBar::save() const {
    QStringList hidden;
    for (const auto& e : entries_) {
        if (e.button->isHidden()) {
            hidden << e.id;
        }
    }
    QSettings st;
    st.setValue(settingsKey(), hidden);
}

// Returns nullptr for an unknown id. buttonShown then reports false and setButtonShown does
// nothing.
QToolButton* ButtonBar::button(const QString& id) const {
    for (const auto& e : entries_) {
        if (e.id == id) {
            return e.button;
        }
    }
    return nullptr;
}

QStringList ButtonBar::buttonIds() const {
    QStringList ids;
    for (const auto& e : entries_) {
        ids << e.id;
    }
    return ids;
}

bool ButtonBar::buttonShown(const QString& id) const {
    QToolButton* b = button(id);
    return b != nullptr && !b->isHidden();
}

void ButtonBar::setButtonShown(const QString& id, bool shown) {
    // Each call saves at once, so the choice survives even if the program ends abnormally.
    if (QToolButton* b = button(id)) {
        b->setVisible(shown);
        save();
    }
}

void ButtonBar::customise() {
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Настройка"));
    auto* v = new QVBoxLayout(&d);
    v->addWidget(new QLabel(QStringLiteral("Кнопки панели:"), &d));
    // The id is paired with its box so the choice can be applied by id after the dialog closes.
    std::vector<std::pair<QString, QCheckBox*>> boxes;
    for (const auto& e : entries_) {
        auto* c = new QCheckBox(e.hint, &d);
        c->setIcon(e.button->icon());
        c->setChecked(!e.button->isHidden());
        v->addWidget(c);
        boxes.emplace_back(e.id, c);
    }
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    bb->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ок"));
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    v->addWidget(bb);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Cancel leaves every button as it was and writes nothing.
    if (d.exec() != QDialog::Accepted) {
        return;
    }
    // OK applies all the boxes first and then saves once.
    for (auto& [id, c] : boxes) {
        if (QToolButton* b = button(id)) {
            b->setVisible(c->isChecked());
        }
    }
    save();
}

void ButtonBar::contextMenuEvent(QContextMenuEvent* e) {
    QMenu m(this);
    // The only menu item opens the customisation dialog. exec blocks until the menu closes.
    m.addAction(QStringLiteral("Настройка"), this, [this] { customise(); });
    m.exec(e->globalPos());
}

} // namespace zorel::app
