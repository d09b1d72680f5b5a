#pragma once
// The window's report viewer: shows each prepared document in the modal
// preview window and returns when the user closes it.
#include "reports/ReportEngine.h"

class QWidget;

namespace zorel::preview {

class PreviewViewer : public reports::ReportViewer {
public:
    explicit PreviewViewer(QWidget* parent = nullptr) : parent_(parent) {}
    void show(reports::PreparedDocument& doc) override;

private:
    QWidget* parent_;
};

} // namespace zorel::preview
