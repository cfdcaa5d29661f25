/*
 * Reads the integer at the front of a text in a single pass, holding the value within int at each
 * digit.
 */
#include "shell/LeadingInteger.h"

#include <limits>

namespace velmora {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<int> leadingInteger(std::string_view text, bool* beyondRange) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) {
        ++i;
    }
    // A lone "-", "- 5" and "+5" all end here, with beyondRange left unwritten.
    if (i == text.size() || !isDigit(text[i])) {
        return std::nullopt;
    }
    // Accumulate towards the sign so that the most negative int needs no special case.
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    bool held = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        value = negative ? value * 10 - digit : value * 10 + digit;
        // Holding inside the loop keeps the next multiplication small, so long long cannot
        // overflow however many digits follow: "2147483648" exceeds the maximum at its last digit
        // and becomes 2147483647.
        if (value < kMin || value > kMax) {
            value = value < kMin ? kMin : kMax;
            held = true;
        }
    }
    if (beyondRange) {
        *beyondRange = held;
    }
    return static_cast<int>(value);
}

}  // namespace velmora
