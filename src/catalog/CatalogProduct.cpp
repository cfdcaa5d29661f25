#include "catalog/CatalogProduct.h"

#include <string_view>

#include "shell/LeadingInteger.h"

namespace velmora {

std::optional<int> CatalogProduct::newsKind() const {
    std::string_view text = productNews;
    const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    // A plus sign is a sign too; one followed by anything but a digit is no number.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return std::nullopt;
        }
    }
    return leadingInteger(text);
}

}  // namespace velmora
