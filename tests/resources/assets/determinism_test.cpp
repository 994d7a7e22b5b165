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

// The music is synthesised a piece at a time on every core and the spiked sheets draw each
// frame once; both must still give the bytes they gave when every note went straight into the
// loop and every frame was drawn again. The digests are of the files that way made.
TEST(Generator, ParallelMusicAndReusedFramesKeepTheirBytes)
{
    const struct
    {
        const char *name;
        const char *sha256;
    } pinned[] = {
        {"theme0.ogg", "dd98bb7c001e8902ee98b3de415110bb191f90306ab45e90673805fc038bbeb4"},
        {"theme1.ogg", "4cd54f1b8caa3a7bf3408a913e7efb65ea3b4bc3ab15090c97d693febe2ddcc9"},
        {"theme2.ogg", "43f34b9448bb8be0c6b4b5b5bac884886312bfbc383f65077ab25369bb543d7e"},
        {"theme3.ogg", "78a8c889389972ce035605048a1b19c8c2fb0d047f261cdd4d6c60165243b3bc"},
        {"ballspikered.jpg", "9dba7592126f157ce93a0b589806f51c3c1a5b13d203a7b60b13726dba33ba8a"},
        {"ballspikegreen.jpg", "c0baa2841ee47f04824a1f307257de3febbdb118c5dec1cbca4064a292f57261"},
        {"ballspikeblue.jpg", "42c997c741f6f516173130cc8020167d1db1d9a05e8a00f50bb4c154ea6dae93"},
        {"ballspikewhite.jpg", "efe4eb918b2dc5edbe559975875a37a3481222cf59868f32bb6f101d3b0bd68f"},
        {"ballspikeyellow.jpg", "6f848cd4108ff3a2f3deb7d50f2304625fcba5a2b51222e6901231d088b6fc7f"},
    };
    for (const auto &p : pinned)
        EXPECT_EQ(hashOf(QStringLiteral(":/") + QLatin1String(p.name)).toHex(), QByteArray(p.sha256)) << p.name;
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
