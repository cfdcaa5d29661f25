#include "catalog/ProductList.h"

#include <pugixml.hpp>

#include <sstream>

namespace velmora {

namespace {

constexpr const char* kSpace = " \t\n\r\f\v";

std::string trimmed(std::string text) {
    const std::size_t start = text.find_first_not_of(kSpace);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(kSpace);
    return text.substr(start, end - start + 1);
}

// The text of the first child of that name: its character data, CDATA sections included,
// joined; elements inside it add nothing.
std::string field(const pugi::xml_node& product, const char* name) {
    std::string text;
    for (const pugi::xml_node part : product.child(name).children()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
            text += part.value();
        }
    }
    return trimmed(std::move(text));
}

}  // namespace

ProductList::ProductList() : mDocument(std::make_unique<pugi::xml_document>()) {}
ProductList::~ProductList() = default;
ProductList::ProductList(ProductList&&) noexcept = default;
ProductList& ProductList::operator=(ProductList&&) noexcept = default;

std::unique_ptr<ProductList> ProductList::read(std::string_view text, std::string& error) {
    auto list = std::make_unique<ProductList>();
    // The cached copy is the document's elements and texts, without declaration or comments.
    // Texts are kept exactly, white space and line ends included: a carriage return given as
    // "&#13;" is written back as itself, which a reading that converts line ends or drops
    // white space would turn into something else, so that the cache would no longer hold the
    // texts that were fetched.
    const pugi::xml_parse_result parsed = list->mDocument->load_buffer(
        text.data(), text.size(), (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol);
    if (!parsed) {
        error = std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return nullptr;
    }
    const pugi::xml_node root = list->mDocument->document_element();
    if (!root.child("productList")) {
        error = root ? "no productList under the root element <" + std::string(root.name()) + ">"
                     : std::string("no element at all");
        return nullptr;
    }
    for (const pugi::xml_node productList : root.children("productList")) {
        for (const pugi::xml_node product : productList.children("product")) {
            CatalogProduct p;
            p.iconId = field(product, "iconId");
            p.iconLink = field(product, "iconLink");
            p.productDate = field(product, "productDate");
            p.productNews = field(product, "productNews");
            p.productLink = field(product, "productLink");
            p.textField01 = field(product, "textField01");
            p.textField02 = field(product, "textField02");
            p.textField03 = field(product, "textField03");
            list->mProducts.push_back(std::move(p));
        }
    }
    return list;
}

std::string ProductList::serialise() const {
    std::ostringstream out;
    mDocument->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace velmora
