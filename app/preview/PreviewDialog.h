#pragma once
// The preview window "Предварительный просмотр": shows a prepared document
// modally. The user pages through it, zooms (200 % to 10 %, page width, whole
// page, two pages), searches its text, prints it through the printer dialog,
// saves it as PDF or as a prepared document, and opens a saved prepared
// document in its place.
#include "reports/PreparedDocument.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace zorel {
class UiServices;
}

namespace zorel::preview {

class PageView;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Messages and file dialogs go through ui.
    PreviewDialog(reports::PreparedDocument& doc, UiServices& ui, QWidget* parent = nullptr);

    // The zoom choices in the order of the zoom box.
    enum class ZoomMode { Percent, PageWidth, WholePage, TwoPages };
    void setZoomChoice(int index);
    void goToPage(int page); // from 0
    int currentPage() const;
    // Finds the next occurrence of text after the last one found; false when
    // there is none (the search then starts again from the first page).
    bool findNext(const QString& text);
    void printDocument();
    // Asks for a file and saves the document: as PDF, or as a prepared
    // document when the prepared-document type is chosen or the name ends
    // in its suffix.
    void saveDocument();
    void saveTo(const QString& path);
    // Asks for a saved prepared document and shows it instead.
    void openDocument();
    // Shows the prepared document of a file; false (with a message) when it
    // cannot be opened.
    bool openFrom(const QString& path);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyZoom();
    void updatePageControls();

    reports::PreparedDocument& doc_;
    UiServices& ui_;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    std::optional<reports::PreparedDocument::Hit> lastHit_;
};

} // namespace zorel::preview
