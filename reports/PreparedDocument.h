#pragma once
// A prepared document: the pages a report (or a composite of reports)
// produced, ready to be shown, printed or written as PDF. Each page is one
// page of a laid-out rich-text document; several pages may share one
// document.
//
// Units: "layout units" are pixels at 96 per inch, the unit in which the
// documents are laid out. An A4 page is 210 x 297 mm.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;
class QPagedPaintDevice;
class QThread;

namespace zorel::reports {

class PreparedDocument {
public:
    // Layout units per inch, and the A4 page in layout units.
    static constexpr double kUnitsPerInch = 96.0;
    static QSizeF a4PageSize();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.empty(); }
    QSizeF pageSize() const { return a4PageSize(); }

    // Paints page `index` with its top left corner at the painter's origin,
    // one layout unit per painter unit (scale the painter for other
    // resolutions). Paints no background.
    void paintPage(QPainter& painter, int index) const;

    // Prints every page onto a paged device (a PDF writer or a printer), one
    // device page per page, scaled to the device's resolution. fromPage and
    // toPage are 1-based and inclusive; 0 means the first / the last page.
    // Returns false when the device could not be opened for painting.
    bool print(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0) const;

    // Writes the document as a PDF file. Raises ZorelError when the file
    // cannot be written.
    void writePdf(const QString& path, const QString& title = {}) const;

    // A prepared document saved to be opened again (file name ending
    // kFileSuffix): the source of each of its laid-out documents and the
    // pages taken from them. Opening lays the sources out again, the same
    // way, so the pages come back as they were. save raises ZorelError when
    // the file cannot be written, open when it cannot be read or is not such
    // a file.
    static constexpr const char* kFileSuffix = ".zpd";
    void save(const QString& path) const;
    static PreparedDocument open(const QString& path);

    // The text of one page (the heading rows repeated on continuation pages
    // are not included), and of the whole document, pages separated by '\f'.
    QString pageText(int index) const;
    QString plainText() const;

    // Finds the next occurrence of text starting at page fromPage after the
    // occurrence `after` (from the start of the page when empty). The
    // rectangle is in layout units on the page.
    struct Hit {
        int page = 0;
        int position = 0; // character position in the page's document
        QRectF rect;
    };
    std::optional<Hit> find(const QString& text, int fromPage, std::optional<Hit> after,
                            bool caseSensitive = false) const;

    // Building.
    void addPage(std::shared_ptr<QTextDocument> doc, int pageInDoc);
    void append(const PreparedDocument& other);
    // Hands the page documents to another thread (they are Qt objects, used
    // in the thread they belong to). Call it from the thread that made them.
    // Their text layouts go on using that thread's fonts: keep the thread
    // until the pages are gone (keepAlive).
    void moveToThread(QThread* thread);
    // Keeps `what` until every page of this document (and of its copies) is
    // gone; it goes after the page documents.
    void keepAlive(const std::shared_ptr<void>& what);
    void clear() { pages_.clear(); }

private:
    struct Page {
        std::shared_ptr<void> keep; // declared first: outlives doc
        std::shared_ptr<QTextDocument> doc;
        int pageInDoc = 0;
    };
    std::vector<Page> pages_;
};

// The vertical position of the block that holds document position pos, in
// layout units from the top of the document (page breaks included).
double positionTop(const QTextDocument& doc, int pos);

} // namespace zorel::reports
