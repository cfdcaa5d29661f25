/*
 * Turns an XML description into named sub-textures of one texture and looks them up by exact name
 * or by prefix. fromXml() checks the texture and the document, then passes each SubTexture element
 * to addRegion(), which fills the map. getNames() filters and orders the names, and getTextures()
 * follows that order, so both lists match entry by entry. The regions share the atlas texture's
 * root, so disposing of that root empties them too.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>

namespace platform::display {

namespace {

// Only the ASCII letters change; other bytes, such as those of UTF-8 sequences, pass through as
// they are.
std::string lowered(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : mTexture(std::move(texture)) {}

std::unique_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture,
                                                    std::string_view xml, std::string* error) {
    // The reason is optional for the caller, and the null returned here converts to the empty
    // unique_ptr.
    auto fail = [&](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!texture) {
        return fail("the atlas has no texture");
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("atlas description does not parse: ") + parsed.description());
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        return fail("atlas description has no TextureAtlas element");
    }
    auto atlas = std::make_unique<TextureAtlas>(std::move(texture));
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        // pugixml reads a missing attribute as 0, so an incomplete element still gives a region,
        // possibly an empty one.
        Rectangle region{sub.attribute("x").as_float(), sub.attribute("y").as_float(),
                         sub.attribute("width").as_float(), sub.attribute("height").as_float()};
        std::optional<Rectangle> frame;
        // Both sizes must be present for a frame; frameX and frameY may be left out and then count
        // as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame = Rectangle{
                sub.attribute("frameX").as_float(), sub.attribute("frameY").as_float(),
                sub.attribute("frameWidth").as_float(), sub.attribute("frameHeight").as_float()};
        }
        atlas->addRegion(name, region, frame);
    }
    return atlas;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region,
                             std::optional<Rectangle> frame) {
    // The atlas must have a texture here, since Texture::sub() reads its region. A name added
    // twice keeps the later region, while holders of the earlier sub-texture keep theirs.
    mRegions[name] = Texture::sub(mTexture, region, frame);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = mRegions.find(name);
    return it == mRegions.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::pair<std::string, std::string>> found;  // lower-cased, original
    for (const auto& [name, texture] : mRegions) {
        // The prefix is compared with the original name, before lowering; an empty prefix matches
        // every name.
        if (name.starts_with(prefix)) {
            found.emplace_back(lowered(name), name);
        }
    }
    // Names equal but for case keep a fixed order through the original name.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [key, name] : found) {
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const std::string& name : getNames(prefix)) {
        // at() finds every name, because getNames() took them from this same map.
        textures.push_back(mRegions.at(name));
    }
    return textures;
}

void TextureAtlas::dispose() {
    if (mTexture) {
        mTexture->dispose();
    }
}

}  // namespace platform::display
