#ifndef BRIMVALE_TESTS_BLOCKWATCH_H
#define BRIMVALE_TESTS_BLOCKWATCH_H

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

// Opens both ends of a FIFO if the test has not gone on by the deadline, so that code blocked
// on opening it (for writing or for reading) is let go and the test fails instead of hanging
// until the test runner's timeout.
class BlockWatch
{
public:
    explicit BlockWatch(const QByteArray &fifo)
        : thread([this, fifo] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!wake.wait_for(lock, std::chrono::seconds(10), [this] { return done; }))
                  bothEnds = open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
          })
    {
    }
    // True when what ran had to be let go.
    bool stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
        return bothEnds >= 0;
    }
    ~BlockWatch()
    {
        if (thread.joinable())
            stop();
        if (bothEnds >= 0)
            close(bothEnds);
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    int bothEnds = -1;
    std::thread thread;
};

#endif
