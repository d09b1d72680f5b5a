#pragma once
// Filter expressions of the point table and the other tables, parsed by our
// own parser. Grammar (keywords and field names ignore letter case):
//   expr       := andExpr { OR andExpr }
//   andExpr    := notExpr { AND notExpr }      -- "'1'and" needs no blank
//   notExpr    := [NOT] primary
//   primary    := '(' expr ')' | comparison
//   comparison := FIELD op operand
//   op         := '=' | '<>' | '<' | '>' | '<=' | '>='
//   operand    := 'quoted text' | number | NULL
// A quoted value compared with a numeric field must be a decimal number.
// An empty field equals Null and equals ''; `F<>'x'` holds for an empty F.
// The parsed filter becomes SQL with bound parameters: no text of the
// expression reaches SQL.
#include "data/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace zorel::data {

struct TableDef;

class Filter {
public:
    // Raises FilterError with a message that names the problem.
    static std::unique_ptr<Filter> parse(const std::string& expr, const TableDef& def);
    ~Filter();

    // The WHERE clause (without the word WHERE; "1" for an empty filter) and
    // the parameters it binds, in order.
    const std::string& sql() const { return sql_; }
    const std::vector<Value>& params() const { return params_; }

    // Evaluates the filter on one record's values (in field order).
    bool matches(const std::vector<Value>& values) const;

    struct Node;

private:
    Filter() = default;
    std::unique_ptr<Node> root_;
    const TableDef* def_ = nullptr;
    std::string sql_;
    std::vector<Value> params_;
};

} // namespace zorel::data
