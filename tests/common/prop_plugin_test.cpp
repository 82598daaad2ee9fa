#include "platform/prop_plugin.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(PropPluginTest, LoadsTheLibraryAndCallsItsInstance) {
    QString error;
    auto plugin = platform::loadPropPlugin(QStringLiteral(DUNMARRA_TEST_PROP_PLUGIN), &error);
    ASSERT_NE(plugin, nullptr) << error.toStdString();
    bool state = true;
    int16_t view = 0;
    plugin->rec_state(platform::PropPlugin::kSeatState, state, &view);
    EXPECT_FALSE(state);
    EXPECT_EQ(view, 20);
    plugin->rec_state(platform::PropPlugin::kSoundState, state);
    EXPECT_TRUE(state);
    std::array<uint8_t, 272> frame{};
    frame[3] = 44;
    plugin->Rec_MSG(frame);
    EXPECT_EQ(frame[0], 44);
}

TEST(PropPluginTest, AMissingOrForeignLibraryGivesNoInstance) {
    QTemporaryDir dir;
    QFile junk(dir.path() + "/libjunk.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    for (const QString& path : {dir.path() + "/missing.so", junk.fileName(),
                                QStringLiteral("libQt6Core.so.6")}) {  // no factory in it
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_EQ(platform::loadPropPlugin(path, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
