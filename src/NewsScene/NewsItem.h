#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/classic/Bitmap.h"
#include "platform/classic/Sprite.h"
#include "platform/classic/TextField.h"

// One row of the news panel: the holder picture, up to three short lines of text beside the
// product's icon. A line's first character is its weight ("B" bold, "R" regular, anything else
// keeps the weight of the line before), its second a separator; the rest is shown. Lines of two
// characters or fewer are left out. The first line is shown in the text fields' HTML subset
// (nothing in it is fetched or followed), the others as written.

namespace velmora {

class NewsItem : public platform::classic::Sprite {
  public:
    static constexpr float ICON_STDWIDTH = 42;
    static constexpr float ICON_STDHEIGHT = 42;
    static inline const std::string FONT_FAMILY = "Arial";
    static constexpr float FONT_SIZE = 10;
    static constexpr std::uint32_t FONT_COLOR = 0x000000;
    static constexpr float TF_WIDTH = 250;
    static constexpr float TF_HEIGHT = 19.7f;

    // A missing icon leaves the icon's place empty.
    explicit NewsItem(std::unique_ptr<platform::classic::Bitmap> icon,
                      const std::string& line1 = "", const std::string& line2 = "",
                      const std::string& line3 = "");

    // The line fields, top to bottom.
    const std::vector<platform::classic::TextField*>& textField() const { return mTextField; }
    platform::classic::Bitmap* iconBg() const { return mIconBg; }
    platform::classic::Sprite* tfContainer() const { return mTfContainer; }
    platform::classic::Bitmap* iconBmp() const { return mIconBmp; }

  private:
    void addLine(const std::string& line, bool html, platform::classic::TextFormat& format);

    platform::classic::Bitmap* mIconBg = nullptr;
    platform::classic::Sprite* mTfContainer = nullptr;
    platform::classic::Bitmap* mIconBmp = nullptr;
    std::vector<platform::classic::TextField*> mTextField;
};

}  // namespace velmora
