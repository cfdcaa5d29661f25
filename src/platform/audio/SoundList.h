#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

// The sounds a backend has loaded, by name, with their lengths; a backend keeps its own data for
// each under the same id.

namespace platform {

class SoundList {
  public:
    // kNoSound when the name was never added.
    SoundId find(std::string_view name) const {
        auto it = mIds.find(name);
        return it == mIds.end() ? kNoSound : it->second;
    }
    SoundId add(std::string name, double seconds) {
        const SoundId id = static_cast<SoundId>(mSounds.size());
        mIds.emplace(name, id);
        mSounds.push_back({std::move(name), seconds});
        return id;
    }
    bool contains(SoundId id) const { return id >= 0 && id < static_cast<SoundId>(mSounds.size()); }
    double length(SoundId id) const { return contains(id) ? mSounds[id].seconds : 0.0; }
    const std::string& name(SoundId id) const { return mSounds.at(id).name; }
    int size() const { return static_cast<int>(mSounds.size()); }

  private:
    struct Sound {
        std::string name;
        double seconds;
    };
    std::map<std::string, SoundId, std::less<>> mIds;
    std::vector<Sound> mSounds;
};

}  // namespace platform
