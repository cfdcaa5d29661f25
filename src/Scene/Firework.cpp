/*
 * Fills one firework sprite from the atlas and replays it on request: the constructor registers
 * the clips it finds and leaves the sprite stopped and hidden, and launch picks an animation and a
 * place and shows it. mNames records the clips really added, and launch relies on it both to
 * refuse an empty slot and to replace a missing clip.
 */
#include "Scene/Firework.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SoundManager.h"

namespace velmora {

const std::array<Firework::Slot, Firework::SLOTS> Firework::SLOT{{
    {0, 350, 100, 400, 8, SoundManager::SFX_CFIREWORKEXPLODE1},
    {500, 700, 100, 400, 8, SoundManager::SFX_CFIREWORKEXPLODE2},
    {100, 700, 700, 900, 10, SoundManager::SFX_CFIREWORKEXPLODE3},
}};

// A slot outside the table becomes 0, so SLOT[mSlot] stays in bounds: both -1 and 3 give slot 0.
Firework::Firework(int slot) : mSlot(slot < 0 || slot >= SLOTS ? 0 : slot) {
    const std::string atlas{Constant::ATLAS_FIREWORK};
    // In this order, so that the first picture, which sets the pivot, is the purple one.
    const std::array<std::pair<const char*, const char*>, 4> clips{
        {{"UNGU", "ungu"}, {"BIRU", "biru"}, {"HIJAU", "hijau"}, {"ORANGE", "orange"}}};
    for (const auto& [name, prefix] : clips) {
        auto frames = Assets::getClip(atlas, prefix);
        if (!frames || frames->empty()) {
            platform::Log::write("ERROR :: no clip " + std::string(prefix) + " in " + atlas);
            continue;
        }
        addAnimation(name, *frames, SLOT[mSlot].fps, false);
        // Only the first clip added sets the pivot, to half its first frame, so launch positions
        // the centre. If the purple clip is missing, the next one found does this.
        if (mNames.empty()) {
            const auto& first = frames->front();
            setPivot(first->width() / 2, first->height() / 2);
        }
        mNames.emplace_back(name);
    }
    stop();
    setTouchable(false);
    setVisible(false);
}

bool Firework::launch() {
    if (mNames.empty()) {
        return false;
    }
    std::string name{FWStock[Module::randomRange(0, static_cast<int>(FWStock.size()) - 1)]};
    const Slot& s = SLOT[mSlot];
    const int x = Module::randomRange(s.xMin, s.xMax);
    const int y = Module::randomRange(s.yMin, s.yMax);
    // A clip the atlas lacked is not in the sprite; the launch then takes the first one it has.
    if (std::find(mNames.begin(), mNames.end(), name) == mNames.end()) {
        name = mNames.front();
    }
    play(name);
    setPosition(static_cast<float>(x), static_cast<float>(y));
    setVisible(true);
    return true;
}

}  // namespace velmora
