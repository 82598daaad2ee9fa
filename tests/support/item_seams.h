#pragma once
// Records the table window's calls into the items and settlement procedures (the goods
// window's pages, the treasure boxes' display, the prize list's drawing, the hand's
// result), in order, with their arguments, instead of running them.

#include <QString>
#include <functional>
#include <vector>

#include "support/watched_port.h"

namespace testsupport {

struct RecordingItemSeams {
    struct Call {
        QString name;
        std::vector<int> args;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Runs inside each recorded call, after it is recorded.
    std::function<void(const Call&)> onCall;

    // Puts the recorders in place of the port's calls.
    void install(WatchedPort& p) {
        p.showGoodsPage = [this](int16_t& page) { record({"ShowGoodsPage", {page}}); };
        p.propShowStep = [this](int16_t box) { record({"PropShowStep", {box}}); };
        p.showBaoResult = [this](int16_t step) { record({"ShowBaoResult", {step}}); };
        p.moveBao = [this](int16_t box, int16_t sliding, int16_t view) {
            record({"MoveBao", {box, sliding, view}});
        };
        p.drawSortList = [this] { record({"DrawSortList", {}}); };
        p.showResult = [this] { record({"ShowResult", {}}); };
    }
    // The recorded calls of one name.
    std::vector<Call> named(const QString& name) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.name == name) out.push_back(c);
        return out;
    }

  private:
    void record(Call c) {
        calls.push_back(std::move(c));
        if (onCall) onCall(calls.back());
    }
};

}  // namespace testsupport
