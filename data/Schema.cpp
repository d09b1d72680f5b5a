/*
 * Builds the six table layouts, each once, on the first call of its accessor, as function-local
 * statics, so every caller shares the same TableDef by reference. Lookups by field or table name
 * ignore letter case through iequals. The point table also carries three calculated fields. Their
 * lambdas read the current record through the Table accessors on every request, turning the stored
 * degree, minute and second fields and the Dangl seconds into a total and two display texts.
 */
#include "data/Schema.h"

#include "common/FixedPoint.h"
#include "data/Table.h"
#include "data/Value.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zorel::data {

// Compares sizes first, so names of different byte length never match, then each byte after
// std::tolower.
static bool iequals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns the first field whose name matches in a linear scan; the longest list here has sixteen
// fields.
int TableDef::fieldIndex(const std::string& n) const {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (iequals(fields[i].name, n)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// No padding and no seconds mark: 121, 5, 7 give "121°5'7".
std::string angleText(int gr, int mn, int sek) {
    return std::to_string(gr) + "°" + std::to_string(mn) + "'" + std::to_string(sek);
}

// Takes a direction in seconds of arc, and a negative one is moved up by a full turn of 360 × 3600
// seconds. For -3600 this gives 1292400, that is 359.0 degrees and "359°0'". For 4500 it gives
// 1.25 degrees: whole part 1, fraction 0.25 × 60 = 15 minutes, "1°15'".
std::string directionText(double d) {
    if (d < 0) {
        d += 1296000.0;
    }
    double deg = d / 3600.0;
    long long degrees = static_cast<long long>(truncZ(deg));
    // Minutes come from the fractional degrees rounded half to even, not truncated.
    long long minutes = static_cast<long long>(std::fabs(roundHalfEven(fracZ(deg) * 60.0)));
    return std::to_string(degrees) + "°" + std::to_string(minutes) + "'";
}

const TableDef& pointTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "angle";
        d.fileName = "angle.DB";
        d.fields = {
            {"Nd", FieldType::Int16},    {"Nh", FieldType::Int16},     {"Name", FieldType::Int16},
            {"T", FieldType::Text, 1},   {"Cont", FieldType::Int16},   {"Gr", FieldType::Int16},
            {"Mn", FieldType::Int16},    {"Sek", FieldType::Int16},    {"Rast", FieldType::Fixed4},
            {"X", FieldType::Fixed4},    {"Y", FieldType::Fixed4},     {"Par", FieldType::Int16},
            {"Dangl", FieldType::Fixed4}, {"Px", FieldType::Fixed4},   {"Py", FieldType::Fixed4},
            {"Rline", FieldType::Fixed4},
        };
        // Points are ordered by Nd, Nh, then the one-character T, then Name, and the four together
        // must be unique.
        d.key = {"Nd", "Nh", "T", "Name"};
        d.calcFields = {
            {"angl",
             [](const Table& t) {
                 // Whole angle in seconds: 121°5'7 gives 121·3600 + 5·60 + 7 = 435907.
                 return Value(t.asInt("Gr") * 3600 + t.asInt("Mn") * 60 + t.asInt("Sek"));
             }},
            {"a1",
             [](const Table& t) {
                 return Value(angleText(static_cast<int>(t.asInt("Gr")),
                                        static_cast<int>(t.asInt("Mn")),
                                        static_cast<int>(t.asInt("Sek"))));
             }},
            {"da1", [](const Table& t) { return Value(directionText(t.asDouble("Dangl"))); }},
        };
        return d;
    }();
    return def;
}

const TableDef& headerTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "angle_2";
        d.fileName = "angle_2.DB";
        d.fields = {
            {"Nd", FieldType::Int16},       {"Nh", FieldType::Int16},
            {"Zem_p", FieldType::Text, 20}, {"N_uch", FieldType::Text, 7},
            {"Adr", FieldType::Text, 50},   {"Gran", FieldType::Memo},
            {"Ish1", FieldType::Text, 7},   {"Ish2", FieldType::Text, 7},
            {"Prov", FieldType::Text, 20},  {"Xa", FieldType::Fixed4},
            {"Ya", FieldType::Fixed4},      {"Xb", FieldType::Fixed4},
            {"Yb", FieldType::Fixed4},
        };
        // One header per Nd, Nh pair, the same two leading key fields as the point table.
        d.key = {"Nd", "Nh"};
        return d;
    }();
    return def;
}

const TableDef& referenceTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "kroki";
        d.fileName = "kroki.DB";
        d.fields = {{"Name", FieldType::Text, 9}, {"X", FieldType::Fixed4}, {"Y", FieldType::Fixed4}};
        d.key = {"Name"};
        return d;
    }();
    return def;
}

// The work tables' text fields are wide enough for what the reports write
// into them: a coordinate of seven integer digits with four decimals (12
// characters) and ">" followed by a reference name of up to nine characters.
const TableDef& summaryTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "Sresult";
        d.fileName = "Sresult.DB";
        d.fields = {
            {"Name", FieldType::Text, 10}, {"X", FieldType::Text, 14},     {"Y", FieldType::Text, 14},
            {"Dx", FieldType::Text, 14},   {"Dy", FieldType::Text, 14},    {"Angl", FieldType::Text, 12},
            {"Dangl", FieldType::Text, 12}, {"Line", FieldType::Fixed4},   {"Prim", FieldType::Text, 30},
        };
        return d;
    }();
    return def;
}

const TableDef& boundaryTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "result";
        d.fileName = "result.db";
        d.fields = {
            {"Name", FieldType::Text, 10}, {"Rumb", FieldType::Text, 16}, {"Rast", FieldType::Text, 10},
            {"X", FieldType::Fixed4},      {"Y", FieldType::Fixed4},      {"Cont", FieldType::Int16},
            {"Line", FieldType::Fixed4},
        };
        return d;
    }();
    return def;
}

const TableDef& adjustmentTableDef() {
    static const TableDef def = [] {
        TableDef d;
        d.name = "urav";
        d.fileName = "urav.DB";
        d.fields = {
            {"Name", FieldType::Text, 12}, {"Angl", FieldType::Text, 12}, {"Line", FieldType::Fixed4},
            {"Rline", FieldType::Fixed4},  {"Dangl", FieldType::Text, 12}, {"Fa", FieldType::Fixed4},
            {"Fdline", FieldType::Fixed4}, {"Px", FieldType::Fixed4},     {"Py", FieldType::Fixed4},
            {"X", FieldType::Fixed4},      {"Y", FieldType::Fixed4},
        };
        return d;
    }();
    return def;
}

// This list sets the attach order. Each call builds a new vector of pointers to the shared static
// definitions.
std::vector<const TableDef*> allTableDefs() {
    return {&pointTableDef(),   &headerTableDef(),   &referenceTableDef(),
            &summaryTableDef(), &boundaryTableDef(), &adjustmentTableDef()};
}

// Checks each table's name and file name in allTableDefs order, so "RESULT.DB" and "Result" both
// find the boundary table.
const TableDef* findTableDef(const std::string& n) {
    for (const TableDef* d : allTableDefs()) {
        if (iequals(d->name, n) || iequals(d->fileName, n)) {
            return d;
        }
    }
    return nullptr;
}

} // namespace zorel::data
