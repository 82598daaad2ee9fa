#pragma once
// A Client on fake services whose table is laid out for a screen: start-up (which stops
// at the missing launch line, after the first half of the layout), the second half of the
// layout, and the window shown, as a started client leaves it.

#include <QSize>

#include "support/client_fixture.h"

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

}  // namespace tabletest
