/*
 * Plays nothing but behaves like a backend: addSound() defines what load() can find, load() moves
 * a definition into the loaded sounds, and play() opens a channel whose end is decided by the
 * clock alone. Plays and volume changes are recorded along the way for a test to read.
 */
#include "platform/audio/FakeAudioBackend.h"

#include <string>
#include <utility>

#include "platform/runtime/Log.h"

namespace platform {

FakeAudioBackend::FakeAudioBackend(const Clock& clock, EventQueue& queue)
    : mChannels(clock, queue) {}

void FakeAudioBackend::addSound(std::string name, double seconds) {
    mDefined.add(std::move(name), seconds);
}

SoundId FakeAudioBackend::load(std::string_view name) {
    if (SoundId loaded = mSounds.find(name); loaded != kNoSound) {
        return loaded;
    }
    const SoundId defined = mDefined.find(name);
    if (defined == kNoSound) {
        Log::write("ERROR :: no built-in sound " + std::string(name));
        return kNoSound;
    }
    // The loaded list gives its own id, which need not equal the one in the defined list.
    return mSounds.add(std::string(name), mDefined.length(defined));
}

ChannelId FakeAudioBackend::play(SoundId sound, double from, double volume, Completion onComplete) {
    if (!mSounds.contains(sound)) {
        Log::write("ERROR :: cannot play sound " + std::to_string(sound) + ": not loaded");
        return kNoChannel;
    }
    const ChannelId channel =
        mChannels.open(sound, mSounds.length(sound), from, volume, std::move(onComplete), -1);
    // Read back so that the record holds the position and volume after clamping: a play asked for
    // at volume 2 is recorded as 1.
    const auto* opened = mChannels.find(channel);
    mPlays.push_back({mSounds.name(sound), opened->from, opened->volume, channel});
    return channel;
}

void FakeAudioBackend::setVolume(ChannelId channel, double volume) {
    // A change to a channel that is not playing is not recorded either.
    if (auto* playing = mChannels.find(channel)) {
        playing->volume = ChannelTable::clampVolume(volume);
        mVolumeChanges.push_back({channel, playing->volume});
    }
}

double FakeAudioBackend::volume(ChannelId channel) const {
    const auto* playing = mChannels.find(channel);
    return playing ? playing->volume : 0.0;
}

void FakeAudioBackend::update() {
    // Walks a copy of the ids, because finish() erases from the table.
    for (ChannelId channel : mChannels.ids()) {
        if (mChannels.reachedEnd(channel)) {
            mChannels.finish(channel);
        }
    }
}

std::string FakeAudioBackend::soundOf(ChannelId channel) const {
    const auto* playing = mChannels.find(channel);
    return playing ? mSounds.name(playing->sound) : std::string();
}

}  // namespace platform
