/*
 * Keeps the state of open channels for the audio backends and works out positions from the clock
 * instead of counting samples. A channel enters through open() and leaves either through close(),
 * which drops its report, or through finish(), which posts it to the event queue.
 */
#include "platform/audio/ChannelTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
// The clock and a sound's length in samples do not meet exactly.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

double ChannelTable::clampVolume(double volume) {
    // NaN and both infinities give silence, so an infinite volume becomes 0 and not 1.
    return std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
}

ChannelId ChannelTable::open(SoundId sound, double length, double from, double volume,
                             AudioBackend::Completion onComplete, int voice) {
    const ChannelId id = mNextId++;
    Channel channel;
    channel.sound = sound;
    channel.length = length;
    channel.from = std::isfinite(from) ? std::clamp(from, 0.0, length) : 0.0;
    channel.startedAt = mClock.now();
    channel.volume = clampVolume(volume);
    channel.onComplete = std::move(onComplete);
    channel.voice = voice;
    mChannels.emplace(id, std::move(channel));
    return id;
}

ChannelTable::Channel* ChannelTable::find(ChannelId id) {
    auto it = mChannels.find(id);
    return it == mChannels.end() ? nullptr : &it->second;
}

const ChannelTable::Channel* ChannelTable::find(ChannelId id) const {
    auto it = mChannels.find(id);
    return it == mChannels.end() ? nullptr : &it->second;
}

double ChannelTable::position(ChannelId id) const {
    const Channel* channel = find(id);
    if (!channel) {
        return 0.0;
    }
    // With length 3, from 1 and 0.5 seconds gone this gives 1.5; after 5 seconds it stays at 3.
    return std::min(channel->length, channel->from + (mClock.now() - channel->startedAt));
}

bool ChannelTable::reachedEnd(ChannelId id) const {
    const Channel* channel = find(id);
    return channel &&
           channel->from + (mClock.now() - channel->startedAt) + kEndEpsilon >= channel->length;
}

bool ChannelTable::voiceInUse(int voice) const {
    return std::any_of(mChannels.begin(), mChannels.end(),
                       [voice](const auto& entry) { return entry.second.voice == voice; });
}

// A copy of the ids, ascending, so a caller can close or finish channels while walking it.
std::vector<ChannelId> ChannelTable::ids() const {
    std::vector<ChannelId> result;
    result.reserve(mChannels.size());
    for (const auto& entry : mChannels) {
        result.push_back(entry.first);
    }
    return result;
}

void ChannelTable::finish(ChannelId id) {
    auto it = mChannels.find(id);
    if (it == mChannels.end()) {
        return;
    }
    // The report is moved out before the erase destroys the entry holding it.
    auto report = std::move(it->second.onComplete);
    mChannels.erase(it);
    if (report) {
        mQueue.post(std::move(report));
    }
}

}  // namespace platform
