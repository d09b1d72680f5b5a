#pragma once
// Report templates: text in a small HTML subset that Qt's rich-text engine
// lays out, with our own markers between double braces:
//
//   {{Выч}}                         a variable, asked of the report's handler
//   {{frDBDataSet1.Name}}           a field of the current record of a data source
//   {{frDBDataSet3.X|0.000}}        ... formatted with "0", "0.0", "0.00", ...
//   {{#band frDBDataSet1}} ... {{/band}}
//                                   repeated once per record of the data source
//   {{! a remark for the person who edits the template }}
//
// Variable names are matched exactly, with letter case. Values are inserted
// as text (HTML special characters escaped). A band normally encloses one
// table row (<tr>...</tr>) of a table whose heading rows stand in <thead>;
// the heading is then repeated on every page. Such a table should stand
// directly in <body>: a long band is laid out a few pages at a time, and the
// later pieces repeat only the <head>, the <body> tag and the table's start.
#include <string>
#include <vector>

namespace zorel::reports {

struct TemplatePart {
    enum class Kind { Text, Variable, Field, BandBegin, BandEnd };
    Kind kind = Kind::Text;
    std::string text;   // Text: the HTML; Variable: the name; Field, BandBegin: the source name
    std::string field;  // Field: the field name
    std::string format; // Variable, Field: number format ("0.000"), empty = as it is
    int line = 0;       // line in the template file, from 1
};

struct ParsedTemplate {
    std::vector<TemplatePart> parts;
};

// Splits a template into parts. Raises ReportError (with the line) for a
// marker that is not closed, an unknown directive, a band inside a band, a
// band that is not closed or closed twice, and a format other than "0",
// "0.0" ... "0.0000".
ParsedTemplate parseTemplate(const std::string& text, const std::string& fileName);

} // namespace zorel::reports
