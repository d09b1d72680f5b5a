/*
 * Builds the borderless installer window: a blue palette, two shadowed captions, the program
 * picture, a description, the two buttons and the target path field, centred on the primary screen
 * once its size is known. Pressing the start button hands the setting and the typed path to
 * setup::install with the UI services. These are either the caller's or a MessageBoxUi this window
 * owns. The result is kept for lastResult, and only a BadTarget outcome keeps the window open.
 */
#include "app/setup/TFsetup.h"

#include "app/setup/MessageBoxUi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace zorel::app {

namespace {

const QColor kBlue(0, 0, 160);
const QColor kCaption(255, 255, 255);
const QColor kTitle(255, 225, 77);
const QColor kShadow(0, 0, 0);

// A caption painted twice: in black, moved down and right, and over it in
// its own colour, which gives the drop shadow.
class ShadowLabel : public QWidget {
public:
    ShadowLabel(const QString& text, int pointSize, QColor colour, QWidget* parent)
        : QWidget(parent), text_(text), colour_(colour) {
        QFont f = font();
        f.setPointSize(pointSize);
        f.setBold(true);
        setFont(f);
        setAccessibleName(text);
        QFontMetrics m(f);
        // The minimum size adds the shadow offset to the text size, plus 4 pixels in width, so the
        // shifted black copy is not clipped.
        setMinimumSize(m.horizontalAdvance(text) + kOffset + 4, m.height() + kOffset);
    }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The text box is shrunk by the offset so both copies fit inside the widget; the shadow
        // copy is the same box moved down and right.
        QRect r = rect().adjusted(0, 0, -kOffset, -kOffset);
        p.setPen(kShadow);
        p.drawText(r.translated(kOffset, kOffset), Qt::AlignCenter, text_);
        p.setPen(colour_);
        p.drawText(r, Qt::AlignCenter, text_);
    }

private:
    static constexpr int kOffset = 3; // pixels
    QString text_;
    QColor colour_;
};

// The installer's picture (the program's icon), drawn from the SVG built into
// the program, scaled to the widget with its proportions kept.
class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent), svg_(QStringLiteral(":/setup/zorel.svg")) {
        setFixedSize(240, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaled with its proportions kept and centred: a 100x100 default size in the fixed
        // 240x200 area becomes 200x200 placed at x 20, y 0.
        QSizeF s = svg_.defaultSize().scaled(size(), Qt::KeepAspectRatio);
        QRectF r(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        svg_.render(&p, r);
    }

private:
    QSvgRenderer svg_;
};

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kCaption);
    l->setPalette(pal);
    return l;
}

} // namespace

TFsetup::TFsetup(setup::InstallSetting setting, UiServices* ui, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), setting_(std::move(setting)), ui_(ui) {
    // With no UI services given, the window makes its own message boxes and owns them through
    // ownUi_; ui_ points at whichever is in use.
    if (!ui_) {
        ownUi_ = std::make_unique<MessageBoxUi>(this);
        ui_ = ownUi_.get();
    }
    setObjectName(QStringLiteral("TFsetup"));
    setWindowTitle(QStringLiteral("Установка программы Зорель-2"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBlue);
    pal.setColor(QPalette::WindowText, kCaption);
    setPalette(pal);
    // Auto-fill makes the widget paint its blue Window colour as its background.
    setAutoFillBackground(true);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 16, 24, 20);
    box->setSpacing(8);
    box->addWidget(new ShadowLabel(QStringLiteral("Установка программы:"), 16, kCaption, this));
    box->addWidget(new ShadowLabel(QStringLiteral("Зорель-2"), 30, kTitle, this));
    box->addWidget(new Picture(this), 0, Qt::AlignHCenter);

    auto* date = plainLabel(QStringLiteral("25.01.2000г. "), this);
    date->setAlignment(Qt::AlignRight);
    box->addWidget(date);

    auto* purpose = plainLabel(
        QStringLiteral("Программа для расчета земельных участков: уравнивание теодолитных ходов, "
                       "вычисление координат поворотных точек и площади участка, построение "
                       "плана установленных границ и печать документов"),
        this);
    purpose->setAlignment(Qt::AlignCenter);
    purpose->setWordWrap(true);
    box->addWidget(purpose);
    box->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("Начать установку"), this);
    exit_ = new QPushButton(QStringLiteral("Выход"), this);
    for (auto* b : {start_, exit_}) {
        b->setMinimumSize(150, 30);
    }
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addSpacing(16);
    buttons->addWidget(exit_);
    buttons->addStretch();
    box->addLayout(buttons);
    box->addSpacing(8);

    box->addWidget(plainLabel(QStringLiteral("Установочный путь:"), this));
    target_ =
        new QLineEdit(QString::fromStdString(setup::defaultTarget(setting_.home).string()), this);
    box->addWidget(target_);

    connect(start_, &QPushButton::clicked, this, [this] { startInstall(); });
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
    start_->setFocus();

    // The width is fixed first so adjustSize computes the height for the wrapped description at
    // 480 pixels; centring then uses the final size.
    setFixedWidth(480);
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

TFsetup::~TFsetup() = default;

// Both buttons are disabled while install runs, so clicks processed during it cannot start a
// second install or close the window.
void TFsetup::startInstall() {
    start_->setEnabled(false);
    exit_->setEnabled(false);
    result_ = setup::install(setting_, target_->text().toStdString(), *ui_);
    start_->setEnabled(true);
    exit_->setEnabled(true);
    // A BadTarget outcome leaves the window open with focus on the path so the user can correct
    // it; any other outcome closes the window, which ends installer mode.
    if (result_.outcome == setup::InstallOutcome::BadTarget) {
        target_->setFocus();
        return;
    }
    close();
}

} // namespace zorel::app
