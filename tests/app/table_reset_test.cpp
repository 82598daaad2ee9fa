// The table reset through the Client's port to the table window.

#include <gtest/gtest.h>

#include "support/client_fixture.h"

using testsupport::ClientFixture;

// The action bubbles, the second bubbles and the action word go with the table.
TEST_F(ClientFixture, TheTableResetHidesTheActionBubblesAndTheWord) {
    client->start();
    auto& f = client->mainForm();
    for (int i = 0; i <= 2; ++i) {
        f.Speak[i].setVisible(true);
        f.tsSpeak[i].setVisible(true);
    }
    f.Words.setVisible(true);
    client->release().ResetTable();
    for (int i = 0; i <= 2; ++i) {
        EXPECT_FALSE(f.Speak[i].visible()) << i;
        EXPECT_FALSE(f.tsSpeak[i].visible()) << i;
    }
    EXPECT_FALSE(f.Words.visible());
}
