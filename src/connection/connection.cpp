#include "connection/connection.h"

#include "platform/gbk.h"

namespace connection {

using state::kFrameSize;
using state::kRingSize;

namespace {

// Longest chat text in characters, and the room for the sender's name.
constexpr int kChatMaxChars = 100;
constexpr int kChatNameBytes = 16;

void putValue(state::WireFrame& f, int at, int16_t v) {
    // Two's complement, big-endian.
    const auto u = static_cast<uint16_t>(v);
    f[at] = static_cast<uint8_t>(u >> 8);
    f[at + 1] = static_cast<uint8_t>(u & 0xFF);
}

// Writes text as GBK from `at`, whole characters only, while they fit in `room` bytes.
// Returns the number of bytes written.
int putText(state::WireFrame& f, int at, const QString& text, int room) {
    const QByteArray b = platform::gbk::encode(text);
    int n = 0;
    while (n < b.size()) {
        // A lead byte starts a two-byte character; everything else is one byte.
        const int w = (static_cast<uint8_t>(b[n]) >= 0x81 && n + 1 < b.size()) ? 2 : 1;
        if (n + w > room) break;
        for (int i = 0; i < w; ++i) f[at + n + i] = static_cast<uint8_t>(b[n + i]);
        n += w;
    }
    return n;
}

}  // namespace

Connection::Connection(ByteCoreLinks links) : links_(std::move(links)), s_(links_.shared) {}

bool Connection::EncodeFrame(const state::MsgRecord& rec, const QString& chatText,
                             state::WireFrame& f) const {
    f.fill(0);
    const auto cmd = static_cast<uint16_t>(rec.cmd);
    f[2] = static_cast<uint8_t>(cmd >> 8);
    f[3] = static_cast<uint8_t>(cmd & 0xFF);
    f[5] = rec.rsv;
    f[6] = rec.seat;
    f[7] = rec.seq;
    for (int i = 0; i < 4; ++i) putValue(f, state::kFrameValues + 2 * i, rec.Value[i]);

    if (f[3] == state::CmdChat) {
        if (chatText.isEmpty()) return false;
        // At most 100 characters of at most two bytes each: 16..215, byte 216 stays 0.
        putText(f, state::kFramePayload, chatText.left(kChatMaxChars), 2 * kChatMaxChars);
        const int16_t kind = rec.Value[0];
        if (kind >= 1 && kind <= 3) {
            // Receivers read 16 name bytes (217..232).
            putText(f, state::kFrameChatName, s_.custom[0].name, kChatNameBytes);
        }
    }
    if (f[3] == state::CmdDiscard || f[3] == state::CmdAction) f[7] = s_.proto.TurnSeq;
    if (f[3] == state::CmdAction && s_.proto.g_readyTing == 1) f[state::kFramePayload] = 1;
    f[state::kFrameEcho] = s_.proto.EchoBytes[0];
    f[state::kFrameEcho + 1] = s_.proto.EchoBytes[1];
    return true;
}

bool Connection::SendMsg(const state::MsgRecord& rec) {
    state::WireFrame f;
    const bool chat = (static_cast<uint16_t>(rec.cmd) & 0xFF) == state::CmdChat;
    const bool built = EncodeFrame(rec, s_.proto.ChatText, f);
    if (chat) s_.proto.ChatText.clear();
    return built && AppendFrame(f);
}

bool Connection::EnqueueFrame(state::WireFrame& frame) {
    frame[state::kFrameEcho] = s_.proto.EchoBytes[0];
    frame[state::kFrameEcho + 1] = s_.proto.EchoBytes[1];
    return AppendFrame(frame);
}

bool Connection::AppendFrame(const state::WireFrame& frame) {
    auto& r = s_.rings;
    // A full ring (write meeting read) would read as empty: keep one frame's room free.
    if (r.sendWaiting() + 2 * kFrameSize > kRingSize) return false;
    for (uint8_t b : frame) {
        r.SendRing[r.SendWrite] = b;
        r.SendWrite = (r.SendWrite + 1) % kRingSize;
    }
    r.SendPending = true;
    r.SendTicks = 0;
    return true;
}

bool Connection::TakeSendFrame(state::WireFrame& out) {
    auto& r = s_.rings;
    if (r.sendWaiting() < kFrameSize) return false;
    for (auto& b : out) {
        b = r.SendRing[r.SendRead];
        r.SendRead = (r.SendRead + 1) % kRingSize;
    }
    return true;
}

void Connection::Winsock1_DataArrival(std::span<const uint8_t> bytes) {
    auto& r = s_.rings;
    if (!r.TunnelUp) {
        if (links_.proxyReplySink) links_.proxyReplySink(bytes);
        return;
    }
    for (uint8_t b : bytes) {
        const int32_t next = (r.RecvWrite + 1) % kRingSize;
        if (next == r.RecvRead) {
            // Storing this byte would make the ring read as empty. The handler ends the
            // process; nothing more of this arrival is stored.
            if (links_.onRecvOverflow) links_.onRecvOverflow();
            return;
        }
        r.RecvRing[r.RecvWrite] = b;
        r.RecvWrite = next;
    }
    r.DataArrived = true;
    r.RxTicks = 0;
}

void Connection::Winsock1_Close() {
    if (links_.closeSocket) links_.closeSocket();
}

void Connection::ResetQueues() {
    auto& r = s_.rings;
    r.RecvRead = r.RecvWrite = r.SendRead = r.SendWrite = 0;
}

bool Connection::DecodeFrame() {
    auto& r = s_.rings;
    auto& p = s_.proto;
    if (r.recvWaiting() < kFrameSize) return false;
    // Frames start at multiples of 272 and so never wrap, but the modulo keeps every read
    // inside the ring whatever the positions are.
    const int32_t start = r.RecvRead;
    for (int i = 0; i < kFrameSize; ++i) p.Msg[i] = r.RecvRing[(start + i) % kRingSize];
    r.RecvRead = (start + kFrameSize) % kRingSize;

    const auto& m = p.Msg;
    auto& ri = p.Rinfo;
    ri.cmd = m[3];
    ri.rsv = m[5];
    ri.seat = m[6] & 0x0F;
    ri.seq = m[7];
    const bool signedValues = ri.cmd == state::CmdMeldLayout || ri.cmd == state::CmdHandResult;
    for (int k = 0; k < 4; ++k) {
        const uint8_t hi = m[state::kFrameValues + 2 * k];
        const uint8_t lo = m[state::kFrameValues + 2 * k + 1];
        ri.Value[k] = signedValues ? static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo))
                                   : static_cast<int16_t>(lo);
    }
    if (ri.cmd == state::CmdDiscard) ri.ting[0] = m[state::kFramePayload];
    if (ri.cmd == state::CmdSeatDraw) {
        const uint8_t idx = state::BitIndex(m[6] & 0x0F);
        if (idx < p.SeatNames.size()) {
            QString name;
            for (int i = state::kFramePayload; i < state::kFramePayload + 16 && m[i] != 0; ++i)
                name.append(QChar(m[i]));  // one character per byte, by its code
            p.SeatNames[idx] += name;
        }
    }
    if (ri.cmd == state::CmdChat && links_.onChatFrame) links_.onChatFrame();
    return true;
}

int32_t Connection::MinPositive() const {
    int32_t best = 0;
    for (int32_t v : s_.proto.TableOrder)
        if (v > 0 && (best == 0 || v < best)) best = v;
    return best;
}

}  // namespace connection
