#include <gtest/gtest.h>

// Keeps the harness honest until the board rules arrive.
TEST(Harness, Runs) { EXPECT_EQ(1 + 1, 2); }
