/*
 * Places a list of pictures in one texture and records where each went. The sizes go to pack(),
 * whose rectangles are matched to the pictures by index, so the order must not change between the
 * two. One loop then copies each picture with blit() and writes its XML, keeping pixels,
 * description and positions in step.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files.h"
#include "Packer.h"

namespace assetgen {

namespace {

// Copies the picture and repeats its outermost pixels into the border around it.
void blit(platform::Image& dst, const platform::Image& src, int x0, int y0) {
    // The target needs kExtrude free pixels on each side of the picture, because the index is
    // computed straight from these coordinates.
    for (int y = -kExtrude; y < src.height + kExtrude; ++y) {
        // For a height of 10, y = -1 reads row 0 and y = 10 reads row 9.
        const int sy = std::clamp(y, 0, src.height - 1);
        for (int x = -kExtrude; x < src.width + kExtrude; ++x) {
            const int sx = std::clamp(x, 0, src.width - 1);
            std::memcpy(&dst.rgba[(std::size_t(y0 + y) * dst.width + (x0 + x)) * 4],
                        &src.rgba[(std::size_t(sy) * src.width + sx) * 4], 4);
        }
    }
}

}  // namespace

BuiltAtlas buildAtlas(const std::string& imagePath, const std::vector<NamedImage>& pictures,
                      const std::string& extraXml) {
    std::vector<Size> sizes;
    for (const NamedImage& p : pictures) {
        sizes.push_back({p.image.width, p.image.height});
    }
    const auto packing = pack(sizes);
    if (!packing) {
        std::fprintf(stderr, "assetgen: %s does not fit in one texture\n", imagePath.c_str());
        std::exit(1);
    }
    BuiltAtlas out;
    out.texture.width = packing->width;
    out.texture.height = packing->height;
    out.texture.rgba.assign(std::size_t(packing->width) * packing->height * 4, 0);
    out.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" +
              xmlEscape(imagePath) + "\">\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PackedRect& r = packing->rects[i];
        blit(out.texture, pictures[i].image, r.x, r.y);
        // buildFont() looks positions up by glyph index, so each picture adds exactly one entry.
        out.positions.emplace_back(r.x, r.y);
        out.xml += "  <SubTexture name=\"" + xmlEscape(pictures[i].name) + "\" x=\"" +
                   std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) + "\" width=\"" +
                   std::to_string(pictures[i].image.width) + "\" height=\"" +
                   std::to_string(pictures[i].image.height) + "\"/>\n";
    }
    // Inserted without escaping, unlike the names above.
    out.xml += extraXml;
    out.xml += "</TextureAtlas>\n";
    return out;
}

}  // namespace assetgen
