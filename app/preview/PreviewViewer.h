#pragma once
// The window's report viewer: shows each prepared document in the modal
// preview window and returns when the user closes it.
#include "reports/ReportEngine.h"

class QWidget;

namespace zorel {
class UiServices;
}

namespace zorel::preview {

class PreviewViewer : public reports::ReportViewer {
public:
    // The preview's messages and file dialogs go through ui.
    explicit PreviewViewer(UiServices& ui, QWidget* parent = nullptr) : ui_(ui), parent_(parent) {}
    void show(reports::PreparedDocument& doc) override;

private:
    UiServices& ui_;
    QWidget* parent_;
};

} // namespace zorel::preview
