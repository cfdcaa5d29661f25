/*
 * Checks, row by row, how an integer is read from the start of a text: white space is skipped, a
 * minus sign may follow, and digits count up to the first other character. Without digits there is
 * no value; a number too large for int becomes the nearer limit.
 */
#include "shell/LeadingInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(LeadingInteger, ReadsTheDigitsBeforeTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        std::optional<int> value;
        bool beyondRange;
    };
    // 2147483647 and 2147483648 give the same value, so the flag alone tells a real maximum from a
    // clamped one.
    const Case cases[] = {
        {"0", 0, false},
        {"42", 42, false},
        {"20.5", 20, false},
        {"  \t\n7", 7, false},
        {"-3x", -3, false},
        {"007", 7, false},
        {"12 34", 12, false},
        {"2147483647", std::numeric_limits<int>::max(), false},
        {"2147483648", std::numeric_limits<int>::max(), true},
        {"99999999999999999999", std::numeric_limits<int>::max(), true},
        {"-2147483648", std::numeric_limits<int>::min(), false},
        {"-2147483649", std::numeric_limits<int>::min(), true},
        {"-99999999999999999999", std::numeric_limits<int>::min(), true},
        {"", std::nullopt, false},
        {"   ", std::nullopt, false},
        {"-", std::nullopt, false},
        {"+5", std::nullopt, false},
        {"- 5", std::nullopt, false},
        {"abc", std::nullopt, false},
        {".5", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails.
        bool beyondRange = !c.beyondRange;
        EXPECT_EQ(leadingInteger(c.text, &beyondRange), c.value) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(beyondRange, c.beyondRange) << '"' << c.text << '"';
        }
    }
}

}  // namespace
}  // namespace velmora
