#include "catalog/CatalogPanels.h"

#include <utility>

#include "platform/runtime/Runtime.h"

namespace velmora {

namespace {

// Panels that keep count of their rows and draw nothing.
class PlainNewsPanel final : public CatalogNewsPanel {
  public:
    void addList(CatalogIcon, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {
        if (mRows < 15) {
            ++mRows;
        }
    }
    void setNoInternet() override { ++mRows; }
    int totalItem() const override { return mRows; }
    void setPlayNotif(bool) override {}
    void reset() override {}

  private:
    int mRows = 0;
};

class PlainMoreGamesPanel final : public CatalogMoreGamesPanel {
  public:
    void addList(CatalogIcon, const std::string&) override {
        if (mItems < 15) {
            ++mItems;
        }
    }
    void setNoInternet() override { ++mItems; }
    int totalItem() const override { return mItems; }

  private:
    int mItems = 0;
};

// With nothing to show, the popup closes as soon as it is shown, so that the game does not
// wait for a close button that is not there.
class PlainTipsPanel final : public CatalogTipsPanel {
  public:
    explicit PlainTipsPanel(std::function<void()> onClose) : mOnClose(std::move(onClose)) {
        setVisible(false);
        setScale(0, 0);
    }
    void setMoreGamesLink(CatalogIcon, const std::string&) override {}
    void show() override {
        platform::Runtime* runtime = platform::Runtime::current();
        if (!runtime || !mOnClose) {
            return;
        }
        runtime->events().post([self = handle()] {
            auto* panel = static_cast<PlainTipsPanel*>(self.get());
            if (panel && panel->mOnClose) {
                auto close = std::exchange(panel->mOnClose, nullptr);
                close();
            }
        });
    }
    void dispose() override { mOnClose = nullptr; }

  private:
    std::function<void()> mOnClose;
};

}  // namespace

CatalogPanelFactory CatalogPanelFactory::standard() {
    CatalogPanelFactory f;
    f.news = [] { return std::make_unique<PlainNewsPanel>(); };
    f.moreGames = [] { return std::make_unique<PlainMoreGamesPanel>(); };
    f.tips = [](std::function<void()> onClose) {
        return std::make_unique<PlainTipsPanel>(std::move(onClose));
    };
    return f;
}

}  // namespace velmora
