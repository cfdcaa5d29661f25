#include "catalog/Catalog.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "catalog/CatalogConstant.h"
#include "catalog/IconDownload.h"
#include "platform/classic/Stage.h"
#include "platform/net/HttpTextLoader.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/net/WebAddress.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

namespace {

using platform::Log;
using platform::classic::DisplayObject;
using platform::classic::Shape;
using platform::classic::Sprite;

constexpr double kTickMs = 1000;
// Keeps a counter whose end is a sum of frame steps from missing its frame by rounding.
constexpr double kClockEpsilon = 1e-9;
// Retry ticks over the whole loading after which only cached icons are still loaded.
constexpr int kRetryLimit = 10;
// Percentage points that the icon pass and the load pass each spread over the products. With the
// two list steps of 10 points each, this makes at most 90 before the tip's icon; the end sets 100.
constexpr int kProgressShare = 35;

bool isWaitPhase(int phase) {
    // Rests on the numbering: steps are 0 to 7 and waits 10 to 14, so a new wait phase must be
    // numbered from WAIT_START upwards.
    return phase >= Catalog::WAIT_START;
}

// Serves both as the layer's mask, with alpha 0, and as the dark layer behind the tips, with alpha
// 0.4.
std::unique_ptr<Shape> blackRect(double width, double height, float alpha) {
    auto shape = std::make_unique<Shape>();
    shape->graphics().beginFill(0x000000, alpha);
    shape->graphics().drawRect(0, 0, static_cast<float>(width), static_cast<float>(height));
    shape->graphics().endFill();
    return shape;
}

}  // namespace

// ---- Start ----------------------------------------------------------------------------------

Catalog::Catalog(platform::Runtime& runtime, platform::classic::Stage& stage,
                 const CatalogSetup& setup, Start start)
    : mRuntime(runtime),
      _stage(stage.handle()),
      mStage(&stage),
      mServer(std::move(start.server)),
      imagePath(mServer + "/pageDbMobile/Images/"),
      _fileStream(runtime.storage(), runtime.events()) {
    XML_REQ = std::move(start.listUrl);

    const auto& screen = runtime.screen();
    STG_WIDTH = screen.width / start.scaleX;
    STG_HEIGHT = screen.height / start.scaleY;

    auto container = std::make_unique<Sprite>();
    container->setPosition(static_cast<float>(start.x), static_cast<float>(start.y));
    container->setScale(static_cast<float>(start.scaleX), static_cast<float>(start.scaleY));
    _container = hold(stage.addChild(std::move(container)));

    auto mask = blackRect(STG_WIDTH, STG_HEIGHT, 0);
    mask->setPosition(static_cast<float>(start.x), static_cast<float>(start.y));
    mask->setScale(static_cast<float>(start.scaleX), static_cast<float>(start.scaleY));
    _containerMask = hold(stage.addChild(std::move(mask)));
    _container->setMask(_containerMask.get());

    if (std::string refused;
        !mServer.empty() && !platform::net::checkWebAddress(mServer, refused)) {
        // The monitor's probe is refused as well, so the loading ends as for a server down.
        Log::write("the catalogue server's address is refused: " + refused);
    }
    if (!mServer.empty()) {
        _monitor = setup.monitor ? setup.monitor(mServer)
                                 : std::make_unique<platform::net::ReachabilityMonitor>(
                                       runtime.network(), runtime.timers(), mServer);
    }
    if (_monitor) {
        _monitor->onStatus = [this](bool available) { checkConnection(available); };
        _monitor->start();
    }

    auto news = setup.panels.news();
    news->setVisible(false);
    _news = hold(_container->addChild(std::move(news)));

    auto moreGames = setup.panels.moreGames();
    moreGames->setVisible(false);
    _moregames = hold(_container->addChild(std::move(moreGames)));
    setPosition(*_moregames.get(), CatalogConstant::MID_CENTER);

    _onTipsClosed = std::move(start.onTipsClosed);
    auto tips = setup.panels.tips([this] { tipsClosed(); });
    tips->setVisible(false);
    _tipsoftheday = hold(_container->addChild(std::move(tips)));

    _progEnd = false;
    _playNewsNotif = false;
    _enableShowTips = true;
    _currentProductName = std::move(start.appName);
    _totalRequestTimeOut = 0;

    _timer = std::make_unique<platform::Timer>(runtime.timers(), kTickMs, 0);
    _timer->setOnTick([this] { requestHandler(); });
    // On the runtime's clock: in a window that is the machine's, whose time runs on while a
    // frame runs long, where the frame loop's logic time would be held back.
    _counterEnd = runtime.clock().now() + kCounterSeconds;
    _counter =
        runtime.frameLoop().on(platform::FramePhase::Timers, [this](double) { checkCounter(); });

    _loadPhase = WAIT_START;
    mFrameStep = runtime.frameLoop().on(platform::FramePhase::EnterFrame,
                                        [this](double) { loadingPhase(); });
    _percentage = 0;
    _onCounterFinish = false;

    if (!_monitor) {
        Log::write("no catalogue server is set (--catalog-url): the catalogue loads nothing");
        // Handled as the monitor's first report would be: the next frame ends the loading.
        checkConnection(false);
    }
}

Catalog::~Catalog() {
    // The callbacks of running work capture this object, so the work is stopped before anything
    // else is taken down.
    stopAllWork();
    mFrameStep.reset();
    if (_monitor) {
        _monitor->onStatus = nullptr;
    }
    // Panels call back into the catalogue only through their own events; none is left once
    // the layer is gone.
    if (auto* container = _container.get()) {
        // Container and mask are separate children of the stage, so the link between them is cut
        // before either is destroyed.
        container->setMask(nullptr);
        container->removeFromParent(true);
    }
    if (auto* mask = _containerMask.get()) {
        mask->removeFromParent(true);
    }
}

// ---- The frame step -------------------------------------------------------------------------

void Catalog::loadingPhase() {
    if (_progEnd) {
        return;
    }
    // One step at most is carried out per frame; a phase set by a step is acted on in the next
    // frame.
    switch (_loadPhase) {
        case LOAD_XML:
            stepLoadXml();
            break;
        case SAVE_XML:
            stepSaveXml();
            break;
        case COMP_XML:
            stepCompXml();
            break;
        case LOAD_DAT:
            stepLoadDat();
            break;
        case UPDT_DAT:
            stepUpdtDat();
            break;
        case BREAK_DAT:
            _enableShowTips = false;
            _loadPhase = PROG_END;
            break;
        case PROG_CUT:
        case PROG_END:
            endLoading();
            break;
        default:
            // A wait: its operation's report moves the loading on.
            break;
    }
}

void Catalog::addProgress(int amount) {
    // The cap is needed for short lists. A single product that is also the tip adds 10 + 10 + 35 +
    // 35 + 35 = 125.
    _percentage = std::min(100, _percentage + amount);
}

int Catalog::productShare() const {
    // Whole-number division: 3 products get 11 points each, so a pass adds 33, and with more than
    // 35 products the share is 0 and the passes do not move the bar.
    return _totalProduct > 0 ? kProgressShare / _totalProduct : 0;
}

void Catalog::markStart() {
    _startTimer = mRuntime.milliseconds();
}

std::string Catalog::secondsSinceMark() const {
    const double seconds = (mRuntime.milliseconds() - _startTimer) / 1000.0;
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    // 1234 ms gives "1.234". The fallback, for a number that does not fit the buffer, writes six
    // decimals.
    return ec == std::errc() ? std::string(text, end) : std::to_string(seconds);
}

// ---- Reachability, retries and the overall counter ------------------------------------------

void Catalog::checkConnection(bool available) {
    // Once the loading has ended or timed out, the server's state no longer matters. Before that,
    // a report can start the loading, end an outage, begin one, or end the loading before it has
    // started.
    if (_onCounterFinish || _progEnd) {
        return;
    }
    const bool retrying = _timer->running();
    if (available) {
        if (!retrying) {
            if (_loadPhase == WAIT_START) {
                markStart();
                _loadPhase = LOAD_XML;
            }
            return;
        }
        _timer->stop();
        if (_loadPhase == WAIT_COMPXML) {
            // The download stalled during the outage; the next product is looked up instead.
            stopIconWork();
            // stepCompXml() moves its index on before it looks, so the product whose download
            // stalled is skipped, not tried again.
            _loadPhase = COMP_XML;
        }
        return;
    }
    // A server missing at the very start ends the loading at once. Later, an outage only matters
    // in a wait, where it starts the retry timer; in a step phase the report is ignored.
    if (_loadPhase == WAIT_START) {
        _onCounterFinish = true;
        _loadPhase = PROG_END;
    } else if (isWaitPhase(_loadPhase) && !retrying) {
        _timer->start();
    }
}

void Catalog::requestHandler() {
    if (_progEnd || _onCounterFinish) {
        return;
    }
    // The count is never set back between outages: one of 4 seconds and a later one of 6 together
    // reach the limit of 10.
    ++_totalRequestTimeOut;
    if (_totalRequestTimeOut < kRetryLimit) {
        return;
    }
    _onCounterFinish = true;
    _timer->stop();
    _timer->setOnTick(nullptr);
    // Only the icon work is given up here. In another wait the phase stays, and that operation's
    // own report moves the loading on.
    if (_loadPhase == WAIT_COMPXML) {
        Log::write("Unload dan Stop");
        stopIconWork();
        _loadPhase = COMP_XML;
    }
}

void Catalog::checkCounter() {
    if (mRuntime.clock().now() + kClockEpsilon < _counterEnd) {
        return;
    }
    _counter.reset();
    completeHandler();
}

void Catalog::completeHandler() {
    if (_progEnd) {
        return;
    }
    if (!_onCounterFinish) {
        _timer->stop();
        Log::write("Langsung Potong Prosesnya");
        if (_loadPhase == WAIT_COMPXML) {
            Log::write("Unload dan Stop");
        }
        _onCounterFinish = true;
    }
    // The start-up goes on now, whatever is under way: a list request or read, a save, an
    // icon's download or write and a cached icon's load are all given up, and a write given up
    // leaves the file it was replacing as it was. The rows already shown stay. After the retry
    // limit this is the only end that still bounds the loading.
    stopAllWork();
    _loadPhase = PROG_CUT;
}

// ---- The end --------------------------------------------------------------------------------

void Catalog::endLoading() {
    _progEnd = true;
    _percentage = 100;
    if (_onCounterFinish) {
        _enableShowTips = false;
        if (_tipsoftheday) {
            _tipsoftheday->dispose();
        }
    }
    if (_news && _news->totalItem() == 0) {
        _news->setNoInternet();
    }
    if (_moregames && _moregames->totalItem() == 0) {
        _moregames->setNoInternet();
    }
    _timer->stop();
    _timer->setOnTick(nullptr);
    _counter.reset();
    mFrameStep.reset();
    if (_monitor) {
        _monitor->onStatus = nullptr;
        _monitor->stop();
        _monitor.reset();
    }
    if (_news) {
        _news->setPlayNotif(_playNewsNotif);
    }
    // Every road here has its operation's report behind it; anything else is not wanted now.
    stopAllWork();
}

// ---- Panels ---------------------------------------------------------------------------------

void Catalog::showNews() {
    // A panel destroyed together with the layer reads as false, so showing and hiding then do
    // nothing.
    if (_news) {
        _news->setVisible(true);
        _news->reset();
    }
}

void Catalog::hideNews() {
    if (_news) {
        _news->setVisible(false);
    }
}

void Catalog::showMoreGames() {
    if (_moregames) {
        _moregames->setVisible(true);
    }
}

void Catalog::hideMoreGames() {
    if (_moregames) {
        _moregames->setVisible(false);
    }
}

bool Catalog::newsVisible() const {
    return _news && _news->visible();
}

bool Catalog::moreGamesVisible() const {
    return _moregames && _moregames->visible();
}

Sprite* Catalog::container() const {
    return _container.get();
}

bool Catalog::showTipsOftheDay() {
    // The flag alone decides, not whether the loading has finished. It is cleared by a timed-out
    // end, by BREAK_DAT, by a tip icon that cannot be started, and by the first showing.
    if (!_enableShowTips || !_container || !_tipsoftheday) {
        return false;
    }
    // Shown once: the popup disposes itself after its close.
    _enableShowTips = false;
    _blackLayer = hold(_container->addChild(blackRect(STG_WIDTH, STG_HEIGHT, 0.4f)));
    // The dark layer has just been added in front of everything. Swapping it with the popup leaves
    // it over the two panels and the popup over it.
    _container->swapChildren(_blackLayer.get(), _tipsoftheday.get());
    _tipsoftheday->setVisible(true);
    _tipsoftheday->setPosition(static_cast<float>(STG_WIDTH / 2),
                               static_cast<float>(STG_HEIGHT / 2));
    _tipsoftheday->show();
    if (_news) {
        _news->setMouseEnabled(false);
        _news->setMouseChildren(false);
    }
    return true;
}

void Catalog::tipsClosed() {
    // The dark layer marks an open popup, so a close reported without one, or a second time, does
    // nothing.
    if (!_blackLayer) {
        return;
    }
    // The game takes touches again before the dark layer leaves.
    if (_onTipsClosed) {
        // Run from a copy, so that the function being executed does not depend on the member
        // staying unchanged during the call.
        auto callback = _onTipsClosed;
        callback();
    }
    if (auto* layer = _blackLayer.get()) {
        layer->graphics().clear();
        layer->removeFromParent(true);
    }
    // Emptying the holder makes tipsShowing() false and lets the test at the top turn away a
    // repeated close.
    _blackLayer = {};
    if (_news) {
        _news->setMouseEnabled(true);
        _news->setMouseChildren(true);
    }
}

// Places the object's origin as if it were its top-left corner. In a space of 640 by 480, an
// object of 100 by 50 goes to (270, 215) for MID_CENTER and to (540, 430) for BOTTOM_RIGHT. The
// size is the one at the time of the call; later growth does not move it.
void Catalog::setPosition(DisplayObject& object, int anchor) const {
    const double w = object.width();
    const double h = object.height();
    const double W = STG_WIDTH;
    const double H = STG_HEIGHT;
    double x = 0;
    double y = 0;
    switch (anchor) {
        case CatalogConstant::MID_LEFT:
            y = H / 2 - h / 2;
            break;
        case CatalogConstant::MID_CENTER:
            x = W / 2 - w / 2;
            y = H / 2 - h / 2;
            break;
        case CatalogConstant::MID_RIGHT:
            x = W - w;
            y = H / 2 - h / 2;
            break;
        case CatalogConstant::TOP_LEFT:
            break;
        case CatalogConstant::TOP_CENTER:
            x = W / 2 - w / 2;
            break;
        case CatalogConstant::TOP_RIGHT:
            x = W - w;
            break;
        case CatalogConstant::BOTTOM_LEFT:
            y = H - h;
            break;
        case CatalogConstant::BOTTOM_CENTER:
            x = W / 2 - w / 2;
            y = H - h;
            break;
        case CatalogConstant::BOTTOM_RIGHT:
            x = W - w;
            y = H - h;
            break;
        default:
            Log::write("catalogue: no anchor " + std::to_string(anchor) + "; the object stays");
            return;
    }
    object.setPosition(static_cast<float>(x), static_cast<float>(y));
}

CatalogModule::Progress Catalog::progress() const {
    // A copy of the state at this moment; it does not follow the loading afterwards.
    CatalogModule::Progress p;
    p.loadPhase = _loadPhase;
    p.timedOut = _onCounterFinish;
    p.retryTicks = _totalRequestTimeOut;
    p.retryRunning = _timer && _timer->running();
    p.playNewsNotif = _playNewsNotif;
    return p;
}

}  // namespace velmora
