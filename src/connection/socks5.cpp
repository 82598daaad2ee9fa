/*
 * Builds the SOCKS5 greeting, authentication and CONNECT requests and runs the tunnel's
 * negotiation on the game socket. ProxyConnect opens the TCP connection in a polling wait where
 * events run; a generation counter lets a newer attempt supersede it. It then sends the greeting.
 * ProxyOnData gathers each reply in ProxyRing, judge decides when it is whole, and each whole
 * reply moves ProxyStep on through ProxySendStep until the connect reply reaches succeed. A reply
 * timeout, the socket's close or a bad reply reach fail; negotiating_ makes later ticks, data and
 * closes do nothing.
 */
#include "connection/socks5.h"

#include <QStringList>

#include "platform/gbk.h"

namespace connection {

namespace {

constexpr uint8_t kSocksVersion = 5;
constexpr uint8_t kAuthVersion = 1;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPass = 2;
constexpr uint8_t kCmdConnect = 1;
constexpr uint8_t kAtypIPv4 = 1;
constexpr uint8_t kAtypName = 3;
constexpr uint8_t kAtypIPv6 = 4;
// Each credential is preceded by one length byte, so a longer text cannot be described on the
// wire.
constexpr int kMaxCredential = 255;

// The one byte of c in the code page, when it has exactly one (not a stand-in "?").
std::optional<uint8_t> singleByte(QChar c) {
    // ASCII characters are their own byte and skip the code-page encoder.
    if (c.unicode() < 0x80) return static_cast<uint8_t>(c.unicode());
    const QByteArray b = platform::gbk::encode(QString(c));
    // A character that the code page turns into two bytes, or into '?', cannot fill the one byte
    // per character that the length byte counts.
    if (b.size() != 1 || b[0] == '?') return std::nullopt;
    return static_cast<uint8_t>(b[0]);
}

bool appendCredential(std::vector<uint8_t>& out, const QString& text) {
    // Each accepted character yields exactly one byte, so the character count is also the byte
    // count: "bob" gives 3, 'b', 'o', 'b'.
    if (text.size() > kMaxCredential) return false;
    out.push_back(static_cast<uint8_t>(text.size()));
    for (QChar c : text) {
        auto b = singleByte(c);
        if (!b) return false;
        out.push_back(*b);
    }
    return true;
}

// Exactly four dot-separated decimal numbers of 0..255.
bool parseIPv4(const QString& host, std::array<uint8_t, 4>& out) {
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        const QString& p = parts[i];
        // At most three digits keep v at or below 999, so the sum cannot overflow before the range
        // check.
        if (p.isEmpty() || p.size() > 3) return false;
        int v = 0;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            v = v * 10 + (c.unicode() - '0');
        }
        if (v > 255) return false;
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    }
    return true;
}

}  // namespace

// The members are initialised in declaration order, so the references are read from links before
// links_ takes it by move.
Socks5::Socks5(Socks5Links links)
    : s_(links.shared),
      connection_(links.connection),
      socket_(links.socket),
      clock_(links.clock),
      prompter_(links.prompter),
      process_(links.process),
      links_(std::move(links)),
      // The tunnel's own bound: no window owns it.
      replyTimer_(clock_, QStringLiteral("ProxyReplyTimer"), QString(), kReplyLimitMs) {
    // The timer is stopped on its first tick, so each reply's bound fires once; a tick after the
    // attempt ended finds negotiating_ false and does nothing.
    replyTimer_.onTick = [this] {
        stopReplyTimer();
        if (negotiating_) fail(stepFailure());
    };
}

std::vector<uint8_t> Socks5::greetingRequest() {
    // Version 5 and two offered methods: none, then user name and password.
    return {kSocksVersion, 2, kMethodNone, kMethodUserPass};
}

std::vector<uint8_t> Socks5::authRequest(const QString& user, const QString& password) {
    std::vector<uint8_t> out{kAuthVersion};
    // An empty vector is the failure signal that ProxySendStep checks.
    if (!appendCredential(out, user) || !appendCredential(out, password)) return {};
    return out;
}

std::vector<uint8_t> Socks5::connectRequest(const QString& host, uint16_t port) {
    std::array<uint8_t, 4> ip{};
    if (!parseIPv4(host, ip)) return {};
    // The port goes high byte first: 8000 (0x1F40) is sent as 0x1F, 0x40; the byte after the
    // command is reserved and sent as 0.
    return {kSocksVersion,
            kCmdConnect,
            0,
            kAtypIPv4,
            ip[0],
            ip[1],
            ip[2],
            ip[3],
            static_cast<uint8_t>(port >> 8),
            static_cast<uint8_t>(port & 0xFF)};
}

// judge reads each reply from index 0, so the ring must be emptied before every reply.
void Socks5::ResetProxyRing() {
    ProxyRingWrite = 0;
    ProxyRingRead = 0;
}

void Socks5::stopReplyTimer() {
    replyTimer_.setEnabled(false);
}

void Socks5::ProxyConnect() {
    // Any later ProxyConnect, including one started from an event inside the wait below, raises
    // generation_ and so marks this call as superseded.
    const uint64_t me = ++generation_;
    // Ends the previous attempt's negotiation, so its late data, ticks and close events are
    // ignored.
    negotiating_ = false;
    stopReplyTimer();

    connection_.ResetQueues();
    s_.rings.TunnelUp = false;
    socket_.setRemoteHost(s_.launch.ProxyHost);
    socket_.setRemotePort(s_.launch.ProxyPort);
    socket_.connect();

    // Events run while we wait; any of them may start a newer attempt or end the process.
    ++waitDepth_;
    // The unsigned difference still gives the elapsed time across a tick-count wrap.
    const uint32_t start = clock_.tickCount();
    bool connected = false;
    for (;;) {
        if (generation_ != me || process_.ended()) break;
        const int st = socket_.state();
        if (st == platform::TcpSocket::StateConnected) {
            connected = true;
            break;
        }
        // Refused, broken, or closed by someone else: nothing will come of this one.
        if (st != platform::TcpSocket::StateConnecting) break;
        if (clock_.tickCount() - start >= kConnectLimitMs) break;
        clock_.doEvents();
        // Sleeps only while still connecting, so a state change made by the events is seen at once
        // on the next pass.
        if (socket_.state() == platform::TcpSocket::StateConnecting) clock_.wait(kWaitPollMs);
    }
    --waitDepth_;
    // A superseded or ended attempt returns without failing, leaving the newer attempt's state as
    // it is.
    if (generation_ != me || process_.ended()) return;
    if (!connected) {
        fail(kProxyRequestFailed);
        return;
    }

    if (links_.onProxyConnected) links_.onProxyConnected();
    // The ring is reset before negotiating_ is set and step 1 is sent, which moves ProxyStep to 2,
    // the first step at which ProxyOnData accepts bytes.
    ProxyStep = 0;
    ResetProxyRing();
    negotiating_ = true;
    ProxyStep = 1;
    ProxySendStep();
    if (links_.onGreetingSent) links_.onGreetingSent();
}

void Socks5::ProxySendStep() {
    std::vector<uint8_t> request;
    // Only odd steps send; step 0 and the even waiting steps return with nothing sent and no step
    // change.
    switch (ProxyStep) {
        case 1:
            request = greetingRequest();
            break;
        case 3:
            request = authRequest(s_.launch.ProxyUser, s_.launch.ProxyPassword);
            if (request.empty()) {
                fail(kProxyAuthFailed);
                return;
            }
            break;
        case 5:
            request = connectRequest(s_.launch.ServerHost, s_.launch.ServerPort);
            if (request.empty()) {
                fail(kProxyConnectFailed);
                return;
            }
            break;
        default:
            return;
    }
    // The step becomes the even one that waits for this request's reply, and the ring and timer
    // are made ready for it before the bytes go out.
    ++ProxyStep;
    ResetProxyRing();
    stopReplyTimer();
    replyTimer_.setEnabled(true);
    socket_.sendData(request);
}

Socks5::Verdict Socks5::judge() const {
    // n counts the reply bytes so far; judge runs after each byte is stored, so at(0) always
    // exists.
    const int n = ProxyRingWrite;
    const auto at = [this](int i) { return ProxyRing[static_cast<size_t>(i)]; };
    switch (ProxyStep) {
        case 2:
            if (at(0) != kSocksVersion) return Verdict::Bad;
            if (n < 2) return Verdict::More;
            // Any method byte other than the two offered ends the step as Bad.
            return at(1) == kMethodNone || at(1) == kMethodUserPass ? Verdict::Whole : Verdict::Bad;
        case 4:
            if (at(0) != kAuthVersion) return Verdict::Bad;
            if (n < 2) return Verdict::More;
            return at(1) == 0 ? Verdict::Whole : Verdict::Bad;
        // A connect reply is 4 header bytes, the address and a 2-byte port: 10 bytes for IPv4, 22
        // for IPv6, and for a name of length 7 the address is 8, so 14 bytes. A 255-byte name
        // gives the largest, 262.
        case 6: {
            if (at(0) != kSocksVersion) return Verdict::Bad;
            if (n < 2) return Verdict::More;
            if (at(1) != 0) return Verdict::Bad;
            if (n < 4) return Verdict::More;
            int address;
            switch (at(3)) {
                case kAtypIPv4:
                    address = 4;
                    break;
                case kAtypIPv6:
                    address = 16;
                    break;
                case kAtypName:
                    if (n < 5) return Verdict::More;
                    address = 1 + at(4);
                    break;
                default:
                    return Verdict::Bad;
            }
            return n >= 4 + address + 2 ? Verdict::Whole : Verdict::More;
        }
        default:
            return Verdict::Bad;
    }
}

void Socks5::ProxyOnData(std::span<const uint8_t> bytes) {
    // Bytes that arrive while no reply is awaited are dropped.
    if (!negotiating_ || (ProxyStep != 2 && ProxyStep != 4 && ProxyStep != 6)) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A whole reply is at most 262 bytes and the ring starts empty for each one, so
        // the judgement below always ends a reply long before the ring could fill.
        ProxyRing[static_cast<size_t>(ProxyRingWrite++)] = bytes[i];
        const Verdict v = judge();
        if (v == Verdict::More) continue;
        if (v == Verdict::Bad) {
            fail(stepFailure());
            return;
        }
        // The bytes of this write that follow the whole reply.
        const auto rest = bytes.subspan(i + 1);
        if (ProxyStep == 6) {
            succeed(rest);
            return;
        }
        // Nothing may follow a greeting or authentication reply before our next request.
        if (!rest.empty()) {
            fail(stepFailure());
            return;
        }
        stopReplyTimer();
        // The proxy's chosen method picks the next request: user name and password lead to
        // authentication (3), no authentication straight to the connect request (5).
        ProxyStep = (ProxyStep == 2 && ProxyRing[1] == kMethodUserPass) ? 3 : 5;
        ProxySendStep();
        return;
    }
}

void Socks5::onSocketClosed() {
    if (negotiating_) fail(stepFailure());
}

// Steps 0 to 2 report the request failure, 3 and 4 the authentication, 5 and 6 the connect; an
// authentication request that cannot be built fails at step 3 before it is incremented.
const QString& Socks5::stepFailure() const {
    switch (ProxyStep) {
        case 3:
        case 4:
            return kProxyAuthFailed;
        case 5:
        case 6:
            return kProxyConnectFailed;
        default:
            return kProxyRequestFailed;
    }
}

void Socks5::succeed(std::span<const uint8_t> surplus) {
    negotiating_ = false;
    stopReplyTimer();
    // TunnelUp is set before the surplus is handed to the connection's data path.
    s_.rings.TunnelUp = true;
    // The game's first bytes may share a write with the connect reply.
    if (!surplus.empty()) connection_.Winsock1_DataArrival(surplus);
    // Handling the surplus may end the process; nothing further is done then.
    if (process_.ended()) return;
    if (links_.postSeated) links_.postSeated();
    if (links_.setSysmsgLine) links_.setSysmsgLine(kProxyConnected);
    if (links_.loginFrame) {
        const state::WireFrame frame = links_.loginFrame();
        socket_.sendData(std::span<const uint8_t>(frame));
    }
    if (links_.startPump) links_.startPump();
}

void Socks5::fail(const QString& text) {
    negotiating_ = false;
    stopReplyTimer();
    // Closed before the box: nothing more is sent or received while it is open.
    socket_.close();
    // While show runs boxOpen_ is true, so a failure reached during that call writes its text to
    // Sysmsg(0) instead of opening a second box.
    if (boxOpen_ || (links_.quietFailures && links_.quietFailures())) {
        if (links_.setSysmsgLine) links_.setSysmsgLine(text);
        return;
    }
    boxOpen_ = true;
    platform::MessageBox(prompter_).show(text, platform::MbOk, kProgramTitle);
    boxOpen_ = false;
}

}  // namespace connection
