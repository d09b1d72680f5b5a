#pragma once
// Import and export of a table as CSV (UTF-8, comma separated, first row the
// field names, '.' as decimal separator, empty cell = empty field).
#include <filesystem>
#include <string>

namespace zorel::data {

class Database;
struct TableDef;

// Appends the rows of the file to the table. The whole file is one
// transaction: a bad row raises ZorelError naming its line number, and
// nothing of that file is stored.
int importCsv(Database& db, const TableDef& def, const std::filesystem::path& file);

// Writes every row of the table in key order. Returns the number of rows.
int exportCsv(Database& db, const TableDef& def, const std::filesystem::path& file);

} // namespace zorel::data
