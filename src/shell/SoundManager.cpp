#include "shell/SoundManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/Log.h"
#include "platform/tween/TweenEngine.h"

namespace velmora {

namespace {

using platform::ChannelId;
using platform::kNoChannel;
using platform::kNoSound;
using platform::SoundId;

// Reports name their entry by key, never by address: an entry may be gone when one arrives.
using Key = std::uint64_t;

struct Music {
    Key key = 0;
    int id = 0;
    SoundId sound = kNoSound;
    ChannelId channel = kNoChannel;
    bool loop = true;
    double volume = 0;
    double position = 0;
    bool paused = false;
    // Counts the passes started, so that the end report of a pass that was stopped meanwhile
    // (by a pause) is recognised as stale.
    std::uint64_t pass = 0;
};

struct Effect {
    Key key = 0;
    ChannelId channel = kNoChannel;
    double volume = 0;
    // Left alone by a change of the master volume.
    bool keepsVolume = false;
};

struct State {
    platform::AudioBackend* audio = nullptr;
    platform::TweenEngine* tweens = nullptr;
    std::array<SoundId, SoundManager::BGM_LIST.size()> bgm{};
    std::array<SoundId, SoundManager::SOUND_LIST.size()> sfx{};
    // Owned one by one: the tween engine keys a fade by its entry's address.
    std::vector<std::unique_ptr<Music>> music;
    std::vector<Effect> effects;
    double bgmMaster = 1;
    double sfxMaster = 1;
    Key nextKey = 1;
    bool warned = false;
};

State& state() {
    static State s;
    return s;
}

constexpr double kFadeInModeSeconds = 1;

Music* findMusic(Key key) {
    for (auto& entry : state().music) {
        if (entry->key == key) {
            return entry.get();
        }
    }
    return nullptr;
}

void removeMusic(Music& entry) {
    State& s = state();
    s.tweens->stopTweensOf(&entry);
    s.audio->stop(entry.channel);
    std::erase_if(s.music, [&](const auto& e) { return e.get() == &entry; });
}

void setMusicVolume(Music& entry, double volume) {
    entry.volume = std::clamp(volume, 0.0, 1.0);
    state().audio->setVolume(entry.channel, entry.volume);
}

void fadeMusic(Music& entry, double seconds, double end) {
    // The tween writes the entry, and through it whatever channel plays the entry by then: a
    // fade carries on across a loop's next pass and across a pause.
    platform::TweenProperty volume{"volume", [&entry] { return entry.volume; },
                                   [&entry](double v) { setMusicVolume(entry, v); }, end};
    state().tweens->start(&entry, seconds, {std::move(volume)});
}

void onMusicEnd(Key key, std::uint64_t pass);

// Plays one pass of the entry; false when the backend could not (it has logged why).
bool startPass(Music& entry, double from) {
    const Key key = entry.key;
    const std::uint64_t pass = ++entry.pass;
    entry.channel = state().audio->play(entry.sound, from, entry.volume,
                                        [key, pass] { onMusicEnd(key, pass); });
    return entry.channel != kNoChannel;
}

void onMusicEnd(Key key, std::uint64_t pass) {
    Music* entry = findMusic(key);
    if (!entry || entry->pass != pass) {
        return;
    }
    entry->channel = kNoChannel;
    // The next pass starts at the volume the finished one ended with.
    if (!entry->loop || !startPass(*entry, 0)) {
        removeMusic(*entry);
    }
}

void onEffectEnd(Key key) {
    std::erase_if(state().effects, [key](const Effect& e) { return e.key == key; });
}

bool attached(const char* operation) {
    State& s = state();
    if (s.audio) {
        return true;
    }
    // Once: screens call the manager often, and the cause is one missing attach.
    if (!s.warned) {
        s.warned = true;
        platform::Log::write(std::string("SoundManager: ") + operation +
                             " without an audio backend; nothing is played");
    }
    return false;
}

double masterValue(int value, const char* which) {
    if (value != 0 && value != 1) {
        platform::Log::write(std::string("SoundManager: ") + which + " volume " +
                             std::to_string(value) + " is neither 0 nor 1; held within them");
    }
    return std::clamp(value, 0, 1);
}

// One play of an effect at the master volume; `operation` names the caller in the log.
void playEffect(int id, bool keepsVolume, const char* operation) {
    if (!attached(operation)) {
        return;
    }
    State& s = state();
    if (id < 0 || id >= static_cast<int>(SoundManager::SOUND_LIST.size())) {
        platform::Log::write("SoundManager: no sound effect " + std::to_string(id));
        return;
    }
    if (s.sfx[id] == kNoSound) {
        return;  // logged once, when the sounds were loaded
    }
    const Key key = s.nextKey++;
    const ChannelId channel = s.audio->play(s.sfx[id], 0, s.sfxMaster, [key] { onEffectEnd(key); });
    if (channel != kNoChannel) {
        s.effects.push_back({key, channel, s.sfxMaster, keepsVolume});
    }
}

}  // namespace

void SoundManager::attach(platform::AudioBackend& audio, platform::TweenEngine& tweens) {
    detach();
    State& s = state();
    s.audio = &audio;
    s.tweens = &tweens;
    for (std::size_t i = 0; i < BGM_LIST.size(); ++i) {
        s.bgm[i] = audio.load(BGM_LIST[i]);
    }
    for (std::size_t i = 0; i < SOUND_LIST.size(); ++i) {
        s.sfx[i] = audio.load(SOUND_LIST[i]);
    }
}

void SoundManager::detach() {
    State& s = state();
    if (s.audio) {
        stopAllBGM();
        for (const Effect& effect : s.effects) {
            s.audio->stop(effect.channel);
        }
    }
    s = State{};
}

void SoundManager::playSFX(int id) {
    playEffect(id, false, "playSFX");
}

void SoundManager::playSFXKeepingVolume(int id) {
    playEffect(id, true, "playSFXKeepingVolume");
}

void SoundManager::playBGM(int id, bool loop, std::string_view mode) {
    if (!attached("playBGM")) {
        return;
    }
    State& s = state();
    if (id < 0 || id >= static_cast<int>(BGM_LIST.size())) {
        platform::Log::write("SoundManager: no music " + std::to_string(id));
        return;
    }
    if (s.bgm[id] == kNoSound) {
        return;  // logged once, when the sounds were loaded
    }
    auto entry = std::make_unique<Music>();
    entry->key = s.nextKey++;
    entry->id = id;
    entry->sound = s.bgm[id];
    entry->loop = loop;
    const bool fadeInMode = mode == "fadein";
    entry->volume = mode == "mute" || fadeInMode ? 0 : s.bgmMaster;
    if (!startPass(*entry, 0)) {
        return;
    }
    Music& added = *entry;
    s.music.push_back(std::move(entry));
    // Aimed at the master volume, so music that is switched off stays silent.
    if (fadeInMode && s.bgmMaster > 0) {
        fadeMusic(added, kFadeInModeSeconds, s.bgmMaster);
    }
}

void SoundManager::stopAllBGM() {
    if (!attached("stopAllBGM")) {
        return;
    }
    State& s = state();
    for (auto& entry : s.music) {
        s.tweens->stopTweensOf(entry.get());
        s.audio->stop(entry->channel);
    }
    s.music.clear();
}

void SoundManager::pauseAllBGM() {
    if (!attached("pauseAllBGM")) {
        return;
    }
    State& s = state();
    for (auto& entry : s.music) {
        if (entry->paused) {
            continue;
        }
        entry->position = s.audio->position(entry->channel);
        s.audio->stop(entry->channel);
        entry->channel = kNoChannel;
        entry->paused = true;
        ++entry->pass;
    }
}

void SoundManager::resumeAllBGM() {
    if (!attached("resumeAllBGM")) {
        return;
    }
    // By key: an entry that cannot be played again is dropped from the list meanwhile.
    std::vector<Key> paused;
    for (const auto& entry : state().music) {
        if (entry->paused) {
            paused.push_back(entry->key);
        }
    }
    for (Key key : paused) {
        Music* entry = findMusic(key);
        entry->paused = false;
        if (!startPass(*entry, entry->position)) {
            removeMusic(*entry);
        }
    }
}

void SoundManager::SFXVolume(int value) {
    State& s = state();
    s.sfxMaster = masterValue(value, "effects");
    for (Effect& effect : s.effects) {
        if (effect.keepsVolume) {
            continue;
        }
        effect.volume = s.sfxMaster;
        s.audio->setVolume(effect.channel, effect.volume);
    }
}

void SoundManager::BGMVolume(int value) {
    State& s = state();
    s.bgmMaster = masterValue(value, "music");
    for (auto& entry : s.music) {
        // The switch beats a fade under way: left running, a fade in would raise music that
        // was just switched off.
        s.tweens->stopTweensOf(entry.get());
        setMusicVolume(*entry, s.bgmMaster);
    }
}

void SoundManager::fadeOut(double seconds) {
    if (!attached("fadeOut") || state().bgmMaster <= 0) {
        return;
    }
    for (auto& entry : state().music) {
        fadeMusic(*entry, seconds, 0);
    }
}

void SoundManager::fadeIn(double seconds) {
    if (!attached("fadeIn") || state().bgmMaster <= 0) {
        return;
    }
    for (auto& entry : state().music) {
        if (entry->loop) {
            fadeMusic(*entry, seconds, state().bgmMaster);
        }
    }
}

std::vector<SoundManager::MusicEntry> SoundManager::music() {
    std::vector<MusicEntry> out;
    for (const auto& entry : state().music) {
        out.push_back({entry->id, entry->loop, entry->volume, entry->paused, entry->channel});
    }
    return out;
}

std::size_t SoundManager::effectCount() {
    return state().effects.size();
}

}  // namespace velmora
