/*
 * Prepares a printer from the sheet parameters and paints the model at a scale that makes one
 * sheet millimetre one millimetre of paper. The painter's origin is placed at the paper corner,
 * and the drawing's own frame takes the place of margins.
 */
#include "app/editor/PlanPrint.h"

#include "drawing/render/DrawingRenderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace zorel::app {

void preparePrinter(QPrinter& printer, const data::Params& params) {
    const bool a3 = params.a3;
    const bool portrait = params.vertical && !a3;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4),
                                      portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void paintSheet(QPainter& p, const drawing::DrawingEditorModel& model, double dotsPerMm) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Internal units are kScreenScale per sheet millimetre.
    drawing::render::renderDrawing(p, model, {dotsPerMm / drawing::kScreenScale, {0, 0}});
}

bool printSheet(QPrinter& printer, const drawing::DrawingEditorModel& model) {
    // Set again here so that printSheet keeps the paper-corner origin even without preparePrinter.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) {
        return false;
    }
    // With the full page the painter's origin is the paper's corner.
    paintSheet(p, model, printer.resolution() / 25.4);
    return p.end();
}

} // namespace zorel::app
