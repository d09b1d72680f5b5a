#pragma once
// Field lists of every table the program keeps. Each table is one SQLite file
// in the data directory, holding one table named after the file, with the
// columns named exactly as the fields, in declared order.
#include <functional>
#include <string>
#include <vector>

namespace zorel::data {

class Value;
class Table;

enum class FieldType {
    Int16,  // 16-bit integer, stored as INTEGER
    Text,   // text of a declared width in characters, stored as TEXT
    Memo,   // free text, stored as TEXT
    Fixed4, // fixed-point decimal with four decimals, stored as REAL
};

struct FieldDef {
    std::string name;
    FieldType type;
    int width = 0; // characters, for Text
};

// A field computed each time a record is read (never stored).
struct CalcFieldDef {
    std::string name;
    std::function<Value(const Table&)> compute;
};

struct TableDef {
    std::string name;     // SQL table name: "angle"
    std::string fileName; // file in the data directory: "angle.DB"
    std::vector<FieldDef> fields;
    // Unique key, in key order; the record order of every view. Empty for
    // tables without a key (they keep the order in which rows were added).
    std::vector<std::string> key;
    std::vector<CalcFieldDef> calcFields;

    int fieldIndex(const std::string& name) const; // case-insensitive; -1 if none
};

// Survey tables.
const TableDef& pointTableDef();     // angle.DB
const TableDef& headerTableDef();    // angle_2.DB
const TableDef& referenceTableDef(); // kroki.DB

// Work tables that the reports fill.
const TableDef& summaryTableDef();    // Sresult.DB
const TableDef& boundaryTableDef();   // result.db
const TableDef& adjustmentTableDef(); // urav.DB

// All six, in the order they are attached.
std::vector<const TableDef*> allTableDefs();

// Looks a table up by its name or file name, ignoring letter case
// ("angle", "angle.DB", "kroki"); nullptr when unknown.
const TableDef* findTableDef(const std::string& nameOrFile);

// The calculated field texts of the point table, exposed for tests.
std::string angleText(int gr, int mn, int sek);      // a1: 121°5'7
std::string directionText(double danglSeconds);      // da1: 359°0'

} // namespace zorel::data
