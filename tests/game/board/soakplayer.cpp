#include "tests/game/board/soakplayer.h"

#include "game/board/map.h"

namespace {

// A direction the head can take without running into a wall, itself or a spiked ball.
bool safe(int direction)
{
    const MapObject &head = gameMap.object(serpentHead);
    if ((gameMap.cell(head.x, head.y).exits & direction) == 0)
        return false;
    if (direction == oppositeDirection(head.direction) && head.towardTail != 0)
        return false;
    int nx = 0;
    int ny = 0;
    neighbourCell(head.x, head.y, direction, nx, ny);
    const int index = gameMap.cell(nx, ny).object;
    return index == 0 || (!gameMap.object(index).isSegment && !gameMap.object(index).spiked);
}

} // namespace

void SoakPlayer::queueInput()
{
    const quint32 roll = next() % 1000;
    if (anyByte && roll < 30) {
        gameMap.inputQueue.append(quint8(next() & 0xffu));
        return;
    }
    // Mostly careful, so games last and lines form; now and then plain careless.
    const bool danger = !safe(steerDirection);
    if ((danger && roll < 700) || roll < 15) {
        const int first = int(next() % 4);
        for (int k = 0; k < 4; ++k) {
            const int direction = 1 << ((first + k) % 4);
            if (direction != steerDirection && safe(direction)) {
                gameMap.inputQueue.append(quint8(direction));
                return;
            }
        }
    }
    if (roll >= 900 && roll < 920)
        gameMap.inputQueue.append(quint8(1u << (next() % 4)));
    else if (roll >= 920 && roll < 925)
        gameMap.inputQueue.append(quint8(16u << (next() % 4)));
    else if (roll >= 925 && roll < 960)
        gameMap.inputQueue.append(quint8(steerDirection & 0xff)); // hold on: faster
}
