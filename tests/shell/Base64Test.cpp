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
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // Three lengths so that each padding case carries high bytes too.
    for (std::size_t cut : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        const std::string part = bytes.substr(0, cut);
        EXPECT_EQ(Base64::decode(Base64::encode(part)), part) << cut;
    }
    // Twice over, as the save file is.
    EXPECT_EQ(Base64::decode(*Base64::decode(Base64::encode(Base64::encode(bytes)))), bytes);
}

TEST(Base64, RefusesWhatIsNotBase64) {
    for (const char* text : {"Zg", "Zm9", "Zm9vY", "Zm9v\n", "Zm 9", "Zm9*", "Z===", "Zg=a",
                             "Zg==Zm9v", "=Zm9", "Zm-_"}) {
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace velmora
