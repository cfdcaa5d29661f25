/*
 * Ties a backend's update() to the loop's Input phase and wraps a channel's volume for tweens; the
 * wrapper refers to the backend, which must outlive it.
 */
#include "platform/audio/AudioBackend.h"

namespace platform {

void AudioBackend::attach(FrameLoop& loop) {
    mFrames = loop.on(FramePhase::Input, [this](double) { update(); });
}

TweenProperty channelVolume(AudioBackend& audio, ChannelId channel, double end) {
    return {"volume", [&audio, channel] { return audio.volume(channel); },
            [&audio, channel](double v) { audio.setVolume(channel, v); }, end};
}

}  // namespace platform
