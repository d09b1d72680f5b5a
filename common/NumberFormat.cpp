#include "common/NumberFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace zorel {

namespace {
char g_separator = 0;

char separatorFromEnvironment() {
    // Read LC_NUMERIC of the environment without leaving the process in that
    // locale: the rest of the program formats and parses with the C locale.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    char sep = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* lc = std::localeconv();
        if (lc && lc->decimal_point && lc->decimal_point[0]) {
            sep = lc->decimal_point[0];
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return sep;
}
} // namespace

char decimalSeparator() {
    if (g_separator == 0) {
        g_separator = separatorFromEnvironment();
    }
    return g_separator;
}

void setDecimalSeparator(char sep) { g_separator = sep; }

void initDecimalSeparatorFromEnvironment() { g_separator = separatorFromEnvironment(); }

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s(buf);
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) {
        s.erase(0, 1);
    }
    const char sep = decimalSeparator();
    if (sep != '.') {
        for (char& c : s) {
            if (c == '.') {
                c = sep;
            }
        }
    }
    return s;
}

std::string formatFloat(const char* pattern, double value) {
    const char* dot = std::strchr(pattern, '.');
    int decimals = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
    return formatFixed(value, decimals);
}

static std::string_view trimmed(const std::string& text) {
    std::string_view v(text);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) {
        v.remove_prefix(1);
    }
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) {
        v.remove_suffix(1);
    }
    return v;
}

bool parseDecimal(const std::string& text, double& out) {
    std::string_view v = trimmed(text);
    if (v.empty()) {
        return false;
    }
    std::string s(v);
    int seps = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == ',' || c == '.') {
            s[i] = '.';
            ++seps;
        } else if ((c == '-' || c == '+') && i == 0) {
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    if (seps > 1 || s == "." || s == "-" || s == "+" || s == "-." || s == "+.") {
        return false;
    }
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) {
        return false;
    }
    out = d;
    return true;
}

bool parseInteger(const std::string& text, int& out) {
    std::string_view v = trimmed(text);
    if (v.empty()) {
        return false;
    }
    std::size_t i = 0;
    bool neg = false;
    if (v[0] == '-' || v[0] == '+') {
        neg = v[0] == '-';
        i = 1;
    }
    if (i == v.size()) {
        return false;
    }
    long long acc = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') {
            return false;
        }
        acc = acc * 10 + (v[i] - '0');
        if (acc > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return false;
        }
    }
    if (neg) {
        acc = -acc;
    }
    if (acc > std::numeric_limits<int>::max() || acc < std::numeric_limits<int>::min()) {
        return false;
    }
    out = static_cast<int>(acc);
    return true;
}

} // namespace zorel
