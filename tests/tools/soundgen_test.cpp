// The sound set that the build lays beside the program (build/<preset>/src/common): every
// file a 16-bit PCM WAV that the sound device plays, the background music joining where
// it loops, and soundgen making the same bytes again from the same inputs.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "support/pcm_wave.h"

namespace {

const QString kSet = QStringLiteral(DUNMARRA_BUILD_DIR "/src/common");
const QStringList kFolders = {QStringLiteral("music"), QStringLiteral("tesvik"), QStringLiteral("mj")};

// The files of the set's folders under `root`, by their path below it.
std::map<QString, QByteArray> setFiles(const QString& root) {
    std::map<QString, QByteArray> files;
    for (const QString& folder : kFolders) {
        QDirIterator it(root + "/" + folder, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) files[folder + "/" + it.fileName()] = f.readAll();
        }
    }
    return files;
}

TEST(SoundSet, EveryFileIsAPcmWaveAndTheMusicJoinsWhereItLoops) {
    const auto files = setFiles(kSet);
    for (const char* effect : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
        EXPECT_TRUE(files.count(QStringLiteral("music/%1.wav").arg(effect))) << effect;
    // Both voice folders hold at least one voice's tiles (the dispatcher's tests check
    // every clip the demo can ask for).
    for (const QString folder : {"tesvik", "mj"})
        EXPECT_GE(std::count_if(files.begin(), files.end(), [&](const auto& f) { return f.first.startsWith(folder + "/"); }),
                  34)
            << folder.toStdString();

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        const auto wave = testsupport::readPcmWave(kSet + "/" + name);
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->channels, 1);
        // Something to hear: a peak above a thirtieth of full scale.
        const auto peak = std::max_element(wave->samples.begin(), wave->samples.end(),
                                           [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*peak), 1000);
    }

    // The music plays looped: the step from its last sample back to its first is no
    // larger than the steps within it.
    const auto music = testsupport::readPcmWave(kSet + "/music/majiang.wav");
    ASSERT_TRUE(music.has_value());
    const auto& s = music->samples;
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    EXPECT_GE(s.size(), static_cast<size_t>(3 * music->rate));  // a few seconds
}

// A second run with the build's arguments writes exactly the bytes the build laid out.
TEST(SoundSet, SoundgenMakesTheSameBytesAgain) {
    QFile argsFile(QStringLiteral(DUNMARRA_BUILD_DIR "/tools/soundgen/soundgen.args"));
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    QStringList args = QString::fromUtf8(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    args << out.path();
    QProcess soundgen;
    soundgen.start(QStringLiteral(DUNMARRA_BUILD_DIR "/tools/soundgen/soundgen"), args);
    // A few seconds on a quiet machine; the cap allows for a busy one.
    ASSERT_TRUE(soundgen.waitForFinished(300000));
    ASSERT_EQ(soundgen.exitCode(), 0) << soundgen.readAllStandardError().toStdString();

    const auto built = setFiles(kSet);
    const auto again = setFiles(out.path());
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(again.size(), built.size());
    for (const auto& [name, bytes] : built) {
        const auto it = again.find(name);
        EXPECT_TRUE(it != again.end() && it->second == bytes) << name.toStdString();
    }
}

}  // namespace
