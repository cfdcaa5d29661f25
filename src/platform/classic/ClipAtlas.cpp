/*
 * Builds movie clips from a texture atlas whose XML also describes the clip. fromXml() reads the
 * same text twice, once for the sub-textures and once for the Clip and Child elements, and
 * resolves each element to its frames up front. An atlas that comes back has frames for its clip
 * and every child, so makeClip() needs no checks and can be called repeatedly for new instances.
 */
#include "platform/classic/ClipAtlas.h"

#include <pugixml.hpp>

namespace platform::classic {

std::unique_ptr<ClipAtlas> ClipAtlas::fromXml(std::shared_ptr<display::Texture> texture,
                                              std::string_view xml, std::string* error) {
    auto fail = [&](std::string why) {
        // The caller may pass no error string; the result is null either way.
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    auto atlas = display::TextureAtlas::fromXml(std::move(texture), xml, error);
    if (!atlas) {
        return nullptr;
    }
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    // Without a TextureAtlas element the root is a null node, on which pugixml still allows
    // child(), so that case ends as a missing Clip.
    const pugi::xml_node root = doc.child("TextureAtlas");
    const pugi::xml_node clip = root.child("Clip");
    if (!clip) {
        return fail("clip description has no Clip element");
    }
    auto out = std::unique_ptr<ClipAtlas>(new ClipAtlas);
    // Clip and Child differ only in the names of their position attributes. An absent position
    // reads as 0 and an absent frame rate as the default.
    auto part = [&](const pugi::xml_node& node, const char* xName, const char* yName) {
        Part p;
        p.name = node.attribute("name").as_string();
        p.frames = atlas->getTextures(node.attribute("prefix").as_string());
        p.position = {node.attribute(xName).as_float(), node.attribute(yName).as_float()};
        p.frameRate = node.attribute("frameRate").as_double(MovieClip::kDefaultFrameRate);
        return p;
    };
    // Filled before the children, as their error messages name the clip.
    out->mClip = part(clip, "originX", "originY");
    if (out->mClip.frames.empty()) {
        return fail("clip " + out->mClip.name + " has no frames");
    }
    for (const pugi::xml_node child : root.children("Child")) {
        out->mChildren.push_back(part(child, "x", "y"));
        if (out->mChildren.back().frames.empty()) {
            return fail("child " + out->mChildren.back().name + " of clip " + out->mClip.name +
                        " has no frames");
        }
    }
    // Moved last, because the part lambda reads the local atlas until the loop is done.
    out->mAtlas = std::move(atlas);
    return out;
}

std::unique_ptr<MovieClip> ClipAtlas::makeClip() const {
    auto clip = std::make_unique<MovieClip>(mClip.frames, mClip.position);
    clip->setName(mClip.name);
    clip->setFrameRate(mClip.frameRate);
    for (const Part& part : mChildren) {
        // A child gets its place as a position, while the clip above takes its own as an origin in
        // the constructor.
        auto child = std::make_unique<MovieClip>(part.frames);
        child->setName(part.name);
        child->setFrameRate(part.frameRate);
        child->setPosition(part.position.x, part.position.y);
        clip->addChild(std::move(child));
    }
    return clip;
}

}  // namespace platform::classic
