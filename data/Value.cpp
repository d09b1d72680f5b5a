/*
 * Each reader returns a value of its own kind directly, converts the other number kind, parses
 * text, and gives 0 or empty text for NULL and for text that does not parse.
 */
#include "data/Value.h"

#include "common/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace zorel::data {

std::int64_t Value::asInt() const {
    if (isInt()) {
        return std::get<std::int64_t>(v_);
    }
    if (isDouble()) {
        // llround rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
        return static_cast<std::int64_t>(std::llround(std::get<double>(v_)));
    }
    if (isText()) {
        // Text is tried as a whole number first, then as a decimal rounded the same way.
        int i = 0;
        if (parseInteger(std::get<std::string>(v_), i)) {
            return i;
        }
        double d = 0;
        if (parseDecimal(std::get<std::string>(v_), d)) {
            return static_cast<std::int64_t>(std::llround(d));
        }
    }
    return 0;
}

double Value::asDouble() const {
    if (isDouble()) {
        return std::get<double>(v_);
    }
    if (isInt()) {
        return static_cast<double>(std::get<std::int64_t>(v_));
    }
    if (isText()) {
        double d = 0;
        if (parseDecimal(std::get<std::string>(v_), d)) {
            return d;
        }
    }
    return 0.0;
}

std::string Value::asString() const {
    if (isText()) {
        return std::get<std::string>(v_);
    }
    if (isInt()) {
        return std::to_string(std::get<std::int64_t>(v_));
    }
    if (isDouble()) {
        // Shortest plain form of a four-decimal value: 12.5, 3, -0.0001.
        char buf[64];
        // Example: 3.0 prints "3.0000", the zero loop leaves "3." and the point is dropped, giving
        // "3"; -0.00001 prints "-0.0000" and ends as "0".
        std::snprintf(buf, sizeof buf, "%.4f", std::get<double>(v_));
        std::string s(buf);
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
        }
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        if (s == "-0") {
            s = "0";
        }
        return s;
    }
    return {};
}

} // namespace zorel::data
