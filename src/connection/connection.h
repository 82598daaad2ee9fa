#pragma once
// The server connection's byte core: the frame encoder and the one append routine every
// sender goes through, the socket's data and close events, the take-one-frame routine of
// the pump, and the frame decoder.
//
// What lies above the byte core comes in its links: the receive-overflow handler (restore
// the lobby, then end the process), the proxy reply sink, the received-chat handling and
// the socket close.

#include <cstdint>
#include <functional>
#include <span>

#include "state/shared.h"

namespace connection {

// What the byte core works on and calls; a callback left empty does nothing.
struct ByteCoreLinks {
    // The rings, the protocol records and the chat text.
    state::Shared& shared;
    // Called when an arrival would fill RecvRing; the rest of that arrival is dropped.
    std::function<void()> onRecvOverflow{};
    // Receives the bytes of an arrival while the tunnel is not up (the SOCKS5 replies).
    std::function<void(std::span<const uint8_t>)> proxyReplySink{};
    // Runs inside DecodeFrame for every CmdChat frame, with Msg and Rinfo filled and the
    // ring already past the frame.
    std::function<void()> onChatFrame{};
    // Closes the game socket.
    std::function<void()> closeSocket{};
};

class Connection {
  public:
    explicit Connection(ByteCoreLinks links);

    // Encodes rec into a frame and queues it. rec is not changed. For CmdChat the text
    // comes from ChatText, which is cleared; an empty ChatText queues nothing. Returns
    // whether a frame was queued.
    bool SendMsg(const state::MsgRecord& rec);
    // Stamps the echo bytes into frame (the caller's array keeps them) and queues it.
    // Returns whether it was queued.
    bool EnqueueFrame(state::WireFrame& frame);
    // The append routine of every sender: queues the frame whole and sets SendPending and
    // SendTicks, or refuses it and changes nothing when it would leave fewer than one
    // frame's room free (so at most 511 frames wait and no unsent frame is overwritten).
    bool AppendFrame(const state::WireFrame& frame);
    // Takes the next queued frame out of SendRing when a whole one waits.
    bool TakeSendFrame(state::WireFrame& out);

    // The socket's data event: the bytes that arrived, in order.
    void Winsock1_DataArrival(std::span<const uint8_t> bytes);
    // The socket's close event: the peer closed the connection.
    void Winsock1_Close();
    // Drops whatever waits in either ring.
    void ResetQueues();

    // Takes the next whole frame out of RecvRing into Msg and Rinfo. Does nothing and
    // returns false when fewer than 272 bytes wait.
    bool DecodeFrame();
    // The smallest entry of TableOrder above 0, or 0 when there is none.
    int32_t MinPositive() const;

    // Builds the frame SendMsg would queue for rec, without queueing it or touching
    // ChatText. Empty for a chat record without text.
    bool EncodeFrame(const state::MsgRecord& rec, const QString& chatText,
                     state::WireFrame& out) const;

  private:
    ByteCoreLinks links_;
    state::Shared& s_;
};

}  // namespace connection
