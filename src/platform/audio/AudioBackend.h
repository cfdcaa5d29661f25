#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/FrameLoop.h"
#include "platform/tween/TweenProperty.h"

// Sound playback as the game sees it: built-in sounds loaded by name, each play on a channel of its
// own with its own volume, and a report through the runtime's event queue when a channel plays to
// the end of its sound. The mixer backend plays through the sound device; the fake backend lets
// tests watch what would be heard.

namespace platform {

// -1 never names a sound.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;
// 0 never names a channel; channel ids are not reused, so a stale id is harmless.
using ChannelId = std::uint64_t;
inline constexpr ChannelId kNoChannel = 0;

class AudioBackend {
  public:
    using Completion = std::function<void()>;

    virtual ~AudioBackend() = default;

    // Loads the built-in sound of that name once; later calls return the same id. A sound that
    // cannot be loaded is logged and gives kNoSound.
    virtual SoundId load(std::string_view name) = 0;
    // Seconds; 0 for kNoSound.
    virtual double length(SoundId sound) const = 0;

    // Plays the sound from `from` seconds at `volume` (0 silent .. 1 full) on a new channel. When
    // the channel reaches the sound's end, onComplete is posted to the event queue; a stopped
    // channel reports nothing. Gives kNoChannel (logged) when the sound cannot be played.
    virtual ChannelId play(SoundId sound, double from, double volume, Completion onComplete) = 0;
    virtual void stop(ChannelId channel) = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;
    // Seconds into the sound; 0 for a channel that is not playing.
    virtual double position(ChannelId channel) const = 0;
    // Takes effect at once, also in the middle of a sound; ignored for a channel not playing.
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual double volume(ChannelId channel) const = 0;

    // Finds the channels that have reached their end and posts their reports; once per frame.
    virtual void update() = 0;

    // Looks for finished channels at the start of every logic frame, so that their reports are
    // delivered in the same frame; until detach() or the backend's end.
    void attach(FrameLoop& loop);
    void detach() { mFrames.reset(); }

  private:
    FrameSubscription mFrames;
};

// A channel's volume as a tween property named "volume"; the owner of the channel chooses the
// tween's target key (the music entry that plays it, say).
TweenProperty channelVolume(AudioBackend& audio, ChannelId channel, double end);

}  // namespace platform
