#include "NewsScene/NewsItem.h"

#include <array>

#include "shell/ClassicAssets.h"

namespace velmora {

using platform::classic::Bitmap;
using platform::classic::TextField;
using platform::classic::TextFormat;

namespace {

// The text block stands lower the fewer lines it holds (index: the number of lines - 1).
constexpr float kTextX = 58.5f;
constexpr std::array<float, 3> kTextY = {23, 15, 5};
constexpr float kIconX = 7;
constexpr float kIconY = 12.5f;

// Lines come from the catalogue server as UTF-8: their weight letter and separator are
// characters, not bytes.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) {
        n += continuationByte(c) ? 0 : 1;
    }
    return n;
}

// The text after the first two characters.
std::string afterPrefix(const std::string& line) {
    std::size_t at = 0;
    for (int skipped = 0; skipped < 2 && at < line.size(); ++skipped) {
        ++at;
        while (at < line.size() && continuationByte(line[at])) {
            ++at;
        }
    }
    return line.substr(at);
}

}  // namespace

NewsItem::NewsItem(std::unique_ptr<Bitmap> icon, const std::string& line1, const std::string& line2,
                   const std::string& line3) {
    mIconBg = addChild(ClassicAssets::getImage("icon_holder"));
    mIconBg->setName("iconBg");
    mTfContainer = addChild(std::make_unique<Sprite>());
    mTfContainer->setName("tfContainer");

    TextFormat format;
    format.font = FONT_FAMILY;
    format.size = FONT_SIZE;
    format.color = FONT_COLOR;
    format.align = platform::classic::TextAlign::Left;
    format.bold = false;
    addLine(line1, true, format);
    addLine(line2, false, format);
    addLine(line3, false, format);
    if (!mTextField.empty()) {
        mTfContainer->setPosition(kTextX, kTextY[mTextField.size() - 1]);
    }

    if (!icon) {
        icon = std::make_unique<Bitmap>(nullptr);
    }
    icon->setName("iconBmp");
    icon->setPosition(kIconX, kIconY);
    // Stretched to the standard size whatever its proportions.
    if (const auto& texture = icon->texture();
        texture && texture->width() > 0 && texture->height() > 0) {
        icon->setScale(ICON_STDWIDTH / texture->width(), ICON_STDHEIGHT / texture->height());
    }
    mIconBmp = addChild(std::move(icon));
}

void NewsItem::addLine(const std::string& line, bool html, TextFormat& format) {
    if (characterCount(line) <= 2) {
        return;
    }
    // The weight carries over to later lines of the row unless they set their own.
    if (line[0] == 'B') {
        format.bold = true;
    } else if (line[0] == 'R') {
        format.bold = false;
    }
    auto field = std::make_unique<TextField>(TF_WIDTH, TF_HEIGHT);
    field->setY(TF_HEIGHT * float(mTextField.size()));
    field->setDefaultTextFormat(format);
    if (html) {
        field->setHtmlText(afterPrefix(line));
    } else {
        field->setText(afterPrefix(line));
    }
    mTextField.push_back(mTfContainer->addChild(std::move(field)));
}

}  // namespace velmora
