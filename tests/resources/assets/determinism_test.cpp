// Same source, same bytes: a fresh run of the generator reproduces the compiled-in tree exactly.
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(Generator, ASecondRunGivesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess gen;
    gen.setProcessChannelMode(QProcess::ForwardedChannels);
    gen.start(BRIMVALE_ASSETGEN, {dir.path(), "all"});
    ASSERT_TRUE(gen.waitForFinished(240000));
    ASSERT_EQ(gen.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(gen.exitCode(), 0);

    int compared = 0;
    for (const QString &name : QDir(":/").entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(hashOf(":/" + name), hashOf(dir.path() + "/" + name));
        ++compared;
    }
    EXPECT_EQ(compared, 128);
}

TEST(Generator, RefusesAnUnknownGroup)
{
    QTemporaryDir dir;
    QProcess gen;
    gen.start(BRIMVALE_ASSETGEN, {dir.path(), "nonsense"});
    ASSERT_TRUE(gen.waitForFinished(60000));
    EXPECT_NE(gen.exitCode(), 0);
}

} // namespace
