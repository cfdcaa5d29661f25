// A fuzz run of the catalogue's product-list reader: product lists mutated byte by byte and by
// XML pieces from a fixed seed are read; every list that is accepted must write out and read
// back to the same products, and every icon place drawn from it must stay a plain name and a
// plain encoded path. Executions per second are reported as items_per_second.
//
// CI runs a short fixed number of executions; set VELMORA_FUZZ_RUNS for a long run and
// VELMORA_FUZZ_SEED for another sequence. A failing input is written to
// product_list_fuzz_failure.xml in the working folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzRun.h"
#include "catalog/IconCache.h"
#include "catalog/ProductList.h"
#include "platform/runtime/Folder.h"

namespace {

using velmora::CatalogProduct;
using velmora::IconCache;
using velmora::ProductList;

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> all = {
        R"(<?xml version="1.0" encoding="utf-8"?>
<catalog version="2.1"><productList><product><iconId>news1</iconId><iconLink>news1.png</iconLink>
<productDate>2024-05-01</productDate><productNews>1</productNews>
<productLink>https://example.com/news1</productLink><textField01>B|Big news</textField01>
<textField02>R|Second line</textField02><textField03>R|Third</textField03></product>
<product><iconId>game2</iconId><iconLink>icons/game 2.jpg</iconLink><productNews> 0 </productNews>
<textField01><![CDATA[R|<b>Game</b> two]]></textField01></product></productList>
<productList><product><iconId>tmp0021</iconId><iconLink>a.xjs</iconLink></product></productList>
</catalog>)",
        "<catalog><productList/></catalog>",
        "<c><productList><product><iconId>../x</iconId><iconLink>../../x.png</iconLink>"
        "<productNews>+1x</productNews></product></productList><!-- note --></c>",
        "<!DOCTYPE html><html><body>Not found</body></html>",
        "plain text",
    };
    return all;
}

const std::vector<std::string>& dictionary() {
    static const std::vector<std::string> words = {
        "<productList>",
        "</productList>",
        "<product>",
        "</product>",
        "<iconId>",
        "</iconId>",
        "<iconLink>",
        "</iconLink>",
        "<productNews>",
        "</productNews>",
        "<textField01>",
        "<![CDATA[",
        "]]>",
        "<!--",
        "-->",
        "&amp;",
        "&lt;",
        "&#13;",
        "&#0;",
        "&#x1F600;",
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>",
        "<!DOCTYPE a [<!ENTITY e \"x\">]>",
        "&e;",
        " a=\"1\"",
        "/>",
        ".png",
        ".jpg",
        "..",
        "/",
        "\\",
        "%",
        "?",
        ":",
        "\r\n",
        "\xEF\xBB\xBF",
        std::string(1, '\0'),
        "\xC3\xA9",
        "\xFF\xFE",
    };
    return words;
}

using fuzz_run::Random;

std::string mutate(Random& r, std::string text) {
    const int steps = 1 + static_cast<int>(r.below(6));
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = r.below(text.size() + 1);
        switch (r.below(7)) {
            case 0:  // flip a byte
                if (!text.empty()) {
                    text[r.below(text.size())] ^= static_cast<char>(1u << r.below(8));
                }
                break;
            case 1:  // a random byte
                text.insert(at, 1, static_cast<char>(r.next()));
                break;
            case 2:  // cut a range
                text.erase(at, r.below(32));
                break;
            case 3:  // repeat a range
                text.insert(at, text.substr(r.below(text.size() + 1), r.below(64)));
                break;
            case 4:  // an XML piece
                text.insert(at, dictionary()[r.below(dictionary().size())]);
                break;
            case 5: {  // splice in part of another seed
                const std::string& other = seeds()[r.below(seeds().size())];
                text.insert(at, other.substr(r.below(other.size() + 1), r.below(200)));
                break;
            }
            default:  // cut the end off
                text.resize(at);
                break;
        }
    }
    return text;
}

bool sameProducts(const ProductList& a, const ProductList& b) {
    if (a.products().size() != b.products().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.products().size(); ++i) {
        const CatalogProduct& p = a.products()[i];
        const CatalogProduct& q = b.products()[i];
        if (p.iconId != q.iconId || p.iconLink != q.iconLink || p.productDate != q.productDate ||
            p.productNews != q.productNews || p.productLink != q.productLink ||
            p.textField01 != q.textField01 || p.textField02 != q.textField02 ||
            p.textField03 != q.textField03) {
            return false;
        }
    }
    return true;
}

bool plainPath(std::string_view path) {
    for (const char c : path) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                        c == '%' || c == '/';
        if (!ok) {
            return false;
        }
    }
    return !path.empty() && path.front() != '/' && path.find("//") == std::string_view::npos &&
           path.find("../") == std::string_view::npos && !path.starts_with("./") && path != "..";
}

// Empty when the input holds every property; else what broke.
std::string check(const std::string& input) {
    std::string error;
    const auto list = ProductList::read(input, error);
    if (!list) {
        return error.empty() ? "refused without a reason" : "";
    }
    for (const CatalogProduct& p : list->products()) {
        (void)p.newsKind();
        std::string why;
        if (const auto place = IconCache::place(p, why)) {
            if (!platform::Folder::isPlainName(place->cacheName) ||
                place->cacheName == "tmp0021.xjs" || place->cacheName == "currentcatalog.xml" ||
                !(place->cacheName.ends_with(".png") || place->cacheName.ends_with(".jpg"))) {
                return "unsafe cache name " + place->cacheName;
            }
            if (!plainPath(place->requestPath)) {
                return "unsafe request path " + place->requestPath;
            }
        }
    }
    const std::string cached = list->serialise();
    const auto again = ProductList::read(cached, error);
    if (!again) {
        return "the written list does not read back: " + error;
    }
    if (!sameProducts(*list, *again)) {
        return "the written list reads back to other products";
    }
    // The first writing may change the form of what carries no text (an emptied text written
    // as <a></a> reads back as <a/>); from then on the list is written the same every time.
    const std::string second = again->serialise();
    const auto third = ProductList::read(second, error);
    if (!third || !sameProducts(*list, *third) || third->serialise() != second) {
        return "writing the list again and again changes it";
    }
    return "";
}

constexpr std::size_t kMaxKept = 16 * 1024;

void BM_ProductListFuzz(benchmark::State& state) {
    Random r = fuzz_run::seeded();
    std::vector<std::string> corpus = seeds();
    long accepted = 0;
    for (auto _ : state) {
        std::string input = mutate(r, corpus[r.below(corpus.size())]);
        const std::string broken = check(input);
        if (!broken.empty()) {
            std::ofstream("product_list_fuzz_failure.xml", std::ios::binary) << input;
            state.SkipWithError(broken.c_str());
            break;
        }
        std::string error;
        // Mutations only ever grow a list that is kept; kept lists stay small enough to read
        // quickly.
        if (input.size() <= kMaxKept && ProductList::read(input, error)) {
            ++accepted;
            // Lists that still read are the best ground for further mutations.
            if (corpus.size() < 256) {
                corpus.push_back(std::move(input));
            } else {
                corpus[r.below(corpus.size())] = std::move(input);
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["accepted"] = static_cast<double>(accepted);
}
BENCHMARK(BM_ProductListFuzz)->Iterations(fuzz_run::runs(20000))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
