/*
 * Moves the player's records between SaveManager's static fields and an encoded XML file. Saving
 * copies the records into the current document, adds a fixed suffix to its markup, encodes the
 * result twice and hands it to FileHandler. Loading goes the other way: finishLoad decodes, parses
 * and range-checks into a separate set of records, which replaces the static fields only when all
 * of it reads; otherwise the file is moved aside and defaults apply. Either way a save follows
 * before the caller's callback runs. The document, the waiting callback and a possible refusal to
 * write are kept between calls in one State object.
 */
#include "shell/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/Log.h"
#include "shell/Base64.h"
#include "shell/FileHandler.h"
#include "shell/LeadingInteger.h"
#include "shell/SaveDocument.h"

namespace velmora {

namespace {

// setGrid and RecordReader::grid index the document's grids with SaveManager's bounds, so unequal
// sizes would run past an array's end or leave elements untouched.
static_assert(SaveDocument::kPacks == SaveManager::PACK_COUNT);
static_assert(SaveDocument::kLevels == SaveManager::LEVELS_PER_PACK);

struct State {
    // Starts as the template; after a good load it is the document read, so that elements the
    // game does not know survive in the file.
    std::unique_ptr<SaveDocument> saveFile;
    std::function<void()> onLoadComplete;
    // Set when a file that could not be read could not be kept aside either: it may still hold
    // the player's progress, so no save of this run goes over it.
    std::optional<std::string> writeRefused;
};

State& state() {
    static State s;
    return s;
}

// Makes the template when there is no document yet, so a save that comes before any load has
// elements to write into.
SaveDocument& document() {
    State& s = state();
    if (!s.saveFile) {
        s.saveFile = SaveDocument::makeTemplate();
    }
    return *s.saveFile;
}

constexpr std::size_t kSuffixLength = Constant::ENCODER_HASH.size();

// ---- Writing --------------------------------------------------------------------------------

void setText(pugi::xml_node node, std::string_view text) {
    node.text().set(std::string(text).c_str());
}

void setInt(pugi::xml_node node, int value) {
    node.text().set(std::to_string(value).c_str());
}

// Plain decimals with as many digits as give the value back exactly, never an exponent: 20.5
// stays "20.5" and 20 is "20".
void setTime(pugi::xml_node node, double seconds) {
    // NaN and the infinities would be written as words rather than digits, so they are stored as
    // 0.
    if (!std::isfinite(seconds) || seconds == 0) {
        seconds = 0;  // also turns -0 into 0
    }
    // Fixed notation of the largest doubles needs over 300 digits.
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    node.text().set(ec == std::errc{} ? std::string(buffer, end).c_str() : "0");
}

template <typename T, typename Set>
void setGrid(SaveDocument::Grid<pugi::xml_node>& nodes, const SaveManager::PackTable<T>& values,
             Set set) {
    for (int pack = 0; pack < SaveManager::PACK_COUNT; ++pack) {
        for (int level = 0; level < SaveManager::LEVELS_PER_PACK; ++level) {
            set(nodes[pack][level], values[pack][level]);
        }
    }
}

// The suffix goes on before the first encoding, so decodeFile has to decode twice and then cut it
// off.
std::string fileText(const SaveDocument& doc) {
    return Base64::encode(Base64::encode(doc.markup() + std::string(Constant::ENCODER_HASH)));
}

// ---- Reading --------------------------------------------------------------------------------

// The records as a file gives them, taken over only when the whole file reads.
struct Records {
    std::string totalHintLeft;
    bool soundEnabled = true;
    bool musicEnabled = true;
    int tutorPlayed = 0;
    std::array<int, 3> achievement{};
    SaveManager::PackTable<int> levelStatus{};
    SaveManager::PackTable<int> levelHighScore{};
    SaveManager::PackTable<double> levelBestTime{};
};

// Reads on after a bad element and keeps only the first reason, so the caller can read everything
// and ask failure() once at the end. When a failure is set, the values returned for bad elements
// are mere fillers and must not be used.
class RecordReader {
  public:
    // Other parts index tables with these values, so they are held within their ranges.
    int number(pugi::xml_node node, int lo, int hi) {
        bool beyondInt = false;
        const std::optional<int> value = leadingInteger(node.text().get(), &beyondInt);
        if (!value) {
            fail(describe(node) + " holds no number");
            return lo;
        }
        const int kept = std::clamp(*value, lo, hi);
        // Adds at most 1 per value, as || yields 0 or 1. With the range 0 to 2, a stored 7 is kept
        // as 2 and counted, while a stored 1 is left alone.
        mOutOfRange += beyondInt || kept != *value;
        return kept;
    }

    bool flag(pugi::xml_node node) {
        std::string_view text = node.text().get();
        const auto first = text.find_first_not_of(" \t\r\n");
        text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
        // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty
        // view that fails the check below. For " true\n" the view is by now "true\n", the last
        // index found is 3 and the first 4 characters remain.
        text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
        if (text != "true" && text != "false") {
            fail(describe(node) + " is neither true nor false");
        }
        return text != "false";
    }

    template <typename T>
    void grid(const SaveDocument::Grid<pugi::xml_node>& nodes, SaveManager::PackTable<T>& out,
              int lo, int hi) {
        for (int pack = 0; pack < SaveManager::PACK_COUNT; ++pack) {
            for (int level = 0; level < SaveManager::LEVELS_PER_PACK; ++level) {
                // number yields an int even when the table holds doubles, so winning times come
                // back in whole seconds: 20.5 in the file is read as 20.
                out[pack][level] = number(nodes[pack][level], lo, hi);
            }
        }
    }

    const std::optional<std::string>& failure() const { return mFailure; }
    int outOfRange() const { return mOutOfRange; }

  private:
    // The element's name after those of its parents below the root: "levelStatus b c".
    static std::string describe(pugi::xml_node node) {
        std::string name = node.name();
        // The root's parent is the document node, which has no parent of its own, so the third
        // condition stops the climb at the root and leaves its name out.
        for (pugi::xml_node up = node.parent(); up && up.parent() && up.parent().parent();
             up = up.parent()) {
            name = std::string(up.name()) + " " + name;
        }
        return name;
    }

    void fail(std::string reason) {
        if (!mFailure) {
            mFailure = std::move(reason);
        }
    }

    std::optional<std::string> mFailure;
    int mOutOfRange = 0;
};

constexpr int kNoLimit = std::numeric_limits<int>::max();

std::optional<Records> readRecords(const SaveDocument& doc, std::string& error) {
    RecordReader reader;
    Records r;
    r.totalHintLeft = doc.totalHintLeft.text().get();
    r.soundEnabled = reader.flag(doc.soundEnabled);
    r.musicEnabled = reader.flag(doc.musicEnabled);
    r.tutorPlayed = reader.number(doc.tutorPlayed, 0, 2);
    reader.grid(doc.levelStatus, r.levelStatus, Constant::LOCKED, Constant::EXCELLENT);
    reader.grid(doc.levelHighScore, r.levelHighScore, 0, kNoLimit);
    reader.grid(doc.levelBestTime, r.levelBestTime, 0, kNoLimit);
    for (int i = 0; i < 3; ++i) {
        r.achievement[i] = reader.number(doc.achievement[i], 0, 1);
    }
    if (reader.failure()) {
        error = *reader.failure();
        return std::nullopt;
    }
    if (reader.outOfRange() > 0) {
        platform::Log::write("save file: " + std::to_string(reader.outOfRange()) +
                             " values out of range were brought into range");
    }
    return r;
}

std::unique_ptr<SaveDocument> decodeFile(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "it is empty or could not be read";
        return nullptr;
    }
    const std::optional<std::string> outer = Base64::decode(text);
    const std::optional<std::string> inner = outer ? Base64::decode(*outer) : std::nullopt;
    if (!inner) {
        error = "it is not in the save file's encoding";
        return nullptr;
    }
    // Without this test the unsigned subtraction below would wrap round. A text exactly as long as
    // the suffix passes and gives the parser empty markup.
    if (inner->size() < kSuffixLength) {
        error = "it is too short";
        return nullptr;
    }
    // The suffix is dropped unread: a file written with another one loads all the same.
    return SaveDocument::parse(std::string_view(*inner).substr(0, inner->size() - kSuffixLength),
                               error);
}

void adopt(Records r) {
    SaveManager::totalHintLeft = std::move(r.totalHintLeft);
    SaveManager::soundEnabled = r.soundEnabled;
    SaveManager::musicEnabled = r.musicEnabled;
    SaveManager::tutorPlayed = r.tutorPlayed;
    SaveManager::achievement = r.achievement;
    SaveManager::levelStatus = r.levelStatus;
    SaveManager::levelHighScore = r.levelHighScore;
    SaveManager::levelBestTime = r.levelBestTime;
}

// A file that cannot be read is moved out of the way before fresh records are saved over it, so
// that the progress it may still hold is not destroyed; one that cannot be moved is not written
// over at all.
void startAfresh(const std::string& reason) {
    std::string error;
    const std::optional<std::string> keptAs = FileHandler::keepAside(Constant::SAVENAME, error);
    const std::string name(Constant::SAVENAME);
    platform::Log::write("save file " + name + " cannot be read: " + reason +
                         (keptAs ? "; kept as " + *keptAs + "; progress starts afresh"
                                 : "; not kept aside: " + error +
                                       "; progress starts afresh and is not saved in this run"));
    // restoreDefaults clears writeRefused, so the refusal has to be set after it; the other way
    // round, the save in finishLoad would write over the unreadable file.
    SaveManager::restoreDefaults();
    if (!keptAs) {
        state().writeRefused = "the unreadable file in its place could not be kept aside";
    }
}

void finishLoad() {
    // The slot is emptied before the callback runs, so a callback that starts another load does
    // not have its new entry wiped.
    auto onComplete = std::exchange(state().onLoadComplete, nullptr);
    std::string reason;
    std::unique_ptr<SaveDocument> doc = decodeFile(FileHandler::DATA(), reason);
    std::optional<Records> records = doc ? readRecords(*doc, reason) : std::nullopt;
    if (records) {
        state().saveFile = std::move(doc);
        adopt(std::move(*records));
    } else {
        startAfresh(reason);
    }
    SaveManager::save();
    if (onComplete) {
        onComplete();
    }
}

}  // namespace

void SaveManager::save() {
    if (const auto& refused = state().writeRefused) {
        platform::Log::write("save file " + std::string(Constant::SAVENAME) +
                             " not written: " + *refused);
        return;
    }
    SaveDocument& doc = document();
    setText(doc.totalHintLeft, totalHintLeft);
    setText(doc.soundEnabled, soundEnabled ? "true" : "false");
    setText(doc.musicEnabled, musicEnabled ? "true" : "false");
    setInt(doc.tutorPlayed, tutorPlayed);
    setGrid(doc.levelStatus, levelStatus, setInt);
    setGrid(doc.levelHighScore, levelHighScore, setInt);
    setGrid(doc.levelBestTime, levelBestTime, setTime);
    for (int i = 0; i < 3; ++i) {
        setInt(doc.achievement[i], achievement[i]);
    }
    FileHandler::saveFileTo(Constant::SAVENAME, fileText(doc));
}

void SaveManager::load(std::function<void()> onComplete) {
    // Stored before the file work starts, so finishLoad finds it whenever it runs. There is one
    // slot: a second load before the first ends replaces the callback.
    state().onLoadComplete = std::move(onComplete);
    FileHandler::loadFileFrom(Constant::SAVENAME, finishLoad);
}

// Unlike restoreDefaults, this leaves a refusal to write in force, so after a refused load it
// changes the records in memory but not the file.
void SaveManager::reset() {
    tutorPlayed = 0;
    levelStatus = save_detail::initialLevelStatus();
    levelBestTime = {};
    achievement = {};
    save();
}

puzzle::ProgressRecords SaveManager::progress() {
    // The order must be that of the members of ProgressRecords: levelStatus and levelHighScore
    // have the same type, so swapping them would still compile.
    return {levelStatus, levelHighScore, levelBestTime, achievement};
}

// Changes memory only; the file follows at the next save.
void SaveManager::setProgress(const puzzle::ProgressRecords& records) {
    levelStatus = records.levelStatus;
    levelHighScore = records.levelHighScore;
    levelBestTime = records.levelBestTime;
    achievement = records.achievement;
}

void SaveManager::restoreDefaults() {
    totalHintLeft = Module::encode(5);
    soundEnabled = true;
    musicEnabled = true;
    tutorPlayed = 0;
    achievement = {};
    levelStatus = save_detail::initialLevelStatus();
    levelHighScore = {};
    levelBestTime = {};
    state().saveFile = SaveDocument::makeTemplate();
    state().writeRefused.reset();
}

}  // namespace velmora
