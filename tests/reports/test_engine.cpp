// The report engine: templates, variables and fields, bands, composite
// reports, pagination with repeated table headings, PDF output.
#include "ReportFixture.h"

#include "data/Schema.h"
#include "reports/ReportErrors.h"
#include "reports/Template.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorel::reports::test {
namespace {

using data::Value;

// One malformed template and the exact error text the parser must give for it, naming the file and
// the line.
struct BadTemplate {
    const char* text;
    const char* message;
};

// Lets gtest print a failing parameter by its expected message instead of the raw bytes of the
// struct.
void PrintTo(const BadTemplate& c, std::ostream* os) {
    *os << c.message;
}

class MalformedTemplates : public ::testing::TestWithParam<BadTemplate> {};

// parseTemplate must throw ReportError for every case; if it returns, the template was accepted
// and the case fails.
TEST_P(MalformedTemplates, AreRefusedWithTheLine) {
    try {
        parseTemplate(GetParam().text, "t.frf");
        FAIL() << "accepted";
    } catch (const ReportError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTemplates,
    ::testing::Values(
        BadTemplate{"<p>\n{{Выч", "Ошибка в шаблоне t.frf, строка 2: не закрыта метка {{"},
        BadTemplate{"{{#bands x}}",
                    "Ошибка в шаблоне t.frf, строка 1: неизвестная директива {{#bands}}"},
        BadTemplate{
            "{{#band}}",
            "Ошибка в шаблоне t.frf, строка 1: у блока {{#band}} не указан источник данных"},
        BadTemplate{"{{#band a}}\n{{#band b}}",
                    "Ошибка в шаблоне t.frf, строка 2: блок внутри блока не допускается"},
        BadTemplate{"\n\n{{/band}}",
                    "Ошибка в шаблоне t.frf, строка 3: {{/band}} без открывающей метки {{#band}}"},
        BadTemplate{"{{#band a}}",
                    "Ошибка в шаблоне t.frf, строка 1: блок {{#band}} не закрыт меткой {{/band}}"},
        BadTemplate{"{{a.X|0.00000}}",
                    "Ошибка в шаблоне t.frf, строка 1: недопустимый формат \"0.00000\""},
        BadTemplate{"{{ }}", "Ошибка в шаблоне t.frf, строка 1: пустая метка {{}}"}));

TEST(Template, SplitsTextVariablesFieldsAndBands) {
    auto t = parseTemplate("a{{Кол-во}}{{! note\n}}\n{{#band ds}}{{ds.X|0.00}}{{/band}}", "t");
    using K = TemplatePart::Kind;
    ASSERT_EQ(t.parts.size(), 6u);
    EXPECT_EQ(t.parts[1].kind, K::Variable);
    EXPECT_EQ(t.parts[1].text, "Кол-во");
    EXPECT_EQ(t.parts[2].text, "\n");
    EXPECT_EQ(t.parts[3].kind, K::BandBegin);
    EXPECT_EQ(t.parts[3].line, 3);
    EXPECT_EQ(t.parts[4].kind, K::Field);
    EXPECT_EQ(t.parts[4].field, "X");
    EXPECT_EQ(t.parts[4].format, "0.00");
    EXPECT_EQ(t.parts[5].kind, K::BandEnd);
}

// The engine over the work table urav.DB of a session.
class Engine : public ReportFixture {
protected:
    // Registers the work table as data set "src". report is declared after table, so it is
    // destroyed first, before the table it was given.
    Engine() : table(s.db->openTable(data::adjustmentTableDef())) {
        report.setDataSet("src", table.get());
    }
    // Adds rows P1..Pn with X = i + 0.5 and no Y, then clears the filter so a band over src walks
    // every added row.
    void addRows(int n) {
        for (int i = 1; i <= n; ++i) {
            addRecord(*table, {{"Name", "P" + std::to_string(i)}, {"X", i + 0.5}});
        }
        table->setFilter("");
    }
    // Prepares into a fresh document on each call and returns its plain text.
    QString prepare() {
        PreparedDocument doc;
        report.prepare(doc);
        return doc.plainText();
    }
    std::unique_ptr<data::Table> table;
    Report report{"test"};
};

// onGetValue runs once per occurrence, in template order, repeats included; a name left unset
// prints nothing. The markup in the value of a survives as literal text, so values are escaped
// rather than read as HTML.
TEST_F(Engine, AsksForEveryVariableInOrderAndEscapesValues) {
    std::vector<std::string> asked;
    report.onGetValue = [&](const std::string& n, ReportValue& v) {
        asked.push_back(n);
        if (n == "a") {
            v = std::string("<b>&</b>");
        } else if (n == "n") {
            v = std::int64_t{42};
        }
    };
    report.loadFromText("<p>{{a}}|{{n}}|{{unknown}}|{{a}}</p>", "t.frf");
    EXPECT_EQ(prepare(), "<b>&</b>|42||<b>&</b>");
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "n", "unknown", "a"}));
}

// The counter is set to 1 in onBeginDoc, so No numbers the rows 1, 2, 3 only if the document is
// begun before the band runs. X 1.5 with format 0.000 gives 1.500, and the brackets around Y show
// that an empty field prints nothing.
TEST_F(Engine, BandRepeatsPerRecordWithFormatsAndEmptyFields) {
    addRows(3);
    int counter = 0;
    bool begun = false;
    report.onBeginDoc = [&] {
        begun = true;
        counter = 1;
    };
    report.onGetValue = [&](const std::string& n, ReportValue& v) {
        if (n == "No") {
            v = std::int64_t{counter++};
        }
    };
    report.loadFromText("<table><thead><tr><th>N</th></tr></thead>{{#band src}}<tr><td>{{No}}</td>"
                        "<td>{{src.Name}}</td><td>{{src.X|0.000}}</td><td>[{{src.Y|0.0}}]</td>"
                        "</tr>{{/band}}</table>",
                        "t.frf");
    // Each cell lands on its own line of plain text; SkipEmptyParts drops the blank lines between
    // them.
    QStringList cells = prepare().split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(begun);
    EXPECT_EQ(cells.join('|'), "N|1|P1|1.500|[]|2|P2|2.500|[]|3|P3|3.500|[]");
}

// A source that is not registered and a field the data set lacks both fail at preparation, not
// when the text is loaded.
TEST_F(Engine, UnknownSourcesAndFieldsFailPreparation) {
    report.loadFromText("\n{{nosuch.X}}", "t.frf");
    EXPECT_THROW(prepare(), ReportError);
    report.loadFromText("{{src.Nope}}", "t.frf");
    try {
        prepare();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Ошибка в шаблоне t.frf, строка 1: в источнике \"src\" нет поля \"Nope\"");
    }
}

// Each report in a composite gets its own onBeginDoc and starts a new page, so two one-line
// reports give two pages joined by a form feed. clear() empties the list, so the next prepare uses
// only second.
TEST_F(Engine, CompositeJoinsDocumentsAndBeginsEachOne) {
    Report second{"second"};
    int begins = 0;
    report.onBeginDoc = [&] { ++begins; };
    second.onBeginDoc = [&] { ++begins; };
    report.loadFromText("<p>first</p>", "a.frf");
    second.loadFromText("<p>second</p>", "b.frf");
    CompositeReport c;
    c.append(&report);
    c.append(&second);
    PreparedDocument doc;
    c.prepare(doc);
    EXPECT_EQ(begins, 2);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.plainText(), "first\fsecond");
    c.clear();
    c.append(&second);
    PreparedDocument one;
    c.prepare(one);
    EXPECT_EQ(one.plainText(), "second");
}

// Page numbers for -f and -l are 1-based, and page 0 extracts the whole file. -layout keeps table
// columns on one line, and "-" sends the text to standard output.
QString pdfToText(const std::filesystem::path& pdf, int page = 0) {
    QStringList args;
    if (page > 0) {
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    }
    args << "-layout" << QString::fromStdString(pdf.string()) << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The bool parameter chooses uneven rows; the suffix Even or Uneven in the test name comes from
// it.
class LongBands : public Engine, public ::testing::WithParamInterface<bool> {};

// Rows of even height, and rows of which every seventh runs over three lines.
TEST_P(LongBands, RepeatTheHeadingOnEveryPageAndKeepEveryRowOnce) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const bool uneven = GetParam();
    auto headers = s.db->openTable(data::headerTableDef()); // Gran is free text
    // 700 header rows. With uneven rows, every seventh name gets a long tail that wraps in the 20%
    // column, so page breaks fall next to rows of varying height.
    for (int i = 1; i <= 700; ++i) {
        std::string name = "P" + std::to_string(i);
        if (uneven && i % 7 == 0) {
            name += " долгое пояснение, которое не помещается в одну строку узкого столбца";
        }
        addRecord(*headers, {{"Nd", i}, {"Nh", 1}, {"Gran", name}});
    }
    headers->setFilter("");
    report.setDataSet("src", headers.get());
    report.loadFromText("<body><p>Title</p><table border=\"1\" width=\"100%\"><thead><tr>"
                        "<th width=\"20%\">Heading</th><th>X</th></tr></thead>{{#band src}}<tr><td>"
                        "{{src.Gran}}</td><td>x</td></tr>{{/band}}</table><p>The end</p></body>",
                        "t.frf");
    PreparedDocument doc;
    report.prepare(doc);
    // More than ten pages makes the repeated-heading checks below meaningful.
    ASSERT_GT(doc.pageCount(), 10);
    auto pdf = dir.path / "long.pdf";
    doc.writePdf(QString::fromStdString(pdf.string()));
    // The thead must reappear on every page, counted 1 to pageCount as pdftotext expects.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        EXPECT_TRUE(pdfToText(pdf, p).contains("Heading")) << "page " << p;
    }
    QString all = pdfToText(pdf);
    int last = -1;
    // \b stops P7 from matching inside P70. Each row must appear after the previous one and
    // nowhere after its own match, so no row is lost, reordered or printed twice at a page break.
    for (int i = 1; i <= 700; ++i) {
        QRegularExpression re("\\bP" + QString::number(i) + "\\b");
        auto m = re.match(all);
        ASSERT_TRUE(m.hasMatch()) << "row " << i;
        EXPECT_GT(m.capturedStart(), last) << "row " << i;
        last = static_cast<int>(m.capturedStart());
        EXPECT_FALSE(re.match(all, m.capturedEnd()).hasMatch()) << "row " << i << " twice";
    }
    // The closing paragraph must come after the last row.
    EXPECT_GT(all.indexOf("The end"), last);
}

INSTANTIATE_TEST_SUITE_P(Rows, LongBands, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Uneven" : "Even"; });

// With 300 rows, a search from page 0 with no previous hit finds P299 on the last page, with pages
// counted from 0. Given that hit as the start, the next search finds nothing more.
TEST_F(Engine, FindsTextPageByPage) {
    addRows(300);
    report.loadFromText("<table><thead><tr><th>H</th></tr></thead>{{#band src}}<tr><td>"
                        "{{src.Name}}</td></tr>{{/band}}</table>",
                        "t.frf");
    PreparedDocument doc;
    report.prepare(doc);
    auto hit = doc.find("P299", 0, std::nullopt);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->page, doc.pageCount() - 1);
    EXPECT_TRUE(doc.pageText(hit->page).contains("P299"));
    auto again = doc.find("P299", hit->page, hit);
    EXPECT_FALSE(again);
}

// Round trip: the reopened file must have the same page count and the same text on every page, and
// saving it again must give a byte-identical file.
TEST_F(Engine, SavedPreparedDocumentOpensWithTheSamePages) {
    // A long band (laid out in several documents) and a second report.
    addRows(400);
    report.loadFromText("<p>Title</p><table border=\"1\"><thead><tr><th>H</th></tr></thead>"
                        "{{#band src}}<tr><td>{{src.Name}}</td></tr>{{/band}}</table>",
                        "t.frf");
    Report second{"second"};
    second.loadFromText("<p>Подпись</p>", "b.frf");
    CompositeReport c;
    c.append(&report);
    c.append(&second);
    PreparedDocument doc;
    c.prepare(doc);
    ASSERT_GT(doc.pageCount(), 5);
    const QString path = QString::fromStdString((dir.path / "doc.zpd").string());
    doc.save(path);
    PreparedDocument back = PreparedDocument::open(path);
    ASSERT_EQ(back.pageCount(), doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        EXPECT_EQ(back.pageText(p), doc.pageText(p)) << "page " << p;
    }
    // Saved again, the file is the same.
    const QString again = QString::fromStdString((dir.path / "again.zpd").string());
    back.save(again);
    QFile a(path), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// Saves a valid file, then writes damaged copies: cut short by three bytes, a byte put in front,
// the tail from the last "pages " replaced by hand-written entries, trailing bytes added, and an
// empty file. Each must be refused with the same message, while a file that does not exist gives
// the open error instead.
TEST_F(Engine, OpeningSomethingElseThanAPreparedDocumentFails) {
    PreparedDocument doc;
    report.loadFromText("<p>one</p>", "t.frf");
    report.prepare(doc);
    const std::string good = (dir.path / "good.zpd").string();
    doc.save(QString::fromStdString(good));
    std::string text;
    {
        std::ifstream in(good, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto variant = [&](const std::string& name, const std::string& content) {
        const auto p = dir.path / name;
        std::ofstream(p, std::ios::binary) << content;
        return QString::fromStdString(p.string());
    };
    // rfind takes the last "pages ", so everything before it is kept unchanged in the damaged
    // copies.
    const auto pagesAt = text.rfind("pages ");
    const std::vector<QString> bad{
        variant("cut.zpd", text.substr(0, text.size() - 3)),
        variant("mark.zpd", "x" + text),
        variant("page.zpd", text.substr(0, pagesAt) + "pages 1\n0 7\n"),
        variant("doc.zpd", text.substr(0, pagesAt) + "pages 1\n3 0\n"),
        variant("more.zpd", text + "extra"),
        variant("empty.zpd", ""),
    };
    for (const QString& p : bad) {
        try {
            PreparedDocument::open(p);
            ADD_FAILURE() << p.toStdString() << " was opened";
        } catch (const ZorelError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Файл \"" + p.toStdString() + "\" не является подготовленным документом");
        }
    }
    try {
        PreparedDocument::open(QString::fromStdString((dir.path / "none.zpd").string()));
        ADD_FAILURE() << "a missing file was opened";
    } catch (const ZorelError& e) {
        EXPECT_NE(std::string(e.what()).find("Не удается открыть файл"), std::string::npos);
    }
}

} // namespace
} // namespace zorel::reports::test
