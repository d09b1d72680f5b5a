/*
 * Reads and writes a table as CSV through a Table cursor. Import reads the header line, maps each
 * name to a field index of the definition, then appends one row per record inside a single
 * Transaction. Any bad record rolls back all rows of the file and reports its line number. Export
 * writes all field names, then walks the cursor from first() and writes each field as text,
 * quoting only where needed.
 */
#include "data/Csv.h"

#include "common/Errors.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"

#include <fstream>

namespace zorel::data {

namespace {

// Splits one CSV record; quoted cells may hold commas, doubled quotes and
// line breaks (the caller joins physical lines until the quotes close).
bool splitCsv(const std::string& line, std::vector<std::string>& cells) {
    // A quote opens a quoted section only at the start of a cell; elsewhere it is kept as a
    // literal character. Example: a,"b,""c""",d gives the cells a, b,"c" and d. The result is
    // false when the text ends inside quotes, which tells readRecord to join the next physical
    // line.
    cells.clear();
    std::string cur;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cur.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur.push_back(c);
            }
        } else if (c == '"' && cur.empty()) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            cells.push_back(cur);
            cur.clear();
            wasQuoted = false;
        } else if (c != '\r') {
            cur.push_back(c);
        }
    }
    cells.push_back(cur);
    (void)wasQuoted;
    return !quoted;
}

std::string csvCell(const std::string& s) {
    // A cell is quoted only when it holds a comma, quote, LF or CR, and inner quotes are doubled:
    // 5"x becomes "5""x".
    if (s.find_first_of(",\"\n\r") == std::string::npos) {
        return s;
    }
    std::string o = "\"";
    for (char c : s) {
        o += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return o + "\"";
}

} // namespace

int importCsv(Database& db, const TableDef& def, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ZorelError("Не удалось открыть файл " + file.string());
    }
    std::string line;
    std::vector<std::string> cells;
    int lineNo = 0;
    // Joins physical lines with '\n' until the quotes close. lineNo is left at the last physical
    // line read. At end of file, a record still inside quotes is returned anyway, and the later
    // splitCsv call then rejects it.
    auto readRecord = [&](std::string& rec) -> bool {
        rec.clear();
        std::string part;
        bool any = false;
        while (std::getline(in, part)) {
            ++lineNo;
            rec += any ? "\n" + part : part;
            any = true;
            std::vector<std::string> tmp;
            if (splitCsv(rec, tmp)) {
                return true;
            }
        }
        return any;
    };
    if (!readRecord(line)) {
        throw ZorelError("Файл " + file.string() + " пуст");
    }
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        line.erase(0, 3);
    }
    // The file's column order may differ from the table's: columns[k] is the table field index of
    // cell k. An unknown name is refused before any transaction starts.
    splitCsv(line, cells);
    std::vector<int> columns;
    for (const auto& c : cells) {
        int i = def.fieldIndex(c);
        if (i < 0) {
            throw ZorelError(file.string() + ", строка 1: в таблице " + def.name + " нет поля " + c);
        }
        columns.push_back(i);
    }
    // Every appended row of the file belongs to this one transaction.
    Transaction tx(db);
    auto t = db.openTable(def);
    t->setFilter("");
    int count = 0;
    while (readRecord(line)) {
        if (line.empty()) {
            continue;
        }
        // For a record that spans several lines, the reported number is that of its last line.
        const int at = lineNo;
        if (!splitCsv(line, cells) || cells.size() != columns.size()) {
            // Marks the transaction for rollback; its destructor then rolls back while the
            // exception unwinds.
            tx.rollback();
            throw ZorelError(file.string() + ", строка " + std::to_string(at) + ": число значений не равно " +
                             std::to_string(columns.size()));
        }
        try {
            t->append();
            for (std::size_t k = 0; k < columns.size(); ++k) {
                // Each cell is handed over as a text Value; converting it to the field's type, and
                // any error from that, is left to the table layer and caught below.
                t->setField(def.fields[static_cast<std::size_t>(columns[k])].name, Value(cells[k]));
            }
            t->post();
        } catch (const ZorelError& e) {
            tx.rollback();
            throw ZorelError(file.string() + ", строка " + std::to_string(at) + ": " + e.what());
        }
        ++count;
    }
    return count;
}

int exportCsv(Database& db, const TableDef& def, const std::filesystem::path& file) {
    auto t = db.openTable(def);
    t->setFilter("");
    // Binary mode writes "\n" unchanged on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw ZorelError("Не удалось создать файл " + file.string());
    }
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        out << (i ? "," : "") << def.fields[i].name;
    }
    out << "\n";
    int n = 0;
    // Writes the current row, then stops when the cursor reports eof or its recNo() equals
    // recordCount() - 1; otherwise it moves on with next().
    for (t->first(); !t->isEmpty();) {
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            out << (i ? "," : "") << csvCell(t->asString(def.fields[i].name));
        }
        out << "\n";
        ++n;
        if (t->eof() || t->recNo() == t->recordCount() - 1) {
            break;
        }
        t->next();
    }
    // The stream state is checked once, after all writes, so a failure in any write is reported
    // here.
    if (!out) {
        throw ZorelError("Не удалось записать файл " + file.string());
    }
    return n;
}

} // namespace zorel::data
