#include "catalog/IconCache.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxIdLength = 64;

bool isIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool isUnreserved(char c) {
    return isIdCharacter(c) || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The byte a percent escape at text[at] stands for; nothing when no escape starts there.
std::optional<unsigned char> escapeAt(std::string_view text, std::size_t at) {
    if (text[at] != '%' || at + 2 >= text.size()) {
        return std::nullopt;
    }
    const int high = hexValue(text[at + 1]);
    const int low = hexValue(text[at + 2]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(high * 16 + low);
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Makes a value fit for a one-line message: control characters become hex escapes, so a line feed
// (0x0A) shows as \x0A.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (isControl(static_cast<unsigned char>(c))) {
            static const char* kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::optional<std::string> IconCache::cacheName(std::string_view iconId, std::string_view iconLink,
                                                std::string& error) {
    if (iconId.empty() || iconId.size() > kMaxIdLength) {
        error = "iconId " + quoted(iconId) + " is not 1 to 64 characters long";
        return std::nullopt;
    }
    for (const char c : iconId) {
        if (!isIdCharacter(c)) {
            error = "iconId " + quoted(iconId) + " holds a character other than A-Z a-z 0-9 _ - .";
            return std::nullopt;
        }
    }
    // A closing dot would put ".." into the name before its ending.
    if (iconId.front() == '.' || iconId.back() == '.' || iconId.find("..") != std::string::npos) {
        error = "iconId " + quoted(iconId) + " starts or ends with a dot or holds \"..\"";
        return std::nullopt;
    }
    const std::string_view ending =
        iconLink.size() >= 4 ? iconLink.substr(iconLink.size() - 4) : std::string_view{};
    if (ending != ".png" && ending != ".jpg") {
        error = "iconLink " + quoted(iconLink) + " ends in neither .png nor .jpg";
        return std::nullopt;
    }
    return std::string(iconId) + std::string(ending);
}

std::optional<std::string> IconCache::requestPath(std::string_view iconLink, std::string& error) {
    const auto refuse = [&](const char* why) {
        error = "iconLink " + quoted(iconLink) + " is not a plain relative path: " + why;
        return std::nullopt;
    };
    if (iconLink.empty()) {
        return refuse("it is empty");
    }
    if (iconLink.front() == '/') {
        return refuse("it starts with /");
    }
    std::string encoded;
    // The segment under way as the server reads it, its escapes undone.
    std::string segment;
    bool firstSegment = true;
    for (std::size_t i = 0; i <= iconLink.size(); ++i) {
        if (i == iconLink.size() || iconLink[i] == '/') {
            if (segment.empty()) {
                return refuse("it has an empty segment");
            }
            if (segment == "." || segment == "..") {
                return refuse("it has a . or .. segment");
            }
            if (i < iconLink.size()) {
                encoded += '/';
            }
            segment.clear();
            firstSegment = false;
            continue;
        }
        const char c = iconLink[i];
        if (c == ':' && firstSegment) {
            return refuse("its first segment holds a colon, as a scheme does");
        }
        // An escape is sent as it is; what it stands for is checked as the character itself.
        const auto escaped = escapeAt(iconLink, i);
        const unsigned char meant = escaped ? *escaped : static_cast<unsigned char>(c);
        if (meant == '/' || meant == '\\') {
            return refuse(escaped ? "it holds an escaped / or backslash" : "it holds a backslash");
        }
        if (isControl(meant)) {
            return refuse("it holds a control character");
        }
        segment += static_cast<char>(meant);
        if (escaped) {
            encoded += iconLink.substr(i, 3);
            i += 2;
        } else if (isUnreserved(c)) {
            encoded += c;
        } else {
            static const char* kHex = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[static_cast<unsigned char>(c) >> 4];
            encoded += kHex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return encoded;
}

std::optional<IconPlace> IconCache::place(const CatalogProduct& product, std::string& error) {
    // The name is checked first, so when both parts are bad the error tells of the name.
    auto name = cacheName(product.iconId, product.iconLink, error);
    if (!name) {
        return std::nullopt;
    }
    auto path = requestPath(product.iconLink, error);
    if (!path) {
        return std::nullopt;
    }
    return IconPlace{std::move(*name), std::move(*path)};
}

}  // namespace velmora
