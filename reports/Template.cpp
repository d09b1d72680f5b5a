/*
 * Splits template text into a flat list of parts in one left-to-right scan for double-brace
 * markers. A running line number is kept so that each part, and each error, names the line where
 * it starts. Text between markers becomes Text parts. Remarks are dropped, and the other markers
 * become band begin, band end, field or variable parts. Bands may not nest and must be closed.
 * Every error is raised through fail as a ReportError that carries the file name and line.
 */
#include "reports/Template.h"

#include "reports/ReportErrors.h"

#include <algorithm>

namespace zorel::reports {

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) {
        return {};
    }
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool validFormat(const std::string& f) {
    // Accepts "0", or "0." followed by one to four zeros (sizes 3 to 6). So "0.00" passes, while
    // "0." and "0.00000" fail.
    if (f == "0") {
        return true;
    }
    if (f.size() < 3 || f.size() > 6 || f.compare(0, 2, "0.") != 0) {
        return false;
    }
    return std::all_of(f.begin() + 2, f.end(), [](char c) { return c == '0'; });
}

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw ReportError("Ошибка в шаблоне " + file + ", строка " + std::to_string(line) + ": " +
                      what);
}

} // namespace

ParsedTemplate parseTemplate(const std::string& text, const std::string& fileName) {
    ParsedTemplate out;
    int line = 1;
    int bandLine = 0;
    bool inBand = false;
    std::size_t pos = 0;
    // countLines advances line by the newlines in a range of the text, so line always holds the
    // line where the next part starts.
    auto countLines = [&](std::size_t from, std::size_t to) {
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                            text.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    };
    while (pos < text.size()) {
        std::size_t open = text.find("{{", pos);
        if (open == std::string::npos) {
            out.parts.push_back({TemplatePart::Kind::Text, text.substr(pos), {}, {}, line});
            break;
        }
        if (open > pos) {
            out.parts.push_back(
                {TemplatePart::Kind::Text, text.substr(pos, open - pos), {}, {}, line});
            countLines(pos, open);
        }
        std::size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            fail(fileName, line, "не закрыта метка {{");
        }
        // markerLine holds the line of the opening braces. The newlines inside a marker are
        // counted too, so a marker that spans lines keeps the later numbers right.
        const int markerLine = line;
        std::string body = trim(text.substr(open + 2, close - open - 2));
        countLines(open, close);
        pos = close + 2;
        // The body is trimmed first, so a marker of only spaces is rejected as empty as well.
        if (body.empty()) {
            fail(fileName, markerLine, "пустая метка {{}}");
        }
        if (body[0] == '!') {
            // A remark adds no part; the text on either side of it stays as two separate Text
            // parts.
            continue; // a remark
        }
        if (body[0] == '#') {
            std::string directive = trim(body.substr(1));
            // The word ends at the first space or tab. "{{#band}}" gives the word "band" with no
            // source and is rejected, while "{{#bands x}}" is rejected as an unknown directive.
            std::string word = directive.substr(0, directive.find_first_of(" \t"));
            if (word != "band") {
                fail(fileName, markerLine, "неизвестная директива {{#" + word + "}}");
            }
            std::string source = trim(directive.substr(word.size()));
            if (source.empty()) {
                fail(fileName, markerLine, "у блока {{#band}} не указан источник данных");
            }
            if (inBand) {
                fail(fileName, markerLine, "блок внутри блока не допускается");
            }
            inBand = true;
            bandLine = markerLine;
            out.parts.push_back({TemplatePart::Kind::BandBegin, source, {}, {}, markerLine});
            continue;
        }
        if (body[0] == '/') {
            if (trim(body.substr(1)) != "band") {
                fail(fileName, markerLine, "неизвестная метка {{" + body + "}}");
            }
            if (!inBand) {
                fail(fileName, markerLine, "{{/band}} без открывающей метки {{#band}}");
            }
            inBand = false;
            out.parts.push_back({TemplatePart::Kind::BandEnd, {}, {}, {}, markerLine});
            continue;
        }
        std::string format;
        // The format is split off at the first bar and checked before the name is examined, so a
        // bad format fails even on a variable.
        auto bar = body.find('|');
        if (bar != std::string::npos) {
            format = trim(body.substr(bar + 1));
            body = trim(body.substr(0, bar));
            if (!validFormat(format)) {
                fail(fileName, markerLine, "недопустимый формат \"" + format + "\"");
            }
        }
        auto dot = body.find('.');
        // The split is at the first dot. "frDBDataSet3.X" becomes source "frDBDataSet3" with field
        // "X", and "a.b.c" gives field "b.c". A dot at the start or end leaves the whole body as a
        // variable name.
        if (dot != std::string::npos && dot > 0 && dot + 1 < body.size()) {
            out.parts.push_back({TemplatePart::Kind::Field, trim(body.substr(0, dot)),
                                 trim(body.substr(dot + 1)), format, markerLine});
        } else {
            out.parts.push_back({TemplatePart::Kind::Variable, body, {}, format, markerLine});
        }
    }
    if (inBand) {
        // A band still open at the end of the text is reported at the line of its opening marker.
        fail(fileName, bandLine, "блок {{#band}} не закрыт меткой {{/band}}");
    }
    return out;
}

} // namespace zorel::reports
