#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/classic/TextFormat.h"

// The device's own fonts, for text fields: a family is looked up by name in the system's font
// configuration, which gives the closest face the device has ("Arial" gets a sans-serif face
// where there is no Arial), and opened at a pixel size with SDL_ttf. A weight or slant the
// device has no face for is drawn by SDL_ttf from the regular face.

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace platform::classic {

class DeviceFonts {
  public:
    DeviceFonts();
    ~DeviceFonts();
    DeviceFonts(const DeviceFonts&) = delete;
    DeviceFonts& operator=(const DeviceFonts&) = delete;

    // A font for the format at a size in pixels, with its style set for the format; valid until
    // the next call. Null when the device has no usable font (logged once per family).
    TTF_Font* font(const TextFormat& format, int pixelSize);

  private:
    struct Match {
        std::string file;
        int index = 0;
        // Whether the face found has the weight and slant asked for.
        bool bold = false;
        bool italic = false;
    };
    bool ready();
    const Match* match(const std::string& family, bool bold, bool italic);

    bool mStarted = false;
    FcConfig* mConfig = nullptr;
    bool mTtf = false;
    std::map<std::tuple<std::string, bool, bool>, Match> mMatches;
    std::map<std::tuple<std::string, bool, bool>, bool> mMissing;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> mOpen;
};

}  // namespace platform::classic
