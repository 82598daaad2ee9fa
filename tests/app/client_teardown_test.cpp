// The Client's teardown: the windows outlive the subsystems their handlers reach, so the
// events they raise once those are gone must reach nothing. Run under AddressSanitizer, a
// handler left bound to a destroyed subsystem shows as a use after free; one that goes
// through the Client's emptied members crashes in any build.

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "support/client_fixture.h"
#include "support/mouse_events.h"

using testsupport::ClientFixture;

namespace {

// A click on an element, made visible and frontmost so that the click lands on it.
void clickElement(platform::ui::Element& e) {
    e.setVisible(true);
    e.setEnabled(true);
    e.zOrder(0);
    ASSERT_FALSE(e.rect().isEmpty()) << e.name().toStdString();
    testsupport::click(*e.container(), e.rect().center());
}

}  // namespace

TEST_F(ClientFixture, EventsTheWindowsRaiseOnceTheSubsystemsAreGoneReachNothing) {
    startLaidOut();
    auto& table = client->mainForm();
    auto& goods = client->loadFrmGoods();
    auto& vip = client->loadFrmVip();
    client->loadExchangeFrm();
    table.img_vip.load(1);
    platform::Clock& clock = *fakes.clock;

    // The exchange window goes right after the subsystems; the goods and VIP windows and
    // the table window still stand then, with their timers.
    bool raised = false;
    QObject::connect(client->exchangeFrm(), &QObject::destroyed, [&] {
        raised = true;
        clickElement(table.img_vip[1]);
        clickElement(table.ImgJadeExch);
        clickElement(vip.ImgOpenvip);
        clickElement(goods.iPic1[1]);
        clickElement(goods.ImgPage[0]);
        table.Chat.setText(QStringLiteral("x"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&table.Chat, &enter);
        QWindowStateChangeEvent state(Qt::WindowNoState);
        QApplication::sendEvent(&table, &state);
        QCloseEvent close;
        QApplication::sendEvent(&table, &close);
        for (platform::Timer* timer : clock.timers()) {
            if (timer->interval() == 0) timer->setInterval(1);
            timer->setEnabled(true);
            timer->tick();
        }
    });
    client.reset();
    EXPECT_TRUE(raised);
}
