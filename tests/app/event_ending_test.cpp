// A handler that fails in an event the event loop delivers (a timer's tick, the game
// socket's data, a control's mouse or key event, a text box's change, a list's press,
// double click and click on a row, a window message) takes the same ending as the
// dispatcher's error path: the lobby window asked to restore itself, one critical line
// naming the failure and the event, status 1.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

#include "platform/process.h"
#include "platform/runtime_error.h"
#include "startup_rig.h"
#include "support/clock_driver.h"
#include "support/failure_lines.h"
#include "support/mouse_events.h"
#include "support/wait.h"

namespace {

[[noreturn]] void subscriptOutOfRange() {
    throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange,
                                 "index 5 outside 0..3");
}

enum class Event {
    Tick,
    SocketData,
    MouseDown,
    KeyDown,
    TextChange,
    ListMouseDown,
    ListDblClick,
    ListItemClick,
    WindowMessage
};

struct Case {
    const char* name;
    Event event;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A point of the surface where neither an element nor a windowed child lies: its own
// mouse handlers get the press.
std::optional<QPointF> bareSpotOf(const platform::ui::Surface& s) {
    for (int y = 1; y < s.height(); y += 4)
        for (int x = 1; x < s.width(); x += 4)
            if (!s.elementAt(QPointF(x, y)) && !s.childAt(x, y)) return QPointF(x, y);
    return std::nullopt;
}

// Gives the list one row and the row's middle in the list's viewport, where a user's click
// on it arrives.
QPointF rowSpotOf(platform::ui::ListBox& list) {
    list.Clear();
    list.AddItem(QStringLiteral("a line"));
    list.doItemsLayout();
    const QRect row = list.visualItemRect(list.item(0));
    if (!row.isValid() || !list.viewport()->rect().contains(row.center()))
        ADD_FAILURE() << "the list's row does not lie in its viewport";
    return row.center();
}

class EventEndingTest : public startup_rig::StartupTest,
                        public ::testing::WithParamInterface<Case> {
  protected:
    // Makes one handler fail and lets its event arrive as the event loop delivers it.
    // Returns how the record names the event.
    QString deliverFailing(Event event) {
        auto& form = client->mainForm();
        const auto ended = [this] { return fakes.process->ended(); };
        switch (event) {
            case Event::Tick: {
                form.TimerChat.onTick = subscriptOutOfRange;
                form.TimerChat.setInterval(100);
                form.TimerChat.setEnabled(true);
                testsupport::advanceWithEvents(*fakes.clock, 100);
                return QStringLiteral("the tick of TimerChat in MainForm");
            }
            case Event::SocketData: {
                form.Winsock1().onDataArrival = [](qint64) { subscriptOutOfRange(); };
                const uint8_t bytes[] = {1, 2, 3};
                server->sendRaw(bytes);
                testsupport::waitUntil(ended);
                return QStringLiteral("the TCP socket's data arrival");
            }
            case Event::MouseDown: {
                const auto spot = bareSpotOf(form);
                if (!spot) ADD_FAILURE() << "no bare spot on the table window";
                form.onMouseDown = [](const platform::ui::MouseArgs&) { subscriptOutOfRange(); };
                testsupport::mouse(form, QEvent::MouseButtonPress, spot.value_or(QPointF()));
                return QStringLiteral("the MouseButtonPress event of MainForm");
            }
            case Event::KeyDown: {
                form.Chat.onKeyDown = [](int, int) { subscriptOutOfRange(); };
                QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(&form.Chat, &key);
                return QStringLiteral("the KeyPress event of Chat in MainForm");
            }
            case Event::ListMouseDown: {
                auto& list = form.Sysmsg(0);
                list.onMouseDown = [](const platform::ui::MouseArgs&) { subscriptOutOfRange(); };
                testsupport::mouse(*list.viewport(), QEvent::MouseButtonPress, rowSpotOf(list));
                return QStringLiteral("the MouseButtonPress event of Sysmsg(0) in MainForm");
            }
            case Event::ListDblClick: {
                auto& list = form.Sysmsg(0);
                list.onDblClick = subscriptOutOfRange;
                testsupport::mouse(*list.viewport(), QEvent::MouseButtonDblClick, rowSpotOf(list));
                return QStringLiteral("the MouseButtonDblClick event of Sysmsg(0) in MainForm");
            }
            case Event::TextChange: {
                // A typed key changes the text: the box's signal raises Change.
                form.Chat.onChange = subscriptOutOfRange;
                QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QCoreApplication::sendEvent(&form.Chat, &key);
                return QStringLiteral("the change of Chat in MainForm");
            }
            case Event::ListItemClick: {
                // The list raises Click when the button is let go over the row pressed.
                auto& list = form.Sysmsg(0);
                list.onClick = subscriptOutOfRange;
                testsupport::click(*list.viewport(), rowSpotOf(list));
                return QStringLiteral("the click of Sysmsg(0) in MainForm");
            }
            case Event::WindowMessage: {
                const QString caption = form.caption();
                fakes.bus->registerWindow(caption, [](uint32_t, uint32_t, uint32_t) -> uint32_t {
                    subscriptOutOfRange();
                });
                EXPECT_TRUE(lobby->post(caption, 0x1234));
                testsupport::waitUntil(ended);
                return QStringLiteral("window message 4660 to \"%1\"").arg(caption);
            }
        }
        return {};
    }
};

TEST_P(EventEndingTest, AFailingHandlerRestoresTheLobbyAndEndsWithStatusOne) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    ASSERT_FALSE(fakes.process->ended());
    const size_t restoresBefore = testsupport::restoreRequests(*lobby);

    testsupport::FailureLines record;
    const QString event = deliverFailing(GetParam().event);

    EXPECT_TRUE(fakes.process->ended());
    EXPECT_EQ(fakes.process->endCount, 1);
    EXPECT_EQ(fakes.process->exitCode, platform::ExitFailure);
    EXPECT_EQ(testsupport::restoreRequests(*lobby), restoresBefore + 1);
    const QStringList lines = record.of(QtCriticalMsg);
    ASSERT_EQ(lines.size(), 1) << record.all().toStdString();
    EXPECT_EQ(lines[0], "ends with status 1: run-time error 9: index 5 outside 0..3, in " + event)
        << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Events, EventEndingTest,
                         ::testing::Values(Case{"Tick", Event::Tick},
                                           Case{"SocketData", Event::SocketData},
                                           Case{"MouseDown", Event::MouseDown},
                                           Case{"KeyDown", Event::KeyDown},
                                           Case{"ListMouseDown", Event::ListMouseDown},
                                           Case{"ListDblClick", Event::ListDblClick},
                                           Case{"TextChange", Event::TextChange},
                                           Case{"ListItemClick", Event::ListItemClick},
                                           Case{"WindowMessage", Event::WindowMessage}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
