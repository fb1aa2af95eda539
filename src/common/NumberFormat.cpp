/*
 * Formats a 32-bit float the way the data files write numbers. std::to_chars supplies the shortest
 * round-trip digits in scientific form. Those digits are then laid out either as a plain decimal
 * or with an exponent of at least two digits. NumberText and PlainNumberText build on this.
 */
#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tv {

namespace {

// Values in [1E-4, 1E+7) are written in plain decimal, others with an exponent.
constexpr int kSmallestPlainExponent = -4;
// Exponents from -4 to 6 are written plain. So 1234567 stays plain, while 1e7 becomes "1E+07".
constexpr int kLargestPlainExponent = 6;

}  // namespace

std::string FormatSingle(float value) {
    // Zero of either sign and NaN both print as "0". Infinities print as the text of the largest
    // float.
    if (value == 0.0f || std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "3.402823E+38" : "-3.402823E+38";

    // Shortest round-trip digits, as d.ddddde±x.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec;
    std::string text(buffer, end);

    // The sign is removed and the mantissa's digits are gathered without the point. For example,
    // "-1.25e-01" gives digits "125" and exponent -1.
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];

    std::string out = negative ? "-" : "";
    if (exponent < kSmallestPlainExponent || exponent > kLargestPlainExponent) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        // Exponent -1 adds no zeros, so 0.125 gives ".125"; exponent -3 adds two, so 0.00125 gives
        // ".00125".
        out += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // The digits before the point number exponent + 1. So 2.5 (digits "25", exponent 0) gives
    // "2.5", and 450 (digits "45", exponent 2) is padded to "450".
    std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

std::string NumberText(float value) {
    std::string text = FormatSingle(value);
    return text[0] == '-' ? text : " " + text;
}

std::string PlainNumberText(float value) { return FormatSingle(value); }

}  // namespace tv
