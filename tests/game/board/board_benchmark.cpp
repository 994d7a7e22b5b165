// Board updates per second over seeded careless games; every 10 ms update is 10 ms of
// game time, so "x_realtime" is how many times faster than real time the rules run.

#include "game/board/map.h"
#include "tests/game/board/soakplayer.h"

#include <benchmark/benchmark.h>

namespace {

void newGame(int mode, quint32 seed, SoakPlayer &player)
{
    gameMap.stop();
    gameMode = mode;
    randomSeed = seed;
    gameMap.start();
    player = SoakPlayer(seed, false);
}

void BM_BoardUpdate(benchmark::State &state)
{
    const int mode = int(state.range(0));
    quint32 seed = 1;
    SoakPlayer player(seed, false);
    newGame(mode, seed, player);
    for (auto _ : state) {
        player.queueInput();
        if (!gameMap.update())
            newGame(mode, ++seed, player);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["x_realtime"] =
        benchmark::Counter(double(state.iterations()) * stepMs / 1000.0, benchmark::Counter::kIsRate);
    state.counters["games"] = double(seed);
}

BENCHMARK(BM_BoardUpdate)->Arg(ArcadeMode)->Arg(RaceMode)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
