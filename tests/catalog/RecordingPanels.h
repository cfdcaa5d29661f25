/*
 * Test doubles for the catalogue's news, more-games and tips panels. The three hold a reference to
 * a journal that their creator owns, so giving them the same vector yields one order of calls
 * across panels, and that vector must outlive them. The two lists turn an added entry into a Row
 * that a test can compare, while the tips panel keeps its latest icon text and link and lets a
 * test play the user's click on close.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogPanels.h"
#include "platform/classic/Shape.h"

// Panels that write every call the catalogue makes of them into one journal, in order, and keep
// their rows as data. Icons are written as their picture's size. The more-games list has the
// size of its background picture, so that placing it means something.

namespace velmora::testing {

// Truncates the size to whole pixels, so a 64 by 32 texture reads "64x32". A null icon and an icon
// without a texture give the same text.
inline std::string iconText(const CatalogIcon& icon) {
    if (!icon || !icon->texture()) {
        return "no icon";
    }
    return std::to_string(static_cast<int>(icon->texture()->width())) + "x" +
           std::to_string(static_cast<int>(icon->texture()->height()));
}

struct Row {
    std::string icon;
    std::string line1, line2, line3;
    std::string link;
    // Compares all five strings, so a test can check a whole vector of rows at once.
    bool operator==(const Row&) const = default;
};

// The drawn rectangle is what gives the shape its extent; the caller owns the result.
inline std::unique_ptr<platform::classic::Shape> sized(float width, float height) {
    auto shape = std::make_unique<platform::classic::Shape>();
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().drawRect(0, 0, width, height);
    shape->graphics().endFill();
    return shape;
}

class RecordingNewsPanel final : public CatalogNewsPanel {
  public:
    explicit RecordingNewsPanel(std::vector<std::string>& journal) : mJournal(journal) {}
    void addList(CatalogIcon icon, const std::string& line1, const std::string& line2,
                 const std::string& line3, const std::string& link) override {
        // Built before the icon is moved into icons below, since its size is read from it here.
        const Row row{iconText(icon), line1, line2, line3, link};
        // Journalled ahead of the limit: a 16th call still leaves an entry here but adds no row.
        mJournal.push_back("news.addList " + row.icon + " " + link);
        if (rows.size() < 15) {
            rows.push_back(row);
            icons.push_back(std::move(icon));
        }
    }
    void setNoInternet() override {
        mJournal.push_back("news.setNoInternet");
        // Adds a row without an icon and without checking the limit, so icons can be shorter than
        // rows.
        rows.push_back({"default icon", "B|Failed to load content", "", "", ""});
    }
    int totalItem() const override { return static_cast<int>(rows.size()); }
    bool full() const override { return rows.size() >= 15; }
    void setPlayNotif(bool play) override {
        mJournal.push_back(std::string("news.PlayNotif ") + (play ? "true" : "false"));
        playNotif = play;
    }
    void reset() override { mJournal.push_back("news.reset"); }

    std::vector<Row> rows;
    // The icons of the rows, kept as a panel keeps them.
    std::vector<CatalogIcon> icons;
    bool playNotif = false;

  private:
    std::vector<std::string>& mJournal;
};

class RecordingMoreGamesPanel final : public CatalogMoreGamesPanel {
  public:
    explicit RecordingMoreGamesPanel(std::vector<std::string>& journal) : mJournal(journal) {
        addChild(sized(686, 800));
    }
    void addList(CatalogIcon icon, const std::string& link) override {
        const Row row{iconText(icon), "", "", "", link};
        mJournal.push_back("more.addList " + row.icon + " " + link);
        if (rows.size() < 15) {
            rows.push_back(row);
        }
    }
    void setNoInternet() override {
        mJournal.push_back("more.setNoInternet");
        rows.push_back({"no connection", "", "", "", ""});
    }
    int totalItem() const override { return static_cast<int>(rows.size()); }
    bool full() const override { return rows.size() >= 15; }

    std::vector<Row> rows;

  private:
    std::vector<std::string>& mJournal;
};

class RecordingTipsPanel final : public CatalogTipsPanel {
  public:
    RecordingTipsPanel(std::vector<std::string>& journal, std::function<void()> onClose)
        : onClose(std::move(onClose)), mJournal(journal) {
        // Starts at zero scale, so a test can tell from the scale whether show() has run.
        setScale(0, 0);
    }
    void setMoreGamesLink(CatalogIcon icon, const std::string& link) override {
        mJournal.push_back("tips.setMoreGamesLink " + iconText(icon) + " " + link);
        tipIcon = iconText(icon);
        tipLink = link;
    }
    void show() override {
        mJournal.push_back("tips.show");
        setScale(1, 1);
    }
    void dispose() override {
        mJournal.push_back("tips.dispose");
        // After this, clickClose() does nothing.
        onClose = nullptr;
    }
    // What a click on the close button does.
    void clickClose() {
        // The callback is taken out before it runs, so a second click finds none, and the callback
        // may itself call dispose() without destroying the function being executed.
        if (auto close = std::exchange(onClose, nullptr)) {
            close();
        }
    }

    std::function<void()> onClose;
    std::string tipIcon;
    std::string tipLink;

  private:
    std::vector<std::string>& mJournal;
};

}  // namespace velmora::testing
