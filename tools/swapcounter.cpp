// Loaded into a program with LD_PRELOAD by tools/bench.sh: counts the program's buffer swaps,
// the frames it drew and sent to the screen, into the file named by BRIMVALE_SWAP_FILE, which
// the script reads while the program runs. Five 64-bit numbers: the swaps so far, the
// wall-clock times (CLOCK_REALTIME, nanoseconds) of the first swap and of the latest, and the
// time and number of the first lit swap: the first whose picture is not all black (0 until
// there is one).
//
// The lit swap is looked for only where BRIMVALE_SWAP_LIT is set (the launches the script
// times): each swap until then reads the frame back before it goes to the screen, which costs
// a frame of pixels.
#include <GL/gl.h>
#include <GL/glx.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct SwapCounts
{
    std::uint64_t swaps;
    std::uint64_t firstNs;
    std::uint64_t latestNs;
    std::uint64_t litNs;
    std::uint64_t litSwap;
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

// Whether the frame about to be swapped has a pixel that is not black. Reads the back buffer of
// the current context where that context draws into the drawable being swapped; leaves the
// read state as the program had it.
bool backBufferLit(GLXDrawable drawable)
{
    if (!glXGetCurrentContext() || glXGetCurrentDrawable() != drawable)
        return false;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    if (w <= 0 || h <= 0)
        return false;
    GLint readBuffer = GL_BACK;
    GLint alignment = 4;
    GLint rowLength = 0;
    GLint skipRows = 0;
    GLint skipPixels = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    static std::vector<unsigned char> pixels;
    pixels.assign(std::size_t(w) * std::size_t(h) * 3, 0);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(GLenum(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
    for (unsigned char c : pixels) {
        if (c != 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" void glXSwapBuffers(Display *display, GLXDrawable drawable)
{
    using Swap = void (*)(Display *, GLXDrawable);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static const bool findLit = std::getenv("BRIMVALE_SWAP_LIT") != nullptr;
    SwapCounts *c = counts();
    const bool lit = c && findLit && c->litNs == 0 && backBufferLit(drawable);
    if (real)
        real(display, drawable);
    if (c) {
        const std::uint64_t now = nowNs();
        if (c->swaps == 0)
            c->firstNs = now;
        c->latestNs = now;
        if (lit) {
            c->litNs = now;
            c->litSwap = c->swaps + 1;
        }
        std::atomic_thread_fence(std::memory_order_release);
        c->swaps += 1;
    }
}
