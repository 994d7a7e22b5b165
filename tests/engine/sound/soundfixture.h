#ifndef SOUNDFIXTURE_H
#define SOUNDFIXTURE_H

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <AL/al.h>
#include <functional>
#include <gtest/gtest.h>

#include "engine/sound/gsoundsystem.h"
#include "tests/engine/sound/soundtestdata.h"

// Opens the test's sound device (a failure, never a skip, when there is none) and
// switches sound on, as the module does.
class SoundFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        system = new GSoundSystem;
        ASSERT_TRUE(system->hasDevice()) << "OpenAL Soft opened no device";
        ASSERT_TRUE(system->createContext());
    }

    void TearDown() override
    {
        delete system;
        system = nullptr;
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QString writeTestFile(const QString &name, const QByteArray &data)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeFile(p, data));
        return p;
    }

    // Runs ticks, as the module's timer would, until done() holds or a generous
    // limit passes; the limit only keeps a broken build from hanging.
    bool tickUntil(const std::function<bool()> &done, int limitMs = 4000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > limitMs)
                return false;
            system->update();
            QThread::msleep(2);
        }
        return true;
    }

    void tickFor(int ms, const std::function<void()> &eachTick = {})
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            system->update();
            if (eachTick)
                eachTick();
            QThread::msleep(2);
        }
    }

    static int sourceInt(unsigned source, int what)
    {
        ALint value = 0;
        alGetSourcei(source, what, &value);
        return value;
    }

    static int bufferInt(unsigned buffer, int what)
    {
        ALint value = 0;
        alGetBufferi(buffer, what, &value);
        return value;
    }

    GSoundSystem *system = nullptr;
    QTemporaryDir dir;
};

#endif
