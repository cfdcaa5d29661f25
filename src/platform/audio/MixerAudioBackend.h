#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ChannelTable.h"
#include "platform/audio/SoundList.h"

struct Mix_Chunk;

// Plays through SDL_mixer. Built-in sounds are the files NAME.ogg or NAME.wav in the built-in
// folder, decoded whole when loaded. The mixer is one per process, so only one of these may exist
// at a time. Without a sound device it logs once and stays silent: nothing loads and nothing plays.

namespace platform {

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend(std::filesystem::path builtinFolder, const Clock& clock, EventQueue& queue);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Whether the sound device opened.
    bool isOpen() const { return mOpen; }

    SoundId load(std::string_view name) override;
    double length(SoundId sound) const override { return mSounds.length(sound); }
    ChannelId play(SoundId sound, double from, double volume, Completion onComplete) override;
    void stop(ChannelId channel) override;
    bool isPlaying(ChannelId channel) const override { return mChannels.find(channel) != nullptr; }
    double position(ChannelId channel) const override { return mChannels.position(channel); }
    void setVolume(ChannelId channel, double volume) override;
    double volume(ChannelId channel) const override;
    void update() override;

  private:
    int freeVoice();
    void release(int voice);

    std::filesystem::path mFolder;
    ChannelTable mChannels;
    SoundList mSounds;
    std::vector<Mix_Chunk*> mChunks;  // by SoundId
    // By mixer channel: the tail of a sound played from a position, which borrows the sound's
    // samples and is freed when that channel ends.
    std::vector<Mix_Chunk*> mTails;
    int mBytesPerSecond = 0;
    int mBytesPerFrame = 0;
    bool mOpen = false;
};

}  // namespace platform
