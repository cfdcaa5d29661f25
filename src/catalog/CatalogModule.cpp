#include "catalog/CatalogModule.h"

#include <memory>
#include <utility>

#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

namespace {

// Step phases run at the next frame; in wait phases the frame step does nothing.
constexpr int PROG_END = 7;
constexpr int WAIT_START = 10;

struct Catalog {
    platform::classic::Stage* stage = nullptr;
    std::string appName;
    std::string listUrl;
    CatalogModule::TipsClosed onTipsClosed;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;

    int loadPhase = WAIT_START;
    bool progEnd = false;
    bool onCounterFinish = false;
    bool enableShowTips = false;
    int percentage = 0;

    bool newsVisible = false;
    bool newsTouchable = true;
    bool moreGamesVisible = false;
    bool tipsShowing = false;

    platform::FrameSubscription frameStep;
};

Catalog& catalog() {
    static Catalog state;
    return state;
}

// Reports already posted find out through this whether they belong to the current run.
platform::Lifeline& currentRun() {
    static platform::Lifeline run;
    return run;
}

void endLoading() {
    Catalog& c = catalog();
    c.progEnd = true;
    c.percentage = 100;
    if (c.onCounterFinish) {
        c.enableShowTips = false;
    }
    c.frameStep.reset();
}

void loadingPhase() {
    Catalog& c = catalog();
    if (c.progEnd) {
        return;
    }
    if (c.loadPhase == PROG_END) {
        endLoading();
    }
}

// A reachability report. Until the product list can be fetched there is nothing to load, so
// the server is reported unreachable, which ends the loading as a time-out does.
void checkConnection(bool available) {
    Catalog& c = catalog();
    if (c.onCounterFinish || c.progEnd) {
        return;
    }
    if (!available && c.loadPhase == WAIT_START) {
        c.onCounterFinish = true;
        c.loadPhase = PROG_END;
    }
}

}  // namespace

void CatalogModule::init(platform::classic::Stage* stage, const std::string& appName,
                         const std::string& listUrl, TipsClosed onTipsClosed, double x, double y,
                         double scaleX, double scaleY) {
    dispose();
    Catalog& c = catalog();
    c.stage = stage;
    c.appName = appName;
    c.listUrl = listUrl;
    c.onTipsClosed = std::move(onTipsClosed);
    c.x = x;
    c.y = y;
    c.scaleX = scaleX;
    c.scaleY = scaleY;
    c.enableShowTips = true;
    c.loadPhase = WAIT_START;
    c.percentage = 0;
    c.onCounterFinish = false;

    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        platform::Log::write("catalogue started without a runtime: its loading ends at once");
        c.onCounterFinish = true;
        endLoading();
        return;
    }
    c.frameStep =
        runtime->frameLoop().on(platform::FramePhase::EnterFrame, [](double) { loadingPhase(); });
    runtime->events().post(currentRun().guard([] { checkConnection(false); }));
}

void CatalogModule::dispose() {
    Catalog& c = catalog();
    c.frameStep.reset();
    currentRun().end();
    c = Catalog{};
}

int CatalogModule::percentage() {
    return catalog().percentage;
}

bool CatalogModule::finishProgress() {
    return catalog().progEnd;
}

void CatalogModule::showNews() {
    catalog().newsVisible = true;
}

void CatalogModule::hideNews() {
    catalog().newsVisible = false;
}

void CatalogModule::showMoreGames() {
    catalog().moreGamesVisible = true;
}

void CatalogModule::hideMoreGames() {
    catalog().moreGamesVisible = false;
}

bool CatalogModule::showTipsOftheDay() {
    Catalog& c = catalog();
    if (!c.enableShowTips) {
        return false;
    }
    c.tipsShowing = true;
    c.newsTouchable = false;
    return true;
}

void CatalogModule::tipsClosed() {
    Catalog& c = catalog();
    if (!c.tipsShowing) {
        return;
    }
    // The callback runs first, so that the game takes touches again before the popup's dark
    // layer leaves.
    if (c.onTipsClosed) {
        c.onTipsClosed();
    }
    c.tipsShowing = false;
    c.newsTouchable = true;
}

bool CatalogModule::newsVisible() {
    return catalog().newsVisible;
}

bool CatalogModule::moreGamesVisible() {
    return catalog().moreGamesVisible;
}

bool CatalogModule::tipsShowing() {
    return catalog().tipsShowing;
}

platform::classic::Stage* CatalogModule::stage() {
    return catalog().stage;
}

const std::string& CatalogModule::appName() {
    return catalog().appName;
}

const std::string& CatalogModule::listUrl() {
    return catalog().listUrl;
}

}  // namespace velmora
