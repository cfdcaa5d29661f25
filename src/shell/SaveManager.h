#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "puzzle/Progress.h"
#include "shell/Constant.h"
#include "shell/Module.h"

// The player's progress and settings for the whole run, as records the screens read and change
// directly, and the save file that keeps them between runs: one XML document, encoded, rewritten
// whole at every save and read once at start-up. File work goes through FileHandler, which must
// be attached first.

namespace velmora {

namespace save_detail {
template <typename T>
using PackTable = puzzle::PackTable<T>;

// Level index 0 of every pack open, the rest locked.
constexpr PackTable<int> initialLevelStatus() {
    PackTable<int> table{};
    for (auto& pack : table) {
        pack.fill(Constant::LOCKED);
        pack[0] = Constant::UNLOCKED;
    }
    return table;
}
}  // namespace save_detail

class SaveManager {
  public:
    SaveManager() = delete;

    static constexpr int PACK_COUNT = 6;
    static constexpr int LEVELS_PER_PACK = 60;
    template <typename T>
    using PackTable = save_detail::PackTable<T>;

    // ---- Progress records: packs 0..5 (pack 1..6 less one), level indices 0..59 ------------
    // The hint counter in its stored form (Module::encode), in memory as in the file.
    static inline std::string totalHintLeft = Module::encode(5);
    static inline bool soundEnabled = true;
    static inline bool musicEnabled = true;
    // In-game tutorials closed so far: 0 none, 1 the first pages, 2 also the board-object page.
    static inline std::int32_t tutorPlayed = 0;
    // Medals bronze, silver, gold; 0 or 1.
    static inline std::array<int, 3> achievement{};
    // Constant::LOCKED .. Constant::EXCELLENT.
    static inline PackTable<int> levelStatus = save_detail::initialLevelStatus();
    static inline PackTable<int> levelHighScore{};
    // Seconds of the level's most recent win; a fraction lasts until the next start.
    static inline PackTable<double> levelBestTime{};

    // Copies every record into the save document and starts writing the file; returns at once.
    static void save();
    // Reads the file, fills the records, saves and then calls onComplete, through the event
    // queue. A file that cannot be read or understood (a folder, a pipe or a device in its place
    // included) still ends in onComplete, and at once: it is kept aside under another name
    // (FileHandler::keepAside), and the records start afresh as on a first start. When it
    // cannot be kept aside, no save of this run writes over it; each is logged instead.
    static void load(std::function<void()> onComplete);
    // Back to no progress: tutorials, level status, winning times and medals; keeps the high
    // scores, the hint counter and both switches. Saves.
    static void reset();

    // The records a win changes, taken and put back together, so that a win is stored whole.
    static puzzle::ProgressRecords progress();
    static void setProgress(const puzzle::ProgressRecords& records);

    // Every record and the save document as a first start has them, without saving; saves are
    // written again.
    static void restoreDefaults();
};

}  // namespace velmora
