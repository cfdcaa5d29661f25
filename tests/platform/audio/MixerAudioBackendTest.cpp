/*
 * Runs MixerAudioBackend on small WAV files that the fixture writes to a temporary folder, once
 * with a working driver and once with a driver name that cannot open. The end of a sound reaches
 * its callback in two steps, audio.update() and then mQueue.deliver(), so a test has to keep
 * calling both while it waits. Both tests change SDL_AUDIODRIVER, which belongs to the whole
 * process.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, as WAV needs on any host: 22050 (0x5622) in four bytes becomes 22 56 00 00.
void writeLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A mono 16-bit PCM tone.
void writeTone(const fs::path& file, double seconds, int rate = 22050) {
    // Rounds down: 0.05 s at 22050 Hz is 1102 frames, or 0.04998 s, hence the tolerance when the
    // length is checked.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 of headers plus two per frame, 2240
    // for 1102 frames.
    writeLe(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    writeLe(out, 16, 4);
    writeLe(out, 1, 2);  // PCM
    writeLe(out, 1, 2);  // mono
    writeLe(out, rate, 4);
    writeLe(out, rate * 2, 4);
    writeLe(out, 2, 2);
    writeLe(out, 16, 2);
    out.write("data", 4);
    writeLe(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2 * std::numbers::pi * 440.0 * i / rate);
        // Goes through the signed type first, because converting a negative double straight to
        // unsigned is undefined; -1 is stored as ff ff.
        writeLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 8000)), 2);
    }
}

class MixerAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeTone(mFolder / "SFX_beep.wav", 0.05);
        writeTone(mFolder / "BGM_long.wav", 3.0);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(mFolder / "SFX_broken.wav") << "not a sound";
    }

    testing_support::TempFolder mTemp{"velmora-audio"};
    // Bound from mTemp, so it must stay declared after it.
    const fs::path& mFolder = mTemp.path();
    MonotonicClock mClock;
    EventQueue mQueue;
};

// The one test that goes through SDL_mixer to a device: the dummy driver under ctest.
TEST_F(MixerAudioBackendTest, PlaysARealSound) {
    // Never a real device, even when run by hand; a driver chosen from outside wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Created before the backend, so that a failure to open is captured and can be shown by the
    // assertion below.
    LogCapture log;
    MixerAudioBackend audio(mFolder, mClock, mQueue);
    ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().front());

    const SoundId beep = audio.load("SFX_beep");
    ASSERT_NE(beep, kNoSound);
    EXPECT_EQ(audio.load("SFX_beep"), beep);
    EXPECT_NEAR(audio.length(beep), 0.05, 0.001);
    EXPECT_EQ(audio.load("SFX_missing"), kNoSound);
    EXPECT_EQ(audio.load("SFX_broken"), kNoSound);
    // One line each for the missing and the broken file; the good load and its repeat add none.
    EXPECT_EQ(log.countStartingWith("ERROR :: "), 2);

    // A long music, stopped: it never reports.
    const SoundId music = audio.load("BGM_long");
    int musicEnded = 0;
    // Starts one second into the three, leaving about two seconds to play, so the stop below comes
    // well before its natural end.
    const ChannelId long1 = audio.play(music, 1.0, 0.5, [&] { ++musicEnded; });
    ASSERT_NE(long1, kNoChannel);
    EXPECT_TRUE(audio.isPlaying(long1));
    EXPECT_GE(audio.position(long1), 1.0);
    audio.setVolume(long1, 0.25);
    EXPECT_DOUBLE_EQ(audio.volume(long1), 0.25);

    // Several channels at once, more than the mixer starts with.
    std::vector<ChannelId> many;
    // With long1 still playing, this makes 21 channels at once, against SDL_mixer's default of
    // eight.
    for (int i = 0; i < 20; ++i) {
        many.push_back(audio.play(music, 0.0, 0.0, nullptr));
        ASSERT_NE(many.back(), kNoChannel);
    }
    for (ChannelId c : many) {
        audio.stop(c);
    }
    audio.stop(long1);
    EXPECT_FALSE(audio.isPlaying(long1));

    // The short sound plays to its end in real time; its report comes through the queue.
    int ended = 0;
    const ChannelId channel = audio.play(beep, 0.0, 1.0, [&] { ++ended; });
    ASSERT_NE(channel, kNoChannel);
    // Bounds the wait, so a report that never comes fails the check on ended instead of hanging
    // the run.
    const Uint64 deadline = SDL_GetTicks64() + 5000;
    while (ended == 0 && SDL_GetTicks64() < deadline) {
        SDL_Delay(2);
        audio.update();
        mQueue.deliver();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(audio.isPlaying(channel));
    EXPECT_EQ(musicEnded, 0);
}

TEST_F(MixerAudioBackendTest, WithoutADeviceStaysSilentAfterOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards before only tells
    // whether the variable was set.
    const std::string kept = before ? before : "";
    // Overwrites, unlike the test above, whose dummy driver may still be set and would open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the backend before the variable is restored.
        LogCapture log;
        MixerAudioBackend audio(mFolder, mClock, mQueue);
        EXPECT_FALSE(audio.isOpen());
        // This file exists and is valid, so the refusal comes from the lack of a device.
        EXPECT_EQ(audio.load("SFX_beep"), kNoSound);
        EXPECT_EQ(audio.play(kNoSound, 0.0, 1.0, nullptr), kNoChannel);
        audio.update();
        // Counts the whole sequence: load, play and update add nothing to the one report.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countStartingWith("ERROR :: no sound device"), 1);
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        // Removed, not set to empty, so later tests find it absent as before.
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(mQueue.pending(), 0u);
}

}  // namespace
}  // namespace platform
