#include "reports/PreparedDocument.h"

#include "common/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zorel::reports {

QSizeF PreparedDocument::a4PageSize() {
    return {210.0 / 25.4 * kUnitsPerInch, 297.0 / 25.4 * kUnitsPerInch};
}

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
    const double top = pg.pageInDoc * pg.doc->pageSize().height();
    painter.save();
    painter.translate(0, -top);
    const QRectF clip(0, top, size.width(), size.height());
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    pg.doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

bool PreparedDocument::print(QPagedPaintDevice& device, int fromPage, int toPage) const {
    const int first = std::max(1, fromPage) - 1;
    const int last = (toPage <= 0 ? pageCount() : std::min(toPage, pageCount())) - 1;
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.newPage();
        }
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
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Зорель-2"));
    if (!print(writer)) {
        throw ZorelError("Не удается создать файл \"" + path.toStdString() + "\"");
    }
}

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
    for (int i = std::max(0, fromPage); i < pageCount(); ++i) {
        const Page& pg = pages_[static_cast<std::size_t>(i)];
        const double ph = pg.doc->pageSize().height();
        const double top = pg.pageInDoc * ph;
        int from = (after && after->page == i) ? after->position : 0;
        QTextCursor c = pg.doc->find(text, from, flags);
        while (!c.isNull()) {
            double y = positionTop(*pg.doc, c.selectionStart());
            if (y >= top + ph) {
                break; // the rest of this document lies on later pages
            }
            if (y >= top) {
                Hit h;
                h.page = i;
                h.position = c.selectionEnd();
                const QTextBlock b = c.block();
                QRectF br = pg.doc->documentLayout()->blockBoundingRect(b);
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

void PreparedDocument::keepAlive(const std::shared_ptr<void>& what) {
    for (Page& p : pages_) {
        p.keep = what;
    }
}

void PreparedDocument::moveToThread(QThread* thread) {
    for (const Page& p : pages_) {
        if (p.doc->thread() != thread) {
            p.doc->moveToThread(thread);
        }
    }
}

void PreparedDocument::append(const PreparedDocument& other) {
    pages_.insert(pages_.end(), other.pages_.begin(), other.pages_.end());
}

} // namespace zorel::reports
