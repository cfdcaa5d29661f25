/*
 * Drives the sound manager through its static calls and checks the result on a fake audio backend,
 * which records each play with its sound, channel, starting point and volume. Time passes only
 * inside run(), which moves the clock and then steps the frame loop, so fades, loop restarts and
 * sound ends come at predictable frames. The manager is static state shared by the tests, so each
 * attaches it to its own backend and tween engine and detaches it afterwards. The last test uses
 * the mixer backend and the built sound files instead.
 */
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/FakeAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenEngine.h"

namespace velmora {
namespace {

using platform::FrameLoop;

// The lengths are chosen against each other: at 60 frames a second a music pass takes 120 frames,
// a jingle 60 and an effect 15. A jingle therefore ends halfway through a music's first pass.
constexpr double kMusicSeconds = 2.0;
constexpr double kJingleSeconds = 1.0;
constexpr double kEffectSeconds = 0.25;

// The sound manager on a fake backend, a tween engine and a frame loop whose steps move the
// virtual clock on.
class SoundManagerTest : public ::testing::Test {
  protected:
    // Order matters here: the loop and the backend take the queue, and the backend the clock, in
    // their constructors, so both must be declared first. Destruction runs the other way round.
    platform::VirtualClock clock;
    platform::EventQueue queue;
    FrameLoop loop{queue};
    platform::FakeAudioBackend audio{clock, queue};
    platform::TweenEngine tweens;

    void SetUp() override {
        audio.addSound("BGM_game", kMusicSeconds);
        audio.addSound("BGM_menu", kMusicSeconds);
        for (const char* jingle : {"BGM_victory", "BGM_excellent", "BGM_good"}) {
            audio.addSound(jingle, kJingleSeconds);
        }
        for (std::string_view effect : SoundManager::SOUND_LIST) {
            audio.addSound(std::string(effect), kEffectSeconds);
        }
        audio.attach(loop);
        tweens.attach(loop);
        SoundManager::attach(audio, tweens);
    }
    // Runs before the fixture's members are destroyed, so the static manager is detached while the
    // backend and tween engine still exist.
    void TearDown() override { SoundManager::detach(); }

    // Adding 0.5 rounds to the nearest frame, since a product such as 2.05 * 60 can land just
    // under 123 and would be cut to 122. The clock moves before the step, so whatever the step
    // handles sees the new time.
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.advance(FrameLoop::kStep);
            loop.step();
        }
    }

    std::vector<SoundManager::MusicEntry> music() { return SoundManager::music(); }
    // `entry` is a position in the music list. The channel is looked up at each call, so the
    // result stays right after a restart, and at() throws if the entry has gone.
    double volumeOf(int entry) { return audio.volume(music().at(entry).channel); }
};

// Music is not merged by identifier: each call adds an entry with its own channel. The closing run
// passes the 2 s length because a late end report would show up as a new loop pass.
TEST_F(SoundManagerTest, TheSameMusicTwiceGivesTwoEntriesThatBothPlay) {
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    ASSERT_EQ(music().size(), 2u);
    EXPECT_EQ(audio.playing().size(), 2u);
    for (const auto& entry : music()) {
        EXPECT_EQ(audio.soundOf(entry.channel), "BGM_menu");
        EXPECT_EQ(audio.volume(entry.channel), 1.0);
    }
    SoundManager::stopAllBGM();
    EXPECT_TRUE(music().empty());
    EXPECT_TRUE(audio.playing().empty());
    run(kMusicSeconds + 0.5);  // a stopped music reports no end
    EXPECT_TRUE(audio.playing().empty());
}

TEST_F(SoundManagerTest, LoopingMusicStartsAgainAtTheVolumeItReachedAndAJinglePlaysOnce) {
    SoundManager::playBGM(SoundManager::BGM_CGAME, true, "mute");
    SoundManager::playBGM(SoundManager::BGM_CVICTORY, false);
    // The fade starts at 0 because of "mute". After 2 of its 4 seconds it stands at 0.5, the
    // volume the second pass must start with; the extra 0.05 s in the run makes sure that the pass
    // end has been handled.
    SoundManager::fadeIn(4.0);  // half way when the first pass ends
    run(kMusicSeconds + 0.05);
    ASSERT_EQ(music().size(), 1u) << "the jingle is gone";
    EXPECT_EQ(music()[0].id, SoundManager::BGM_CGAME);
    const auto& restart = audio.plays().back();
    EXPECT_EQ(restart.sound, "BGM_game");
    EXPECT_EQ(restart.from, 0.0);
    EXPECT_NEAR(restart.volume, 0.5, 0.02);
    // The fade carries on into the new pass.
    run(2.0);
    EXPECT_DOUBLE_EQ(volumeOf(0), 1.0);
    EXPECT_EQ(audio.plays().size(), 4u);  // game, victory, game, game again at 4 s
}

TEST_F(SoundManagerTest, WithMusicSwitchedOffNothingIsHeardAndFadesDoNothing) {
    SoundManager::BGMVolume(0);
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    SoundManager::playBGM(SoundManager::BGM_CGAME, true, "fadein");
    SoundManager::playBGM(SoundManager::BGM_CGAME, true, "mute");
    SoundManager::fadeIn(1.0);
    SoundManager::fadeOut(1.0);
    // No tween exists at all, so the fades were refused rather than run at zero volume. The 1.5 s
    // that follow outlast a 1 s fade yet stay short of the 2 s pass end.
    EXPECT_EQ(tweens.count(), 0u);
    run(1.5);
    for (const auto& entry : music()) {
        EXPECT_EQ(audio.volume(entry.channel), 0.0);
    }
    // Switching on raises every music at once, the muted one too.
    SoundManager::BGMVolume(1);
    for (const auto& entry : music()) {
        EXPECT_EQ(audio.volume(entry.channel), 1.0);
    }
}

TEST_F(SoundManagerTest, FadeInModeRisesOverASecond) {
    SoundManager::playBGM(SoundManager::BGM_CMENU, true, "fadein");
    EXPECT_EQ(audio.plays().back().volume, 0.0);
    run(0.5);
    EXPECT_NEAR(volumeOf(0), 0.5, 0.02);
    run(0.5);
    EXPECT_DOUBLE_EQ(volumeOf(0), 1.0);
}

// The two runs add up to 0.5 s, less than the jingle's 1 s, so its entry is still there to be
// checked. Each run of 15 frames outlasts the 12 frames of a 0.2 s fade, which allows exact
// comparisons.
TEST_F(SoundManagerTest, AFadedOutJingleStaysSilentWhileLoopsComeBack) {
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    SoundManager::playBGM(SoundManager::BGM_CGOOD, false);
    SoundManager::fadeOut(0.2);
    run(0.25);
    ASSERT_EQ(music().size(), 2u) << "faded out, still playing";
    EXPECT_EQ(volumeOf(0), 0.0);
    EXPECT_EQ(volumeOf(1), 0.0);
    SoundManager::fadeIn(0.2);
    run(0.25);
    EXPECT_EQ(volumeOf(0), 1.0);
    EXPECT_EQ(volumeOf(1), 0.0);
}

// The music switch turned off while a fade runs leaves the music silent, in every way a fade
// can be under way.
TEST_F(SoundManagerTest, TheMusicSwitchBeatsARunningFade) {
    struct Case {
        const char* name;
        void (*start)();
    };
    const std::vector<Case> cases{
        {"fadeIn",
         [] {
             SoundManager::playBGM(SoundManager::BGM_CGAME, true, "mute");
             SoundManager::fadeIn(1.0);
         }},
        {"fadein mode", [] { SoundManager::playBGM(SoundManager::BGM_CGAME, true, "fadein"); }},
        {"fadeOut",
         [] {
             SoundManager::playBGM(SoundManager::BGM_CGAME);
             SoundManager::fadeOut(1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundManager::BGMVolume(1);
        c.start();
        // Stops inside the 1 s fade, with the volume near 0.4 when rising or 0.6 when falling. The
        // next run goes past the fade's planned end, where a tween still alive would have written
        // its final volume.
        run(0.4);
        SoundManager::BGMVolume(0);
        run(1.0);
        EXPECT_EQ(volumeOf(0), 0.0);
        // And switching on again is not undone by the fade either.
        SoundManager::BGMVolume(1);
        // By now 2.4 s have passed since the start, so the music has also begun a second pass, and
        // the restart must keep the full volume too.
        run(1.0);
        EXPECT_EQ(volumeOf(0), 1.0);
        // Empties the list so that entry 0 in the next case is that case's own music.
        SoundManager::stopAllBGM();
    }
}

TEST_F(SoundManagerTest, PauseAndResumeContinueWhereAndHowLoudTheMusicWas) {
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    SoundManager::playBGM(SoundManager::BGM_CGAME, true, "mute");
    run(0.5);
    SoundManager::pauseAllBGM();
    EXPECT_TRUE(audio.playing().empty());
    ASSERT_EQ(music().size(), 2u);
    EXPECT_TRUE(music()[0].paused);
    run(10.0);  // in the background: no pass ends
    ASSERT_EQ(music().size(), 2u);

    // The count doubles as an index: the plays made by resuming are at `before` and `before + 1`,
    // in the order the music was started.
    const std::size_t before = audio.plays().size();
    SoundManager::resumeAllBGM();
    ASSERT_EQ(audio.plays().size(), before + 2);
    EXPECT_NEAR(audio.plays()[before].from, 0.5, 1e-9);
    EXPECT_EQ(audio.plays()[before].volume, 1.0);
    EXPECT_EQ(audio.plays()[before + 1].volume, 0.0);

    // Resuming music that is not paused restarts nothing.
    SoundManager::resumeAllBGM();
    EXPECT_EQ(audio.plays().size(), before + 2);
    EXPECT_EQ(audio.playing().size(), 2u);

    // The next pass starts from the beginning.
    run(1.55);
    ASSERT_EQ(audio.plays().size(), before + 4);
    EXPECT_EQ(audio.plays()[before + 2].from, 0.0);
    EXPECT_EQ(music().size(), 2u);
}

TEST_F(SoundManagerTest, EffectsFollowTheirMasterVolumeAndEnd) {
    SoundManager::SFXVolume(0);
    SoundManager::playSFX(SoundManager::SFX_CCLICK);
    SoundManager::playSFX(SoundManager::SFX_CSWIPE);
    ASSERT_EQ(SoundManager::effectCount(), 2u);
    EXPECT_EQ(audio.plays().back().sound, "SFX_swipe");
    EXPECT_EQ(audio.plays().back().volume, 0.0);
    // The effects began at volume 0, so this shows that the master volume reaches effects already
    // playing, not just later ones.
    SoundManager::SFXVolume(1);
    for (auto channel : audio.playing()) {
        EXPECT_EQ(audio.volume(channel), 1.0);
    }
    run(kEffectSeconds + 0.05);
    EXPECT_EQ(SoundManager::effectCount(), 0u);
    EXPECT_TRUE(audio.playing().empty());
}

// Only the effect played to keep its volume is passed over; it ends like any other.
TEST_F(SoundManagerTest, AnEffectThatKeepsItsVolumeIsLeftAloneByTheMasterVolume) {
    // Both directions are needed: with master 1 the kept effect must stay loud while the other
    // falls silent, and with master 0 it must stay silent while the other becomes audible.
    for (int master : {1, 0}) {
        SCOPED_TRACE(master);
        SoundManager::SFXVolume(master);
        SoundManager::playSFX(SoundManager::SFX_CSWIPE);
        const auto other = audio.plays().back().channel;
        SoundManager::playSFXKeepingVolume(SoundManager::SFX_CCLICK);
        const auto kept = audio.plays().back().channel;
        EXPECT_EQ(audio.plays().back().volume, double(master));
        SoundManager::SFXVolume(1 - master);
        EXPECT_EQ(audio.volume(other), double(1 - master));
        EXPECT_EQ(audio.volume(kept), double(master));
        // Brings the master back to the kept effect's own volume and away again, so an effect that
        // merely happened to match the master would be caught following it.
        SoundManager::SFXVolume(master);
        SoundManager::SFXVolume(1 - master);
        EXPECT_EQ(audio.volume(kept), double(master));
        run(kEffectSeconds + 0.05);
        EXPECT_EQ(SoundManager::effectCount(), 0u);
        EXPECT_TRUE(audio.playing().empty());
    }
}

TEST_F(SoundManagerTest, UnknownIdentifiersAndVolumesAreRefusedWithALogLine) {
    platform::LogCapture log;
    SoundManager::playSFX(14);
    SoundManager::playBGM(-1);
    SoundManager::BGMVolume(5);
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_TRUE(log.contains("SoundManager: no sound effect 14"));
    EXPECT_TRUE(log.contains("SoundManager: no music -1"));
    EXPECT_EQ(log.countStartingWith("SoundManager: music volume 5"), 1);
    // The refused volume 5 must leave the earlier setting in place, so new music still starts at
    // 1.
    SoundManager::playBGM(SoundManager::BGM_CMENU);
    EXPECT_EQ(audio.plays().back().volume, 1.0);
}

// The lists name exactly the sounds the asset generator builds into the program.
TEST(SoundManagerBuiltIn, EveryListedSoundLoadsAndPlays) {
    // The final 0 keeps a driver already set in the environment. This comes before the backend is
    // made, and so does the log capture, so that messages from opening the device are caught.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::LogCapture log;
    platform::VirtualClock clock;
    platform::EventQueue queue;
    platform::TweenEngine tweens;
    platform::MixerAudioBackend audio(std::filesystem::path(VELMORA_BUILD_ROOT) / "builtin", clock,
                                      queue);
    ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().front());
    SoundManager::attach(audio, tweens);
    // The message is built only when the check fails, and then the log holds at least one line for
    // front(). The check on isOpen() above has no such guarantee and tests for an empty log.
    EXPECT_EQ(log.countStartingWith("ERROR :: "), 0) << log.lines().front();
    for (int id = 0; id < static_cast<int>(SoundManager::BGM_LIST.size()); ++id) {
        SoundManager::playBGM(id);
    }
    for (int id = 0; id < static_cast<int>(SoundManager::SOUND_LIST.size()); ++id) {
        SoundManager::playSFX(id);
    }
    // No frame loop is stepped in this test, so the counts are taken with every started sound
    // still listed.
    EXPECT_EQ(SoundManager::music().size(), SoundManager::BGM_LIST.size());
    EXPECT_EQ(SoundManager::effectCount(), SoundManager::SOUND_LIST.size());
    // Detaches while the local backend and tween engine still exist, and before the last count, so
    // errors logged on the way out are included.
    SoundManager::detach();
    EXPECT_EQ(log.countStartingWith("ERROR :: "), 0);
}

}  // namespace
}  // namespace velmora
