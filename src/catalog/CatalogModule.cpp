/*
 * Keeps one process-wide catalogue state and forwards calls to the run it holds, if any. A
 * successful init creates the run; a refused one leaves no run but a state that already reads as
 * ended, so a caller waiting for the loading is not held up. Without a run, the show and hide
 * calls do nothing and the queries give fallback values. Dispose returns the state to its defaults
 * but keeps the configured setup, and init goes through dispose first.
 */
#include "catalog/CatalogModule.h"

#include <memory>
#include <utility>

#include "catalog/Catalog.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

namespace {

struct ModuleState {
    CatalogSetup setup;
    std::unique_ptr<Catalog> run;
    // Before init, and when init could not start a run.
    int percentage = 0;
    bool finished = false;
    platform::classic::Stage* stage = nullptr;
    std::string appName;
    std::string listUrl;
};

ModuleState& module() {
    static ModuleState state;
    return state;
}

Catalog* run() {
    return module().run.get();
}

}  // namespace

void CatalogModule::init(platform::classic::Stage* stage, const std::string& appName,
                         const std::string& listUrl, TipsClosed onTipsClosed, double x, double y,
                         double scaleX, double scaleY) {
    // Ends an earlier run before its successor is built, so the two never overlap.
    dispose();
    ModuleState& m = module();
    m.stage = stage;
    m.appName = appName;
    m.listUrl = listUrl;
    platform::Runtime* runtime = platform::Runtime::current();
    // Written as a negated comparison so that a NaN scale is refused too, along with zero and
    // negative ones.
    if (!runtime || !stage || !(scaleX > 0) || !(scaleY > 0)) {
        platform::Log::write(
            "the catalogue has no runtime, no stage or no scale to start on: its loading ends at "
            "once");
        m.percentage = 100;
        m.finished = true;
        return;
    }
    Catalog::Start start;
    start.appName = appName;
    start.listUrl = listUrl;
    start.server = serverAddress();
    start.onTipsClosed = std::move(onTipsClosed);
    start.x = x;
    start.y = y;
    start.scaleX = scaleX;
    start.scaleY = scaleY;
    // The run is stored only after its constructor returns. Until then the module answers as if
    // there were no run, though stage, appName and listUrl are already set.
    m.run = std::make_unique<Catalog>(*runtime, *stage, m.setup, std::move(start));
}

void CatalogModule::dispose() {
    ModuleState& m = module();
    // Taken out first: the run's teardown may reach for the module.
    auto old = std::move(m.run);
    // Stage, names and setup are still in place during this teardown; they are cleared only below.
    old.reset();
    // The setup is carried across the reset, so a configure made before init survives the dispose
    // inside it.
    CatalogSetup setup = std::move(m.setup);
    m = ModuleState{};
    m.setup = std::move(setup);
}

void CatalogModule::configure(CatalogSetup setup) {
    module().setup = std::move(setup);
}

int CatalogModule::percentage() {
    // The stored value counts only without a run: 0 before init, 100 after a refused one.
    return run() ? run()->percentage() : module().percentage;
}

bool CatalogModule::finishProgress() {
    return run() ? run()->finished() : module().finished;
}

void CatalogModule::showNews() {
    if (run()) {
        run()->showNews();
    }
}

void CatalogModule::hideNews() {
    if (run()) {
        run()->hideNews();
    }
}

void CatalogModule::showMoreGames() {
    if (run()) {
        run()->showMoreGames();
    }
}

void CatalogModule::hideMoreGames() {
    if (run()) {
        run()->hideMoreGames();
    }
}

bool CatalogModule::showTipsOftheDay() {
    return run() && run()->showTipsOftheDay();
}

void CatalogModule::tipsClosed() {
    if (run()) {
        run()->tipsClosed();
    }
}

void CatalogModule::setPosition(platform::classic::DisplayObject& object, int anchor) {
    if (run()) {
        run()->setPosition(object, anchor);
    }
}

bool CatalogModule::newsVisible() {
    return run() && run()->newsVisible();
}

bool CatalogModule::moreGamesVisible() {
    return run() && run()->moreGamesVisible();
}

bool CatalogModule::tipsShowing() {
    return run() && run()->tipsShowing();
}

platform::classic::Stage* CatalogModule::stage() {
    return module().stage;
}

platform::classic::Sprite* CatalogModule::container() {
    return run() ? run()->container() : nullptr;
}

double CatalogModule::spaceWidth() {
    return run() ? run()->spaceWidth() : 0;
}

double CatalogModule::spaceHeight() {
    return run() ? run()->spaceHeight() : 0;
}

std::string CatalogModule::serverAddress() {
    platform::Runtime* runtime = platform::Runtime::current();
    std::string server = runtime ? runtime->settings().catalogUrl : std::string();
    // Strips every closing slash, so "host//" gives "host" and a text of slashes alone ends up
    // empty.
    while (!server.empty() && server.back() == '/') {
        server.pop_back();
    }
    return server;
}

const std::string& CatalogModule::appName() {
    return module().appName;
}

const std::string& CatalogModule::listUrl() {
    return module().listUrl;
}

CatalogModule::Progress CatalogModule::progress() {
    return run() ? run()->progress() : Progress{};
}

}  // namespace velmora
