#include "shell/LeadingInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(LeadingInteger, ReadsTheDigitsBeforeTheFirstOtherCharacter) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"20.5", 20},
        {"  \t\n7", 7},
        {"-3x", -3},
        {"007", 7},
        {"12 34", 12},
        {"2147483647", std::numeric_limits<int>::max()},
        {"99999999999999999999", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-99999999999999999999", std::numeric_limits<int>::min()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {"- 5", std::nullopt},
        {"abc", std::nullopt},
        {".5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(leadingInteger(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace velmora
