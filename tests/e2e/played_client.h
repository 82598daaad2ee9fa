#pragma once
// The real client against a scenario played by the table-server: the client started
// with a launch line for the scenario's server and its screen read on request.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <functional>
#include <optional>

#include "e2e/installed_client.h"
#include "e2e/scenario_server.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/wait.h"

namespace e2e {

class PlayedClient : public InstalledClient {
  protected:
    using ScreenReading = testsupport::ScreenReading;
    using Pace = testsupport::Pace;

    void TearDown() override {
        InstalledClient::TearDown();
        server.stop();
    }

    // The table-server on tests/e2e/<scenario>, then the client with a launch line for
    // it (account alice) and the screen readings on request.
    void play(const char* scenario) {
        playFile(DUNMARRA_SOURCE_DIR "/tests/e2e/" + QString::fromUtf8(scenario), "alice");
    }
    // `captions`: launch fields 11 to 13 (own caption switch, lobby caption, own caption);
    // `propSwitch`: field 14, the prop plug-in's switch.
    void playFile(const QString& scenario, const QString& account, const QStringList& captions = {"0", "", ""},
                  const QString& propSwitch = QStringLiteral("0")) {
        ASSERT_TRUE(server.start(scenario));
        env.insert("DUNMARRA_INSPECT", readings);
        start(join(QStringList{account, "T1ck3t", "127.0.0.1", server.port(), "Room", "0", "10.9.9.9", "1080", "pu", "pw"} +
                   captions + QStringList{propSwitch, "0", "1", base}));
    }

    // Until the scenario has reported `text`.
    bool reached(const char* text) { return server.waitFor(text); }
    // Until the scenario holds at `name` (a hold line after the lines whose effect the test
    // reads); release(name) lets it go on once the screen is read.
    bool held(const char* name) { return server.waitFor(QByteArray("holds until ") + name + " is released"); }
    void release(const char* name) { server.release(name); }

    // Reads the screen until `shown` holds, for at most the wait cap of real time.
    bool readUntil(const std::function<bool(const ScreenReading&)>& shown, Pace pace = Pace::Spaced) {
        return testsupport::readUntil(
            reading, [&] { return testsupport::inspectProcess(proc.processId(), readings, ++taken, [&] { return output(); }); },
            shown, pace);
    }
    QJsonObject control(const QString& name) { return reading->control("MainForm", name); }
    bool visible(const QString& name) { return control(name)["visible"].toBool(); }

    // Keeps the reading's picture of a window under test-artifacts/.
    void keepPicture(const QString& name, const QString& window = QStringLiteral("MainForm")) {
        ASSERT_EQ(reading->pictures.count(window), 1u);
        const QString kept = testsupport::artifactDir() + "/" + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(reading->pictures.at(window), kept));
    }

    QString report() { return QString::fromUtf8(server.report()); }

    ScenarioServer server;
    QString readings = root.path() + "/readings";
    std::optional<ScreenReading> reading;
    int taken = 0;
};

}  // namespace e2e
