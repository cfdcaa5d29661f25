#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ChannelTable.h"
#include "platform/audio/SoundList.h"

// A backend without a sound device, for tests: sounds are given a length instead of a file, time is
// the clock's (a VirtualClock in tests), and every play and volume change is recorded.

namespace platform {

class FakeAudioBackend final : public AudioBackend {
  public:
    struct Play {
        std::string sound;
        double from;
        double volume;
        ChannelId channel;
    };
    struct VolumeChange {
        ChannelId channel;
        double volume;
    };

    FakeAudioBackend(const Clock& clock, EventQueue& queue);

    // Makes a built-in sound of that name and length loadable.
    void addSound(std::string name, double seconds);

    SoundId load(std::string_view name) override;
    double length(SoundId sound) const override { return mSounds.length(sound); }
    ChannelId play(SoundId sound, double from, double volume, Completion onComplete) override;
    void stop(ChannelId channel) override { mChannels.close(channel); }
    bool isPlaying(ChannelId channel) const override { return mChannels.find(channel) != nullptr; }
    double position(ChannelId channel) const override { return mChannels.position(channel); }
    void setVolume(ChannelId channel, double volume) override;
    double volume(ChannelId channel) const override;
    void update() override;

    const std::vector<Play>& plays() const { return mPlays; }
    const std::vector<VolumeChange>& volumeChanges() const { return mVolumeChanges; }
    // The channels playing now, oldest first.
    std::vector<ChannelId> playing() const { return mChannels.ids(); }
    // The name of the sound a channel plays; empty when it plays nothing.
    std::string soundOf(ChannelId channel) const;

  private:
    SoundList mDefined;  // what addSound made loadable
    SoundList mSounds;   // what was loaded
    ChannelTable mChannels;
    std::vector<Play> mPlays;
    std::vector<VolumeChange> mVolumeChanges;
};

}  // namespace platform
