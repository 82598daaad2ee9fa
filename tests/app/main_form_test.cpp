/*
 * Starts the client, checks the main form's size and where Pic1 sits, and saves a screenshot of
 * that size to the artifact folder.
 */
#include <gtest/gtest.h>

#include "support/client_fixture.h"
#include "support/grab.h"

using testsupport::ClientFixture;

TEST_F(ClientFixture, MainFormScreenshot) {
    client->start();
    auto& form = client->mainForm();
    EXPECT_EQ(form.size(), QSize(1040, 796));
    EXPECT_EQ(form.Pic1.geometry(), QRect(8, 20, 1024, 768));
    QImage img = testsupport::grabToPng(form, "main-form");
    EXPECT_EQ(img.size(), QSize(1040, 796));
    EXPECT_TRUE(QFile::exists(testsupport::artifactDir() + "/main-form.png"));
}
