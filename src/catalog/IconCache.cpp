/*
 * Turns a product's id and icon link, which come from the product list, into a cache file name and
 * a request path. Both are checked against narrow rules first, and a product that breaks one gets
 * no result but an error text naming the offending value. The name is built only from the checked
 * id and a known ending, so it holds no path separator; the path is percent-encoded segment by
 * segment.
 */
#include "catalog/IconCache.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxIdLength = 64;

bool isIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool isUnreserved(char c) {
    return isIdCharacter(c) || c == '.' || c == '~';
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
            error = "iconId " + quoted(iconId) + " holds a character other than A-Z a-z 0-9 _ -";
            return std::nullopt;
        }
    }
    // The length test keeps the subtraction from wrapping on short links. The comparison is
    // case-sensitive, so ".PNG" is refused; id "ab_1" with "img/x.png" gives "ab_1.png".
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
    std::size_t segmentStart = 0;
    // Runs one step past the last character so that the final segment is checked like the others.
    // For "icons/" that step finds an empty segment and refuses the link.
    for (std::size_t i = 0; i <= iconLink.size(); ++i) {
        if (i == iconLink.size() || iconLink[i] == '/') {
            const std::string_view segment = iconLink.substr(segmentStart, i - segmentStart);
            if (segment.empty()) {
                return refuse("it has an empty segment");
            }
            if (segment == "." || segment == "..") {
                return refuse("it has a . or .. segment");
            }
            // Later segments may hold a colon, which is then encoded as %3A.
            if (segmentStart == 0 && segment.find(':') != std::string_view::npos) {
                return refuse("its first segment holds a colon, as a scheme does");
            }
            if (i < iconLink.size()) {
                encoded += '/';
            }
            segmentStart = i + 1;
            continue;
        }
        const char c = iconLink[i];
        if (c == '\\') {
            return refuse("it holds a backslash");
        }
        if (isControl(static_cast<unsigned char>(c))) {
            return refuse("it holds a control character");
        }
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            static const char* kHex = "0123456789ABCDEF";
            encoded += '%';
            // The cast keeps the index within 0 to 15 where char is signed: byte 0xC3 becomes %C3.
            // A percent sign is encoded as well, so a link already holding "%20" yields "%2520".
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
