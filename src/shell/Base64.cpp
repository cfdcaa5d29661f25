/*
 * Turns bytes into Base64 text and back, working through a 24-bit value that holds three bytes or
 * four 6-bit digits. Both directions rest on one alphabet: encode() indexes it, and decode() looks
 * characters up in a reverse table built from it at compile time.
 */
#include "shell/Base64.h"

#include <array>
#include <cstdint>

namespace velmora {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::string_view kSpace = " \t\n\r\f\v";
constexpr std::int8_t kNotInAlphabet = -1;

// Unused entries need -1 because 0 is a real digit, that of 'A'. '/' maps to 63, while '=' keeps
// -1, so padding in a wrong place fails the lookup in decode().
constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kReverse = makeReverse();

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole quartets: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One or two bytes remain, and the missing low bits are zero. "M" (0x4D) gives v = 0x4D0000,
    // digits 19 and 16, hence "TQ==".
    if (rest > 0) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : kPad;
        out += kPad;
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    std::string compact;
    if (text.find_first_of(kSpace) != std::string_view::npos) {
        compact.reserve(text.size());
        for (const char c : text) {
            if (kSpace.find(c) == std::string_view::npos) {
                compact += c;
            }
        }
        // The view now points into compact, which is declared outside the block so that it lives
        // as long as the loop below reads it.
        text = compact;
    }
    // Empty text passes this test and decodes to an empty string, not to nothing.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding may only close the last quartet, and never stands before a data character.
        int pad = 0;
        if (last && text[i + 3] == kPad) {
            pad = text[i + 2] == kPad ? 2 : 1;
        }
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            std::int8_t digit = 0;
            // Padded places skip the lookup and add zero bits, which keeps the data digits in
            // their usual positions: "TQ==" gives 0x4D0000 again, and the top byte is "M". In
            // "TQ=A" pad stays 0, so the '=' is looked up and rejected.
            if (k < 4 - pad) {
                digit = kReverse[static_cast<unsigned char>(text[i + k])];
                if (digit == kNotInAlphabet) {
                    return std::nullopt;
                }
            }
            v = v << 6 | static_cast<std::uint32_t>(digit);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) {
            out += static_cast<char>(v >> 8 & 0xFF);
        }
        if (pad < 1) {
            out += static_cast<char>(v & 0xFF);
        }
    }
    return out;
}

}  // namespace velmora
