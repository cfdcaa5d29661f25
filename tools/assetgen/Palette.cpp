#include "Palette.h"

namespace assetgen {

Rgb pathColour(int colour) {
    static const Rgb colours[10] = {
        hex(0xD62839),  // red, mid-dark
        hex(0xFF9F1C),  // orange, light
        hex(0xFFE45E),  // yellow, very light
        hex(0x2A9D4B),  // green, mid
        hex(0x62C3F0),  // sky blue, light
        hex(0x243E90),  // navy, dark
        hex(0x9B51C4),  // violet, mid
        hex(0xFF8FC8),  // pink, light
        hex(0x7A4A1E),  // brown, dark
        hex(0x14A3A0),  // teal, mid
    };
    return colours[((colour % 10) + 10) % 10];
}

const Theme& theme(int coupleType) {
    static const Rgb skins[5] = {hex(0xFAD9BD), hex(0xF1C28E), hex(0xDDA56E), hex(0xB97A4B),
                                 hex(0x8A5634)};
    static const Theme themes[10] = {
        {hex(0xF49AC1), hex(0xFFFFFF), hex(0x6B4226), hex(0xE8B04A), skins[0], skins[1]},  // bunny
        {hex(0xF39C3D), hex(0xFFF1D6), hex(0x3B2A20), hex(0x8B4513), skins[2], skins[0]},  // cat
        {hex(0xA0673A), hex(0xE8C9A0), hex(0x2E1F14), hex(0x6B3E1E), skins[3], skins[2]},  // bear
        {hex(0x34495E), hex(0xAED6F1), hex(0x9A6B3F), hex(0x3B2A20), skins[1], skins[3]},  // hats
        {hex(0x8E44AD), hex(0xF7C948), hex(0x4A2F1B), hex(0xC0392B), skins[0], skins[4]},  // crowns
        {hex(0xF4F4F4), hex(0xE74C3C), hex(0x5D4037), hex(0x212121), skins[4], skins[1]},  // chefs
        {hex(0x1F7A8C), hex(0xFFD166), hex(0xBDBDBD), hex(0x5E35B1), skins[1],
         skins[0]},  // wizards
        {hex(0x5DAE4B), hex(0xC5E8A0), hex(0xD4A017), hex(0x8D6E63), skins[2],
         skins[3]},  // sprouts
        {hex(0xD64545), hex(0xFFFFFF), hex(0x3E2723), hex(0xF4A460), skins[3],
         skins[0]},  // beanies
        {hex(0x2E86DE), hex(0xFFFFFF), hex(0x1A1A1A), hex(0xA0522D), skins[0],
         skins[2]},  // sailors
    };
    return themes[((coupleType % 10) + 10) % 10];
}

}  // namespace assetgen
