/*
 * Keeps the news rows in a scroll list on a panel that slides vertically between two resting
 * heights. A click on the art's button reaches newsSlider(), which asks collapsed() for the
 * direction and lets slideTo() start the tween. mSlide holds the newest tween's id; sliding() and
 * reset() work through it, so a new slide must store its id there.
 */
#include "NewsScene/NewsList.h"

#include <cmath>

#include "platform/classic/MouseEvent.h"
#include "platform/classic/TweenProperties.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/ClassicAssets.h"

namespace velmora {

using platform::classic::MovieClip;

namespace {

// A slide cut short by a tween reset may leave the panel a hair from its place; that still
// counts as collapsed.
constexpr float kRestTolerance = 0.5f;

}  // namespace

NewsList::NewsList(double listX, double listY, double visibleWidth, double visibleHeight,
                   double spacing) {
    mNewsAnime = addChild(ClassicAssets::getClip("NewsAnime"));
    mNewsAnime->gotoAndStop(1);
    itemList = addChild(std::make_unique<ScrollList>(visibleWidth, visibleHeight, spacing));
    itemList->setName("itemList");
    itemList->setPosition(float(listX), float(listY));
    setY(kCollapsedY);

    mButton = dynamic_cast<MovieClip*>(mNewsAnime->getChildByName("button"));
    // Without the button mButton stays null and no click listener is added; setPlayNotif() then
    // does nothing, while rows can still be added.
    if (!mButton) {
        platform::Log::write("the news panel's art has no button: it cannot be opened");
        return;
    }
    setPlayNotif(false);
    mButton->addEventListener(platform::classic::MouseEvent::kClick,
                              [this](platform::display::Event&) { newsSlider(); });
}

void NewsList::addList(std::unique_ptr<platform::classic::Bitmap> icon, const std::string& line1,
                       const std::string& line2, const std::string& line3,
                       const std::string& link) {
    if (totalItem() >= kMaxRows) {
        return;
    }
    auto row = std::make_unique<NewsItem>(std::move(icon), line1, line2, line3);
    mItemHolder.push_back(row.get());
    itemList->addList(std::move(row), link);
}

void NewsList::setNoInternet() {
    // NewsItem strips the leading "B|" and sets the text bold. The row has no link and skips the
    // kMaxRows test, so it can be the sixteenth.
    auto row = std::make_unique<NewsItem>(ClassicAssets::getImage("NewsList_default_icon"),
                                          "B|Failed to load content");
    mItemHolder.push_back(row.get());
    itemList->addList(std::move(row));
}

void NewsList::setPlayNotif(bool play) {
    if (!mButton) {
        return;
    }
    if (play) {
        mButton->gotoAndPlay(1);
    } else {
        mButton->gotoAndStop(1);
    }
}

void NewsList::reset() {
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        // Stopped before the panel is placed, or the running slide would move it away again.
        runtime->tweens().stop(mSlide);
    }
    mSlide = 0;
    setY(kCollapsedY);
}

bool NewsList::sliding() const {
    platform::Runtime* runtime = platform::Runtime::current();
    // The id stays set after a slide has run out, so a non-zero mSlide alone proves nothing and
    // the engine is asked as well.
    return mSlide != 0 && runtime && runtime->tweens().isActive(mSlide);
}

bool NewsList::collapsed() const {
    // The slide test matters because an opening slide starts at the collapsed height and would
    // pass the distance test. At rest, -284.6 counts as collapsed (0.4 away) and -284.4 does not
    // (0.6 away).
    return !sliding() && std::fabs(y() - kCollapsedY) <= kRestTolerance;
}

void NewsList::newsSlider() {
    if (collapsed()) {
        setPlayNotif(false);
        slideTo(kOpenY);
    } else {
        // Also taken while a slide is running in either direction, so a second click during
        // opening sends the panel back up.
        slideTo(kCollapsedY);
    }
}

void NewsList::slideTo(float y) {
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        setY(y);
        return;
    }
    // A new slide takes over from the one still running, from where the panel stands; the
    // engine ends it exactly at its place.
    mSlide = runtime->tweens().start(this, kSlideSeconds, {platform::classic::tweenY(*this, y)},
                                     {.easing = platform::Easing::ElasticOut});
}

}  // namespace velmora
