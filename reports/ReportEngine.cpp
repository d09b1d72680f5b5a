/*
 * Turns a loaded template into a shown document. A Report reads a template file whole, keeps its
 * text, and on each preparation parses it again and runs an Expander over the parts. The Expander
 * asks the onGetValue handler for variables, reads fields from the current record of the named
 * tables, and repeats a band's parts once per record. The result is laid out into pages.
 * CompositeReport fills in all its reports in list order before laying them out together.
 * prepareAndShow turns a ReportError raised during preparation into an error message, and in that
 * case the viewer is never called.
 */
#include "reports/ReportEngine.h"

#include "common/NumberFormat.h"
#include "common/Ui.h"
#include "data/Table.h"
#include "reports/GuiApp.h"
#include "reports/Layout.h"
#include "reports/ReportErrors.h"
#include "reports/Template.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zorel::reports {

namespace {

// Gives the user-facing reason for an errno set by fopen or fread. The usual cases have fixed
// Russian texts; any other code falls back to the text of std::strerror.
std::string openFailureReason(int err) {
    switch (err) {
    case ENOENT:
        return "Не удается найти указанный файл.";
    case EACCES:
    case EPERM:
        return "Отказано в доступе.";
    case EISDIR:
        return "Указанный путь является папкой.";
    default:
        return std::strerror(err);
    }
}

// Values are inserted as text: the characters that HTML gives a meaning to
// are written as entities.
std::string escapeHtml(const std::string& s) {
    // reserve sets only the starting capacity; each escaped character makes the output longer than
    // the input.
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Field markers may name a calculated field, which fieldIndex does not find, so the definition's
// calcFields list is searched by exact name.
bool isCalcField(const data::TableDef& def, const std::string& name) {
    for (const auto& c : def.calcFields) {
        if (c.name == name) {
            return true;
        }
    }
    return false;
}

// Walks the parsed template once, asking the handler for variables and the
// data sources for fields, and produces the HTML of the document.
class Expander {
public:
    Expander(const ParsedTemplate& t, const std::map<std::string, data::Table*>& sets,
             const GetValueHandler& handler, const std::string& fileName)
        : t_(t), sets_(sets), handler_(handler), fileName_(fileName) {}

    // Bands are counted first because the output shape depends on them. With exactly one band, the
    // text before it goes to pre, each record's rendering goes to rows, and the text after it goes
    // to post. With zero or several bands, everything is appended to pre in order. For example,
    // Text, BandBegin, Text "<tr>…</tr>", BandEnd, Text over three records gives pre, three rows
    // and post.
    ExpandedTemplate run() {
        ExpandedTemplate out;
        int bands = 0;
        for (const auto& p : t_.parts) {
            bands += p.kind == TemplatePart::Kind::BandBegin ? 1 : 0;
        }
        out.windowed = bands == 1;
        // target is switched to post after the single band, so text that follows it lands after
        // the rows.
        std::string* target = &out.pre;
        for (std::size_t i = 0; i < t_.parts.size(); ++i) {
            const TemplatePart& p = t_.parts[i];
            if (p.kind != TemplatePart::Kind::BandBegin) {
                *target += render(p);
                continue;
            }
            // The scan for the matching BandEnd stays in range only because parseTemplate rejects
            // a band that is not closed.
            std::size_t end = i + 1;
            while (t_.parts[end].kind != TemplatePart::Kind::BandEnd) {
                ++end;
            }
            data::Table& table = source(p);
            if (out.windowed) {
                // rowsPerRecord counts the row tags in the band's literal Text parts only; text
                // produced by variables and fields is not counted.
                out.rowsPerRecord = countRows(i + 1, end);
            }
            // The band always starts from the first record and stops at eof. Field markers that
            // come after the band therefore read the table as the band left it.
            table.first();
            while (!table.eof()) {
                std::string row;
                for (std::size_t k = i + 1; k < end; ++k) {
                    row += render(t_.parts[k]);
                }
                if (out.windowed) {
                    out.rows.push_back(std::move(row));
                } else {
                    out.pre += row;
                }
                table.next();
            }
            if (out.windowed) {
                target = &out.post;
            }
            // Setting i to end lets the loop's ++i step past the BandEnd, so the band's inner
            // parts are not rendered a second time outside the band.
            i = end;
        }
        return out;
    }

private:
    // A name registered with a null table is treated the same as an unknown name. The error names
    // the template line of the marker that asked for it.
    data::Table& source(const TemplatePart& p) {
        auto it = sets_.find(p.text);
        if (it == sets_.end() || !it->second) {
            throw ReportError("Ошибка в шаблоне " + fileName_ + ", строка " +
                              std::to_string(p.line) + ": неизвестный источник данных \"" + p.text +
                              "\"");
        }
        return *it->second;
    }

    int countRows(std::size_t from, std::size_t to) const {
        int n = 0;
        for (std::size_t k = from; k < to; ++k) {
            if (t_.parts[k].kind == TemplatePart::Kind::Text) {
                n += countRowTags(t_.parts[k].text);
            }
        }
        return n;
    }

    // A variable whose handler is absent, or leaves the slot as monostate, renders as empty text.
    // Strings are escaped and integers are written in decimal.
    std::string render(const TemplatePart& p) {
        switch (p.kind) {
        case TemplatePart::Kind::Text:
            return p.text;
        case TemplatePart::Kind::Variable: {
            ReportValue v;
            if (handler_) {
                handler_(p.text, v);
            }
            if (const auto* s = std::get_if<std::string>(&v)) {
                return escapeHtml(*s);
            }
            if (const auto* n = std::get_if<std::int64_t>(&v)) {
                return std::to_string(*n);
            }
            return {};
        }
        case TemplatePart::Kind::Field: {
            data::Table& t = source(p);
            // The field's existence is checked on every render, so a misspelt field fails at its
            // first use, even inside a band.
            if (t.def().fieldIndex(p.field) < 0 && !isCalcField(t.def(), p.field)) {
                throw ReportError("Ошибка в шаблоне " + fileName_ + ", строка " +
                                  std::to_string(p.line) + ": в источнике \"" + p.text +
                                  "\" нет поля \"" + p.field + "\"");
            }
            data::Value v = t.field(p.field);
            if (v.isNull()) {
                return {};
            }
            // The format is applied only to non-null values that are not text, through asDouble.
            // Text values, and fields with no format, are inserted as asString gives them.
            if (!p.format.empty() && !v.isText()) {
                return escapeHtml(formatFloat(p.format.c_str(), v.asDouble()));
            }
            return escapeHtml(v.asString());
        }
        default:
            return {};
        }
    }

    // Every member is a reference, so an Expander must not outlive the template, map, handler and
    // name it was built from. expand uses it only as a temporary.
    const ParsedTemplate& t_;
    const std::map<std::string, data::Table*>& sets_;
    const GetValueHandler& handler_;
    const std::string& fileName_;
};

} // namespace

void PdfFileViewer::show(PreparedDocument& doc) {
    doc.writePdf(QString::fromStdString(path_.string()),
                 QString::fromStdString(path_.stem().string()));
    // shown_ counts the documents written; shownCount reports this number.
    ++shown_;
}

void Report::loadFromFile(const std::filesystem::path& path) {
    const std::string shown = path.string();
    std::FILE* f = std::fopen(shown.c_str(), "rb");
    if (!f) {
        // errno is copied right after fopen, before any other call can overwrite it.
        int err = errno;
        throw TemplateFileError("Не удается открыть файл \"" + shown + "\". " +
                                openFailureReason(err));
    }
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
    }
    // ferror separates a read failure from a normal end of file. errno is copied before fclose,
    // which may change it. On either failure the exception stops execution before loadFromText, so
    // the template held before is kept.
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) {
        throw TemplateFileError("Не удается открыть файл \"" + shown + "\". " +
                                openFailureReason(err));
    }
    // Only the file name, without its directory, is kept for the "Ошибка в шаблоне" messages.
    loadFromText(std::move(text), path.filename().string());
}

void Report::loadFromText(std::string text, std::string fileName) {
    // The text is not parsed here. Template errors surface only when the report is prepared.
    text_ = std::move(text);
    fileName_ = std::move(fileName);
    loaded_ = true;
}

void Report::setDataSet(const std::string& name, data::Table* table) {
    // Registering the same name again replaces the earlier table.
    dataSets_[name] = table;
}

ExpandedTemplate Report::expand() {
    ensureGuiApplication();
    // onBeginDoc runs before the loaded check, so the begin handler runs even when the call then
    // fails for want of a template.
    if (onBeginDoc) {
        onBeginDoc();
    }
    if (!loaded_) {
        throw ReportError("Шаблон отчета " + name_ + " не загружен");
    }
    // The template is parsed anew on every preparation, so a reload takes effect on the next call.
    ParsedTemplate t = parseTemplate(text_, fileName_);
    return Expander(t, dataSets_, onGetValue, fileName_).run();
}

void Report::prepare(PreparedDocument& out) {
    ExpandedTemplate e = expand();
    layOutPages(e, out);
}

namespace {
// Prepares a document and shows it; a preparation failure shows the engine's
// message instead of the preview.
template <class Preparable>
bool prepareAndShow(Preparable& report, ReportViewer& viewer, UiServices& ui) {
    PreparedDocument doc;
    try {
        report.prepare(doc);
    } catch (const ReportError& e) {
        ui.message(e.what(), MsgIcon::Error);
        return false;
    }
    viewer.show(doc);
    return true;
}
} // namespace

bool Report::showReport(ReportViewer& viewer, UiServices& ui) {
    return prepareAndShow(*this, viewer, ui);
}

void CompositeReport::prepare(PreparedDocument& out) {
    // The reports are filled in one after the other (their handlers run in
    // this order, in this thread); then their documents are laid out.
    std::vector<ExpandedTemplate> parts;
    parts.reserve(reports_.size());
    for (Report* r : reports_) {
        // All expansions finish before any layout. If one of them throws, nothing has been
        // appended to out yet.
        parts.push_back(r->expand());
    }
    // The parts are laid out into a fresh document, and only then appended to out as a whole.
    PreparedDocument all;
    layOutParts(parts, all);
    out.append(all);
}

bool CompositeReport::showReport(ReportViewer& viewer, UiServices& ui) {
    return prepareAndShow(*this, viewer, ui);
}

} // namespace zorel::reports
