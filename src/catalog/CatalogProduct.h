#pragma once

#include <optional>
#include <string>

// One product of the catalogue's product list, every field as the list gives it (trimmed).

namespace velmora {

struct CatalogProduct {
    // The product's identity, and the first part of its icon's name in the cache.
    std::string iconId;
    // The icon's file below the server's image folder; its last four characters end the name.
    std::string iconLink;
    // Compared as text with the cached list's date of the same product.
    std::string productDate;
    // 1: a news row; 0: an icon of the more-games list; anything else: neither.
    std::string productNews;
    // Opened in the browser when the product's row or icon is tapped.
    std::string productLink;
    // The news row's three lines; for a more-games product the first is compared with the app.
    std::string textField01;
    std::string textField02;
    std::string textField03;

    // The integer productNews starts with: white space and a sign may lead, reading stops at
    // the first other character ("1 new" reads 1). Nothing when it does not start with one.
    std::optional<int> newsKind() const;
    bool isNews() const { return newsKind() == 1; }
    bool isMoreGames() const { return newsKind() == 0; }
};

}  // namespace velmora
