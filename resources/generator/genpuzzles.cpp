// The puzzle layouts the thumbnails are drawn from.
//
// STUB: the game's puzzle catalogue (game/board/puzzles.h) is not on this branch yet. Until it is
// merged, this function returns the two layouts that are fixed in full ("Color Beads" and
// "Obstacles") and, for the others, only their names, start cells and directions. Replace the body
// with a read of the catalogue once it exists, so the thumbnails show the playable boards.
#include "gen.h"

namespace gen {

namespace {
struct Head { const char *name; int x, y, dir; };
const Head kHeads[20] = {
    {"Color Beads", 6, 11, 1}, {"Mines", 1, 3, 4}, {"Obstacles", 11, 0, 1}, {"UFO", 5, 10, 4},
    {"Ouroboros", 0, 9, 4}, {"The Big Bang", 11, 0, 1}, {"Minefields", 5, 6, 1}, {"Twist and Shout", 0, 0, 8},
    {"Crawler", 11, 0, 1}, {"Star", 5, 5, 8}, {"Columns", 5, 6, 2}, {"Aztex", 5, 8, 4},
    {"The Minesweeper", 1, 2, 8}, {"Valentine", 5, 0, 8}, {"The Stalker", 1, 11, 4}, {"Spaceship", 11, 5, 1},
    {"Delivery", 4, 7, 2}, {"Pick-a-Lock", 1, 1, 8}, {"Trapped?", 5, 0, 8}, {"Fireworks", 6, 4, 1},
};
void wallRight(ThumbPuzzle &p, int x, int y) { p.walls.push_back({x, y, 2}); p.walls.push_back({x + 1, y, 1}); }
void wallBelow(ThumbPuzzle &p, int x, int y) { p.walls.push_back({x, y, 4}); p.walls.push_back({x, y - 1, 8}); }
}

ThumbPuzzle thumbnailPuzzle(int index)
{
    ThumbPuzzle p;
    const Head &h = kHeads[index];
    p.name = h.name;
    p.startX = h.x;
    p.startY = h.y;
    p.startDirection = h.dir;
    if (index == 0) {
        const int balls[15][3] = {{1, 11, 2}, {0, 10, 2}, {10, 10, 6}, {0, 9, 2}, {4, 8, 6}, {7, 8, 3}, {9, 7, 3}, {6, 6, 3},
                                  {7, 5, 5}, {2, 4, 4}, {4, 4, 4}, {7, 3, 5}, {9, 3, 5}, {3, 1, 4}, {7, 0, 6}};
        for (const auto &b : balls)
            p.balls.push_back({b[0], b[1], b[2], false});
    } else if (index == 2) {
        const int balls[9][3] = {{2, 10, 3}, {5, 10, 5}, {8, 10, 2}, {2, 7, 2}, {5, 7, 3}, {8, 7, 5}, {2, 4, 5}, {5, 4, 2}, {8, 4, 3}};
        for (const auto &b : balls)
            p.balls.push_back({b[0], b[1], b[2], false});
        const int right[8][2] = {{4, 10}, {5, 10}, {1, 7}, {2, 7}, {7, 7}, {8, 7}, {4, 4}, {5, 4}};
        for (const auto &w : right)
            wallRight(p, w[0], w[1]);
        const int below[10][2] = {{2, 11}, {2, 10}, {8, 11}, {8, 10}, {5, 8}, {5, 7}, {2, 5}, {2, 4}, {8, 5}, {8, 4}};
        for (const auto &w : below)
            wallBelow(p, w[0], w[1]);
    }
    return p;
}

} // namespace gen
