/*
 * Stacks items in a column and scrolls them behind a fixed mask by moving the holder's y from 0 at
 * the top down to minus the scroll range. A press arms the drag, the first move sets its base,
 * later moves place the content relative to that base, and a release or roll-out lets it settle
 * and fades the bar. MOUSE_STATE carries this sequence between the handlers, while enabledNavigate
 * tells a tap from a drag when the click arrives. Sliding and fading use the runtime's tween
 * engine, or jump to the end value without one.
 */
#include "Util/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "catalog/ProductLink.h"
#include "platform/classic/TweenProperties.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

using platform::classic::MouseEvent;
using platform::classic::Shape;
using platform::classic::Sprite;

namespace {

// The scroll bar: 4 wide, 2 units right of the visible area, grey at 0.8 with a grey outline.
constexpr float kBarGap = 2;
constexpr float kBarWidth = 4;
constexpr float kBarCorner = 5;
constexpr std::uint32_t kBarFill = 0x505050;
constexpr std::uint32_t kBarLine = 0x5C5C5C;
constexpr float kBarAlpha = 0.8f;

// Asked for at each use rather than kept, and null without a runtime; callers then set the end
// value directly or have nothing to stop.
platform::TweenEngine* tweenEngine() {
    platform::Runtime* runtime = platform::Runtime::current();
    return runtime ? &runtime->tweens() : nullptr;
}

// The handlers take the classic list's pointer events only.
template <class Handler>
platform::display::EventDispatcher::Listener pointer(Handler handler) {
    return [handler](platform::display::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) {
            handler(*mouse);
        }
    };
}

}  // namespace

ScrollList::ScrollList(double visibleWidth, double visibleHeight, double spacing)
    : area_width(visibleWidth),
      mask_width(visibleWidth),
      mask_height(visibleHeight),
      spacing_vertical(spacing) {
    container_item = addChild(std::make_unique<Sprite>());
    container_item->setName("container_item");
    container_area = container_item->addChild(std::make_unique<Shape>());
    container_area->setName("container_area");

    mask_area = addChild(std::make_unique<Shape>());
    mask_area->setName("mask_area");
    mask_area->graphics().beginFill(0x000000);
    mask_area->graphics().drawRect(0, 0, float(mask_width), float(mask_height));
    mask_area->graphics().endFill();
    // The mask is a sibling of the holder, not its child, so it stays in place while the content
    // moves under it.
    container_item->setMask(mask_area);

    scroll_line = addChild(std::make_unique<Shape>());
    scroll_line->setName("scroll_line");

    addEventListener(MouseEvent::kMouseDown,
                     pointer([this](MouseEvent& e) { mouseDownHandler(e); }));
    addEventListener(MouseEvent::kMouseMove,
                     pointer([this](MouseEvent& e) { mouseMoveHandler(e); }));
    addEventListener(MouseEvent::kMouseUp, pointer([this](MouseEvent& e) { mouseUpHandler(e); }));
    // The pointer leaving the list as a whole, not one item for the next.
    addEventListener(MouseEvent::kRollOut, pointer([this](MouseEvent& e) { mouseOutHandler(e); }));

    // Without a runtime the timer stays null, which is why the handlers test it before use.
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        mouseResetter = std::make_unique<platform::Timer>(runtime->timers(), kStillnessMs, 1);
        mouseResetter->setOnComplete([this] { mouseResetterHandler(); });
    }
}

void ScrollList::addList(std::unique_ptr<Sprite> item, const std::string& link) {
    if (!item) {
        return;
    }
    Sprite* added = item.get();
    item_list.push_back(added);
    // One pointer target: a click anywhere on it reports the item itself.
    added->setMouseChildren(false);
    added->setName(link);
    added->addEventListener(MouseEvent::kClick, [this](platform::display::Event& e) {
        if (auto* target =
                dynamic_cast<const platform::classic::DisplayObject*>(e.currentTarget())) {
            navigate(*target);
        }
    });
    // The item starts where the stack ends so far. With spacing 10 and two items 190 high, they
    // stand at 0 and 200 and area_height ends at 400.
    added->setPosition(0, float(area_height));
    const double height = added->height();
    container_item->addChild(std::move(item));
    area_height += height + spacing_vertical;
    redrawHitArea();
}

double ScrollList::ScrollerPercentage() const {
    // The range is 0 when the content exactly fills the visible area; the test below avoids
    // dividing by it.
    const double range = scrollRange();
    return range != 0 ? -contentY() / range : 0;
}

// ---- Pointer input ------------------------------------------------------------------------

void ScrollList::mouseDownHandler(MouseEvent& event) {
    // Armed before the scroll test, so items in a list too short to scroll still open their links.
    enabledNavigate = true;
    if (!canScroll()) {
        return;
    }
    // Only what this list itself moves stops: the rest of the program's animations go on.
    stopOwnTweens();
    mouseLockY = pointerY(event);
    MOUSE_STATE = onPress;
}

void ScrollList::mouseMoveHandler(MouseEvent& event) {
    if (MOUSE_STATE == onRelease) {
        return;
    }
    if (MOUSE_STATE == onMove) {
        drawScrollLine();
    }
    // Each move restarts the one-shot timer, so it fires only after a full kStillnessMs without a
    // move.
    if (mouseResetter) {
        mouseResetter->reset();
        mouseResetter->start();
    }
    if (MOUSE_STATE == onPress) {
        // The first move after a press, or after the drag stood still, sets the drag's base.
        MOUSE_STATE = onMove;
        startLockY = contentY();
        mouseLockY = pointerY(event);
        return;
    }
    // Measured from the drag's base rather than added up move by move: with the base at pointer
    // 200 and content -50, a pointer at 170 puts the content at -80.
    setContentY(startLockY + (pointerY(event) - mouseLockY));
    holdToMargin();
    // The first move returned above, so a press with a single small move still counts as a tap.
    // The flag stays off after the release, which keeps the click that ends a drag from opening a
    // link; the next press sets it again.
    enabledNavigate = false;
}

// Also serves the roll-out, so a drag ends once the pointer leaves the list.
void ScrollList::mouseUpHandler(MouseEvent& event) {
    if (MOUSE_STATE == onMove) {
        settle(pointerY(event));
    }
    fadeScrollLine();
    MOUSE_STATE = onRelease;
    if (mouseResetter) {
        mouseResetter->stop();
    }
}

void ScrollList::mouseResetterHandler() {
    if (MOUSE_STATE == onMove) {
        // Back to the pressed state, so the next move takes a new base and a later fling counts
        // only the travel since then.
        MOUSE_STATE = onPress;
    }
}

void ScrollList::navigate(const platform::classic::DisplayObject& item) {
    if (!enabledNavigate || item.name().empty()) {
        return;
    }
    openProductLink(item.name());
}

// ---- Content ------------------------------------------------------------------------------

double ScrollList::pointerY(MouseEvent& event) const {
    // Taken in the list's own coordinates, not the holder's: the holder moves with the drag, and
    // its motion would feed back into the reading.
    return event.localPoint(*this).y;
}

double ScrollList::contentY() const {
    return container_item->y();
}

void ScrollList::setContentY(double y) {
    container_item->setY(float(y));
}

double ScrollList::contentHeight() const {
    // One spacing more than area_height, matching the rectangle redrawHitArea draws. An
    // area_height of 400 with spacing 10 gives 410, and a visible height of 300 then leaves a
    // range of 110.
    return item_list.empty() ? 0 : area_height + spacing_vertical;
}

// Needs a positive range, which the canScroll test at the press provides for spacings that aren't
// negative. With a range of 110 the content stops at 11 past the top and at -121 past the bottom.
void ScrollList::holdToMargin() {
    const double range = scrollRange();
    const double f = -contentY() / range;
    if (f <= -kOverscroll) {
        setContentY(kOverscroll * range);
    } else if (f >= 1 + kOverscroll) {
        setContentY(-(1 + kOverscroll) * range);
    }
}

void ScrollList::settle(double pointer) {
    const double range = scrollRange();
    const double c = contentY();
    const double f = -c / range;
    // At or past an end the pointer's travel is ignored and the content goes to that end.
    if (f <= 0) {
        slideContent(0, kSettleSeconds, platform::Easing::ElasticOut);
        return;
    }
    if (f >= 1) {
        slideContent(-range, kSettleSeconds, platform::Easing::ElasticOut);
        return;
    }
    // With content at -50 and the pointer 50 above the drag's base, d is -10: the content glides
    // to -60 in 10 / 150, about 0.07 seconds. Near an end the target is clamped but the time still
    // follows the full d.
    const double d = kFlingShare * (pointer - mouseLockY);
    if (d == 0) {
        return;
    }
    const double target = std::clamp(c + d, -range, 0.0);
    slideContent(target, std::abs(d) / kFlingSpeed, platform::Easing::QuadOut);
}

void ScrollList::slideContent(double target, double seconds, platform::Easing easing) {
    if (platform::TweenEngine* tweens = tweenEngine()) {
        tweens->start(container_item, seconds, {platform::classic::tweenY(*container_item, target)},
                      {.easing = easing});
    } else {
        setContentY(target);
    }
}

void ScrollList::stopOwnTweens() {
    if (platform::TweenEngine* tweens = tweenEngine()) {
        tweens->stopTweensOf(container_item);
        tweens->stopTweensOf(scroll_line);
    }
}

void ScrollList::redrawHitArea() {
    auto& g = container_area->graphics();
    g.clear();
    // Invisible but hit, so that presses between and beside the items reach the list.
    g.beginFill(0x000000, 0);
    g.drawRect(0, 0, float(area_width), float(area_height + spacing_vertical));
    g.endFill();
}

// ---- Scroll bar ---------------------------------------------------------------------------

void ScrollList::drawScrollLine() {
    // The bar is to the visible height as that height is to the stack: 300 visible of 400 gives
    // 225. This runs only during a drag, so area_height is above mask_height and the divisions
    // hold.
    const double length = mask_height * mask_height / area_height;
    auto& g = scroll_line->graphics();
    g.clear();
    g.lineStyle(1, kBarLine, kBarAlpha);
    g.beginFill(kBarFill, kBarAlpha);
    g.drawRoundRect(0, 0, kBarWidth, float(length), kBarCorner, kBarCorner);
    g.endFill();
    scroll_line->setX(float(area_width + kBarGap));
    scroll_line->setAlpha(1);
    // The bar's own height counts its outline.
    const double travel = mask_height - scroll_line->height();
    // Measured against area_height, without the extra spacing in scrollRange, so the share can
    // pass 1 near the bottom and is capped. At 300 visible of 400, content at -50 gives 0.5, half
    // of the travel.
    const double share = std::min(1.0, -contentY() / (area_height - mask_height));
    // Content pulled below its top gives a negative share, held at 0. The inner max keeps the
    // upper bound from falling under the lower one, which std::clamp requires.
    scroll_line->setY(float(std::clamp(travel * share, 0.0, std::max(travel, 0.0))));
}

// Runs at a release or roll-out even if no drag drew the bar; the next drawScrollLine puts the
// alpha back to 1.
void ScrollList::fadeScrollLine() {
    if (platform::TweenEngine* tweens = tweenEngine()) {
        tweens->start(scroll_line, kSettleSeconds,
                      {platform::classic::tweenAlpha(*scroll_line, kFadedAlpha)},
                      {.easing = platform::Easing::Linear});
    } else {
        scroll_line->setAlpha(kFadedAlpha);
    }
}

}  // namespace velmora
