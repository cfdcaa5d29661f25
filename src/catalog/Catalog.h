#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/CatalogModule.h"
#include "catalog/CatalogPanels.h"
#include "catalog/IconCache.h"
#include "catalog/ProductList.h"
#include "platform/classic/Shape.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Timer.h"

// One run of the catalogue, held by CatalogModule from init to dispose: the layer and its
// panels, the loading as a machine of phases stepped once a frame, its two timers and the
// server's reachability (Catalog.cpp), and the data work that the steps start: the product list,
// the cache, the icons and the rows (CatalogData.cpp).
//
// Reports of the data work, of the timers and of the monitor only set the phase; the frame step
// carries it out. A wait ends once: whatever gives a wait up stops the work it waited for, so
// no late report of it arrives.
//
// No frame of the loading does more than a slice of work: pictures are decoded, scaled and
// encoded on workers, and a pass looks at a bounded number of products a frame, passing over
// those that cost it nothing in the same frame. The overall counter runs on the runtime's clock,
// the machine's in a window, so that frames that run long cannot push the 20 seconds out.

namespace platform {
class ImageLoader;
class Runtime;
}  // namespace platform
namespace platform::classic {
class Stage;
}  // namespace platform::classic
namespace platform::net {
class HttpTextLoader;
class ReachabilityMonitor;
}  // namespace platform::net

namespace velmora {

class IconDownload;

class Catalog {
  public:
    struct Start {
        std::string appName;
        std::string listUrl;
        // The server's address: its root is watched, its image folder holds the icons.
        std::string server;
        std::function<void()> onTipsClosed;
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
    };

    // The init of the catalogue: builds the layer and the panels and starts the loading.
    Catalog(platform::Runtime& runtime, platform::classic::Stage& stage, const CatalogSetup& setup,
            Start start);
    // Takes the layer off the stage; work in flight is dropped without a report.
    ~Catalog();
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    int percentage() const { return _percentage; }
    bool finished() const { return _progEnd; }
    void showNews();
    void hideNews();
    void showMoreGames();
    void hideMoreGames();
    bool showTipsOftheDay();
    void tipsClosed();
    void setPosition(platform::classic::DisplayObject& object, int anchor) const;

    bool newsVisible() const;
    bool moreGamesVisible() const;
    bool tipsShowing() const { return _blackLayer.get() != nullptr; }
    platform::classic::Sprite* container() const;
    double spaceWidth() const { return STG_WIDTH; }
    double spaceHeight() const { return STG_HEIGHT; }
    const std::string& appName() const { return _currentProductName; }
    const std::string& listUrl() const { return XML_REQ; }
    CatalogModule::Progress progress() const;

    // Step phases, carried out by the next frame step.
    static constexpr int LOAD_XML = 0;
    static constexpr int SAVE_XML = 1;
    static constexpr int COMP_XML = 2;
    static constexpr int LOAD_DAT = 3;
    static constexpr int UPDT_DAT = 4;
    static constexpr int BREAK_DAT = 5;
    static constexpr int PROG_CUT = 6;
    static constexpr int PROG_END = 7;
    // Wait phases, in which the frame step does nothing.
    static constexpr int WAIT_START = 10;
    static constexpr int WAIT_LOADXML = 11;
    static constexpr int WAIT_SAVEXML = 12;
    static constexpr int WAIT_COMPXML = 13;
    static constexpr int WAIT_LOADDAT = 14;

    // The name of the cached list in the storage folder.
    static constexpr const char* kCachedList = "currentcatalog.xml";
    // Seconds from init after which the loading ends, whatever it is doing.
    static constexpr double kCounterSeconds = 20;
    // Products a pass looks at in one frame at most.
    static constexpr int kProductsPerStep = 128;
    // Stale icons deleted in one frame at most.
    static constexpr std::size_t kDeletionsPerStep = 1024;

  private:
    // A panel on the layer, seen as gone once the layer has been destroyed with it.
    template <class T>
    struct Held {
        T* object = nullptr;
        platform::classic::DisplayObject::Handle life;
        T* get() const { return life.get() ? object : nullptr; }
        T* operator->() const { return get(); }
        explicit operator bool() const { return get() != nullptr; }
    };
    template <class T>
    Held<T> hold(T* object) {
        return {object, object ? object->handle() : platform::classic::DisplayObject::Handle{}};
    }

    // ---- The machine (Catalog.cpp) --------------------------------------------------------
    void loadingPhase();
    void checkConnection(bool available);
    void requestHandler();
    // Each frame: whether the overall counter's time has come.
    void checkCounter();
    void completeHandler();
    void endLoading();
    void addProgress(int amount);
    // int(35 / N), the share of one product step; nothing to share in a list of no products.
    int productShare() const;
    // Whether the loading waits for that phase's operation: a report of anything else is late.
    bool waiting(int phase) const { return !_progEnd && _loadPhase == phase; }
    void markStart();
    // Seconds since the start mark, in their shortest decimal form.
    std::string secondsSinceMark() const;

    // ---- The data work (CatalogData.cpp) --------------------------------------------------
    void stepLoadXml();
    void completeGetXML();
    void failedGetXML();
    void onLoadXML(std::uint64_t loaded, std::uint64_t total);
    void failedLoadXML(const std::string& error);
    // The cached products whose iconId has left the list.
    void findStaleIcons();
    // Deletes the next slice of their icons.
    void deleteStaleIcons();
    void deleteImage(const std::string& name);
    void stepSaveXml();
    void saveXML();
    void finishSaveXML(std::size_t pending);
    void stepCompXml();
    // Whether the icon file is in the cache; a name found or written once is not looked up again.
    bool iconCached(const std::string& name);
    void applyNewsNotification(const CatalogProduct& product);
    void downloadAndSaveImage(const std::string& requestPath, const std::string& savename);
    void finishDownloadImage();
    void cancelDownloadImage();
    void finishSaveImage(std::size_t pending);
    void stepLoadDat();
    // Whether the product would give a panel a row now; its icon is loaded only then.
    bool givesRow(int product) const;
    bool panelsFull() const;
    void chooseTipProduct();
    // Starts loading a product's icon from the cache; false when it cannot be started.
    bool loadIconFromCache(int product);
    void finishLoadImageFromDirectory();
    void failedLoadImageFromDirectory(const std::string& error);
    void stepUpdtDat();
    void addNews(const CatalogProduct& product, CatalogIcon icon);
    // The product's icon as a picture of its own for a panel; after a loss of the textures it is
    // read again from its cache file, so that no copy of its pixels is kept.
    CatalogIcon iconPicture(const platform::Image& image, const std::string& cacheName,
                            std::string& error);
    // Stops the icon download and the icon write in flight; nothing of either is kept.
    void stopIconWork();
    // Stops every operation in flight.
    void stopAllWork();
    const std::optional<IconPlace>& place(int product) const;

    platform::Runtime& mRuntime;
    platform::classic::DisplayObject::Handle _stage;
    platform::classic::Stage* mStage;
    std::string mServer;
    std::string imagePath;

    double STG_WIDTH = 0;
    double STG_HEIGHT = 0;
    Held<platform::classic::Sprite> _container;
    Held<platform::classic::Shape> _containerMask;
    Held<CatalogNewsPanel> _news;
    Held<CatalogMoreGamesPanel> _moregames;
    Held<CatalogTipsPanel> _tipsoftheday;
    Held<platform::classic::Shape> _blackLayer;
    std::function<void()> _onTipsClosed;
    bool _enableShowTips = false;
    std::unique_ptr<platform::net::ReachabilityMonitor> _monitor;
    int _loadPhase = WAIT_START;
    bool _onCounterFinish = false;
    bool _progEnd = false;
    int _percentage = 0;
    int _totalRequestTimeOut = 0;
    std::unique_ptr<platform::Timer> _timer;
    // The overall counter: the runtime clock's reading at which it completes, looked at once a
    // frame from init until it completes or the loading ends.
    double _counterEnd = 0;
    platform::FrameSubscription _counter;
    std::string _currentProductName;
    std::string XML_REQ;
    double _startTimer = 0;
    bool _playNewsNotif = false;
    int _totalProduct = 0;
    int _totalChecked = -1;
    int _tipsLoaded = -1;
    platform::FrameSubscription mFrameStep;

    std::unique_ptr<ProductList> _xmlNew;
    std::unique_ptr<ProductList> _xmlOld;
    std::vector<std::string> _xmlNewID;
    std::vector<std::string> _xmlOldID;
    std::vector<std::string> _xmlOldDate;
    // Where each cached iconId first stands in _xmlOldID.
    std::unordered_map<std::string, std::size_t> mOldIndex;
    // The cached products whose icons are to be deleted, and how many of them are done.
    std::vector<std::size_t> mStaleIcons;
    std::size_t mStaleDeleted = 0;
    // Icon files known to be in the cache during this run.
    std::unordered_set<std::string> mCachedIcons;
    // Where each fetched product's icon lives; nothing for a product whose names are refused.
    std::vector<std::optional<IconPlace>> mPlaces;
    std::string _imgSaveName;
    CatalogIcon _imgContent;
    std::unique_ptr<platform::net::HttpTextLoader> _xmlLoader;
    std::unique_ptr<IconDownload> _imgDownload;
    std::unique_ptr<platform::ImageLoader> _imgLoader;
    platform::FileStream _fileStream;
    bool mCachedListUnopened = false;
};

}  // namespace velmora
