// The generator's job list and its record of broken rules.
#include "resources/generator/gen.h"

#include <cstdio>
#include <mutex>

namespace gen {

namespace {
// Keeps one shared job list, an output directory and a failure count. The mutex covers the count
// and its message; the list and directory are unguarded, so registration and setup come before
// jobs run side by side.
std::mutex failMutex;
int failures = 0;
QString directory;
}

std::vector<Job> &jobs()
{
    // Built on the first call.
    static std::vector<Job> all;
    return all;
}

void addJob(const QString &group, const QString &name, std::function<void()> run)
{
    jobs().push_back({group, name, std::move(run)});
}

const QString &outDir() { return directory; }
void setOutDir(const QString &dir) { directory = dir; }

void fail(const QString &asset, const QString &what)
{
    std::lock_guard<std::mutex> lock(failMutex);
    ++failures;
    std::fprintf(stderr, "assetgen: %s: %s\n", qPrintable(asset), qPrintable(what));
}

int failureCount()
{
    std::lock_guard<std::mutex> lock(failMutex);
    return failures;
}

} // namespace gen
