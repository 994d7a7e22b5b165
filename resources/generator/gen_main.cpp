// The asset generator: draws every picture and synthesises every sound of the game.
//   brimvale_assetgen <output dir> <group>...   groups: sprites screens effects music all
// Exits non-zero when any entry breaks a rule the game's loader or drawing relies on.
#include "resources/generator/gen.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>


int main(int argc, char **argv)
{
    // Headless: the offscreen platform ships with QtGui, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);

    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output dir> <sprites|screens|effects|music|all>...\n", argv[0]);
        return 2;
    }
    gen::setOutDir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(gen::outDir());
    QStringList groups;
    for (int i = 2; i < argc; ++i)
        groups << QString::fromLocal8Bit(argv[i]);

    gen::registerSprites();
    gen::registerUi();
    gen::registerScreens();
    gen::registerEffects();
    gen::registerMusic();

    std::vector<const gen::Job *> todo;
    for (const gen::Job &job : gen::jobs())
        if (groups.contains(job.group) || groups.contains("all"))
            todo.push_back(&job);
    if (todo.empty()) {
        std::fprintf(stderr, "assetgen: no such group\n");
        return 2;
    }

    // Every job draws from its own seeded generator, so running them in parallel keeps the bytes.
    std::atomic<size_t> nextJob{0};
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = nextJob++; i < todo.size(); i = nextJob++)
                todo[i]->run();
        });
    for (std::thread &t : pool)
        t.join();

    int broken = gen::failureCount();
    if (broken) {
        std::fprintf(stderr, "assetgen: %d broken rule(s)\n", broken);
        return 1;
    }
    return 0;
}
