#pragma once

#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventQueue.h"

// The channels a backend is playing: which sound each plays, how loud, from where and since when
// on the runtime clock, and the report to post when it reaches the end.

namespace platform {

class ChannelTable {
  public:
    struct Channel {
        SoundId sound = kNoSound;
        double length = 0.0;
        double from = 0.0;
        double startedAt = 0.0;
        double volume = 0.0;
        AudioBackend::Completion onComplete;
        // The backend's own slot for the channel (a mixer channel number); -1 for none.
        int voice = -1;
    };

    ChannelTable(const Clock& clock, EventQueue& queue) : mClock(clock), mQueue(queue) {}

    // `from` is kept within the sound and `volume` within 0..1.
    ChannelId open(SoundId sound, double length, double from, double volume,
                   AudioBackend::Completion onComplete, int voice);
    Channel* find(ChannelId id);
    const Channel* find(ChannelId id) const;

    // Seconds into the sound by the clock, never past its end; 0 for an unknown channel.
    double position(ChannelId id) const;
    bool reachedEnd(ChannelId id) const;
    bool voiceInUse(int voice) const;
    std::vector<ChannelId> ids() const;

    // Stopped: forgotten without a report.
    void close(ChannelId id) { mChannels.erase(id); }
    // Played to the end: forgotten, and its report posted.
    void finish(ChannelId id);

    static double clampVolume(double volume);

  private:
    const Clock& mClock;
    EventQueue& mQueue;
    std::map<ChannelId, Channel> mChannels;
    ChannelId mNextId = 1;
};

}  // namespace platform
