#pragma once
// Lays the expanded HTML of a report out on A4 portrait pages.
#include "reports/PreparedDocument.h"

#include <memory>
#include <string>
#include <vector>

class QByteArray;
class QTextDocument;

namespace zorel::reports {

// A template after its variables and fields were filled in. With exactly one
// band the band's records are kept apart (rows, one string per record) from
// the HTML before and after it, so that the layout can take them a few pages
// at a time; otherwise everything is in pre.
struct ExpandedTemplate {
    std::string pre;
    std::vector<std::string> rows;
    std::string post;
    bool windowed = false;
    int rowsPerRecord = 1; // table rows (<tr>) per record of the band
};

// Number of table row tags ("<tr" followed by '>' or a blank) in an HTML text.
int countRowTags(const std::string& html);

// A rich-text document of the HTML on A4 pages with the report margins,
// laid out. The document keeps the HTML (documentSource), so that a prepared
// document can be saved and laid out again.
std::shared_ptr<QTextDocument> makePageDocument(const std::string& html);
QByteArray documentSource(const QTextDocument& doc);

// Lays the document out and appends its pages to out.
void layOutPages(const ExpandedTemplate& e, PreparedDocument& out);

// Lays several documents out and appends their pages to out in order. The
// documents do not depend on each other: on a machine with more than one
// core the first is laid out in the calling thread and each other one in a
// thread of its own, and the laid-out documents are handed to the calling
// thread.
void layOutParts(const std::vector<ExpandedTemplate>& parts, PreparedDocument& out);

} // namespace zorel::reports
