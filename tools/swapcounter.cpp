// Loaded into a program with LD_PRELOAD by tools/bench.sh: counts the program's buffer swaps,
// its frames, into the file named by BRIMVALE_SWAP_FILE, which the script reads while the
// program runs. Three 64-bit numbers: the swaps so far, and the wall-clock times (CLOCK_REALTIME,
// nanoseconds) of the first swap and of the latest.
#include <GL/glx.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

struct SwapCounts
{
    std::uint64_t swaps;
    std::uint64_t firstNs;
    std::uint64_t latestNs;
};

SwapCounts *counts()
{
    static SwapCounts *mapped = [] () -> SwapCounts * {
        const char *name = std::getenv("BRIMVALE_SWAP_FILE");
        if (!name)
            return nullptr;
        const int fd = open(name, O_RDWR | O_CREAT, 0644);
        if (fd < 0)
            return nullptr;
        if (ftruncate(fd, sizeof(SwapCounts)) != 0) {
            close(fd);
            return nullptr;
        }
        void *p = mmap(nullptr, sizeof(SwapCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return p == MAP_FAILED ? nullptr : static_cast<SwapCounts *>(p);
    }();
    return mapped;
}

std::uint64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
}

} // namespace

extern "C" void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    using Swap = void (*)(Display *, GLXDrawable);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (real)
        real(display, drawable);
    if (SwapCounts *c = counts()) {
        const std::uint64_t now = nowNs();
        if (c->swaps == 0)
            c->firstNs = now;
        c->latestNs = now;
        std::atomic_thread_fence(std::memory_order_release);
        c->swaps += 1;
    }
}
