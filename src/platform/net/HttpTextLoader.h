#pragma once

#include "platform/net/HttpLoader.h"

// Fetches a text (a product list, a page) as the bytes the server sent.

namespace platform::net {

class HttpTextLoader final : public HttpLoader {
  public:
    explicit HttpTextLoader(HttpClient& client, const HttpOptions& options = {})
        : HttpLoader(client, options) {}

    const std::string& text() const { return mText; }
    std::string takeText() { return std::move(mText); }

  private:
    struct Text;
    Decoder decoder() const override;
    void accept(std::unique_ptr<Result> result) override;
    std::string mText;
};

}  // namespace platform::net
