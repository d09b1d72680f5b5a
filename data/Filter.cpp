/*
 * Parses a filter expression over one table's fields into a tree of Nodes. The same tree yields a
 * SQL WHERE fragment with positional parameters and an in-memory matcher, and both treat NULL the
 * same way. The Lexer turns the text into tokens, and the Parser builds the tree by recursive
 * descent. "or" binds weakest, then "and", then "not", and every comparison is field, operator,
 * then value. Unknown fields, bad values and stray text raise FilterError with a 1-based position.
 */
#include "data/Filter.h"

#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "data/Schema.h"

#include <cctype>

namespace zorel::data {

namespace {

enum class Tok { End, Ident, Str, Num, Op, LParen, RParen };

struct Token {
    Tok kind = Tok::End;
    std::string text;
    std::size_t pos = 0;
};

class Lexer {
public:
    explicit Lexer(const std::string& s) : s_(s) {}

    // pos is the 0-based offset of the token after skipped blanks; messages report pos + 1.
    Token next() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) {
            ++i_;
        }
        Token t;
        t.pos = i_;
        if (i_ >= s_.size()) {
            return t;
        }
        char c = s_[i_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t b = i_;
            while (i_ < s_.size() &&
                   (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) {
                ++i_;
            }
            t.kind = Tok::Ident;
            t.text = s_.substr(b, i_ - b);
            return t;
        }
        // Inside single quotes a doubled quote stands for one quote: 'a''b' gives a'b. A missing
        // closing quote reports the position of the opening one.
        if (c == '\'') {
            ++i_;
            std::string v;
            for (;;) {
                if (i_ >= s_.size()) {
                    throw FilterError("Фильтр: не закрыта кавычка (позиция " + std::to_string(t.pos + 1) + ")");
                }
                if (s_[i_] == '\'') {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                        v.push_back('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                v.push_back(s_[i_++]);
            }
            t.kind = Tok::Str;
            t.text = v;
            return t;
        }
        // A sign counts as part of a number only when a digit follows at once, so -5 is a number
        // and "- 5" stops at '-'. Any run of digits and dots is accepted here; parseDecimal
        // rejects something like 1.2.3 later.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            ((c == '-' || c == '+') && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
            std::size_t b = i_++;
            while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) {
                ++i_;
            }
            t.kind = Tok::Num;
            t.text = s_.substr(b, i_ - b);
            return t;
        }
        if (c == '(' || c == ')') {
            ++i_;
            t.kind = c == '(' ? Tok::LParen : Tok::RParen;
            t.text = std::string(1, c);
            return t;
        }
        if (c == '=' ) {
            ++i_;
            t.kind = Tok::Op;
            t.text = "=";
            return t;
        }
        // Reads <, <=, <>, > and >=. Any other operator character, such as '!', ends in the
        // invalid-character error.
        if (c == '<' || c == '>') {
            std::size_t b = i_++;
            if (i_ < s_.size() && (s_[i_] == '=' || (c == '<' && s_[i_] == '>'))) {
                ++i_;
            }
            t.kind = Tok::Op;
            t.text = s_.substr(b, i_ - b);
            return t;
        }
        throw FilterError("Фильтр: недопустимый символ '" + std::string(1, c) + "' (позиция " +
                          std::to_string(i_ + 1) + ")");
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

// Matches the whole word without regard to case: "OR" equals "or", but "order" does not.
bool iequal(const std::string& a, const char* b) {
    std::size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size() || std::tolower(static_cast<unsigned char>(a[n])) != std::tolower(static_cast<unsigned char>(b[n]))) {
            return false;
        }
    }
    return n == a.size();
}

// Int16 and Fixed4 fields compare by number; all other types compare as text.
bool isNumeric(FieldType t) { return t == FieldType::Int16 || t == FieldType::Fixed4; }

} // namespace

// Not uses only a; And and Or use a and b. field indexes def.fields, and a null operand means a
// comparison with Null or an empty value.
struct Filter::Node {
    enum class Kind { And, Or, Not, Cmp, True } kind = Kind::True;
    std::unique_ptr<Node> a, b;
    int field = -1;
    std::string op;
    Value operand; // null for Null

    bool eval(const std::vector<Value>& v, const TableDef& def) const;
};

namespace {

// Text compares byte by byte with std::string ordering; numbers compare as doubles.
int compareValues(const Value& x, const Value& y, bool numeric) {
    if (numeric) {
        double a = x.asDouble(), b = y.asDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    const std::string a = x.asString(), b = y.asString();
    return a < b ? -1 : a > b ? 1 : 0;
}

class Parser {
public:
    Parser(const std::string& s, const TableDef& def) : lex_(s), def_(def) { advance(); }

    // An empty expression becomes a True node, which matches every row and gives the SQL "1".
    std::unique_ptr<Filter::Node> parseAll() {
        if (tok_.kind == Tok::End) {
            auto n = std::make_unique<Filter::Node>();
            n->kind = Filter::Node::Kind::True;
            return n;
        }
        auto n = parseOr();
        if (tok_.kind != Tok::End) {
            fail("лишний текст «" + tok_.text + "»");
        }
        return n;
    }

private:
    using Node = Filter::Node;

    void advance() { tok_ = lex_.next(); }

    [[noreturn]] void fail(const std::string& what) const {
        throw FilterError("Фильтр: " + what + " (позиция " + std::to_string(tok_.pos + 1) + ")");
    }

    bool keyword(const char* k) const { return tok_.kind == Tok::Ident && iequal(tok_.text, k); }

    // Chains group to the left: "a = 1 or b = 2 or c = 3" becomes Or(Or(a, b), c).
    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (keyword("or")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Or;
            n->a = std::move(left);
            n->b = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (keyword("and")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::And;
            n->a = std::move(left);
            n->b = parseNot();
            left = std::move(n);
        }
        return left;
    }

    // "not" applies only to the next not, parenthesis or comparison: "not a = 1 and b = 2" is
    // And(Not(a = 1), b = 2).
    std::unique_ptr<Node> parseNot() {
        if (keyword("not")) {
            advance();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Not;
            n->a = parseNot();
            return n;
        }
        if (tok_.kind == Tok::LParen) {
            advance();
            auto n = parseOr();
            if (tok_.kind != Tok::RParen) {
                fail("ожидалась «)»");
            }
            advance();
            return n;
        }
        return parseCmp();
    }

    std::unique_ptr<Node> parseCmp() {
        // The words and, or and null cannot be used as field names here.
        if (tok_.kind != Tok::Ident || keyword("and") || keyword("or") || keyword("null")) {
            fail(tok_.kind == Tok::End ? "выражение оборвано" : "ожидалось имя поля");
        }
        int idx = def_.fieldIndex(tok_.text);
        if (idx < 0) {
            fail("нет поля «" + tok_.text + "» в таблице " + def_.name);
        }
        advance();
        if (tok_.kind != Tok::Op) {
            fail("ожидалась операция сравнения");
        }
        std::string op = tok_.text;
        advance();
        const FieldDef& f = def_.fields[static_cast<std::size_t>(idx)];
        Value operand;
        if (keyword("null")) {
            if (op != "=" && op != "<>") {
                fail("с Null сравнивают только = и <>");
            }
        } else if (tok_.kind == Tok::Str || tok_.kind == Tok::Num) {
            const std::string text = tok_.text;
            if (isNumeric(f.type)) {
                double d = 0;
                // An empty quoted value leaves the operand null, so F = '' means the same as F =
                // Null, for text fields as well (below).
                if (text.empty()) {
                    // An empty quoted value means an empty field.
                } else if (!parseDecimal(text, d)) {
                    fail("значение «" + text + "» не число, а поле " + f.name + " числовое");
                } else if (f.type == FieldType::Int16) {
                    operand = d;
                } else {
                    operand = d;
                }
            } else {
                if (!text.empty()) {
                    operand = text;
                }
            }
        } else {
            fail("ожидалось значение");
        }
        if (operand.isNull() && op != "=" && op != "<>") {
            fail("пустое значение сравнивают только = и <>");
        }
        // The value token is consumed only after every check, so errors point at the value.
        advance();
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Cmp;
        n->field = idx;
        n->op = op;
        n->operand = operand;
        return n;
    }

    Lexer lex_;
    const TableDef& def_;
    Token tok_;
};

std::string quoteIdent(const std::string& n) { return "\"" + n + "\""; }

// Parameters are appended in the order their '?' appear. Example with an Int16 field N and a Text
// field T: N > 5 and not T = 'x' gives ("N" > ? AND (NOT "T" = ?)) with parameters 5 and "x".
void toSql(const Filter::Node& n, const TableDef& def, std::string& sql, std::vector<Value>& params) {
    using K = Filter::Node::Kind;
    switch (n.kind) {
    case K::True:
        sql += "1";
        return;
    case K::And:
    case K::Or:
        sql += "(";
        toSql(*n.a, def, sql, params);
        sql += n.kind == K::And ? " AND " : " OR ";
        toSql(*n.b, def, sql, params);
        sql += ")";
        return;
    case K::Not:
        sql += "(NOT ";
        toSql(*n.a, def, sql, params);
        sql += ")";
        return;
    case K::Cmp: {
        const std::string col = quoteIdent(def.fields[static_cast<std::size_t>(n.field)].name);
        if (n.operand.isNull()) {
            // SQL's = NULL is never true, so Null comparisons use IS NULL and IS NOT NULL.
            sql += col + (n.op == "=" ? " IS NULL" : " IS NOT NULL");
            return;
        }
        params.push_back(n.operand);
        if (n.op == "<>") {
            // Plain SQL <> yields NULL for a NULL column and drops the row. The extra IS NULL
            // keeps it, as eval does.
            sql += "(" + col + " IS NULL OR " + col + " <> ?)";
        } else {
            sql += col + " " + n.op + " ?";
        }
        return;
    }
    }
}

} // namespace

bool Filter::Node::eval(const std::vector<Value>& v, const TableDef& def) const {
    switch (kind) {
    case Kind::True:
        return true;
    case Kind::And:
        return a->eval(v, def) && b->eval(v, def);
    case Kind::Or:
        return a->eval(v, def) || b->eval(v, def);
    case Kind::Not:
        return !a->eval(v, def);
    case Kind::Cmp: {
        // values holds one entry per field in definition order, indexed like def.fields.
        const Value& x = v[static_cast<std::size_t>(field)];
        if (operand.isNull()) {
            return op == "=" ? x.isNull() : !x.isNull();
        }
        // A null field only satisfies <>; the ordering operators are false, as they are in SQL.
        if (x.isNull()) {
            return op == "<>";
        }
        int c = compareValues(x, operand, isNumeric(def.fields[static_cast<std::size_t>(field)].type));
        if (op == "=") return c == 0;
        if (op == "<>") return c != 0;
        if (op == "<") return c < 0;
        if (op == ">") return c > 0;
        if (op == "<=") return c <= 0;
        // Only >= is left, since the lexer produces no other operator.
        return c >= 0;
    }
    }
    return false;
}

// The tree, the SQL text and the parameters are built once here. def is kept by pointer and must
// outlive the Filter.
std::unique_ptr<Filter> Filter::parse(const std::string& expr, const TableDef& def) {
    std::unique_ptr<Filter> f(new Filter());
    Parser p(expr, def);
    f->root_ = p.parseAll();
    toSql(*f->root_, def, f->sql_, f->params_);
    f->def_ = &def;
    return f;
}

Filter::~Filter() = default;

bool Filter::matches(const std::vector<Value>& values) const { return root_->eval(values, *def_); }

} // namespace zorel::data
