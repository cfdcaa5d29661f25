#pragma once

#include <array>
#include <vector>

#include "Object/Couple.h"
#include "Utils/ScrollImage.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "puzzle/Patience.h"

// The couples' patience as the player sees it: per couple a bar in the bar layer (its
// background, a cover over the patience lost and the face of the couple type) and an angry sign
// beside the female in the sign layer. What they show comes from the patience model; faces and
// signs are stopped clips whose frames are set directly, so no clock advances them.

namespace velmora {

class PatienceBars {
  public:
    // The top-left corners of the ten bar places: bar k takes place k, so the places fill column
    // by column, the upper row first.
    static constexpr std::array<std::array<double, 2>, 10> SLOTS{{
        {56.8, 981},
        {56.8, 1055.5},
        {132.95, 981},
        {132.95, 1055.5},
        {209.1, 981},
        {209.1, 1055.5},
        {285.25, 981},
        {285.25, 1055.5},
        {361.4, 981},
        {361.4, 1055.5},
    }};

    // A male's bar in the next free place: the background, then the cover with nothing of it
    // drawn, then his couple type's face, calm. `coupleIndex` is his place in the couples list.
    void addMale(platform::display::Sprite& barLayer, const Couple& male, int coupleIndex);
    // A female's angry sign, hidden, up and to the right of her.
    void addFemale(platform::display::Sprite& signLayer, const Couple& female);

    // Every bar full and calm, every sign hidden (a retry).
    void refill();
    // One frame step of play, `playTime` frames of play counted with this one; reads the males'
    // states from the couples list.
    void step(double playTime, const puzzle::PatienceRules& rules,
              const std::vector<Couple*>& couples);
    // Forgets every picture; the layers that hold them dispose them.
    void clear();

    std::size_t size() const { return _barKesabaranMask.size(); }
    // The patience of each couple, in bar order.
    double value(std::size_t k) const { return mPatience.bars()[k].value; }
    const puzzle::Patience& patience() const { return mPatience; }
    platform::display::MovieClip* face(std::size_t k) const { return _barKesabaran[k]; }
    platform::display::Image* background(std::size_t k) const { return _barKesabaranBG[k]; }
    ScrollImage* cover(std::size_t k) const { return _barKesabaranMask[k]; }
    int coupleIndex(std::size_t k) const { return _barKesabaranCekID[k]; }
    // The sign of the k-th female; null when her atlas has no sign pictures.
    platform::display::MovieClip* sign(std::size_t k) const {
        return k < _angrySign.size() ? _angrySign[k] : nullptr;
    }

  private:
    void show(std::size_t k);

    std::vector<platform::display::MovieClip*> _barKesabaran;
    std::vector<platform::display::Image*> _barKesabaranBG;
    std::vector<ScrollImage*> _barKesabaranMask;
    std::vector<int> _barKesabaranCekID;
    std::vector<platform::display::MovieClip*> _angrySign;
    puzzle::Patience mPatience;
    // Reused from step to step.
    std::vector<int> mStates;
};

}  // namespace velmora
