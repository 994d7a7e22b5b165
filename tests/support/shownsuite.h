#ifndef BRIMVALE_TESTS_SHOWNSUITE_H
#define BRIMVALE_TESTS_SHOWNSUITE_H

// A suite whose cases all draw on one shown screen, as the game has one window for its whole
// run: the suite's SetUpTestSuite opens it (openSuiteScreen) before its own set-up and its
// TearDownTestSuite closes it (closeSuiteScreen) after its own. Every case starts on a usable
// view with its OpenGL context current.

#include "tests/support/shownview.h"

#include <gtest/gtest.h>

class ShownScreenSuite : public testing::Test
{
protected:
    static void openSuiteScreen() { screen = openShownScreen(); }
    static void closeSuiteScreen()
    {
        delete screen;
        screen = nullptr;
    }
    // A suite that sets up more calls this first and stops on HasFatalFailure().
    void SetUp() override
    {
        ASSERT_TRUE(screen->viewUsable);
        screen->view->makeCurrent();
    }

    static inline GScreen *screen = nullptr;
};

#endif
