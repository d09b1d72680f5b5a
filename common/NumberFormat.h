#pragma once
// Number texts shown to the user: the fixed patterns "0", "0.00", "0.000"
// and "0.0000", with the decimal separator of the user's regional settings
// and no digit grouping.
#include <string>

namespace zorel {

// The decimal separator used by formatNumber. Starts as the separator of the
// process locale (LC_NUMERIC from the environment); ',' for Russian.
char decimalSeparator();
void setDecimalSeparator(char sep);
// Re-reads the separator from the environment's locale settings.
void initDecimalSeparatorFromEnvironment();

// value formatted with `decimals` digits after the separator (0 to 4 in use),
// at least one integer digit, a leading minus for negative values. A value
// that shows as all zeros is shown without a minus.
std::string formatFixed(double value, int decimals);

// The patterns by name: "0", "0.00", "0.000", "0.0000".
std::string formatFloat(const char* pattern, double value);

// Parses a decimal number typed by the user: either '.' or ',' as separator,
// optional sign, blanks around it allowed. Returns false when it is not one.
bool parseDecimal(const std::string& text, double& out);

// Parses a whole number (optional sign). Returns false when it is not one or
// does not fit in an int.
bool parseInteger(const std::string& text, int& out);

} // namespace zorel
