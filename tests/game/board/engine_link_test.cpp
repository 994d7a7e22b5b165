// The rules linked together with the engine, as the game links them: no symbol of one
// may clash with the other's, and the arrow and ball headings the rules turn every step
// must turn exactly as the engine's drawing turns angles.

#include "boardscenario.h"
#include "gtexture.h"

#include <gtest/gtest.h>

TEST(RulesWithEngine, LinkTogetherAndTurnAnglesAlike)
{
    // A game that draws holds textures as well as the board.
    EXPECT_TRUE(nullTexture().isNull());
    startGame(ArcadeMode, 5);
    ASSERT_TRUE(runUpdates(200));
    for (int c = -40; c <= 40; ++c) {
        for (int t = -40; t <= 40; ++t) {
            const float current = float(c) * 0.17f;
            const float target = float(t) * 0.19f;
            EXPECT_EQ(board::approachAngle(current, target, 0.2f), approachAngle(current, target, 0.2f))
                << current << " -> " << target;
        }
    }
}
