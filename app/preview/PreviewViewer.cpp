/*
 * Shows the document in a modal PreviewDialog built on the stack and returns when it closes.
 */
#include "app/preview/PreviewViewer.h"

#include "app/preview/PreviewDialog.h"

namespace zorel::preview {

void PreviewViewer::show(reports::PreparedDocument& doc) {
    PreviewDialog dialog(doc, ui_, parent_);
    dialog.exec();
}

} // namespace zorel::preview
