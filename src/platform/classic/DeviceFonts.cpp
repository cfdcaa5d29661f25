/*
 * Turns a text format and a pixel size into an open SDL_ttf font. font() has ready() start both
 * libraries on first use, asks match() for the closest face that fontconfig knows, then opens that
 * file or takes it from the cache. Matches and failures are both remembered, so a lookup and its
 * log line happen once per family, weight and slant. Open fonts are shared between formats, so the
 * style is set anew on each successful call.
 */
#include "platform/classic/DeviceFonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "platform/runtime/Log.h"

namespace platform::classic {

namespace {
// Open faces kept at once; text at many scales (a growing popup) would otherwise collect them.
constexpr std::size_t kMaxOpenFonts = 48;
}  // namespace

DeviceFonts::DeviceFonts() = default;

bool DeviceFonts::ready() {
    // Started at the first text, so that a stage without any costs nothing.
    if (!mStarted) {
        // Set before the attempts, so that a failed start is neither repeated nor logged again.
        mStarted = true;
        if (TTF_Init() == 0) {
            mTtf = true;
        } else {
            Log::write(std::string("device fonts are not available: ") + TTF_GetError());
        }
        mConfig = FcInitLoadConfigAndFonts();
        if (!mConfig) {
            Log::write("device fonts are not available: no font configuration");
        }
    }
    return mTtf && mConfig;
}

DeviceFonts::~DeviceFonts() {
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit() comes last, and only if
    // TTF_Init() succeeded.
    for (auto& [key, font] : mOpen) {
        TTF_CloseFont(font);
    }
    if (mConfig) {
        FcConfigDestroy(mConfig);
    }
    if (mTtf) {
        TTF_Quit();
    }
}

// Needs ready() to have returned true. The result points into mMatches; map entries stay put as
// others are added, so it holds until font() erases that entry.
const DeviceFonts::Match* DeviceFonts::match(const std::string& family, bool bold, bool italic) {
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = mMatches.find(key); it != mMatches.end()) {
        return &it->second;
    }
    if (mMissing.count(key)) {
        return nullptr;
    }
    // The family goes in as a value, never through the pattern parser.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig requires both substitutions before FcFontMatch(): they add the configured aliases
    // and fill in unset properties.
    FcConfigSubstitute(mConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(mConfig, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
        if (found) {
            FcPatternDestroy(found);
        }
        mMissing[key] = true;
        Log::write("no device font for " + family);
        return nullptr;
    }
    Match m;
    // The file name belongs to the found pattern, so it is copied before the pattern is destroyed.
    m.file = reinterpret_cast<const char*>(file);
    int value = 0;
    // A font collection holds several faces in one file; the index picks one, 0 if none is given.
    if (FcPatternGetInteger(found, FC_INDEX, 0, &value) == FcResultMatch) {
        m.index = value;
    }
    // Demibold already counts as bold, and below any slant but roman counts as italic, so such
    // faces are not emboldened or slanted a second time.
    m.bold = FcPatternGetInteger(found, FC_WEIGHT, 0, &value) == FcResultMatch &&
             value >= FC_WEIGHT_DEMIBOLD;
    m.italic =
        FcPatternGetInteger(found, FC_SLANT, 0, &value) == FcResultMatch && value != FC_SLANT_ROMAN;
    FcPatternDestroy(found);
    return &mMatches.emplace(key, std::move(m)).first->second;
}

TTF_Font* DeviceFonts::font(const TextFormat& format, int pixelSize) {
    if (pixelSize < 1 || !ready()) {
        return nullptr;
    }
    const Match* m = match(format.font, format.bold, format.italic);
    if (!m) {
        return nullptr;
    }
    // Keyed by file rather than family: two families that resolve to the same face share one open
    // font.
    const auto key = std::make_tuple(m->file, m->index, pixelSize);
    auto it = mOpen.find(key);
    if (it == mOpen.end()) {
        // With 48 fonts open, a request for another closes them all, which ends any pointer handed
        // out earlier.
        if (mOpen.size() >= kMaxOpenFonts) {
            for (auto& [k, f] : mOpen) {
                TTF_CloseFont(f);
            }
            mOpen.clear();
        }
        TTF_Font* opened = TTF_OpenFontIndex(m->file.c_str(), pixelSize, m->index);
        if (!opened) {
            // Erasing the match leaves m dangling, so the message below uses the format. From now
            // on match() refuses this combination at every size.
            const auto missing = std::make_tuple(format.font, format.bold, format.italic);
            mMatches.erase(missing);
            mMissing[missing] = true;
            Log::write("cannot open the device font " + format.font + ": " + TTF_GetError());
            return nullptr;
        }
        it = mOpen.emplace(key, opened).first;
    }
    // SDL_ttf imitates only what the face lacks: bold asked of a regular face is added here, bold
    // asked of a bold face is not.
    int style = TTF_STYLE_NORMAL;
    if (format.bold && !m->bold) {
        style |= TTF_STYLE_BOLD;
    }
    if (format.italic && !m->italic) {
        style |= TTF_STYLE_ITALIC;
    }
    if (format.underline) {
        style |= TTF_STYLE_UNDERLINE;
    }
    TTF_SetFontStyle(it->second, style);
    return it->second;
}

}  // namespace platform::classic
