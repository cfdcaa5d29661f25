/*
 * Checks a board in two stages and collects the findings as text, without changing the board. The
 * first stage judges each link by itself and then, if those hold, whole chains, couples and board
 * objects. The second asks whether paths that keep the rules also win: each couple joined and each
 * cell covered. It follows links without checking their range, so it relies on the first stage
 * having found nothing, which is the order isSolved uses.
 */
#include "puzzle/BoardCheck.h"

#include <algorithm>

#include "puzzle/Cells.h"

namespace puzzle {

namespace {

std::string tileName(int t) {
    return "tile " + std::to_string(t);
}

// Both characters of a couple have the same type, so the male's is enough to name it.
std::string coupleName(const Board& board, int pair) {
    return "couple " + std::to_string(board.characters()[board.pairs()[pair].x].type);
}

bool inRange(const Board& board, int link) {
    return link >= kNone && link < board.tileCount();
}

// Problems of each link on its own; the chain rules below rely on these holding.
void checkLinks(const Board& board, std::vector<std::string>& problems) {
    const int n = board.size();
    for (int t = 0; t < board.tileCount(); ++t) {
        const TileState& r = board.tile(t);
        // A link of kNone passes. Anything else outside the tiles skips the rest for this tile,
        // because the checks below use the links as indices.
        if (!inRange(board, r.NEXT()) || !inRange(board, r.PREV())) {
            problems.push_back(tileName(t) + " links outside the board");
            continue;
        }
        // Comparing the signs finds a mismatch either way round: a link of 7 with direction -1, or
        // a link of -1 with direction 2.
        if ((r.NEXT() < 0) != (r.LINEDIRECTIONNEXT() < 0) ||
            (r.PREV() < 0) != (r.LINEDIRECTIONPREV() < 0)) {
            problems.push_back(tileName(t) +
                               " has a direction without a link or a link without one");
        }
        if (r.COLOR() == kEmpty && r.isLinked()) {
            problems.push_back(tileName(t) + " holds no colour but is linked");
        }
        if (r.NEXT() >= 0) {
            const TileState& next = board.tile(r.NEXT());
            if (next.PREV() != t) {
                problems.push_back(tileName(t) + " links to " + tileName(r.NEXT()) +
                                   " without a link back");
            }
            // Cells are compared rather than tile identifiers, so the upper tile of a board object
            // counts as standing on its grid cell. With n = 5, a step from cell 7 to cell 12 goes
            // from column 2, row 1 to column 2, row 2 and gives kDown. Two tiles of one object
            // share a cell and so are no neighbours.
            int direction = stepDirection(board.cellOf(t), board.cellOf(r.NEXT()), n);
            if (direction < 0) {
                problems.push_back(tileName(t) + " links to a tile that is not its neighbour");
            } else if (r.LINEDIRECTIONNEXT() != direction ||
                       next.LINEDIRECTIONPREV() != direction) {
                problems.push_back(tileName(t) + " names the wrong direction to " +
                                   tileName(r.NEXT()));
            }
            if (next.COLOR() != r.COLOR()) {
                problems.push_back(tileName(t) + " links to a tile of another colour");
            }
        }
        // The block above starts from NEXT and cannot see a tile that only claims a predecessor;
        // this covers that side.
        if (r.PREV() >= 0 && board.tile(r.PREV()).NEXT() != t) {
            problems.push_back(tileName(t) + " links back to " + tileName(r.PREV()) +
                               " without a link");
        }
    }
}

void checkChains(const Board& board, std::vector<std::string>& problems) {
    const int total = board.tileCount();
    // Counts, per colour, the heads from which a path sets out. A couple whose two heads both have
    // a NEXT and no PREV reaches 2.
    std::vector<int> starts(kColours, 0);
    for (int t = 0; t < total; ++t) {
        const TileState& r = board.tile(t);
        if (r.COLOR() == kEmpty) {
            continue;
        }
        if (r.isHead()) {
            // A head may start or end a path, so it can have one link but not both.
            if (r.PREV() >= 0 && r.NEXT() >= 0) {
                problems.push_back(tileName(t) + " is a head inside a path");
            }
            if (r.PREV() < 0 && r.NEXT() >= 0 && r.COLOR() >= 0 && r.COLOR() < kColours) {
                ++starts[r.COLOR()];
            }
            continue;
        }
        if (r.PREV() < 0) {
            problems.push_back(tileName(t) + (r.NEXT() < 0 ? " holds a colour but lies on no path"
                                                           : " starts a path but is not a head"));
            continue;
        }
        // Back to the start; a walk longer than the board is a loop.
        int at = t;
        int steps = 0;
        // Without a loop, a walk back takes at most total - 1 steps. With 25 tiles that is 24,
        // while a loop runs on until steps is 26 and is then reported. A walk that stops at a tile
        // other than a head needs no message here, since that first tile gets its own.
        while (board.tile(at).PREV() >= 0 && steps <= total) {
            at = board.tile(at).PREV();
            ++steps;
        }
        if (steps > total) {
            problems.push_back(tileName(t) + " lies on a chain that leads to no head");
        }
    }
    for (int pair = 0; pair < static_cast<int>(board.pairs().size()); ++pair) {
        const int colour = board.colourOfPair(pair);
        if (board.tile(board.maleHead(pair)).COLOR() != colour ||
            board.tile(board.femaleHead(pair)).COLOR() != colour) {
            problems.push_back(coupleName(board, pair) + " does not hold its own heads");
        } else if (colour >= 0 && colour < kColours && starts[colour] > 1) {
            problems.push_back(coupleName(board, pair) + " has two paths");
        }
    }
    for (int k = 0; k < static_cast<int>(board.shops().size()); ++k) {
        const ShopState& s = board.shop(k);
        const int lower = board.tile(s.IDTILE1).COLOR();
        // Equal colours on the two tiles mean one couple's path uses both. Empty tiles are left
        // out, or an uncrossed object would be reported.
        if (lower != kEmpty && lower == board.tile(s.IDTILE2).COLOR()) {
            problems.push_back("board object " + std::to_string(k) +
                               " is crossed twice by one path");
        }
    }
}

}  // namespace

std::vector<std::string> pathProblems(const Board& board) {
    std::vector<std::string> problems;
    checkLinks(board, problems);
    // The chain walks index tiles by their links, so they run only once the links have passed.
    // Chain problems therefore stay unreported while a link problem remains.
    if (problems.empty()) {
        checkChains(board, problems);
    }
    return problems;
}

std::vector<std::string> solvedProblems(const Board& board) {
    std::vector<std::string> problems;
    const int total = board.tileCount();
    for (int pair = 0; pair < static_cast<int>(board.pairs().size()); ++pair) {
        const int colour = board.colourOfPair(pair);
        const int male = board.maleHead(pair);
        const int female = board.femaleHead(pair);
        const std::string couple = coupleName(board, pair);
        // A path may have been drawn from either head, so the one without a PREV is taken as the
        // start. If neither has one, the male is taken and the female's missing PREV then shows
        // that the couple is not joined.
        const int start = board.tile(male).PREV() < 0 ? male : female;
        const int end = start == male ? female : male;
        if (board.tile(start).PREV() >= 0 || board.tile(end).NEXT() >= 0 ||
            board.tile(end).PREV() < 0) {
            problems.push_back(couple + " has no path from one head to the other");
            continue;
        }
        int length = 1;
        int at = start;
        // The length counts tiles, the start included. On a loop it stops at total + 1, more than
        // can hold the colour, so the comparison below fails.
        while (board.tile(at).NEXT() >= 0 && length <= total) {
            at = board.tile(at).NEXT();
            ++length;
            if (at != end && board.tile(at).isHead()) {
                problems.push_back(couple + " passes the head on " + tileName(at));
            }
        }
        const auto held =
            std::count_if(board.tiles().begin(), board.tiles().end(),
                          [colour](const TileState& t) { return t.COLOR() == colour; });
        // Reaching the other head is not enough: a path of 6 tiles while 7 hold the colour leaves
        // a stray tile, and is reported.
        if (at != end || length != held) {
            problems.push_back(couple + " is not one path from head to head");
        }
    }
    for (int cell = 0; cell < board.gridTiles(); ++cell) {
        const TileState& grid = board.tile(cell);
        bool covered = grid.COLOR() != kEmpty;
        if (!covered && grid.isCrossable()) {
            const ShopState& s = board.shop(grid.OBJECTID());
            covered =
                board.tile(s.IDTILE1).COLOR() != kEmpty || board.tile(s.IDTILE2).COLOR() != kEmpty;
        }
        if (!covered) {
            problems.push_back("cell " + std::to_string(cell) + " is not covered");
        }
    }
    return problems;
}

}  // namespace puzzle
