#pragma once
// One field value of a record: empty (NULL), a whole number, a fixed-point or
// floating number, or a text (UTF-8).
#include <cstdint>
#include <string>
#include <variant>

namespace zorel::data {

class Value {
public:
    Value() = default;
    Value(std::int64_t i) : v_(i) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    static Value null() { return Value(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Readings as the table layer gives them: an empty field reads as 0 or as
    // empty text; a number read as text is its plain decimal form ("12",
    // "12.5"; '.' as separator); a text read as a number is parsed, 0 when it
    // is not a number.
    std::int64_t asInt() const;
    double asDouble() const;
    std::string asString() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

} // namespace zorel::data
