// Development tool: searches the real board rules for a way to clear a puzzle and
// prints it in the solution form the tests play back ("<updates><key> ...", keys
// L R D U). Usage: puzzlesolver <index> [beam width] [max moves]
//
// A beam search over the head's choice at every cell: each node is a full copy of
// the board and the game state, advanced by the real Map::update until the head has
// moved on (or eaten, or exploded). Nodes are ranked by the balls left on the board.

#include "game/board/map.h"
#include "game/board/puzzles.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The map and the globals beside it that a search node must bring back. take() fills the fields by
// position, so their order here must match its list; two swapped ints would still compile. A new
// field also needs a line in restore().
struct Snapshot
{
    Map map;
    int gameLevel, gameScore, shownScore, livesLeft, ballsExploded, levelGoal, previousGoal;
    float progressValue;
    int comboCount, comboTimer, combosTotal, stepInterval, stepDelay;
    float serpentSpeed, speedTarget, serpentOffset;
    int steerDirection;
    float headAngle;
    bool turnKeyHeld, onlyMoversMove;
    int crashPause, serpentHead, serpentTail, serpentLength;
};

Snapshot take()
{
    return Snapshot{gameMap, gameLevel, gameScore, shownScore, livesLeft, ballsExploded, levelGoal,
                    previousGoal, progressValue, comboCount, comboTimer, combosTotal, stepInterval,
                    stepDelay, serpentSpeed, speedTarget, serpentOffset, steerDirection, headAngle,
                    turnKeyHeld, onlyMoversMove, crashPause, serpentHead, serpentTail, serpentLength};
}

// The rules work on globals, so a node can be played on only after its state is put back here.
void restore(const Snapshot &s)
{
    gameMap = s.map;
    gameLevel = s.gameLevel; gameScore = s.gameScore; shownScore = s.shownScore; livesLeft = s.livesLeft;
    ballsExploded = s.ballsExploded; levelGoal = s.levelGoal; previousGoal = s.previousGoal;
    progressValue = s.progressValue; comboCount = s.comboCount; comboTimer = s.comboTimer;
    combosTotal = s.combosTotal; stepInterval = s.stepInterval; stepDelay = s.stepDelay;
    serpentSpeed = s.serpentSpeed; speedTarget = s.speedTarget; serpentOffset = s.serpentOffset;
    steerDirection = s.steerDirection; headAngle = s.headAngle; turnKeyHeld = s.turnKeyHeld;
    onlyMoversMove = s.onlyMoversMove; crashPause = s.crashPause; serpentHead = s.serpentHead;
    serpentTail = s.serpentTail; serpentLength = s.serpentLength;
}

struct Node
{
    Snapshot state;
    std::string solution;
    // Updates run since the last key written to solution; it carries over moves that go straight
    // on.
    int sinceLast = 0;
    // Rank in the beam; lower is better.
    int score = 0;
    quint64 key = 0;
};

// Hashes what makes two boards the same for the search, in the manner of FNV-1a but a whole value
// at a time. Score, speeds and timers are left out, so nodes that differ only in those count as
// duplicates. Adding 8 tells a segment from a loose ball: colour 3 gives 11 or 3.
quint64 stateKey()
{
    quint64 h = 1469598103934665603ull;
    auto mix = [&h](quint64 v) { h = (h ^ v) * 1099511628211ull; };
    for (const MapCell &c : gameMap.cells)
        mix(c.object ? quint64(gameMap.object(c.object).colour + (gameMap.object(c.object).isSegment ? 8 : 0)) : 0);
    // Walks from head to tail, because the same cells can be filled by a body that winds through
    // them in another order. With y below 12 each cell has its own number: x 3, y 5 gives 41.
    for (int i = serpentHead; i != 0; i = gameMap.object(i).towardTail)
        mix(quint64(gameMap.object(i).x * 12 + gameMap.object(i).y));
    mix(quint64(steerDirection));
    return h;
}

// Runs until the head has moved, eaten or changed; 1 won, -1 lost, 0 go on.
int advance(int &updates)
{
    // The head is remembered by index and by cell, so a new head object counts as progress even
    // where the position is unchanged.
    const int head = serpentHead;
    const int hx = gameMap.object(head).x;
    const int hy = gameMap.object(head).y;
    // The limit ends a run in which the head never gets on; it then counts as lost.
    for (int n = 0; n < 5000; ++n) {
        const bool goesOn = gameMap.update();
        ++updates;
        if (gameMap.result != 0 || !goesOn)
            return gameMap.result == 1 ? 1 : -1;
        if (serpentHead != head || gameMap.object(serpentHead).x != hx || gameMap.object(serpentHead).y != hy) {
            // While this flag is set the updates go on. The starting cell is kept, so the first
            // update after the flag clears returns if the head is still elsewhere.
            if (!onlyMoversMove)
                return 0;
        }
    }
    return -1;
}

char keyName(int direction)
{
    return direction == 1 ? 'L' : direction == 2 ? 'R' : direction == 4 ? 'D' : 'U';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: puzzlesolver <index> [beam width] [max moves]\n");
        return 2;
    }
    const int index = std::atoi(argv[1]);
    const int width = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int maxMoves = argc > 3 ? std::atoi(argv[3]) : 200;

    buildPuzzles();
    gameMode = PuzzleMode;
    puzzleIndex = index;
    randomSeed = 1;
    gameMap.start();

    std::vector<Node> beam(1);
    beam[0].state = take();
    quint32 tie = 12345;
    int bestLeft = 1000;
    for (int move = 0; move < maxMoves && !beam.empty(); ++move) {
        std::vector<Node> next;
        // Covers one move only. Of equal states the first found stays, and from the second move on
        // that is the one from the better ranked parent.
        QHash<quint64, int> seen;
        for (const Node &node : beam) {
            for (int direction = 1; direction <= 8; direction <<= 1) {
                // Needed for each direction, since advance() has left the globals at the end of
                // the previous try.
                restore(node.state);
                const MapObject &head = gameMap.object(serpentHead);
                // A head with a body behind it can't turn straight back; a lone head may.
                if (direction == oppositeDirection(head.direction) && head.towardTail != 0)
                    continue;
                Node child;
                child.solution = node.solution;
                child.sinceLast = node.sinceLast;
                // Going straight on needs no key, so its updates just add to the count. After two
                // straight moves of 15 updates, a left turn writes "30L " and counting starts
                // again from 0.
                if (direction != steerDirection) {
                    child.solution += std::to_string(child.sinceLast) + keyName(direction) + " ";
                    child.sinceLast = 0;
                    gameMap.inputQueue.append(quint8(direction));
                }
                const int outcome = advance(child.sinceLast);
                // These lists are not part of Snapshot, so they are emptied here or they would
                // pile up over all the tries.
                explodingBalls.clear();
                splinters.clear();
                hudMessages.clear();
                shockRings.clear();
                // Every node in the beam has made the same number of moves, so the first win is
                // also the shortest the beam holds.
                if (outcome == 1) {
                    std::string s = child.solution;
                    if (!s.empty() && s.back() == ' ')
                        s.pop_back();
                    std::printf("%d \"%s\" solved in %d moves:\n%s\n", index, qPrintable(puzzles[index].name),
                                move + 1, s.c_str());
                    return 0;
                }
                if (outcome < 0)
                    continue;
                child.key = stateKey();
                if (seen.contains(child.key))
                    continue;
                seen.insert(child.key, 1);
                tie = tie * 1664525u + 1013904223u;
                // The top 12 bits of tie are at most 4095, so they only order nodes with equal
                // counts: 4 balls left scores 16384 to 20479, 5 left starts at 20480.
                child.score = (gameMap.boardCount - 1) * 4096 + int(tie >> 20);
                bestLeft = std::min(bestLeft, gameMap.boardCount - 1);
                child.state = take();
                next.push_back(std::move(child));
            }
        }
        // Sorting must come before the cut, so that the nodes dropped are those with the most
        // balls left.
        std::sort(next.begin(), next.end(), [](const Node &a, const Node &b) { return a.score < b.score; });
        if (int(next.size()) > width)
            next.resize(width);
        beam = std::move(next);
        if (move % 10 == 0)
            std::fprintf(stderr, "move %d: %zu nodes, best %d balls left\n", move, beam.size(), bestLeft);
    }
    // Reached when the moves run out or no node survives. The cut to the beam width may have
    // dropped a winning line, so this does not prove the puzzle unsolvable.
    std::printf("%d \"%s\": no solution found (best %d balls left)\n", index, qPrintable(puzzles[index].name), bestLeft);
    return 1;
}
