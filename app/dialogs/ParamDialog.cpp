/*
 * Holds centreOnScreen and the parameters dialog. TFparam places its widgets at absolute positions
 * in a fixed-size dialog and writes every control change straight into params_. A white frame
 * previews the sheet, standing upright or lying according to the last button clicked.
 * syncFromParams copies params_ back into the controls, and showCentred calls it before every
 * show.
 */
#include "app/dialogs/ParamDialog.h"

#include "data/Params.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace zorel::app {

void centreOnScreen(QWidget* w) {
    // Uses the primary screen's available area and the widget's current size, so the caller must
    // size the widget first. With no primary screen the window is not moved. Example: a 380x290
    // dialog on an available area 0..1919 x 0..1039 has centre (959, 519), so it moves to (769,
    // 374).
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        w->move(g.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

TFparam::TFparam(data::Params& params, QWidget* parent, const std::function<void()>& zoomHandler)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), params_(params) {
    setObjectName(QStringLiteral("Fparam"));
    setWindowTitle(QStringLiteral("Параметры"));
    setModal(false);
    // The fixed size keeps the absolute child geometries valid, along with the positions computed
    // from width() and height().
    setFixedSize(380, 290);

    auto* orient = new QGroupBox(QStringLiteral("Ориентация"), this);
    orient->setGeometry(10, 8, 220, 70);
    vertical = new QRadioButton(QStringLiteral("Вертикальная"), orient);
    vertical->setGeometry(10, 20, 200, 20);
    horizontal = new QRadioButton(QStringLiteral("Горизонтальная"), orient);
    horizontal->setGeometry(10, 42, 200, 20);

    auto* format = new QGroupBox(QStringLiteral("Формат"), this);
    format->setGeometry(10, 82, 220, 50);
    a4 = new QRadioButton(QStringLiteral("A4"), format);
    a4->setGeometry(10, 22, 80, 20);
    a3 = new QRadioButton(QStringLiteral("A3"), format);
    a3->setGeometry(100, 22, 80, 20);

    auto* calc = new QGroupBox(QStringLiteral("Тип расчета"), this);
    // Below the sheet preview and across the dialog, so that the check box's
    // caption is shown whole.
    calc->setGeometry(10, 160, 360, 74);
    useInitial = new QCheckBox(QStringLiteral("Использовать исходные данные"), calc);
    useInitial->setGeometry(10, 20, 330, 20);
    auto* lbl = new QLabel(QStringLiteral("Ведущий контур:"), calc);
    lbl->setGeometry(10, 46, 110, 20);
    leading = new QLineEdit(calc);
    leading->setGeometry(122, 45, 80, 22);

    preview_ = new QFrame(this);
    // White, with a thin black border.
    preview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    preview_->setLineWidth(1);
    preview_->setAutoFillBackground(true);
    QPalette pal = preview_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    preview_->setPalette(pal);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    // With the fixed 380x290 size, the button sits at (280, 254).
    ok->setGeometry(width() - 100, height() - 36, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    // A radio button reacts to clicks on its circle and text only.
    for (QRadioButton* r : {vertical, horizontal, a4, a3}) {
        r->adjustSize();
    }
    // Each pair forms its own exclusive group, so choosing a format does not clear the
    // orientation.
    auto* g1 = new QButtonGroup(this);
    g1->addButton(vertical);
    g1->addButton(horizontal);
    auto* g2 = new QButtonGroup(this);
    g2->addButton(a4);
    g2->addButton(a3);

    // The controls are set before the connections below exist, so the initial state writes nothing
    // back. The preview always starts upright.
    syncFromParams();
    previewUpright();

    // The preview follows the button clicked, not the combination of both
    // settings: "A3" lays the sheet down even while "Вертикальная" stays.
    connect(vertical, &QRadioButton::clicked, this, [this] {
        // clicked fires only on a user click, not on setChecked from syncFromParams, so a sync
        // never moves the preview.
        params_.vertical = true;
        previewUpright();
    });
    connect(horizontal, &QRadioButton::clicked, this, [this] {
        params_.vertical = false;
        previewLying();
    });
    connect(a4, &QRadioButton::clicked, this, [this] {
        params_.a3 = false;
        previewUpright();
    });
    connect(a3, &QRadioButton::clicked, this, [this] {
        params_.a3 = true;
        previewLying();
    });
    // toggled also fires on setChecked, so syncFromParams writes the same value back into params_.
    connect(useInitial, &QCheckBox::toggled, this, [this](bool on) { params_.useInitial = on; });
    connect(leading, &QLineEdit::textChanged, this,
            [this](const QString& t) { params_.leading = t.toStdString(); });
    if (zoomHandler) {
        zoomHandler();
    }
}

void TFparam::syncFromParams() {
    (params_.vertical ? vertical : horizontal)->setChecked(true);
    (params_.a3 ? a3 : a4)->setChecked(true);
    useInitial->setChecked(params_.useInitial);
    QString lead = QString::fromStdString(params_.leading);
    // The text is replaced only when it differs, so an unchanged field is left exactly as the user
    // left it.
    if (leading->text() != lead) {
        leading->setText(lead);
    }
}

void TFparam::previewUpright() {
    // At width 380 the upright sheet covers x 265..335 and y 53..153, and the lying sheet covers x
    // 250..350 and y 78..148. Both end above the calculation group, which starts at y 160.
    preview_->setGeometry(width() - 115, 53, 70, 100);
}

void TFparam::previewLying() {
    preview_->setGeometry(width() - 130, 78, 100, 70);
}

QRect TFparam::previewRect() const {
    return preview_->geometry();
}

void TFparam::showCentred() {
    syncFromParams();
    centreOnScreen(this);
    show();
    raise();
}

} // namespace zorel::app
