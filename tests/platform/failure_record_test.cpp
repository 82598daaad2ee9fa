// The failure record: an ignored failure is written, with what failed and where, only
// while its debug lines are on; an ending that is a failure is always written, once, as
// one line; the prop plug-in's failures are written without their text.

#include "platform/failure_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/process.h"
#include "platform/prop_plugin.h"
#include "platform/runtime_error.h"
#include "support/failure_lines.h"

using platform::FakeProcess;
using testsupport::FailureLines;

namespace {

// The procedure that ignores the failures below: the record names it.
void ignoreIn(const std::function<void()>& statement) {
    // Wrapping the call gives the record this procedure's name, which the first test looks for.
    platform::ignoringFailure(statement);
}

}  // namespace

// A RuntimeError shows as "run-time error" with its number and text, a standard exception as
// "exception:" with its what(), and anything else as unknown type. Each is one debug line naming
// the procedure, the file and the line.
TEST(FailureRecord, IgnoredFailureSaysWhatFailedAndWhereWhenTurnedOn) {
    struct Case {
        const char* name;
        std::function<void()> fails;
        const char* what;
    };
    const Case cases[] = {
        {"run-time error",
         [] {
             throw platform::RuntimeError(platform::RuntimeError::NoSuchMember,
                                          "control array element 'MJ_Image(7)' doesn't exist");
         },
         "run-time error 340: control array element 'MJ_Image(7)' doesn't exist"},
        {"standard exception", [] { throw std::out_of_range("slot 40"); }, "exception: slot 40"},
        {"anything else", [] { throw 42; }, "an exception of unknown type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailureLines record;
        bool after = false;
        ignoreIn(c.fails);
        after = true;  // what follows runs as if the statement had succeeded
        EXPECT_TRUE(after);
        ASSERT_EQ(record.lines().size(), 1u) << record.all().toStdString();
        const auto& line = record.lines()[0];
        EXPECT_EQ(line.type, QtDebugMsg);
        EXPECT_TRUE(line.text.startsWith("ignored in ")) << line.text.toStdString();
        EXPECT_TRUE(line.text.contains("ignoreIn")) << line.text.toStdString();
        EXPECT_TRUE(line.text.contains("(failure_record_test.cpp:")) << line.text.toStdString();
        EXPECT_TRUE(line.text.endsWith(QString::fromUtf8(c.what))) << line.text.toStdString();
    }
}

TEST(FailureRecord, IgnoredFailuresWriteNothingWhileTheDebugLinesAreOff) {
    // An empty rule string leaves the failure debug lines off, unlike the default record the other
    // tests use.
    FailureLines record{QString()};
    ignoreIn([] { throw platform::RuntimeError(platform::RuntimeError::InvalidPicture, "x"); });
    // ignoring<RuntimeError> also swallows its own type silently when the lines are off.
    platform::ignoring<platform::RuntimeError>([] { throw platform::RuntimeError(5, "y"); });
    EXPECT_TRUE(record.lines().empty()) << record.all().toStdString();
}

// ignoring<T> lets any other type propagate unrecorded, and records only a T that it swallows.
TEST(FailureRecord, IgnoringOneTypeLetsTheOthersTravelOn) {
    FailureLines record;
    EXPECT_THROW(
        platform::ignoring<platform::RuntimeError>([] { throw std::logic_error("not ours"); }),
        std::logic_error);
    EXPECT_TRUE(record.lines().empty());
    platform::ignoring<platform::RuntimeError>([] { throw platform::RuntimeError(6, "overflow"); });
    ASSERT_EQ(record.lines().size(), 1u);
    EXPECT_TRUE(record.lines()[0].text.endsWith("run-time error 6: overflow"));
}

// The plug-in is given the ticket at its start: whatever its exceptions say stays out of
// the record.
TEST(FailureRecord, PlugInFailuresAreRecordedWithoutTheirText) {
    // The exception's message carries the ticket, yet the record only says that an exception
    // occurred. guard returns false and sets Prop_GameDllState to −1.
    class Throwing : public platform::PropPlugin {
      public:
        bool Initdll(const QString&, const QString& ticket, const QString&, QWidget*,
                     const QString&, int16_t, int16_t) override {
            throw std::runtime_error("refused ticket " + ticket.toStdString());
        }
        void rec_state(int16_t, bool&, int16_t*) override {}
        void Rec_MSG(std::array<uint8_t, 272>&) override {}
    };
    FailureLines record;
    platform::PropHost host;
    host.PropObj = std::make_unique<Throwing>();
    EXPECT_FALSE(host.guard(
        [](platform::PropPlugin& p) { p.Initdll("u", "T1ck3t", "DLL", nullptr, "newqxp", 1, 0); },
        true));
    EXPECT_EQ(host.Prop_GameDllState, -1);
    ASSERT_EQ(record.lines().size(), 1u);
    EXPECT_FALSE(record.all().contains("T1ck3t")) << record.all().toStdString();
    EXPECT_TRUE(record.all().contains("exception (its text is not recorded)"))
        << record.all().toStdString();
}

// Only the first fail ends: endCount stays 1 and the exit code stays ExitNoLobby, whose status
// shows as 4. The line is critical both with the debug rule and without it, and the newline and
// ESC in the caption become \x0a and \x1b.
TEST(FailureRecord, AnEndingIsOneLineWrittenOnceWithTheDebugLinesOnOrOff) {
    for (const char* rules : {"", "dunmarra.failure.debug=true"}) {
        SCOPED_TRACE(rules);
        FailureLines record{QString::fromLatin1(rules)};
        FakeProcess process;
        // A caption from the launch line may hold line breaks and terminal controls.
        process.fail(platform::ExitNoLobby,
                     QStringLiteral("no lobby window captioned \"L\nob\x1b[2J\""));
        process.fail(platform::ExitFailure, QStringLiteral("a second failure"));
        EXPECT_EQ(process.endCount, 1);
        EXPECT_EQ(process.exitCode, platform::ExitNoLobby);
        ASSERT_EQ(record.lines().size(), 1u) << record.all().toStdString();
        EXPECT_EQ(record.lines()[0].type, QtCriticalMsg);
        EXPECT_EQ(record.lines()[0].text,
                  "ends with status 4: no lobby window captioned \"L\\x0aob\\x1b[2J\"");
    }
}

// Inside the catch, currentFailureIn describes the exception being handled and the site passed in.
// That site here lies in the TestBody function gtest generates, and ExitFailure shows as status 1.
TEST(FailureRecord, EndingLineNamesTheFailureBeingHandledAndWhereItWasCaught) {
    FailureLines record;
    FakeProcess process;
    try {
        throw platform::RuntimeError(platform::RuntimeError::SubscriptOutOfRange,
                                     "index 5 outside 0..3");
    } catch (...) {
        process.fail(platform::ExitFailure,
                     platform::currentFailureIn(platform::CodeSite::current()));
    }
    ASSERT_EQ(record.lines().size(), 1u);
    const QString text = record.lines()[0].text;
    EXPECT_TRUE(text.startsWith("ends with status 1: run-time error 9: index 5 outside 0..3, in "))
        << text.toStdString();
    EXPECT_TRUE(text.contains("TestBody")) << text.toStdString();
}

// Outside text in a line cannot start another line nor turn the rest of it around.
TEST(FailureRecord, OneLineEscapesLineBreaksControlsAndBidirectionalMarks) {
    const struct {
        const char* name;
        QString text;
        QString line;
    } cases[] = {
        {"plain text and CJK stay", QStringLiteral("/tmp/res/g2.gif 游戏"),
         QStringLiteral("/tmp/res/g2.gif 游戏")},
        {"line breaks and C0", QStringLiteral("a\nb\rc\td\x1b[2J"),
         QStringLiteral("a\\x0ab\\x0dc\\x09d\\x1b[2J")},
        {"DEL and C1", QString(QChar(0x7F)) + QChar(0x85) + QChar(0x9B),
         QStringLiteral("\\x7f\\x85\\x9b")},
        {"right-to-left override and isolates",
         QStringLiteral("gif.") + QChar(0x202E) + QStringLiteral("exe") + QChar(0x2066) +
             QChar(0x2069) + QChar(0x200F) + QChar(0x061C),
         QStringLiteral("gif.\\u202eexe\\u2066\\u2069\\u200f\\u061c")},
        {"embeddings and marks", QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) +
                                     QChar(0x202D) + QChar(0x200E) + QChar(0x2067) + QChar(0x2068),
         QStringLiteral("\\u202a\\u202b\\u202c\\u202d\\u200e\\u2067\\u2068")},
        {"line and paragraph separators", QString(QChar(0x2028)) + QChar(0x2029),
         QStringLiteral("\\u2028\\u2029")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::oneLine(c.text), c.line);
    }
}
