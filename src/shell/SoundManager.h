#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

// The game's built-in music and sound effects, played by numeric identifier. Music loops by
// starting again when a pass ends, fades on the shared tween engine, and pauses and resumes
// around the application's stays in the background; one master volume for music and one for
// effects follow the two switches. Needs an audio backend and the tween engine attached first,
// and detached before either goes.

namespace platform {
class TweenEngine;
}  // namespace platform

namespace velmora {

class SoundManager {
  public:
    SoundManager() = delete;

    // ---- Music ------------------------------------------------------------------------------
    static constexpr int BGM_CGAME = 0;
    static constexpr int BGM_CMENU = 1;
    static constexpr int BGM_CVICTORY = 2;
    static constexpr int BGM_CEXCELLENT = 3;
    static constexpr int BGM_CGOOD = 4;
    // The built-in sounds by music identifier.
    static constexpr std::array<std::string_view, 5> BGM_LIST{"BGM_game", "BGM_menu", "BGM_victory",
                                                              "BGM_excellent", "BGM_good"};

    // ---- Effects ----------------------------------------------------------------------------
    static constexpr int SFX_CCLICK = 0;
    static constexpr int SFX_CCOUPLEARRIVED = 1;
    static constexpr int SFX_CCOUPLEFLING = 2;
    static constexpr int SFX_CFIREWORKEXPLODE1 = 3;
    static constexpr int SFX_CFIREWORKEXPLODE2 = 4;
    static constexpr int SFX_CFIREWORKEXPLODE3 = 5;
    static constexpr int SFX_CLINKCLING1 = 6;
    static constexpr int SFX_CLINKCLING2 = 7;
    static constexpr int SFX_CLINKCLING3 = 8;
    static constexpr int SFX_CLINKCLING4 = 9;
    static constexpr int SFX_CLINKCLING5 = 10;
    static constexpr int SFX_CLOVESCORE = 11;
    static constexpr int SFX_PASSEDBYSHOP = 12;
    static constexpr int SFX_CSWIPE = 13;
    // The built-in sounds by effect identifier.
    static constexpr std::array<std::string_view, 14> SOUND_LIST{"SFX_click",
                                                                 "SFX_couple_arrived",
                                                                 "SFX_couple_fling",
                                                                 "SFX_firework_explode1",
                                                                 "SFX_firework_explode2",
                                                                 "SFX_firework_explode3",
                                                                 "SFX_link_cling1",
                                                                 "SFX_link_cling2",
                                                                 "SFX_link_cling3",
                                                                 "SFX_link_cling4",
                                                                 "SFX_link_cling5",
                                                                 "SFX_love_score",
                                                                 "SFX_passedby_shop",
                                                                 "SFX_swipe"};

    // Loads every built-in sound from the backend; fades run on the engine. Attaching again
    // first detaches.
    static void attach(platform::AudioBackend& audio, platform::TweenEngine& tweens);
    // Stops everything and forgets the backend and the engine; the master volumes go back to 1.
    static void detach();

    // Plays the effect once at the effects master volume.
    static void playSFX(int id);
    // Plays the effect once at the effects master volume as it is now, and keeps it there while
    // the master volume changes: the sound switch's own click, which has been heard (or not) at
    // the volume from before the switch.
    static void playSFXKeepingVolume(int id);
    // Starts a new music entry, also when that music plays already. Mode "mute" starts silent,
    // "fadein" silent and rising to the master volume over a second, any other at the master
    // volume.
    static void playBGM(int id, bool loop = true, std::string_view mode = "default");
    static void stopAllBGM();
    // Stops every music, remembering where and how loud; the entries stay.
    static void pauseAllBGM();
    // Plays every paused music on from where it was paused; music that was not paused goes on
    // as it is.
    static void resumeAllBGM();

    // The master volumes, 0 or 1; every playing entry of the kind takes the value at once (but
    // an effect that keeps its volume). For music this also ends any fade, so that a switch
    // turned off stays off.
    static void SFXVolume(int value);
    static void BGMVolume(int value);

    // Every music to silence; it goes on playing until it is stopped or ends.
    static void fadeOut(double seconds);
    // Every looping music to the master volume; other music keeps its volume.
    static void fadeIn(double seconds);

    // What the lists hold, oldest first.
    struct MusicEntry {
        int id;
        bool loop;
        double volume;
        bool paused;
        platform::ChannelId channel;
    };
    static std::vector<MusicEntry> music();
    static std::size_t effectCount();
};

}  // namespace velmora
