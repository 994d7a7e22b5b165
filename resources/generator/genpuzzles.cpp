// The puzzle layouts the thumbnails are drawn from: the game's own catalogue, compiled into the
// generator, so every thumbnail shows the board that is played.
#include "resources/generator/gen.h"

#include "game/board/puzzles.h"

#include <mutex>

namespace gen {

ThumbPuzzle thumbnailPuzzle(int index)
{
    // the thumbnails are drawn on several threads; the catalogue is built once
    static std::once_flag built;
    std::call_once(built, [] { buildPuzzles(); });
    const Puzzle &src = puzzles.at(index);
    ThumbPuzzle p;
    p.name = src.name;
    p.startX = src.startX;
    p.startY = src.startY;
    p.startDirection = src.startDirection;
    for (const BallSpec &b : src.balls)
        p.balls.push_back({b.x, b.y, b.colour, b.spiked});
    for (const WallSegment &w : src.walls)
        p.walls.push_back({w.x, w.y, w.side});
    return p;
}

} // namespace gen
