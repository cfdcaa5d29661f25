/*
 * Joins two sets of books: the channel table, which knows ids, volumes and reports, and
 * SDL_mixer's numbered channels, called voices here. play() picks a voice no table entry holds,
 * opens the entry and starts the chunk; update() notices voices that fell silent, frees their
 * tails and posts the reports. Positions come from the clock, but the end of a sound is taken from
 * the mixer. Unless the constructor gets as far as setting mOpen, loading and playing give up
 * early.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "platform/runtime/Log.h"

namespace platform {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for a few musics and a burst of effects; more are added when they are all busy.
constexpr int kInitialVoices = 16;

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64.
int toMixerVolume(double volume) {
    return static_cast<int>(std::lround(ChannelTable::clampVolume(volume) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudioBackend::MixerAudioBackend(std::filesystem::path builtinFolder, const Clock& clock,
                                     EventQueue& queue)
    : mFolder(std::move(builtinFolder)), mChannels(clock, queue) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("ERROR :: no sound device: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        Log::write(std::string("ERROR :: no sound device: ") + Mix_GetError());
        // Undoes the steps already taken, since the destructor does nothing when mOpen is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have been opened with another rate or channel count than requested, so the
    // sizes are computed from what it reports. 16-bit stereo at 44100 gives 4 bytes per frame and
    // 176400 per second.
    Mix_QuerySpec(&frequency, &format, &channels);
    mBytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    mBytesPerSecond = mBytesPerFrame * frequency;
    mTails.assign(Mix_AllocateChannels(kInitialVoices), nullptr);
    mOpen = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!mOpen) {
        return;
    }
    // Playback stops before any chunk is freed. Tails only borrow samples, so freeing one leaves
    // the whole sound's buffer alone, and the chunks that own the samples go after them.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* tail : mTails) {
        if (tail) {
            Mix_FreeChunk(tail);
        }
    }
    for (Mix_Chunk* chunk : mChunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId MixerAudioBackend::load(std::string_view name) {
    if (SoundId loaded = mSounds.find(name); loaded != kNoSound) {
        return loaded;
    }
    if (!mOpen) {
        return kNoSound;  // the missing device was logged once, at start
    }
    std::filesystem::path file;
    // An .ogg wins over a .wav of the same name.
    for (const char* extension : {".ogg", ".wav"}) {
        auto candidate = mFolder / (std::string(name) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::write("ERROR :: no built-in sound " + std::string(name) + " in " + mFolder.string());
        return kNoSound;
    }
    // The file is opened and closed here: on some unreadable files the mixer fails without
    // closing a file it was asked to close.
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source) {
        SDL_RWclose(source);
    }
    if (!chunk) {
        Log::write("ERROR :: " + file.string() + ": " + Mix_GetError());
        return kNoSound;
    }
    // Pushed in step with the entry added to mSounds, because play() uses the sound id as the
    // index into mChunks.
    mChunks.push_back(chunk);
    // The chunk has been converted to the device's format on loading, so its byte count divided by
    // the device's byte rate is its length in seconds.
    return mSounds.add(std::string(name), static_cast<double>(chunk->alen) / mBytesPerSecond);
}

// Gives the lowest voice no table entry holds, or -1 when the mixer cannot add more. With 16
// voices all held, it asks for 32 and returns voice 16.
int MixerAudioBackend::freeVoice() {
    // A mixer channel stays ours until update() has seen it end, so that a finished channel's
    // report cannot be lost to a new sound started on the same mixer channel.
    for (int voice = 0; voice < static_cast<int>(mTails.size()); ++voice) {
        if (!mChannels.voiceInUse(voice)) {
            return voice;
        }
    }
    const int voice = static_cast<int>(mTails.size());
    mTails.resize(Mix_AllocateChannels(voice * 2), nullptr);
    return voice < static_cast<int>(mTails.size()) ? voice : -1;
}

ChannelId MixerAudioBackend::play(SoundId sound, double from, double volume,
                                  Completion onComplete) {
    if (!mOpen) {
        return kNoChannel;  // silent by design; logged once, at start
    }
    if (!mSounds.contains(sound)) {
        Log::write("ERROR :: cannot play sound " + std::to_string(sound) + ": not loaded");
        return kNoChannel;
    }
    const int voice = freeVoice();
    if (voice < 0) {
        Log::write(std::string("ERROR :: no mixer channel left: ") + Mix_GetError());
        return kNoChannel;
    }
    // The voice is never negative in this table, which matters because SDL_mixer takes -1 to mean
    // every channel in the halt and volume calls.
    const ChannelId channel =
        mChannels.open(sound, mSounds.length(sound), from, volume, std::move(onComplete), voice);
    const ChannelTable::Channel& opened = *mChannels.find(channel);

    Mix_Chunk* whole = mChunks[sound];
    // Rounded down to a whole frame, so that playback never begins in the middle of a sample or
    // with left and right swapped. At 176400 bytes per second and 4 per frame, 0.00003 seconds is
    // 5.292 bytes, or 1.323 frames, and gives offset 4.
    const Uint32 offset = std::min<Uint32>(
        whole->alen,
        static_cast<Uint32>(std::floor(opened.from * mBytesPerSecond / mBytesPerFrame)) *
            mBytesPerFrame);
    if (offset >= whole->alen) {
        // Nothing left to hear: the next update reports the end.
        return channel;
    }
    Mix_Chunk* chunk = whole;
    if (offset > 0) {
        // The tail points into the whole sound's samples without copying them; it is kept by voice
        // so that release() can free it later.
        chunk = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        mTails[voice] = chunk;
    }
    // Set before starting, because a mixer channel keeps the volume of whatever played on it last.
    Mix_Volume(voice, toMixerVolume(opened.volume));
    if (Mix_PlayChannel(voice, chunk, 0) < 0) {
        Log::write("ERROR :: cannot play sound " + mSounds.name(sound) + ": " + Mix_GetError());
        release(voice);
        // Drops the entry together with its report, so a play that failed never calls onComplete.
        mChannels.close(channel);
        return kNoChannel;
    }
    return channel;
}

// Frees the voice's tail if it has one; a sound played from its beginning has none, and its chunk
// stays loaded.
void MixerAudioBackend::release(int voice) {
    if (voice >= 0 && voice < static_cast<int>(mTails.size()) && mTails[voice]) {
        Mix_FreeChunk(mTails[voice]);
        mTails[voice] = nullptr;
    }
}

void MixerAudioBackend::stop(ChannelId channel) {
    if (const auto* playing = mChannels.find(channel)) {
        // Copied out because the entry is gone after close(). The halt precedes the release so
        // that the mixer is done with the tail when it is freed.
        const int voice = playing->voice;
        Mix_HaltChannel(voice);
        release(voice);
        mChannels.close(channel);
    }
}

void MixerAudioBackend::setVolume(ChannelId channel, double volume) {
    if (auto* playing = mChannels.find(channel)) {
        playing->volume = ChannelTable::clampVolume(volume);
        Mix_Volume(playing->voice, toMixerVolume(playing->volume));
    }
}

double MixerAudioBackend::volume(ChannelId channel) const {
    const auto* playing = mChannels.find(channel);
    return playing ? playing->volume : 0.0;
}

void MixerAudioBackend::update() {
    for (ChannelId channel : mChannels.ids()) {
        // The lookup cannot fail: the ids were just listed, and each pass erases at most its own.
        const int voice = mChannels.find(channel)->voice;
        // Also true for an entry opened at the very end of its sound, which was never started, so
        // its report is posted here like the others.
        if (Mix_Playing(voice) == 0) {
            release(voice);
            mChannels.finish(channel);
        }
    }
}

}  // namespace platform
