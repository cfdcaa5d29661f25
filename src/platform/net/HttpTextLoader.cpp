/*
 * Keeps a response body as a string, byte for byte with no charset conversion, and moves it into
 * the loader when the load has succeeded.
 */
#include "platform/net/HttpTextLoader.h"

namespace platform::net {

struct HttpTextLoader::Text final : Result {
    std::string text;
};

HttpLoader::Decoder HttpTextLoader::decoder() const {
    return [](std::vector<std::uint8_t> body, std::string&) -> std::unique_ptr<Result> {
        auto kept = std::make_unique<Text>();
        kept->text.assign(body.begin(), body.end());
        return kept;
    };
}

void HttpTextLoader::accept(std::unique_ptr<Result> result) {
    mText = std::move(static_cast<Text&>(*result).text);
}

}  // namespace platform::net
