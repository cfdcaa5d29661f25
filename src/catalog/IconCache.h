#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/CatalogProduct.h"

// Where a product's icon lives: the name of its file in the catalogue cache and the path it is
// fetched from below the server's image folder. Both come from the server's list, so both are
// checked before use: a name is the product's iconId, 1 to 64 letters, digits, "_", "-" or "."
// that neither starts nor ends with a dot and holds no "..", followed by the last four
// characters of its iconLink, which must be ".png" or ".jpg"; such a name stays inside the
// storage folder and can never be the save file's, the cached list's or a write's temporary
// file's. The iconLink must be a plain relative path (no scheme, no leading "/", no "." or ".."
// segment, no backslash or control character, none of them escaped either); it is sent
// percent-encoded, so that "?", "#" or a space in it name the file and change nothing else of the
// request, while an escape it already holds ("%20") is sent as it is.

namespace velmora {

struct IconPlace {
    // The icon's file in the cache.
    std::string cacheName;
    // Percent-encoded, to be appended to the image folder's address.
    std::string requestPath;
};

class IconCache {
  public:
    IconCache() = delete;

    // Icons are cached and shown at most this many pixels a side, larger than any panel's place
    // for one (the more-games list is 565 design units wide, the tip's box narrower): a larger
    // picture is scaled down to it before it is kept, so that it costs no more memory than that.
    static constexpr int kMaxSide = 1024;

    // The cache name from an iconId and an iconLink; nothing, with the reason in error, when
    // either is refused.
    static std::optional<std::string> cacheName(std::string_view iconId, std::string_view iconLink,
                                                std::string& error);
    // The encoded request path of an iconLink; nothing, with the reason, when it is refused.
    static std::optional<std::string> requestPath(std::string_view iconLink, std::string& error);
    // Both, for a product of the list.
    static std::optional<IconPlace> place(const CatalogProduct& product, std::string& error);
};

}  // namespace velmora
