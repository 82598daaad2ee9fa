#pragma once
// Play actions and claims, as far as the built parts of the client call them. Not built
// yet: every call does nothing.

namespace table {

class Play {
  public:
    // The seat latch of the table-mate video request: gated by the video switches, of
    // which the one it needs is never set, so it changes nothing.
    void VideoOnSit() {}
    // The start latch of the table-mate video request (the own portrait shown in front):
    // comes with the video request.
    void VideoOnStart() {}
};

}  // namespace table
