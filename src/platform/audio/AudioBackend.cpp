#include "platform/audio/AudioBackend.h"

namespace platform {

FrameSubscription AudioBackend::attach(FrameLoop& loop) {
    return loop.on(FramePhase::Input, [this](double) { update(); });
}

TweenProperty channelVolume(AudioBackend& audio, ChannelId channel, double end) {
    return {"volume", [&audio, channel] { return audio.volume(channel); },
            [&audio, channel](double v) { audio.setVolume(channel, v); }, end};
}

}  // namespace platform
