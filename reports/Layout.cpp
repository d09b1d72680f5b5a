#include "reports/Layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace zorel::reports {

namespace {

// The property of a page document that holds its HTML.
constexpr const char* kSourceProperty = "zorelSource";

// Page margins, millimetres: a wide left margin for binding.
constexpr double kMarginLeftMm = 25, kMarginRightMm = 10, kMarginTopMm = 15, kMarginBottomMm = 15;

double mm(double v) {
    return v / 25.4 * PreparedDocument::kUnitsPerInch;
}

// The paint device whose resolution the documents are laid out in: 96 dots
// per inch whatever the screen, so that a document lays out the same on
// every machine and in zorel-cli.
QPaintDevice* layoutDevice() {
    static QImage* img = [] {
        auto* i = new QImage(4, 4, QImage::Format_RGB32);
        const int dpm = static_cast<int>(PreparedDocument::kUnitsPerInch / 0.0254 + 0.5);
        i->setDotsPerMeterX(dpm);
        i->setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return r;
}

bool tagAt(const std::string& low, std::size_t pos, const char* tag) {
    std::size_t n = std::char_traits<char>::length(tag);
    if (low.compare(pos, n, tag) != 0) {
        return false;
    }
    char next = pos + n < low.size() ? low[pos + n] : '\0';
    return next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n' ||
           next == '/';
}

// Where the band's rows stand: the table opened last before the band and not
// closed before it.
struct BandTable {
    int ordinal = -1;        // among all tables of the document, in order
    std::size_t openPos = 0; // its "<table" in pre
    int rowsBefore = 0;      // its rows before the band
};

BandTable findBandTable(const std::string& pre) {
    const std::string low = lower(pre);
    std::vector<std::pair<int, std::size_t>> open;
    int count = 0;
    for (std::size_t p = low.find('<'); p != std::string::npos; p = low.find('<', p + 1)) {
        if (tagAt(low, p, "<table")) {
            open.emplace_back(count++, p);
        } else if (tagAt(low, p, "</table") && !open.empty()) {
            open.pop_back();
        }
    }
    BandTable b;
    if (!open.empty()) {
        b.ordinal = open.back().first;
        b.openPos = open.back().second;
        b.rowsBefore = countRowTags(pre.substr(b.openPos));
    }
    return b;
}

void collectTables(QTextFrame* f, std::vector<QTextTable*>& out) {
    for (QTextFrame* c : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(c)) {
            out.push_back(t);
        }
        collectTables(c, out);
    }
}

// What later windows repeat of the start of the document: the head (styles)
// and the body tag (its font).
std::string documentPrefix(const std::string& pre) {
    const std::string low = lower(pre);
    std::string prefix;
    auto headEnd = low.find("</head>");
    if (headEnd != std::string::npos) {
        prefix = pre.substr(0, headEnd + 7);
    }
    auto body = low.find("<body");
    if (body != std::string::npos) {
        auto gt = low.find('>', body);
        if (gt != std::string::npos) {
            prefix += pre.substr(body, gt - body + 1);
        }
    }
    return prefix;
}

void addAllPages(const std::shared_ptr<QTextDocument>& doc, PreparedDocument& out) {
    const int n = doc->pageCount();
    for (int p = 0; p < n; ++p) {
        out.addPage(doc, p);
    }
}

} // namespace

int countRowTags(const std::string& html) {
    const std::string low = lower(html);
    int n = 0;
    for (std::size_t p = low.find("<tr"); p != std::string::npos; p = low.find("<tr", p + 3)) {
        n += tagAt(low, p, "<tr") ? 1 : 0;
    }
    return n;
}

std::shared_ptr<QTextDocument> makePageDocument(const std::string& html) {
    // The text is laid out in one pass. Qt lays out a document that gets its
    // text by setHtml lazily, in steps, and each later step starts again from
    // the last check point before it, which lies before the report's table:
    // the whole table was laid out twice. Inserted into a document whose
    // (empty) layout is finished, the text is laid out at once, with the
    // layout device's resolution from the start.
    auto doc = std::make_shared<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setPageSize(PreparedDocument::a4PageSize());
    doc->documentLayout()->setPaintDevice(layoutDevice());
    QTextFrameFormat ff = doc->rootFrame()->frameFormat();
    ff.setLeftMargin(mm(kMarginLeftMm));
    ff.setRightMargin(mm(kMarginRightMm));
    ff.setTopMargin(mm(kMarginTopMm));
    ff.setBottomMargin(mm(kMarginBottomMm));
    doc->rootFrame()->setFrameFormat(ff);
    doc->pageCount(); // finishes the layout of the empty document
    QTextCursor(doc.get()).insertHtml(QString::fromStdString(html));
    doc->setProperty(kSourceProperty, QByteArray::fromStdString(html));
    return doc;
}

QByteArray documentSource(const QTextDocument& doc) {
    return doc.property(kSourceProperty).toByteArray();
}

void layOutPages(const ExpandedTemplate& e, PreparedDocument& out) {
    const BandTable band = e.windowed ? findBandTable(e.pre) : BandTable{};
    if (!e.windowed || band.ordinal < 0 || e.rowsPerRecord < 1) {
        std::string html = e.pre;
        for (const auto& r : e.rows) {
            html += r;
        }
        html += e.post;
        addAllPages(makePageDocument(html), out);
        return;
    }
    // The band's records are laid out a few pages at a time: each window
    // holds the heading of the table and the next records; all its pages but
    // the last are kept, and the records that fell on the last page start the
    // next window. The last window holds the rest of the document.
    const std::string later = documentPrefix(e.pre) + e.pre.substr(band.openPos);
    const std::size_t total = e.rows.size();
    std::size_t next = 0;
    std::size_t guess = 120;
    bool first = true;
    while (true) {
        const std::size_t remaining = total - next;
        const std::size_t g = std::min(remaining, guess);
        const bool last = g == remaining;
        std::string html = first ? e.pre : later;
        for (std::size_t i = next; i < next + g; ++i) {
            html += e.rows[i];
        }
        html += last ? e.post : std::string("</table></body></html>");
        auto doc = makePageDocument(html);
        if (last) {
            addAllPages(doc, out);
            return;
        }
        const int pages = doc->pageCount();
        std::vector<QTextTable*> tables;
        collectTables(doc->rootFrame(), tables);
        const int ordinal = first ? band.ordinal : 0;
        if (ordinal >= static_cast<int>(tables.size())) {
            guess = remaining; // not laid out as a table: take the rest at once
            continue;
        }
        QTextTable* table = tables[static_cast<std::size_t>(ordinal)];
        const double ph = doc->pageSize().height();
        // Top (layout units) and page of each record of the window.
        std::vector<double> tops;
        for (std::size_t i = 0; i < g; ++i) {
            const int row = band.rowsBefore + static_cast<int>(i) * e.rowsPerRecord;
            if (row >= table->rows()) {
                break;
            }
            tops.push_back(positionTop(*doc, table->cellAt(row, 0).firstPosition()));
        }
        auto pageOf = [&](std::size_t i) { return static_cast<int>(tops[i] / ph); };
        int keep = pages - 1;
        std::size_t k = 0;
        // When the window's records end just where its last page is full,
        // that page is kept too (with records of even height, windows are
        // sized so: nothing is laid out twice).
        if (tops.size() == g && g >= 2 && pageOf(g - 1) == pages - 1 &&
            pageOf(g - 2) == pages - 1) {
            const double rowHeight = tops[g - 1] - tops[g - 2];
            const double bottom = pages * ph - mm(kMarginBottomMm);
            if (tops[g - 1] + 2 * rowHeight > bottom) {
                keep = pages;
            }
        }
        while (keep > 0 && k < tops.size() && pageOf(k) < keep) {
            ++k;
        }
        if (k == 0) {
            guess *= 2;
            continue;
        }
        for (int p = 0; p < keep; ++p) {
            out.addPage(doc, p);
        }
        // Records on the last kept page, a full continuation page when there
        // is one: the size of the next window is a whole number of pages.
        std::size_t perPage = 0;
        for (std::size_t i = 0; i < k; ++i) {
            perPage += pageOf(i) == keep - 1 ? 1 : 0;
        }
        if (keep == 1 && first) {
            perPage =
                std::max<std::size_t>(perPage, 1) + perPage / 5; // the first page has the title
        }
        next += k;
        first = false;
        guess = std::max<std::size_t>(perPage, 1) * 10;
    }
}

namespace {

// A thread that lays one document out and then stays, idle, until the pages
// made in it are gone: Qt's text layouts go on using fonts of the thread
// they were laid out in, and a thread's fonts go when it ends.
class LayoutThread {
public:
    explicit LayoutThread(std::function<void()> job) {
        thread_.reset(QThread::create([this, job = std::move(job)] {
            job();
            std::unique_lock lock(mutex_);
            done_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        }));
        thread_->start();
    }
    LayoutThread(const LayoutThread&) = delete;
    LayoutThread& operator=(const LayoutThread&) = delete;
    ~LayoutThread() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_->wait();
    }
    void waitDone() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

private:
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool released_ = false;
};

} // namespace

void layOutParts(const std::vector<ExpandedTemplate>& parts, PreparedDocument& out) {
    if (parts.size() < 2 || QThread::idealThreadCount() < 2) {
        for (const auto& p : parts) {
            layOutPages(p, out);
        }
        return;
    }
    std::vector<PreparedDocument> laid(parts.size());
    std::vector<std::exception_ptr> errors(parts.size());
    QThread* home = QThread::currentThread();
    std::vector<std::shared_ptr<LayoutThread>> threads;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        threads.push_back(std::make_shared<LayoutThread>([&parts, &laid, &errors, home, i] {
            try {
                layOutPages(parts[i], laid[i]);
            } catch (...) {
                errors[i] = std::current_exception();
            }
            // The documents were made in this thread; they are used (drawn,
            // searched, deleted) in the calling one.
            laid[i].moveToThread(home);
        }));
    }
    try {
        layOutPages(parts[0], laid[0]);
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        threads[i - 1]->waitDone();
        laid[i].keepAlive(threads[i - 1]);
    }
    for (const auto& e : errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
    for (const auto& l : laid) {
        out.append(l);
    }
}

} // namespace zorel::reports
