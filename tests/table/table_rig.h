#pragma once
// A Client on fake services whose table is laid out for a screen: start-up (which stops
// at the missing launch line, after the first half of the layout), the second half of the
// layout, and the window shown, as a started client leaves it.

#include <QSize>
#include <memory>

#include "support/client_fixture.h"
#include "support/fake_lobby.h"

namespace tabletest {

class TableTest : public testsupport::ClientFixture {
  protected:
    // A fresh client laid out on a screen of this size.
    void layOut(QSize screen);
    void layOutSmall() { layOut({800, 600}); }
    void layOutNormal() { layOut({1280, 1024}); }

    table_window::MainForm& form() { return client->mainForm(); }
    table::TableSetup& setup() { return client->tableSetup(); }
    state::HandState& hand() { return client->shared().hand; }
    state::SeatRecord& seat(int v) { return client->shared().custom.at(static_cast<size_t>(v)); }
    double sx() { return client->tableState().ScaleX; }
    double sy() { return client->tableState().ScaleY; }
    // The picture and label elements of Pic1 from the front, by name.
    QStringList frontToBack();
};

// A laid-out table whose client runs on (its start-up without a launch line ended it),
// with game sounds on and a lobby window on the bus.
class RunningTableTest : public TableTest {
  protected:
    void TearDown() override;
    // A fresh table on this screen with a window captioned `window` on the bus, which the
    // client knows as its lobby by `lobbyCaption`.
    void openTable(QSize screen, const QString& window = QStringLiteral("Pelko山庄"),
                   const QString& lobbyCaption = QStringLiteral("Pelko山庄"));
    // How many times the sound file `name` was started since the table was opened.
    int plays(const QString& name) const;
    // The restore requests the lobby has received.
    size_t restoreRequests() const;

    std::unique_ptr<testsupport::FakeLobby> lobby;
};

}  // namespace tabletest
