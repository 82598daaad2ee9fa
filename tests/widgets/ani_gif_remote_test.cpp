// Downloads through HttpGet from the local HTTP server, and the control's remote loading.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/http_get.h"
#include "support/http_server.h"
#include "widgets/ani_gif.h"
#include "widgets/gif/gif_writer.h"

using testsupport::HttpServer;
using testsupport::waitUntil;

namespace {

// The logical screen, 300 by 200, is much larger than the two 6 by 5 frames, so a size reported
// from the screen can be told apart from one taken from the frames. The first six bytes are then
// overwritten with the given signature.
QByteArray twoFrameGif(const char* signature = "GIF89a") {
    gif::WriterOptions o;
    o.width = 300;  // the logical screen, reported before the load
    o.height = 200;
    o.palette = {0x000000, 0xFF0000};
    std::vector<gif::WriterFrame> frames(2);
    for (auto& f : frames) {
        f.width = 6;
        f.height = 5;
        f.indices.assign(30, 1);
    }
    const auto bytes = gif::writeGif(o, frames);
    QByteArray b(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    b.replace(0, 6, signature);
    return b;
}

}  // namespace

// StateChanged reports each state, and the last one must be the completion. GetChunk(n) hands out
// up to n bytes of the body in order, then nothing. GetHeader with a name gives that header's
// value; without one it gives the whole header text.
TEST(HttpGetTest, StatesHeadersAndChunks) {
    HttpServer server;
    server.serve("/data", {200, "image/gif", QByteArray("0123456789")});
    platform::HttpGet http;
    std::vector<int> states;
    http.StateChanged = [&](int s) { states.push_back(s); };
    ASSERT_TRUE(http.Execute(server.url("/data")));
    ASSERT_TRUE(waitUntil([&] { return !http.StillExecuting(); }));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), platform::HttpGet::StateResponseCompleted);
    EXPECT_EQ(http.ResponseCode(), 200);
    EXPECT_EQ(http.GetHeader("content-type"), "image/gif");
    EXPECT_TRUE(http.GetHeader().contains("Content-Length: 10"));
    EXPECT_EQ(http.GetChunk(4), "0123");
    EXPECT_EQ(http.GetChunk(100), "456789");
    EXPECT_TRUE(http.GetChunk(100).isEmpty());

    // A connection closed in the middle of the body after a 200 header: an error, with
    // nothing to read.
    const QByteArray body(1000, 'x');
    // The fourth field makes the server close the connection after 600 of the 1000 body bytes.
    server.serve("/cut", {200, "image/gif", body, 600});
    states.clear();
    ASSERT_TRUE(http.Execute(server.url("/cut")));
    ASSERT_TRUE(waitUntil([&] { return !http.StillExecuting(); }));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), platform::HttpGet::StateError);
    // After the error, ResponseInfo still holds text, and none of the 600 bytes received are
    // handed out.
    EXPECT_FALSE(http.ResponseInfo().isEmpty());
    EXPECT_TRUE(http.GetChunk(100).isEmpty());

    // Nothing listens on port 1 of the loopback: an error state, not a completion.
    states.clear();
    ASSERT_TRUE(http.Execute("http://127.0.0.1:1/x"));
    ASSERT_TRUE(waitUntil([&] { return !http.StillExecuting(); }));
    EXPECT_EQ(states.back(), platform::HttpGet::StateError);

    // Execute returns false at once for anything but an http URL, including the empty string and a
    // string with no scheme.
    for (const char* refused : {"file:///etc/passwd", "ftp://127.0.0.1/a", "", "no scheme"})
        EXPECT_FALSE(http.Execute(refused)) << refused;
}

// With a 1000-byte body limit, every case must report exactly one end state, either error or
// completion, and hand out a body only on completion.
TEST(HttpGetTest, LimitsAndRedirectsEndEachRequestOnce) {
    HttpServer server;
    const QByteArray big(5000, 'x');
    server.serve("/long", {200, "image/gif", big});
    HttpServer::Response unannounced{200, "image/gif", big};
    // With no Content-Length and the body written in ten pieces 20 ms apart, the limit is passed
    // only while the body streams in.
    unannounced.contentLength = HttpServer::kNoLength;
    unannounced.writes = 10;
    unannounced.pauseMs = 20;
    server.serve("/unannounced", unannounced);
    HttpServer::Response stall{200, "image/gif", big};
    // The stalled answer sends its headers and then nothing, so only the time limit can end it.
    stall.stall = true;
    server.serve("/stall", stall);
    server.serve("/end", {200, "image/gif", QByteArray("done")});
    // /r1 -> /r2 -> ... -> /r6 -> /end: six redirects from /r1, five from /r2.
    for (int k = 1; k <= 6; ++k) {
        HttpServer::Response r{302, "text/plain", "moved"};
        // The sixth link points at /end, so /r1 needs six redirects and /r2 five; five complete
        // and six fail.
        r.location = (k == 6 ? server.url("/end") : server.url(QStringLiteral("/r%1").arg(k + 1))).toLatin1();
        server.serve(QStringLiteral("/r%1").arg(k), r);
    }
    const struct {
        const char* name;
        const char* path;
        int end;
        QByteArray body;
    } cases[] = {
        {"announced body over the limit", "/long", platform::HttpGet::StateError, {}},
        {"unannounced body over the limit", "/unannounced", platform::HttpGet::StateError, {}},
        {"headers, then silence past the time limit", "/stall", platform::HttpGet::StateError, {}},
        {"six redirects", "/r1", platform::HttpGet::StateError, {}},
        {"five redirects", "/r2", platform::HttpGet::StateResponseCompleted, "done"},
    };
    platform::HttpGet http;
    http.setBodyLimit(1000);
    std::vector<int> ends;
    // Only the two end states are recorded, so a single expected element shows that a request
    // never ends twice, or both ways.
    http.StateChanged = [&](int s) {
        if (s == platform::HttpGet::StateError || s == platform::HttpGet::StateResponseCompleted) ends.push_back(s);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        // Only the stalled answer meets the time limit; the others must not, however busy
        // the machine (six redirects take a sanitizer build more than 0.3 s there).
        http.setTimeLimit(QByteArray(c.path) == "/stall" ? 300 : testsupport::kWaitCapMs);
        ASSERT_TRUE(http.Execute(server.url(c.path)));
        ASSERT_TRUE(waitUntil([&] { return !http.StillExecuting(); }));
        // Pumping events after the request has stopped lets a late second end state still land in
        // ends.
        testsupport::pumpEvents();
        EXPECT_EQ(ends, std::vector<int>{c.end});
        EXPECT_EQ(http.GetChunk(10000), c.body);
    }
}

// The control reports the GIF's logical screen size to RemoteLoadComplete, which may set cancel.
// settled turns true once either callback has run.
class AniGifRemoteTest : public ::testing::Test {
  protected:
    AniGifRemoteTest() : ctl(nullptr, "Ani1", clock) {
        ctl.resize(30, 30);
        ctl.RemoteLoadFailure = [this] { ++failures; };
        ctl.RemoteLoadComplete = [this](float w, float h, bool& cancel) {
            completed.emplace_back(w, h);
            cancel = cancelNext;
        };
    }
    bool settled() { return failures + static_cast<int>(completed.size()) > 0; }

    platform::ManualClock clock;
    widgets::ucAniGIF ctl;
    HttpServer server;
    int failures = 0;
    std::vector<std::pair<float, float>> completed;
    bool cancelNext = false;
};

TEST_F(AniGifRemoteTest, CompletesWithTheLogicalScreenAndLoads) {
    // An upper-case A in the signature is still accepted.
    server.serve("/a.gif", {200, "image/gif", twoFrameGif("GIF89A")});
    ctl.LoadAnimatedGIF_Remote(server.url("/a.gif"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(completed.size(), 1u);
    // The completion reports the 300 by 200 logical screen, not the frames' size.
    EXPECT_EQ(completed[0], std::make_pair(300.0f, 200.0f));
    EXPECT_EQ(ctl.FrameCount(), 2);
    // With the default stretch mode 1, the 6 by 5 frames fit the 30 by 30 control at scale
    // min(30/6, 30/5) = 5, which gives 30 by 25.
    EXPECT_EQ(ctl.size(), QSize(30, 25)) << "fitted to the frames";
    EXPECT_EQ(ctl.pictureSource(), "url:" + server.url("/a.gif"));
}

TEST_F(AniGifRemoteTest, CancelLoadsNothing) {
    server.serve("/a.gif", {200, "image/gif", twoFrameGif()});
    // Setting cancel in the completion callback still counts one completion but loads no frames.
    cancelNext = true;
    ctl.LoadAnimatedGIF_Remote(server.url("/a.gif"));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(ctl.FrameCount(), 0);
}

TEST_F(AniGifRemoteTest, Failures) {
    server.serve("/short", {200, "image/gif", QByteArray("GIF89a12345678")});  // 14 bytes
    server.serve("/png", {200, "image/png", QByteArray("\x89PNG\r\n\x1a\n0123456789abcdef")});
    // The server closes this GIF after 30 bytes.
    server.serve("/cut", {200, "image/gif", twoFrameGif(), 30});
    struct Case {
        const char* name;
        QString url;
    };
    const Case cases[] = {
        {"14 bytes", server.url("/short")},
        {"wrong signature", server.url("/png")},
        {"cut in the middle of the body", server.url("/cut")},
        {"not found", server.url("/missing")},
        {"nobody listening", "http://127.0.0.1:1/a.gif"},
    };
    // Each failure, whether from the network or from the bytes, calls RemoteLoadFailure exactly
    // once and never RemoteLoadComplete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures = 0;
        completed.clear();
        ctl.LoadAnimatedGIF_Remote(c.url);
        ASSERT_TRUE(waitUntil([&] { return settled(); }));
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(completed.empty());
    }

    // Other schemes fail at once, without a request.
    const qsizetype asked = server.requests().size();
    failures = 0;
    ctl.LoadAnimatedGIF_Remote("file:///etc/hostname");
    // The file URL fails before the call returns, with no waiting.
    EXPECT_EQ(failures, 1);
    ctl.LoadAnimatedGIF_Remote("");
    EXPECT_EQ(failures, 1) << "an empty path does nothing";
    EXPECT_EQ(server.requests().size(), asked);
}
