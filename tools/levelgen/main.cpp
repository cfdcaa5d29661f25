// velmora_levelgen: makes the level and solution tables, checks them, and solves single levels.
//
//   velmora_levelgen generate [--levels FILE] [--solutions FILE] [--seed N] [--threads N]
//   velmora_levelgen check    [--levels FILE] [--solutions FILE] [--seed N] [--threads N]
//   velmora_levelgen validate [--levels FILE] [--solutions FILE]
//   velmora_levelgen solve LEVELSTRING
//
// generate writes both tables; check generates them again and compares them byte for byte with
// the files; validate runs the validator and the solver over the files. The files default to
// data/levels.txt and data/solutions.txt below the current folder (the repository's root). solve
// prints whether a level string has one solution, its board and its solution string.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Generator.h"
#include "LevelData.h"
#include "LevelPlan.h"
#include "Solver.h"
#include "TableFile.h"
#include "Validator.h"

using namespace levelgen;

namespace {

// The default seed. The check command can match the files only if it runs with the seed they were
// generated from, so changing this calls for new files.
constexpr std::uint64_t kTableSeed = 20261226;
// The limit given to generateLevel for each level. A level that reaches it is reported as failed,
// and the table is then not written.
constexpr int kMaxAttempts = 200000;

// Settings from the command line, with defaults that suit a run from the repository's root. An
// onlyPack of 0 means all packs.
struct Options {
    std::string command;
    std::string levels = "data/levels.txt";
    std::string solutions = "data/solutions.txt";
    std::uint64_t seed = kTableSeed;
    int threads = 8;
    std::string levelString;
    int onlyPack = 0;
};

// The steady clock does not jump when the system time is changed, so the durations hold.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Exit code 2 marks a wrong command line, apart from 1 for a failed run and 0 for success.
int usage() {
    std::fprintf(stderr,
                 "usage: velmora_levelgen generate|check|validate [--levels FILE] "
                 "[--solutions FILE] [--seed N] [--threads N] [--pack P]\n"
                 "       velmora_levelgen solve LEVELSTRING\n");
    return 2;
}

// Entry i of both lists belongs to the same level. Levels that failed or were left out by --pack
// stay empty strings, and only a failure clears ok.
struct Generated {
    std::vector<std::string> levels;
    std::vector<std::string> solutions;
    bool ok = true;
};

// Each level draws only from its own seed, so the result does not depend on the threads' timing.
Generated generateTable(const Options& options) {
    std::vector<LevelPlan> plan = planTable(options.seed);
    Generated out;
    // Full size from the start, so each thread writes to its own elements and no list grows while
    // others use it.
    out.levels.assign(plan.size(), "");
    out.solutions.assign(plan.size(), "");
    std::atomic<std::size_t> nextLevel{0};
    std::mutex printLock;
    auto work = [&]() {
        while (true) {
            // Hands each plan index to exactly one thread, so slow levels do not hold up a fixed
            // share of the work. Each thread ends when it draws an index past the end.
            std::size_t at = nextLevel.fetch_add(1);
            if (at >= plan.size()) {
                return;
            }
            if (options.onlyPack != 0 && plan[at].pack != options.onlyPack) {
                continue;
            }
            auto start = std::chrono::steady_clock::now();
            GenerationStats stats;
            std::optional<SolvedLevel> solved = generateLevel(plan[at], kMaxAttempts, &stats);
            // Taken after the search, so the costly part runs in parallel. It is held to the end
            // of this round and covers the printing and the shared ok flag.
            std::lock_guard<std::mutex> lock(printLock);
            if (!solved) {
                std::fprintf(stderr, "pack %d level %d: no unique level in %d attempts\n",
                             plan[at].pack, plan[at].index, kMaxAttempts);
                // The other levels are still tried, so one run names every level that fails.
                out.ok = false;
                continue;
            }
            out.levels[at] = writeLevel(solved->level);
            out.solutions[at] = writeSolution(*solved);
            std::fprintf(stderr, "pack %d level %2d: %d couples, %d objects, %d attempts, %.2fs\n",
                         plan[at].pack, plan[at].index, plan[at].couples, plan[at].objects,
                         stats.attempts, secondsSince(start));
        }
    };
    std::vector<std::thread> threads;
    // A --threads value that is zero, negative or not a number still gives one worker.
    for (int i = 0; i < std::max(1, options.threads); ++i) {
        threads.emplace_back(work);
    }
    // The workers refer to this function's local variables, so all must have ended before it
    // returns.
    for (std::thread& t : threads) {
        t.join();
    }
    return out;
}

struct Files {
    std::vector<std::string> levels;
    std::vector<std::string> solutions;
};

std::optional<Files> readFiles(const Options& options) {
    auto levels = readTableFile(options.levels);
    auto solutions = readTableFile(options.solutions);
    // One missing file is enough to fail, since levels and solutions are only useful as a pair.
    if (!levels || !solutions) {
        std::fprintf(stderr, "cannot read %s or %s\n", options.levels.c_str(),
                     options.solutions.c_str());
        return std::nullopt;
    }
    return Files{std::move(*levels), std::move(*solutions)};
}

// Prints each problem, then a summary, and returns the exit code: 0 only when there is no problem
// at all. The solver runs too, as validateTable does so by default.
int validateAndPrint(const std::vector<std::string>& levels,
                     const std::vector<std::string>& solutions) {
    auto start = std::chrono::steady_clock::now();
    TableReport report = validateTable(levels, solutions);
    for (const std::string& problem : report.problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf(
        "validated and solved %zu levels in %.2fs: %d with one solution, %d with more, "
        "%zu problems\n",
        levels.size(), secondsSince(start), report.uniqueLevels, report.levelsWithSeveralSolutions,
        report.problems.size());
    return report.ok() ? 0 : 1;
}

int solveOne(const std::string& text) {
    ParsedLevel parsed = parseLevel(text);
    if (!parsed.level) {
        std::printf("not a level string: %s\n", parsed.error.c_str());
        return 1;
    }
    // A lone string does not say which index it has. checkLevel needs one for the season test and
    // its messages, so the first index of the string's season stands in, and messages name level 0
    // or 30.
    int index = parsed.level->season == 1 ? 0 : 30;
    Level level;
    std::vector<std::string> problems = checkLevel(parsed.level->pack, index, text, level);
    for (const std::string& problem : problems) {
        std::printf("%s\n", problem.c_str());
    }
    if (!problems.empty()) {
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    SolveResult result = Solver(level).solve(2);
    std::printf("%s after %lld nodes in %.3fs\n",
                result.count == 0   ? "no solution"
                : result.count == 1 ? "one solution"
                                    : "more than one solution",
                result.nodes, secondsSince(start));
    if (result.count > 0) {
        const int n = level.size();
        std::vector<char> board(n * n, '.');
        for (std::size_t c = 0; c < result.paths.size(); ++c) {
            for (int cell : result.paths[c]) {
                // The first path through a cell writes its couple's type as a digit, and a second
                // one turns it into '+', which marks the crossings.
                board[cell] =
                    board[cell] == '.' ? static_cast<char>('0' + level.couples[c].type) : '+';
            }
        }
        for (int row = 0; row < n; ++row) {
            // The board has no closing zero, so the precision n limits each row to its own
            // characters.
            std::printf("  %.*s\n", n, board.data() + row * n);
        }
        SolvedLevel solved{level, result.paths, true};
        std::printf("%s\n", writeSolution(solved).c_str());
    }
    // Several solutions count as failure too, although one of them has been printed.
    return result.count == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    Options options;
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // An option at the very end has no value and does not match its branch. The increments
        // below step over a value once it is taken.
        bool hasValue = i + 1 < argc;
        if (arg == "--levels" && hasValue) {
            options.levels = argv[++i];
        } else if (arg == "--solutions" && hasValue) {
            options.solutions = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--threads" && hasValue) {
            options.threads = std::atoi(argv[++i]);
        } else if (arg == "--pack" && hasValue) {
            options.onlyPack = std::atoi(argv[++i]);
        } else if (options.command == "solve" && options.levelString.empty()) {
            options.levelString = arg;
        } else {
            return usage();
        }
    }

    if (options.command == "solve") {
        return options.levelString.empty() ? usage() : solveOne(options.levelString);
    }
    if (options.command == "validate") {
        std::optional<Files> files = readFiles(options);
        return files ? validateAndPrint(files->levels, files->solutions) : 1;
    }
    // Refuses an unknown command before the long generation starts.
    if (options.command != "generate" && options.command != "check") {
        return usage();
    }
    auto start = std::chrono::steady_clock::now();
    Generated table = generateTable(options);
    std::printf("generated %s in %.1fs on %d threads\n",
                table.ok ? "the table" : "part of the table", secondsSince(start), options.threads);
    // With a single pack or a failed level the lists contain empty strings, so they are neither
    // written over the files nor compared with them.
    if (!table.ok || options.onlyPack != 0) {
        return table.ok ? 0 : 1;
    }
    if (options.command == "generate") {
        if (!writeTableFile(options.levels, table.levels) ||
            !writeTableFile(options.solutions, table.solutions)) {
            std::fprintf(stderr, "cannot write %s or %s\n", options.levels.c_str(),
                         options.solutions.c_str());
            return 1;
        }
        // Validates the lists in memory after writing, so the files are in place even when this
        // finds problems and the exit code is 1.
        return validateAndPrint(table.levels, table.solutions);
    }
    std::optional<Files> files = readFiles(options);
    if (!files) {
        return 1;
    }
    const std::vector<std::string>* levels = &files->levels;
    const std::vector<std::string>* solutions = &files->solutions;
    int differences = 0;
    for (std::size_t i = 0; i < table.levels.size(); ++i) {
        // The size tests come first, so a short file counts as different instead of being read
        // past its end.
        bool same = i < levels->size() && i < solutions->size() &&
                    (*levels)[i] == table.levels[i] && (*solutions)[i] == table.solutions[i];
        if (!same) {
            // Turns the table index back into pack and level: with 60 levels per pack, index 61 is
            // 61 / 60 + 1 = pack 2, level 1.
            std::printf("pack %zu level %zu differs from the generated one\n",
                        i / kLevelsPerPack + 1, i % kLevelsPerPack);
            ++differences;
        }
    }
    // The loop covers only the generated entries, so extra lines at the end of a file are found
    // here.
    if (levels->size() != table.levels.size() || solutions->size() != table.solutions.size()) {
        std::printf("the files do not hold %d lines each\n", kLevelCount);
        ++differences;
    }
    std::printf("%s\n", differences == 0 ? "the files match the generator" : "the files differ");
    return differences == 0 ? 0 : 1;
}
