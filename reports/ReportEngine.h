#pragma once
// The report engine: a report component loads a template file, prepares a
// document from it, from its data sources and from the variables its handler
// answers, and shows it through a viewer. A composite report joins several
// components into one document.
//
// Preparation walks the template once, in document order: the document-begin
// handler first, then every variable and field in the order they stand, a
// band once per record of its data source from the first record to the last.
// So a variable asked once per band row is asked once per record.
//
// Pagination: the document is laid out on A4 portrait pages by Qt's rich-text
// engine; a table's <thead> rows are repeated at the top of every page. A
// template with one band whose rows stand in a table is laid out a few pages
// at a time, so the time per page does not grow with the length of the
// document.
#include "reports/PreparedDocument.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace zorel {
class UiServices;
}
namespace zorel::data {
class Table;
}

namespace zorel::reports {

struct ExpandedTemplate;

// The value slot of a variable request: empty, text or a whole number.
using ReportValue = std::variant<std::monostate, std::string, std::int64_t>;
// OnGetValue: called with the variable's name; fills the slot or leaves it.
using GetValueHandler = std::function<void(const std::string& name, ReportValue& value)>;
// OnBeginDoc: called when the report starts preparing its document.
using BeginDocHandler = std::function<void()>;

// Shows a prepared document. The window shows it in the preview window and
// returns when the user closes it; zorel-cli writes it as PDF; tests record.
class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    virtual void show(PreparedDocument& doc) = 0;
};

// Writes every document shown to one PDF file.
class PdfFileViewer : public ReportViewer {
public:
    explicit PdfFileViewer(std::filesystem::path path) : path_(std::move(path)) {}
    void show(PreparedDocument& doc) override;
    int shownCount() const { return shown_; }

private:
    std::filesystem::path path_;
    int shown_ = 0;
};

class Report {
public:
    explicit Report(std::string name = {}) : name_(std::move(name)) {}

    // Reads a template file, replacing the template held. Raises
    // TemplateFileError when the file cannot be opened or read (the template
    // held before is kept).
    void loadFromFile(const std::filesystem::path& path);
    // Takes a template text (fileName names it in error messages).
    void loadFromText(std::string text, std::string fileName);
    const std::string& templateFileName() const { return fileName_; }
    bool hasTemplate() const { return loaded_; }

    // A report data source: the name a template uses and the table it reads.
    // The engine neither opens nor closes the table; it walks its current
    // view from the first record to the last.
    void setDataSet(const std::string& name, data::Table* table);

    GetValueHandler onGetValue;
    BeginDocHandler onBeginDoc;

    // Prepares the document and appends its pages to out. Raises ReportError
    // when the template is malformed or names an unknown data source or field.
    void prepare(PreparedDocument& out);

    // Prepares and shows the document. When preparation fails the engine's
    // error message is shown (error icon) instead, and false is returned.
    bool showReport(ReportViewer& viewer, UiServices& ui);

    const std::string& name() const { return name_; }

private:
    // Begins the document and fills the template in (handlers are called
    // here, in order); the layout comes after.
    struct ExpandedTemplate expand();

    std::string name_;
    std::string text_;
    std::string fileName_;
    bool loaded_ = false;
    std::map<std::string, data::Table*> dataSets_;

    friend class CompositeReport;
};

// An ordered list of reports prepared into one document, in list order.
class CompositeReport {
public:
    void clear() { reports_.clear(); }
    void append(Report* r) { reports_.push_back(r); }
    const std::vector<Report*>& reports() const { return reports_; }

    void prepare(PreparedDocument& out);
    bool showReport(ReportViewer& viewer, UiServices& ui);

private:
    std::vector<Report*> reports_;
};

} // namespace zorel::reports
