#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogProduct.h"

// The catalogue server's product list: an XML document whose root (of any name) holds
// `productList` elements, each holding `product` elements. The products are read from every
// productList in document order; each field is the text of the product's child of that name,
// trimmed, and the empty text when it is missing. Whatever else the document holds is not read
// but stays in it, so that the cached copy is the whole list.
//
// Only a document with at least one productList under its root is a product list: an empty
// reply, plain text, an HTML page or a document without one is refused, so that a server that
// answers with something else never empties the cache. A productList without products is a
// list of no products.

namespace pugi {
class xml_document;
}

namespace velmora {

class ProductList {
  public:
    ProductList();
    ~ProductList();
    ProductList(ProductList&&) noexcept;
    ProductList& operator=(ProductList&&) noexcept;

    // The list in `text` (the reply, or the cached file); nothing, with the reason in error,
    // when the text is not a product list.
    static std::unique_ptr<ProductList> read(std::string_view text, std::string& error);

    const std::vector<CatalogProduct>& products() const { return mProducts; }

    // The whole document again as UTF-8, without declaration, comments or byte-order mark and
    // with its texts as they were, so that reading it back gives the same elements and texts.
    std::string serialise() const;

  private:
    std::unique_ptr<pugi::xml_document> mDocument;
    std::vector<CatalogProduct> mProducts;
};

}  // namespace velmora
