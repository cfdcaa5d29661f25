#include "platform/audio/FakeAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Log.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

struct Rig {
    VirtualClock clock;
    EventQueue queue;
    FakeAudioBackend audio{clock, queue};
    Rig() {
        audio.addSound("BGM_menu", 2.0);
        audio.addSound("SFX_click", 0.25);
    }
};

TEST(FakeAudioBackend, RecordsPlaysAndFollowsTheClock) {
    Rig rig;
    const SoundId menu = rig.audio.load("BGM_menu");
    EXPECT_EQ(rig.audio.load("BGM_menu"), menu);
    EXPECT_DOUBLE_EQ(rig.audio.length(menu), 2.0);
    const ChannelId a = rig.audio.play(menu, 0.0, 1.0, nullptr);
    const ChannelId b = rig.audio.play(menu, 0.5, 0.3, nullptr);  // the same music twice
    ASSERT_NE(a, b);
    rig.clock.advance(0.75);
    EXPECT_DOUBLE_EQ(rig.audio.position(a), 0.75);
    EXPECT_DOUBLE_EQ(rig.audio.position(b), 1.25);
    ASSERT_EQ(rig.audio.plays().size(), 2u);
    EXPECT_EQ(rig.audio.plays()[1].sound, "BGM_menu");
    EXPECT_DOUBLE_EQ(rig.audio.plays()[1].from, 0.5);
    EXPECT_DOUBLE_EQ(rig.audio.plays()[1].volume, 0.3);
    EXPECT_EQ(rig.audio.playing(), (std::vector<ChannelId>{a, b}));

    rig.audio.setVolume(a, 0.4);
    rig.audio.setVolume(b, 7.0);  // kept within 0..1
    EXPECT_DOUBLE_EQ(rig.audio.volume(a), 0.4);
    EXPECT_DOUBLE_EQ(rig.audio.volume(b), 1.0);
    EXPECT_EQ(rig.audio.volumeChanges().size(), 2u);
}

TEST(FakeAudioBackend, ReportsTheEndThroughTheQueueButNotAStop) {
    Rig rig;
    const SoundId click = rig.audio.load("SFX_click");
    std::vector<int> ended;
    const ChannelId played = rig.audio.play(click, 0.0, 1.0, [&] { ended.push_back(1); });
    const ChannelId stopped = rig.audio.play(click, 0.0, 1.0, [&] { ended.push_back(2); });
    const ChannelId late = rig.audio.play(click, 5.0, 1.0, [&] { ended.push_back(3); });
    EXPECT_DOUBLE_EQ(rig.audio.position(late), 0.25);  // a start past the end starts at the end
    rig.audio.stop(stopped);
    EXPECT_FALSE(rig.audio.isPlaying(stopped));

    rig.clock.advance(0.2);
    rig.audio.update();
    rig.queue.deliver();
    EXPECT_EQ(ended, (std::vector<int>{3}));
    EXPECT_DOUBLE_EQ(rig.audio.position(played), 0.2);

    rig.clock.advance(0.05);
    rig.audio.update();
    EXPECT_TRUE(ended.size() == 1) << "reported synchronously";
    EXPECT_FALSE(rig.audio.isPlaying(played));
    EXPECT_DOUBLE_EQ(rig.audio.position(played), 0.0);
    rig.queue.deliver();
    EXPECT_EQ(ended, (std::vector<int>{3, 1}));
    rig.audio.setVolume(played, 0.5);  // a finished channel ignores it
    EXPECT_DOUBLE_EQ(rig.audio.volume(played), 0.0);
}

TEST(FakeAudioBackend, UnknownSoundsAreLogged) {
    Rig rig;
    LogCapture log;
    EXPECT_EQ(rig.audio.load("BGM_nothing"), kNoSound);
    EXPECT_EQ(rig.audio.play(kNoSound, 0.0, 1.0, nullptr), kNoChannel);
    EXPECT_TRUE(log.contains("ERROR :: no built-in sound BGM_nothing"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(rig.audio.plays().empty());
}

// A looping music on the frame loop: each pass's end restarts it from its report, and a fade of
// its volume runs on the tween engine while it plays.
TEST(FakeAudioBackend, LoopsAndFadesOnTheFrameLoop) {
    Rig rig;
    FrameLoop loop(rig.queue);
    TweenEngine tweens;
    // The runtime clock moves first in every frame.
    auto tick = loop.on(FramePhase::Input, [&](double dt) { rig.clock.advance(dt); });
    rig.audio.attach(loop);
    tweens.attach(loop);

    const SoundId menu = rig.audio.load("BGM_menu");
    // What the music's owner keeps: its channel and its volume setting, which the next pass
    // starts with.
    ChannelId channel = kNoChannel;
    double volume = 1.0;
    int passes = 0;
    std::function<void()> pass = [&] {
        ++passes;
        channel = rig.audio.play(menu, 0.0, volume, pass);
    };
    channel = rig.audio.play(menu, 0.0, volume, pass);
    const ChannelId first = channel;
    int faded = 0;
    // The fade's key is the music, not a channel, so that it carries on over the restart.
    auto musicVolume = [&](double end) {
        return TweenProperty{"volume", [&] { return volume; },
                             [&](double v) {
                                 volume = v;
                                 rig.audio.setVolume(channel, v);
                             },
                             end};
    };
    auto fadeOut = [&](double seconds) {
        tweens.start(&channel, seconds, {musicVolume(0.0)}, {.onComplete = [&] { ++faded; }});
    };
    fadeOut(4.0);
    for (int i = 0; i < 60; ++i) {
        loop.step();
    }
    EXPECT_NEAR(rig.audio.volume(channel), 0.75, 1e-9);
    // A second fade replaces the first: the first never completes.
    tweens.start(&channel, 0.5, {musicVolume(1.0)});
    for (int i = 0; i < 30; ++i) {
        loop.step();
    }
    EXPECT_EQ(rig.audio.volume(channel), 1.0);
    EXPECT_EQ(faded, 0);

    fadeOut(1.0);
    for (int i = 0; i < 30; ++i) {
        loop.step();  // 2.0 s in all: the first pass ends and the music goes on at half volume
    }
    EXPECT_EQ(passes, 1);
    EXPECT_NE(channel, first);
    EXPECT_FALSE(rig.audio.isPlaying(first));
    EXPECT_NEAR(rig.audio.plays().back().volume, 0.5, 0.02);
    EXPECT_NEAR(rig.audio.volume(channel), 0.5, 0.02);
    for (int i = 0; i < 30; ++i) {
        loop.step();
    }
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(rig.audio.volume(channel), 0.0);
    EXPECT_TRUE(rig.audio.isPlaying(channel));
    EXPECT_EQ(rig.audio.plays().size(), 2u);
}

TEST(FakeAudioBackend, ChannelVolumeFadesAChannel) {
    Rig rig;
    TweenEngine tweens;
    const ChannelId channel = rig.audio.play(rig.audio.load("BGM_menu"), 0.0, 1.0, nullptr);
    tweens.start(&rig, 1.0, {channelVolume(rig.audio, channel, 0.0)});
    for (int i = 0; i < 4; ++i) {
        tweens.update(0.25);
    }
    std::vector<double> heard;
    for (const auto& change : rig.audio.volumeChanges()) {
        EXPECT_EQ(change.channel, channel);
        heard.push_back(change.volume);
    }
    EXPECT_EQ(heard, (std::vector<double>{0.75, 0.5, 0.25, 0.0}));
}

}  // namespace
}  // namespace platform
