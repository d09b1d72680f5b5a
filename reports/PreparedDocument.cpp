/*
 * Implements the prepared document as a list of pages, each naming one page of a shared, laid-out
 * rich-text document plus an optional keep-alive handle. Painting shifts the painter up by the
 * page's offset in its document and clips to one page height, so print and writePdf are loops over
 * paintPage scaled from 96-per-inch layout units to the device resolution. save writes a text
 * header, the HTML source of each distinct document with its byte length, and the page list as
 * pairs of document index and page number. open reads that format back, lays each source out again
 * with makePageDocument, and rejects any deviation. Text extraction and search select blocks by
 * whether their vertical position falls inside the page's band of its document.
 */
#include "reports/PreparedDocument.h"

#include "common/Errors.h"
#include "reports/Layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace zorel::reports {

QSizeF PreparedDocument::a4PageSize() {
    // Millimetres to inches to layout units: 210 / 25.4 * 96 ≈ 793.7 wide and 297 / 25.4 * 96 ≈
    // 1122.5 high.
    return {210.0 / 25.4 * kUnitsPerInch, 297.0 / 25.4 * kUnitsPerInch};
}

// Starts from the top of the block and adds the offset of the line holding pos inside that block,
// so a position on the third line of a wrapped paragraph lies below the block's top; an invalid
// position gives 0.
double positionTop(const QTextDocument& doc, int pos) {
    QTextBlock block = doc.findBlock(pos);
    if (!block.isValid()) {
        return 0;
    }
    double top = doc.documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout* tl = block.layout(); tl && tl->lineCount() > 0) {
        QTextLine line = tl->lineForTextPosition(pos - block.position());
        if (line.isValid()) {
            top += line.y();
        }
    }
    return top;
}

void PreparedDocument::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= pageCount()) {
        return;
    }
    const Page& pg = pages_[static_cast<std::size_t>(index)];
    const QSizeF size = pageSize();
    // The band uses the page height of the page's own document; with pageInDoc 2 and height 1122.5
    // it starts at 2245, and translating up by that brings the band to the origin.
    const double top = pg.pageInDoc * pg.doc->pageSize().height();
    painter.save();
    painter.translate(0, -top);
    const QRectF clip(0, top, size.width(), size.height());
    // Intersects with any clip the caller already set, so the caller's clip still holds.
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    pg.doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

bool PreparedDocument::print(QPagedPaintDevice& device, int fromPage, int toPage) const {
    // Turns the 1-based inclusive bounds into 0-based indexes and clamps them. With 3 pages,
    // fromPage 2 and toPage 5 give first 1 and last 2. When first exceeds last nothing is painted,
    // yet the result is still true.
    const int first = std::max(1, fromPage) - 1;
    const int last = (toPage <= 0 ? pageCount() : std::min(toPage, pageCount())) - 1;
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // At the 300 dpi set by writePdf this is 300 / 96 = 3.125 device units per layout unit.
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    for (int i = first; i <= last; ++i) {
        // The device is already on its first page once painting begins, so a new page is started
        // only between pages.
        if (i > first) {
            device.newPage();
        }
        // The scale is applied inside save and restore so that it does not build up from page to
        // page.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, i);
        painter.restore();
    }
    painter.end();
    return true;
}

void PreparedDocument::writePdf(const QString& path, const QString& title) const {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put the page origin at the paper corner, leaving the layout's own margins as
    // the only ones; the resolution set here is what print reads back as logicalDpiX.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Зорель-2"));
    if (!print(writer)) {
        throw ZorelError("Не удается создать файл \"" + path.toStdString() + "\"");
    }
}

namespace {

constexpr const char* kFileMark = "Зорель-2: подготовленный документ";
constexpr int kFileVersion = 1;

[[noreturn]] void notAPreparedDocument(const QString& path) {
    throw ZorelError("Файл \"" + path.toStdString() + "\" не является подготовленным документом");
}

} // namespace

void PreparedDocument::save(const QString& path) const {
    // Each laid-out document once, in the order of its first page.
    std::vector<const QTextDocument*> docs;
    std::string pages;
    for (const Page& p : pages_) {
        // Each document is listed once, at the index of its first appearance. Pages (A,0), (A,1),
        // (B,0) give docs [A, B] and the page lines "0 0", "0 1", "1 0".
        auto it = std::find(docs.begin(), docs.end(), p.doc.get());
        if (it == docs.end()) {
            docs.push_back(p.doc.get());
            it = docs.end() - 1;
        }
        pages += std::to_string(it - docs.begin()) + " " + std::to_string(p.pageInDoc) + "\n";
    }
    std::string out = std::string(kFileMark) + "\nversion " + std::to_string(kFileVersion) +
                      "\ndocuments " + std::to_string(docs.size()) + "\n";
    for (const QTextDocument* d : docs) {
        const QByteArray src = documentSource(*d);
        // The source is prefixed with its length in bytes because it may contain line breaks; open
        // reads exactly that many bytes and then expects a bare line break.
        out += "document " + std::to_string(src.size()) + "\n";
        out.append(src.constData(), static_cast<std::size_t>(src.size()));
        out += "\n";
    }
    out += "pages " + std::to_string(pages_.size()) + "\n" + pages;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()) ||
        !f.commit()) {
        throw ZorelError("Не удается создать файл \"" + path.toStdString() + "\"");
    }
}

PreparedDocument PreparedDocument::open(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ZorelError("Не удается открыть файл \"" + path.toStdString() + "\"");
    }
    const QByteArray all = f.readAll();
    const std::string_view in(all.constData(), static_cast<std::size_t>(all.size()));
    std::size_t at = 0;
    // The next line, without its line break.
    auto line = [&]() -> std::string_view {
        // Every line must end with a line break, the last page line included; running out of input
        // rejects the file.
        const std::size_t end = in.find('\n', at);
        if (end == std::string_view::npos) {
            notAPreparedDocument(path);
        }
        std::string_view l = in.substr(at, end - at);
        at = end + 1;
        return l;
    };
    // A whole number from 0 to limit, digits only.
    auto number = [&](std::string_view text, std::size_t limit) -> std::size_t {
        std::size_t n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // Accepts digits only, with nothing after them and nothing above limit; "12x", "", "-1"
        // and a value too large for size_t are all rejected.
        if (text.empty() || text.front() == '-' || ec != std::errc() ||
            end != text.data() + text.size() || n > limit) {
            notAPreparedDocument(path);
        }
        return n;
    };
    // "word N".
    auto counted = [&](std::string_view word, std::size_t limit) -> std::size_t {
        const std::string_view l = line();
        // The word must be followed by exactly one space, so "documents 3" does not pass as
        // "document"; an empty number after the space is rejected by number.
        if (l.size() <= word.size() || l.substr(0, word.size()) != word || l[word.size()] != ' ') {
            notAPreparedDocument(path);
        }
        return number(l.substr(word.size() + 1), limit);
    };
    if (line() != kFileMark || counted("version", 1000) != kFileVersion) {
        notAPreparedDocument(path);
    }
    // Bounding the counts by the file size stops absurd values early; a document's length is
    // bounded by the bytes still unread, so substr never runs past the end.
    const std::size_t ndocs = counted("documents", in.size());
    std::vector<std::shared_ptr<QTextDocument>> docs;
    for (std::size_t i = 0; i < ndocs; ++i) {
        const std::size_t n = counted("document", in.size() - at);
        const std::string html(in.substr(at, n));
        at += n;
        // The source must be followed directly by a line break, which line() returns as an empty
        // line.
        if (line() != "") {
            notAPreparedDocument(path);
        }
        docs.push_back(makePageDocument(html));
    }
    PreparedDocument doc;
    const std::size_t npages = counted("pages", in.size());
    for (std::size_t i = 0; i < npages; ++i) {
        // "document page", both from 0.
        const std::string_view l = line();
        const std::size_t sp = l.find(' ');
        // The empty check also keeps docs.size() - 1 from wrapping around when pages are listed
        // but no documents are.
        if (sp == std::string_view::npos || docs.empty()) {
            notAPreparedDocument(path);
        }
        const auto& d = docs[number(l.substr(0, sp), docs.size() - 1)];
        const auto p = static_cast<int>(
            number(l.substr(sp + 1), static_cast<std::size_t>(std::max(0, d->pageCount() - 1))));
        doc.addPage(d, p);
    }
    // Bytes left after the page list reject the file.
    if (at != in.size()) {
        notAPreparedDocument(path);
    }
    return doc;
}

// A block counts for a page only when its top lies in the page's band, so a block that starts on
// one page and runs onto the next is listed on its first page only.
QString PreparedDocument::pageText(int index) const {
    if (index < 0 || index >= pageCount()) {
        return {};
    }
    const Page& pg = pages_[static_cast<std::size_t>(index)];
    const double ph = pg.doc->pageSize().height();
    const double top = pg.pageInDoc * ph;
    QStringList lines;
    for (QTextBlock b = pg.doc->begin(); b.isValid(); b = b.next()) {
        double y = pg.doc->documentLayout()->blockBoundingRect(b).top();
        if (y >= top && y < top + ph) {
            lines << b.text();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString PreparedDocument::plainText() const {
    QStringList pages;
    for (int i = 0; i < pageCount(); ++i) {
        pages << pageText(i);
    }
    return pages.join(QLatin1Char('\f'));
}

std::optional<PreparedDocument::Hit> PreparedDocument::find(const QString& text, int fromPage,
                                                            std::optional<Hit> after,
                                                            bool caseSensitive) const {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QTextDocument::FindFlags flags;
    if (caseSensitive) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    // A negative fromPage starts at page 0. The resume position from `after` applies only on the
    // page it came from; on later pages the search starts from the beginning of the document.
    for (int i = std::max(0, fromPage); i < pageCount(); ++i) {
        const Page& pg = pages_[static_cast<std::size_t>(i)];
        const double ph = pg.doc->pageSize().height();
        const double top = pg.pageInDoc * ph;
        int from = (after && after->page == i) ? after->position : 0;
        QTextCursor c = pg.doc->find(text, from, flags);
        while (!c.isNull()) {
            double y = positionTop(*pg.doc, c.selectionStart());
            // Several pages share one document, so matches above this page's top are skipped and
            // the first match below its bottom ends this page.
            if (y >= top + ph) {
                break; // the rest of this document lies on later pages
            }
            if (y >= top) {
                Hit h;
                h.page = i;
                // The end of the match is kept so that passing the hit back as `after` resumes
                // just past it.
                h.position = c.selectionEnd();
                const QTextBlock b = c.block();
                QRectF br = pg.doc->documentLayout()->blockBoundingRect(b);
                // The rectangle spans the whole block width at a fixed height of 16 layout units,
                // measured from the page top.
                h.rect = QRectF(br.left(), y - top, br.width(), 16);
                return h;
            }
            c = pg.doc->find(text, c, flags);
        }
    }
    return std::nullopt;
}

void PreparedDocument::addPage(std::shared_ptr<QTextDocument> doc, int pageInDoc) {
    pages_.push_back({nullptr, std::move(doc), pageInDoc});
}

// Sets the handle only on pages present now; pages added later get none.
void PreparedDocument::keepAlive(const std::shared_ptr<void>& what) {
    for (Page& p : pages_) {
        p.keep = what;
    }
}

void PreparedDocument::moveToThread(QThread* thread) {
    for (const Page& p : pages_) {
        // Pages sharing a document repeat this check, so each document is moved once.
        if (p.doc->thread() != thread) {
            p.doc->moveToThread(thread);
        }
    }
}

void PreparedDocument::append(const PreparedDocument& other) {
    // Copies the page entries, so the documents and keep-alive handles are shared with other
    // rather than duplicated.
    pages_.insert(pages_.end(), other.pages_.begin(), other.pages_.end());
}

} // namespace zorel::reports
