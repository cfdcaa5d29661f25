/*
 * Keeps parallel lists of the pictures that show the couples' patience and copies the patience
 * model onto them. addMale appends to each bar list and tells the model the new count; addFemale
 * appends a sign, so signs and bars pair up only by the order in which both were added. step
 * gathers the males' states, advances the model and redraws, while refill resets the model and
 * redraws. The lists hold plain pointers to pictures the layers own, so clear has to be called
 * when those go.
 */
#include "Scene/PatienceBars.h"

#include <string>

#include "Object/BoardPictures.h"
#include "platform/runtime/Log.h"
#include "shell/Constant.h"
#include "shell/Module.h"

namespace velmora {

using platform::display::Image;
using platform::display::MovieClip;
using platform::display::Sprite;

namespace {

constexpr double kSignScale = 0.6;
constexpr double kSignRight = 30;
constexpr double kSignUp = 50;

}  // namespace

void PatienceBars::addMale(Sprite& barLayer, const Couple& male, int coupleIndex) {
    const std::size_t k = size();
    // With ten bars k is 10, so an eleventh male is logged and gets no bar.
    if (k >= SLOTS.size()) {
        platform::Log::write("ERROR :: no place for a patience bar of couple " +
                             std::to_string(k + 1));
        return;
    }
    const auto x = static_cast<float>(SLOTS[k][0]);
    const auto y = static_cast<float>(SLOTS[k][1]);

    auto background = std::make_unique<Image>(gamePicture("BarKesabaranBG"));
    background->setPosition(x, y);
    _barKesabaranBG.push_back(barLayer.addChild(std::move(background)));

    auto cover = std::make_unique<ScrollImage>(gamePicture("BarKesabaran"));
    cover->setClipMaskTop(cover->clipMaskBottom());
    cover->setPosition(x, y);
    _barKesabaranMask.push_back(barLayer.addChild(std::move(cover)));

    MovieClip* face = nullptr;
    // The clip names run one ahead of TYPE: type 0 takes "Character1_".
    if (auto clip = stillClip(gameClip("Character" + std::to_string(male.TYPE() + 1) + "_"))) {
        clip->setPosition(x, y);
        face = barLayer.addChild(std::move(clip));
    }
    // Pushed even when null, so that index k means the same bar in every list.
    _barKesabaran.push_back(face);
    _barKesabaranCekID.push_back(coupleIndex);
    // The model must have an entry for each bar before show reads bars()[k].
    mPatience.setCouples(size());
}

void PatienceBars::addFemale(Sprite& signLayer, const Couple& female) {
    MovieClip* sign = nullptr;
    if (auto clip = stillClip(gameClip("angry sign"))) {
        clip->setPivot(clip->width() / 2, clip->height() / 2);
        clip->setScale(static_cast<float>(kSignScale * Constant::MS_SCALE));
        clip->setPosition(static_cast<float>(female.x() + kSignRight * Constant::MS_SCALE),
                          static_cast<float>(female.y() - kSignUp * Constant::MS_SCALE));
        clip->setVisible(false);
        sign = signLayer.addChild(std::move(clip));
    }
    // A null keeps the later signs at their own females' indexes.
    _angrySign.push_back(sign);
}

void PatienceBars::refill() {
    mPatience.refill();
    for (std::size_t k = 0; k < size(); ++k) {
        show(k);
    }
}

void PatienceBars::step(double playTime, const puzzle::PatienceRules& rules,
                        const std::vector<Couple*>& couples) {
    mStates.resize(size());
    for (std::size_t k = 0; k < size(); ++k) {
        const int index = _barKesabaranCekID[k];
        // A male whose index lies outside the couples list counts as standing.
        mStates[k] = index >= 0 && index < static_cast<int>(couples.size())
                         ? couples[static_cast<std::size_t>(index)]->ACT()
                         : Constant::STAND;
    }
    mPatience.step(playTime, rules, mStates, Module::randomRange);
    for (std::size_t k = 0; k < size(); ++k) {
        show(k);
    }
}

void PatienceBars::show(std::size_t k) {
    const puzzle::Patience::Bar& bar = mPatience.bars()[k];
    // Every cover is the same picture; the first one's height stands for all.
    const double h = _barKesabaranMask.front()->clipMaskBottom();
    ScrollImage* cover = _barKesabaranMask[k];
    // The cover is drawn from this edge down to its bottom: remaining 1 draws nothing, 0.25 draws
    // the lower three quarters. An unchanged edge is not set again.
    if (cover->clipMaskTop() != h * bar.remaining) {
        cover->setClipMaskTop(h * bar.remaining);
    }
    showFrame(_barKesabaran[k], bar.face);
    if (MovieClip* angry = sign(k)) {
        angry->setVisible(bar.signShown);
        showFrame(angry, bar.signFrame);
    }
}

void PatienceBars::clear() {
    _barKesabaran.clear();
    _barKesabaranBG.clear();
    _barKesabaranMask.clear();
    _barKesabaranCekID.clear();
    _angrySign.clear();
    mPatience.setCouples(0);
}

}  // namespace velmora
