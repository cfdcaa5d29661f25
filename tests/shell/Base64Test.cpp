/*
 * Checks encoding and decoding against fixed pairs in both directions, over all byte values, with
 * white space inside the encoded text, and on input that must be refused. Decoding yields an
 * optional, so a refusal (nullopt) stays distinct from a valid text that decodes to nothing.
 */
#include "shell/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(plain), encoded) << plain;
        EXPECT_EQ(Base64::decode(encoded), plain) << encoded;
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
    std::string bytes;
    // The counter is an int because an 8-bit one could not reach 256 and end the loop.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // Three lengths so that each padding case carries high bytes too.
    for (std::size_t cut : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        // 256, 255 and 254 bytes leave remainders 1, 0 and 2 when divided by 3, so the encoded
        // texts end in two, no and one padding signs.
        const std::string part = bytes.substr(0, cut);
        EXPECT_EQ(Base64::decode(Base64::encode(part)), part) << cut;
    }
    // Twice over, as the save file is.
    EXPECT_EQ(Base64::decode(*Base64::decode(Base64::encode(Base64::encode(bytes)))), bytes);
}

TEST(Base64, SkipsWhiteSpaceWhereverItStands) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9vYmFy\n", "foobar"},
        {"Zm9vYmFy\r\n", "foobar"},
        {"Zm9v\nYmFy\n", "foobar"},
        {"Zm9v\r\nYmE=\r\n", "fooba"},
        {" \tZm 9v YmE =\f\v", "fooba"},
        {"Zg=\n=", "f"},
        {"\n", ""},
    };
    for (const auto& [encoded, plain] : cases) {
        EXPECT_EQ(Base64::decode(encoded), plain) << encoded;
    }
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // Among these are groups cut short, a stray sign, padding that is too long or too early, data
    // after the padding, and the URL variant's '-' and '_'.
    for (const char* text : {"Zg", "Zm9", "Zm9vY", "Zm9v\nZ", "Zm 9", "Zm9*", "Z===", "Zg=a",
                             "Zg==Zm9v", "=Zm9", "Zm-_", "Zm9v\x01"}) {
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace velmora
