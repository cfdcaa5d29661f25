/*
 * Checks how catalogue XML is read into products, which documents are refused, and how a product's
 * news field is classified. The first test follows one document through read(), the product
 * fields, serialise() and a second read(), since the cached copy must give the same products as
 * the server's reply. The other two are tables: one separates a valid but empty list from a reply
 * that is no list at all, the other covers the number parsing behind isNews() and isMoreGames().
 */
#include "catalog/ProductList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Reduces a list to its icon ids in order, so that one comparison checks the count, the order and
// which elements were skipped.
std::vector<std::string> ids(const ProductList& list) {
    std::vector<std::string> out;
    for (const auto& p : list.products()) {
        out.push_back(p.iconId);
    }
    return out;
}

TEST(ProductList, ProductsComeFromEveryProductListInDocumentOrderWithTrimmedFields) {
    // Holds decoys beside the real products: an element of another name inside a productList, a
    // product outside one, and a second iconId in one product, where the first copy wins.
    const std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- served by the catalogue -->
<anything version="2.1">
  <productList region="eu">
    <product>
      <iconId>
         first
      </iconId>
      <iconLink>icons/first.png</iconLink>
      <productDate>2024-05-01</productDate>
      <productNews> 1 </productNews>
      <productLink>https://example.com/first</productLink>
      <textField01><![CDATA[B|<b>Big</b> news]]></textField01>
      <textField02>R|Line &amp; more</textField02>
      <textField03>R|third</textField03>
      <extra>kept in the cache</extra>
    </product>
    <notAProduct><iconId>never</iconId></notAProduct>
    <product><iconId>second</iconId></product>
  </productList>
  <other><product><iconId>not in a productList</iconId></product></other>
  <productList>
    <product><iconId>third</iconId><iconId>ignored second copy</iconId></product>
  </productList>
</anything>)";
    std::string error;
    auto list = ProductList::read(text, error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"first", "second", "third"}));

    const CatalogProduct& first = list->products()[0];
    EXPECT_EQ(first.iconLink, "icons/first.png");
    EXPECT_EQ(first.productDate, "2024-05-01");
    EXPECT_EQ(first.productNews, "1");
    EXPECT_EQ(first.productLink, "https://example.com/first");
    // Markup inside CDATA stays plain text, so the tags arrive as characters of the field and not
    // as child elements.
    EXPECT_EQ(first.textField01, "B|<b>Big</b> news");
    EXPECT_EQ(first.textField02, "R|Line & more");
    EXPECT_EQ(first.textField03, "R|third");
    // A missing field reads as the empty text.
    const CatalogProduct& second = list->products()[1];
    EXPECT_EQ(second.iconLink, "");
    EXPECT_EQ(second.productNews, "");

    // The cached copy is the whole document, less the declaration, the comments and the
    // server's white space, and it reads back to the same products.
    const std::string cached = list->serialise();
    EXPECT_EQ(cached.find("<?xml"), std::string::npos);
    EXPECT_EQ(cached.find("served by"), std::string::npos);
    EXPECT_NE(cached.find("<extra>kept in the cache</extra>"), std::string::npos);
    EXPECT_NE(cached.find("region=\"eu\""), std::string::npos);
    EXPECT_NE(cached.find("<other>"), std::string::npos);
    auto again = ProductList::read(cached, error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->products().size(), 3u);
    // The tags must still be text after the round trip; had serialise() written them unescaped,
    // they would have come back as elements.
    EXPECT_EQ(again->products()[0].textField01, "B|<b>Big</b> news");
    EXPECT_EQ(again->products()[0].iconId, "first");
    // Writing is stable: a document that has already been through the cache serialises to exactly
    // the same text again.
    EXPECT_EQ(again->serialise(), cached);
}

TEST(ProductList, OnlyADocumentWithAProductListIsAList) {
    struct Case {
        const char* name;
        std::string text;
        int products;  // -1: refused
    };
    // A productList counts only directly under the first root: as the root itself, or under a
    // second root, it is refused. An empty one is accepted with 0 products, so "no products" stays
    // distinct from "not a catalogue". The UTF-16 text needs its explicit length because every
    // second byte is zero: 2 bytes of mark plus 21 characters of 2 bytes make 44.
    const Case cases[] = {
        {"empty reply", "", -1},
        {"white space", " \n\t ", -1},
        {"plain text", "Service temporarily unavailable", -1},
        {"html page",
         "<!DOCTYPE html><html><head><title>Oops</title></head><body>Not found"
         "</body></html>",
         -1},
        {"html page with unclosed tags", "<html><body><p>Down<br></body></html>", -1},
        {"xml without productList", "<catalog><products><product/></products></catalog>", -1},
        {"productList as the root", "<productList><product/></productList>", -1},
        {"truncated list", "<catalog><productList><product><iconId>a</iconId>", -1},
        {"two roots, no list under the first", "<a/><catalog><productList/></catalog>", -1},
        {"empty productList", "<catalog><productList/></catalog>", 0},
        {"productList without products", "<catalog><productList><x/></productList></catalog>", 0},
        {"utf-16 with byte-order mark",
         std::string("\xFF\xFE<\0c\0>\0<\0p\0r\0o\0d\0u\0c\0t\0L\0i\0s\0t\0"
                     "/\0>\0<\0/\0c\0>\0",
                     44),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto list = ProductList::read(c.text, error);
        if (c.products < 0) {
            EXPECT_FALSE(list);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(list) << error;
            EXPECT_EQ(static_cast<int>(list->products().size()), c.products);
        }
    }
}

// Parsing skips leading white space, takes one optional sign, then reads digits up to the first
// other character, so "1.9" gives 1. Without a digit right after the sign there is no value, and a
// number too large for an int is held at 2147483647.
TEST(CatalogProduct, NewsKindIsTheIntegerTheFieldStartsWith) {
    struct Case {
        const char* text;
        std::optional<int> kind;
    };
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"2", 2},
        {" 1", 1},
        {"+1", 1},
        {"-0", 0},
        {"1 new", 1},
        {"01", 1},
        {"1.9", 1},
        {"10", 10},
        {"", {}},
        {"news", {}},
        {"+", {}},
        {"- 1", {}},
        {"+-1", {}},
        {"x1", {}},
        {"\t\n0", 0},
        {"-1", -1},
        {"99999999999", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CatalogProduct p;
        // Set directly, without the trimming that read() does, so the rows with leading white
        // space test newsKind() itself.
        p.productNews = c.text;
        EXPECT_EQ(p.newsKind(), c.kind);
        // An empty optional equals neither 1 nor 0, so a field without a number is neither news
        // nor more games; the same goes for 2, 10 and -1.
        EXPECT_EQ(p.isNews(), c.kind == 1);
        EXPECT_EQ(p.isMoreGames(), c.kind == 0);
    }
}

}  // namespace
}  // namespace velmora
