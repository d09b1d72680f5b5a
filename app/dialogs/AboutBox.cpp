/*
 * Builds the about box, which is non-modal and stays on top: a splash picture above a row holding
 * a 96x96 framed mark and the program's description, then an "Ок" button. The button only hides
 * the box, so the same object can be shown again through showCentred.
 */
#include "app/dialogs/AboutBox.h"

#include "app/dialogs/ParamDialog.h"
#include "app/ui/ProgressPanel.h"
#include "app/ui/Splash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorel::app {

TFAbout::TFAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("О порграмме"));
    setModal(false);

    const QPixmap splash = Splash::picture(false);
    QPixmap mark(96, 96);
    mark.fill(Qt::white);
    {
        QPainter p(&mark);
        // The painter is limited to this inner scope so it ends its work on the pixmap before the
        // pixmap is copied into the label.
        ProgressPanel::paintFrame(p, QRectF(4, 4, 88, 88), 5);
    }
    auto* lay = new QVBoxLayout(this);
    auto* pic1 = new QLabel(this);
    pic1->setPixmap(splash);
    lay->addWidget(pic1);
    auto* row = new QHBoxLayout;
    auto* pic2 = new QLabel(this);
    pic2->setPixmap(mark);
    row->addWidget(pic2);
    auto* text =
        new QLabel(QStringLiteral("Зорель-2\nОбработка теодолитных ходов, расчет висячих ходов,\n"
                                  "план установленных границ и документы к нему."),
                   this);
    row->addWidget(text, 1);
    lay->addLayout(row);
    auto* ok = new QPushButton(QStringLiteral("Ок"), this);
    ok->setDefault(true);
    // Hiding rather than closing keeps the dialog object alive for the next showCentred.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    bl->addWidget(ok);
    lay->addLayout(bl);
}

void TFAbout::showCentred() {
    // The size is fixed first because centreOnScreen places the window from its current width and
    // height.
    adjustSize();
    centreOnScreen(this);
    show();
    raise();
}

} // namespace zorel::app
