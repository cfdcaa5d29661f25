#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/MouseEvent.h"
#include "platform/classic/Shape.h"
#include "platform/classic/Sprite.h"
#include "platform/runtime/Timer.h"
#include "platform/tween/Easing.h"

// The catalogue's list: a column of items seen through a fixed visible area and dragged by the
// finger. While dragged the content may pass either end by a tenth of its scroll range; let go
// beyond an end it springs back, let go inside it glides on a little. A thin bar beside the area
// shows where the content stands while it is dragged. A tap on an item (no drag since the press)
// opens the item's link. It works in its parent's units and knows nothing of products: its owner
// makes the items and hands each in with its link.
//
// Children, bottom to top: the content holder (the hit area first, then the items), the mask of
// the visible area, the scroll bar.

namespace velmora {

class ScrollList : public platform::classic::Sprite {
  public:
    // The pointer states.
    static inline const std::string onRelease = "release";
    static inline const std::string onPress = "press";
    static inline const std::string onMove = "move";

    // The share of the scroll range the content may be dragged past either end.
    static constexpr double kOverscroll = 0.1;
    // Seconds of the spring back at an end, and of the bar's fade after a release.
    static constexpr double kSettleSeconds = 0.8;
    // A fling goes a fifth of the pointer's travel, at this many units a second.
    static constexpr double kFlingShare = 0.2;
    static constexpr double kFlingSpeed = 150;
    // A drag held still this long starts again from where the pointer is.
    static constexpr double kStillnessMs = 1000;
    // The bar's alpha once faded: not 0, so that it keeps its place.
    static constexpr float kFadedAlpha = 0.01f;

    ScrollList(double visibleWidth = 0, double visibleHeight = 0, double spacing = 0);

    // Appends the item below the others, as one pointer target named after its link. Its
    // height is read now, once. An empty link makes an item that opens nothing.
    void addList(std::unique_ptr<platform::classic::Sprite> item, const std::string& link = "");

    int totalItem() const { return int(item_list.size()); }
    // 0 with the content at its top, 1 at its bottom (outside while dragged past an end).
    // Meaningful only for a list that can scroll.
    double ScrollerPercentage() const;
    // Whether the content is taller than the visible area.
    bool canScroll() const { return area_height > mask_height; }

    const std::string& mouseState() const { return MOUSE_STATE; }
    bool tapArmed() const { return enabledNavigate; }
    const std::vector<platform::classic::Sprite*>& items() const { return item_list; }
    platform::classic::Sprite* content() const { return container_item; }
    platform::classic::Shape* hitArea() const { return container_area; }
    platform::classic::Shape* indicator() const { return scroll_line; }
    // The sum of the items' heights and their spacing.
    double stackHeight() const { return area_height; }

  private:
    void mouseDownHandler(platform::classic::MouseEvent& event);
    void mouseMoveHandler(platform::classic::MouseEvent& event);
    void mouseUpHandler(platform::classic::MouseEvent& event);
    void mouseOutHandler(platform::classic::MouseEvent& event) { mouseUpHandler(event); }
    void mouseResetterHandler();
    void navigate(const platform::classic::DisplayObject& item);

    double pointerY(platform::classic::MouseEvent& event) const;
    double contentY() const;
    void setContentY(double y);
    // The content holder's drawn height: the hit area's, 0 while empty.
    double contentHeight() const;
    double scrollRange() const { return contentHeight() - mask_height; }
    void holdToMargin();
    void settle(double pointer);
    void slideContent(double target, double seconds, platform::Easing easing);
    void drawScrollLine();
    void fadeScrollLine();
    void redrawHitArea();
    // Ends the list's own bounce, fling and fade where they are.
    void stopOwnTweens();

    platform::classic::Sprite* container_item = nullptr;
    platform::classic::Shape* container_area = nullptr;
    double area_width = 0;
    double area_height = 0;
    platform::classic::Shape* mask_area = nullptr;
    double mask_width = 0;
    double mask_height = 0;
    platform::classic::Shape* scroll_line = nullptr;
    double spacing_vertical = 0;
    std::unique_ptr<platform::Timer> mouseResetter;
    double mouseLockY = 0;
    double startLockY = 0;
    std::string MOUSE_STATE = onRelease;
    bool enabledNavigate = false;
    std::vector<platform::classic::Sprite*> item_list;
};

}  // namespace velmora
