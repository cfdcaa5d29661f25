// The data work of the catalogue's loading: fetching the product list, comparing it with the
// cached one, replacing the cache, fetching the missing icons, loading the icons of the rows from
// the cache and handing the products to the panels. Each step starts at most one operation; its
// report names the next step.

#include <algorithm>
#include <utility>

#include "catalog/Catalog.h"
#include "catalog/IconDownload.h"
#include "platform/classic/Stage.h"
#include "platform/net/HttpTextLoader.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Module.h"

namespace velmora {

namespace {

using platform::Log;

constexpr int kListShare = 10;

bool endsWith(const std::string& text, const char* ending) {
    const std::string_view e = ending;
    // The length test comes first because the subtraction would wrap round for a text shorter than
    // the ending. Case counts: "a.PNG" does not end with "png".
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

const std::optional<IconPlace>& Catalog::place(int product) const {
    // There is no range check: the index must be that of a product in the fetched list, whose
    // order mPlaces follows entry by entry.
    return mPlaces[static_cast<std::size_t>(product)];
}

// ---- Fetching the list ----------------------------------------------------------------------

void Catalog::stepLoadXml() {
    // The overall counter or the retry limit may have run out before this frame; then no request
    // is made.
    if (_onCounterFinish) {
        _loadPhase = PROG_CUT;
        return;
    }
    _xmlLoader = std::make_unique<platform::net::HttpTextLoader>(mRuntime.network());
    _xmlLoader->onComplete = [this] { completeGetXML(); };
    _xmlLoader->onError = [this](const std::string&) { failedGetXML(); };
    _loadPhase = WAIT_LOADXML;
    _xmlLoader->load(XML_REQ);
    // A loader that is not busy after load() has not started, so no report will end the wait and
    // the step has to leave it here.
    if (!_xmlLoader->busy()) {
        Log::write("ERROR :: FECTH XML the network is not available");
        _xmlLoader.reset();
        _loadPhase = PROG_CUT;
    }
    addProgress(kListShare);
}

void Catalog::failedGetXML() {
    if (!waiting(WAIT_LOADXML)) {
        return;
    }
    // An I/O error (a status outside 2xx among them) writes no line.
    _xmlLoader.reset();
    // A failed request leaves the cached list and its icons untouched, and no rows are built from
    // them in this run.
    _loadPhase = PROG_CUT;
}

void Catalog::completeGetXML() {
    if (!waiting(WAIT_LOADXML) || !_xmlLoader) {
        return;
    }
    Log::write("COMPLETE GET XML TIME = " + secondsSinceMark() + " s");
    const std::string text = _xmlLoader->takeText();
    _xmlLoader.reset();

    std::string error;
    _xmlNew = ProductList::read(text, error);
    if (!_xmlNew) {
        // The cache and its icons stay as they are.
        Log::write("the catalogue's reply is not a product list: " + error);
        _loadPhase = PROG_CUT;
        return;
    }
    const auto& products = _xmlNew->products();
    _xmlNewID.clear();
    mPlaces.clear();
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (std::size_t i = 0; i < products.size(); ++i) {
        _xmlNewID.push_back(products[i].iconId);
        std::string refused;
        mPlaces.push_back(IconCache::place(products[i], refused));
        if (!mPlaces.back() && skipped++ == 0) {
            firstSkipped = "product " + std::to_string(i) + ": " + refused;
        }
    }
    // One line for them all: a list may hold thousands.
    if (skipped == 1) {
        Log::write("catalogue " + firstSkipped + "; it is skipped");
    } else if (skipped > 1) {
        Log::write(std::to_string(skipped) +
                   " catalogue products are skipped, their icon names being refused; the first, " +
                   firstSkipped);
    }
    _totalChecked = -1;
    _totalProduct = static_cast<int>(products.size());

    if (mRuntime.storage().exists(kCachedList)) {
        markStart();
        _fileStream.onReadProgress = [this](std::uint64_t loaded, std::uint64_t total) {
            onLoadXML(loaded, total);
        };
        _fileStream.onError = [this](const std::string& error) { failedLoadXML(error); };
        _fileStream.openRead(kCachedList);
        // A stream that is not open now could not open the file; its error follows.
        mCachedListUnopened = !_fileStream.isOpen();
        return;
    }
    _xmlOld.reset();
    _loadPhase = SAVE_XML;
}

// ---- The cached list ------------------------------------------------------------------------

void Catalog::failedLoadXML(const std::string& error) {
    if (!waiting(WAIT_LOADXML)) {
        return;
    }
    // The flag only decides whether a line is logged. A file that failed to open and one that
    // failed during the read both end the loading.
    if (mCachedListUnopened) {
        Log::write("ERROR ::WHEN START LOADING OLD XML + " + error);
    }
    // Nothing is deleted and the cached list stays.
    _fileStream.discard();
    _loadPhase = PROG_CUT;
}

void Catalog::onLoadXML(std::uint64_t loaded, std::uint64_t total) {
    if (!waiting(WAIT_LOADXML) || loaded < total) {
        return;
    }
    const std::string text = _fileStream.takeText();
    _fileStream.discard();

    std::string error;
    _xmlOld = ProductList::read(text, error);
    _xmlOldID.clear();
    _xmlOldDate.clear();
    mOldIndex.clear();
    if (!_xmlOld) {
        // Stopping here would stop every later start here too; the fetched list replaces it.
        Log::write("the cached product list " + std::string(kCachedList) +
                   " is damaged and is replaced: " + error);
    } else {
        for (const CatalogProduct& p : _xmlOld->products()) {
            mOldIndex.try_emplace(p.iconId, _xmlOldID.size());
            _xmlOldID.push_back(p.iconId);
            _xmlOldDate.push_back(p.productDate);
        }
    }
    Log::write("COMPLETE LOAD OLD XML TIME = " + secondsSinceMark() + " s");
    if (_xmlOld) {
        findStaleIcons();
    }
    markStart();
    _loadPhase = SAVE_XML;
}

void Catalog::findStaleIcons() {
    const std::unordered_set<std::string_view> listed(_xmlNewID.begin(), _xmlNewID.end());
    mStaleIcons.clear();
    mStaleDeleted = 0;
    const auto& products = _xmlOld->products();
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (!listed.contains(products[i].iconId)) {
            mStaleIcons.push_back(i);
        }
    }
}

void Catalog::deleteStaleIcons() {
    const std::size_t end = std::min(mStaleIcons.size(), mStaleDeleted + kDeletionsPerStep);
    for (; mStaleDeleted < end; ++mStaleDeleted) {
        const CatalogProduct& old = _xmlOld->products()[mStaleIcons[mStaleDeleted]];
        std::string error;
        const auto name = IconCache::cacheName(old.iconId, old.iconLink, error);
        if (!name) {
            // Never a file the cache wrote: the name may well be another's, the save file's.
            Log::write("a stale catalogue icon is not deleted: " + error);
            continue;
        }
        deleteImage(*name);
    }
}

void Catalog::deleteImage(const std::string& name) {
    std::string error;
    // A failed delete is only logged; the loading goes on with the next stale icon.
    if (!mRuntime.storage().remove(name, error)) {
        Log::write("ERROR DELETE IMAGE :: " + error);
    }
}

// ---- Replacing the cached list --------------------------------------------------------------

void Catalog::stepSaveXml() {
    if (_onCounterFinish) {
        _loadPhase = PROG_CUT;
        return;
    }
    // The stale icons go first, a slice a frame, so that a long list costs no long frame.
    if (mStaleDeleted < mStaleIcons.size()) {
        deleteStaleIcons();
        if (mStaleDeleted == mStaleIcons.size()) {
            markStart();
        }
        return;
    }
    _loadPhase = WAIT_SAVEXML;
    saveXML();
    addProgress(kListShare);
}

void Catalog::saveXML() {
    // The same stream has just read the old list, so its read handler is taken off before it is
    // used for writing.
    _fileStream.onReadProgress = nullptr;
    _fileStream.onWriteProgress = [this](std::size_t pending) { finishSaveXML(pending); };
    _fileStream.onError = [this](const std::string& error) {
        if (!waiting(WAIT_SAVEXML)) {
            return;
        }
        Log::write("ERROR :: " + error);
        _fileStream.discard();
        _loadPhase = PROG_CUT;
    };
    _fileStream.openWrite(kCachedList);
    _fileStream.writeText(_xmlNew->serialise());
}

void Catalog::finishSaveXML(std::size_t pending) {
    // Reports with bytes still pending are ignored; the file is closed only when none is left.
    if (!waiting(WAIT_SAVEXML) || pending > 0) {
        return;
    }
    // The handlers go before the close, whose failure is dealt with here through its return value.
    _fileStream.onWriteProgress = nullptr;
    _fileStream.onError = nullptr;
    std::string error;
    if (!_fileStream.close(&error)) {
        // The old list stays in place.
        Log::write("ERROR :: " + error);
        _loadPhase = PROG_CUT;
        return;
    }
    Log::write("COMPLETE SAVE NEW XML TIME = " + secondsSinceMark() + " s");
    markStart();
    _loadPhase = COMP_XML;
}

// ---- The icon pass --------------------------------------------------------------------------

void Catalog::stepCompXml() {
    if (_onCounterFinish) {
        _totalChecked = -1;
        _tipsLoaded = -1;
        _loadPhase = LOAD_DAT;
        return;
    }
    // Products whose icons are cached, or that have none, take no frame of their own.
    for (int looked = 0; looked < kProductsPerStep && _loadPhase == COMP_XML; ++looked) {
        ++_totalChecked;
        if (_totalChecked >= _totalProduct) {
            _totalChecked = -1;
            _tipsLoaded = -1;
            _loadPhase = LOAD_DAT;
            return;
        }
        const CatalogProduct& product =
            _xmlNew->products()[static_cast<std::size_t>(_totalChecked)];
        if (const auto& where = place(_totalChecked); where && !iconCached(where->cacheName)) {
            _loadPhase = WAIT_COMPXML;
            downloadAndSaveImage(where->requestPath, where->cacheName);
        }
        if (!_playNewsNotif) {
            applyNewsNotification(product);
        }
        addProgress(productShare());
    }
}

bool Catalog::iconCached(const std::string& name) {
    if (mCachedIcons.contains(name)) {
        return true;
    }
    if (!mRuntime.storage().exists(name)) {
        return false;
    }
    mCachedIcons.insert(name);
    return true;
}

void Catalog::applyNewsNotification(const CatalogProduct& product) {
    if (!_xmlOld) {
        _playNewsNotif = true;
        return;
    }
    const auto old = mOldIndex.find(product.iconId);
    if (old != mOldIndex.end() && _xmlOldDate[old->second] != product.productDate) {
        _playNewsNotif = true;
    }
}

void Catalog::downloadAndSaveImage(const std::string& requestPath, const std::string& savename) {
    markStart();
    _imgSaveName = savename;
    // Only the name's ending decides the cached file's format.
    IconDownload::Format format = IconDownload::Format::Png;
    if (endsWith(_imgSaveName, "jpg")) {
        format = IconDownload::Format::Jpeg;
    } else if (!endsWith(_imgSaveName, "png")) {
        _loadPhase = PROG_CUT;
        return;
    }
    _imgDownload = std::make_unique<IconDownload>(mRuntime.network(), format);
    _imgDownload->onComplete = [this] { finishDownloadImage(); };
    _imgDownload->onError = [this](const std::string&) { cancelDownloadImage(); };
    _imgDownload->load(imagePath + requestPath);
    if (!_imgDownload->busy()) {
        Log::write("ERROR DOWNLOAD IMAGE :: the network is not available");
        _imgDownload.reset();
        _loadPhase = PROG_CUT;
    }
}

void Catalog::cancelDownloadImage() {
    if (!waiting(WAIT_COMPXML)) {
        return;
    }
    // No such file, a server error or no picture: the icon is skipped and nothing is written.
    _imgDownload.reset();
    // The pass goes on with the next product. If the icon is still missing when the load pass
    // reaches this product, failedLoadImageFromDirectory() ends the loading there.
    _loadPhase = COMP_XML;
}

void Catalog::finishDownloadImage() {
    if (!waiting(WAIT_COMPXML) || !_imgDownload) {
        return;
    }
    // Decoded, scaled down and encoded again on the download's worker.
    const std::vector<std::uint8_t> encoded = _imgDownload->takeBytes();
    _imgDownload.reset();
    Log::write("COMPLETE DOWNLOAD IMAGE - " + std::to_string(_totalChecked) + " = " +
               secondsSinceMark() + " s");
    markStart();
    if (encoded.empty()) {
        Log::write("ERROR FINISH DOWNLOAD IMAGE :: the picture cannot be encoded");
        _loadPhase = PROG_CUT;
        return;
    }
    _fileStream.onReadProgress = nullptr;
    _fileStream.onWriteProgress = [this](std::size_t pending) { finishSaveImage(pending); };
    _fileStream.onError = [this](const std::string& error) {
        if (!waiting(WAIT_COMPXML)) {
            return;
        }
        Log::write("ERROR FINISH DOWNLOAD IMAGE :: " + error);
        _fileStream.discard();
        _loadPhase = PROG_CUT;
    };
    _fileStream.openWrite(_imgSaveName);
    _fileStream.write(encoded);
}

void Catalog::finishSaveImage(std::size_t pending) {
    if (!waiting(WAIT_COMPXML) || pending > 0) {
        return;
    }
    _fileStream.onWriteProgress = nullptr;
    _fileStream.onError = nullptr;
    std::string error;
    if (!_fileStream.close(&error)) {
        Log::write("ERROR SAVE IMAGE :: " + error);
        _loadPhase = PROG_CUT;
        return;
    }
    mCachedIcons.insert(_imgSaveName);
    _loadPhase = COMP_XML;
    Log::write("COMPLETE ENCODE & SAVE IMAGE - " + std::to_string(_totalChecked) + " = " +
               secondsSinceMark() + " s");
}

void Catalog::stopIconWork() {
    if (_imgDownload) {
        _imgDownload->stop();
        _imgDownload.reset();
    }
    // A write given up leaves no part of the icon behind.
    _fileStream.discard();
}

// Used at the end of the loading and by the destructor. A read or write of the list needs no line
// of its own, since stopIconWork() discards the shared stream.
void Catalog::stopAllWork() {
    if (_xmlLoader) {
        _xmlLoader->stop();
        _xmlLoader.reset();
    }
    stopIconWork();
    if (_imgLoader) {
        _imgLoader->stop();
        _imgLoader.reset();
    }
}

// ---- The load pass --------------------------------------------------------------------------

void Catalog::stepLoadDat() {
    // Products that would give no row are passed over in the same frame; once both panels are
    // full no further product can give one, and the pass goes on to the tip.
    for (int looked = 0; looked < kProductsPerStep; ++looked) {
        if (_totalChecked + 1 < _totalProduct && _tipsLoaded == -1 && panelsFull()) {
            // Their shares still count, as if each had been looked at.
            addProgress(productShare() * (_totalProduct - 1 - _totalChecked));
            _totalChecked = _totalProduct - 1;
        }
        ++_totalChecked;
        if (_totalChecked >= _totalProduct) {
            break;
        }
        if (!givesRow(_totalChecked)) {
            addProgress(productShare());
            continue;
        }
        markStart();
        if (!loadIconFromCache(_totalChecked)) {
            _loadPhase = BREAK_DAT;
        }
        addProgress(productShare());
        return;
    }
    if (_totalChecked < _totalProduct) {
        // The frame's share is used up; the pass goes on at the next frame.
        return;
    }
    _totalChecked = _totalProduct;
    if (_tipsLoaded != -1) {
        _loadPhase = PROG_END;
        return;
    }
    if (_onCounterFinish) {
        _loadPhase = PROG_END;
        return;
    }
    chooseTipProduct();
    if (_tipsLoaded == -1) {
        _loadPhase = PROG_END;
        return;
    }
    if (!loadIconFromCache(_tipsLoaded)) {
        if (_tipsoftheday) {
            _tipsoftheday->dispose();
        }
        _enableShowTips = false;
        _loadPhase = PROG_END;
    }
    addProgress(productShare());
}

bool Catalog::givesRow(int index) const {
    if (!place(index)) {
        return false;
    }
    const CatalogProduct& product = _xmlNew->products()[static_cast<std::size_t>(index)];
    if (product.isNews()) {
        return _news && !_news->full();
    }
    if (product.isMoreGames()) {
        return product.textField01 != _currentProductName && _moregames && !_moregames->full();
    }
    return false;
}

bool Catalog::panelsFull() const {
    return (!_news || _news->full()) && (!_moregames || _moregames->full());
}

void Catalog::chooseTipProduct() {
    // Drawn among the products that may be the tip, so that each has the same chance and a
    // list of news alone needs no redraw; the game's own product may be drawn.
    std::vector<int> eligible;
    const auto& products = _xmlNew->products();
    for (int i = 0; i < _totalProduct; ++i) {
        if (!products[static_cast<std::size_t>(i)].isNews() && place(i)) {
            eligible.push_back(i);
        }
    }
    if (eligible.empty()) {
        _tipsLoaded = -1;
        return;
    }
    // The draw picks a position among the eligible products, not a product index. If only products
    // 1 and 3 qualify, it is 0 or 1 and gives product 1 or 3.
    const int drawn = Module::randomRange(0, static_cast<int>(eligible.size()) - 1);
    _tipsLoaded = eligible[static_cast<std::size_t>(drawn)];
}

bool Catalog::loadIconFromCache(int product) {
    const auto& where = place(product);
    if (!where) {
        Log::write("ERROR LOAD DATA :: no icon name for product " + std::to_string(product));
        return false;
    }
    // A picture cached larger than an icon is kept (by an earlier version) is scaled down as it
    // is decoded.
    _imgLoader = std::make_unique<platform::ImageLoader>(mRuntime.events(), mRuntime.clock(),
                                                         platform::ImageLoader::kDefaultMaxSide,
                                                         IconCache::kMaxSide);
    _imgLoader->onComplete = [this] { finishLoadImageFromDirectory(); };
    _imgLoader->onError = [this](const std::string& error) { failedLoadImageFromDirectory(error); };
    _loadPhase = WAIT_LOADDAT;
    _imgLoader->load(mRuntime.storage(), where->cacheName);
    return true;
}

void Catalog::finishLoadImageFromDirectory() {
    if (!waiting(WAIT_LOADDAT) || !_imgLoader) {
        return;
    }
    Log::write("FINISH LOAD IMAGE FROM DIRECTORY = " + secondsSinceMark() + " s");
    const platform::Image image = _imgLoader->takeImage();
    _imgLoader.reset();
    const int product = _tipsLoaded != -1 ? _tipsLoaded : _totalChecked;
    std::string error;
    _imgContent = iconPicture(image, place(product)->cacheName, error);
    if (!_imgContent) {
        Log::write("ERROR FINISH LOAD IMAGE FROM DIRECTORY:: " + error);
        _loadPhase = PROG_CUT;
        return;
    }
    _loadPhase = UPDT_DAT;
}

void Catalog::failedLoadImageFromDirectory(const std::string& error) {
    if (!waiting(WAIT_LOADDAT)) {
        return;
    }
    _imgLoader.reset();
    // An icon never cached writes no line. One that is there but does not load would stop
    // every later start here as well, since a cached file is never fetched again: it goes.
    const int product = _tipsLoaded != -1 ? _tipsLoaded : _totalChecked;
    const std::string& name = place(product)->cacheName;
    if (mRuntime.storage().exists(name)) {
        std::string removeError;
        if (mRuntime.storage().remove(name, removeError)) {
            Log::write("the cached catalogue icon " + name +
                       " does not load and is removed: " + error);
        } else {
            Log::write("the cached catalogue icon " + name + " does not load: " + error + "; " +
                       removeError);
        }
    }
    // A row's failed icon ends the whole pass. The rows already added stay in their panels.
    _loadPhase = PROG_CUT;
}

CatalogIcon Catalog::iconPicture(const platform::Image& image, const std::string& cacheName,
                                 std::string& error) {
    if (image.empty()) {
        error = "the picture is empty";
        return nullptr;
    }
    auto* stage = _stage.get() ? mStage : nullptr;
    if (!stage) {
        error = "the catalogue's stage is gone";
        return nullptr;
    }
    std::string refused;
    const auto path = mRuntime.storage().resolve(cacheName, refused);
    auto texture =
        stage->context().createTexture(image, {}, [path]() -> std::optional<platform::Image> {
            std::vector<std::uint8_t> bytes;
            std::string why;
            platform::Image again;
            if (!path || !platform::readWholeFile(*path, bytes, why) ||
                !platform::ImageCodec::decode(bytes, platform::ImageLoader::kDefaultMaxSide, again,
                                              why, IconCache::kMaxSide)) {
                return std::nullopt;
            }
            return again;
        });
    if (!texture) {
        error = "the picture cannot be made into a texture";
        return nullptr;
    }
    return std::make_unique<platform::classic::Bitmap>(std::move(texture));
}

// ---- Rows -----------------------------------------------------------------------------------

void Catalog::stepUpdtDat() {
    // Moved out at once, so the member is empty again before the next icon is loaded.
    CatalogIcon icon = std::move(_imgContent);
    if (_tipsLoaded != -1) {
        // If time ran out while the tip's icon was loading, the picture is dropped here and the
        // popup is left for endLoading() to dispose.
        if (!_onCounterFinish && _tipsoftheday && icon) {
            const auto& tip = _xmlNew->products()[static_cast<std::size_t>(_tipsLoaded)];
            _tipsoftheday->setMoreGamesLink(std::move(icon), tip.productLink);
        }
        _loadPhase = PROG_END;
        return;
    }
    const CatalogProduct& product = _xmlNew->products()[static_cast<std::size_t>(_totalChecked)];
    if (product.isNews()) {
        addNews(product, std::move(icon));
    } else if (product.isMoreGames()) {
        // The running game is not offered in its own list of further games; it is recognised by
        // textField01 being equal to the name given at init.
        if (product.textField01 != _currentProductName && _moregames) {
            _moregames->addList(std::move(icon), product.productLink);
        }
    }
    // Reached for a product of neither kind as well: it gets no row, and its picture is released
    // when this step returns.
    _loadPhase = LOAD_DAT;
}

void Catalog::addNews(const CatalogProduct& product, CatalogIcon icon) {
    // If the panel has gone with the layer, no row is made and the icon is released with the
    // parameter.
    if (_news) {
        _news->addList(std::move(icon), product.textField01, product.textField02,
                       product.textField03, product.productLink);
    }
}

}  // namespace velmora
