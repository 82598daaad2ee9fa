#pragma once
// Records the table window's calls into the items and settlement procedures (the goods
// window's pages, the treasure boxes' display, the prize list's drawing, the hand's
// result), in order, with their arguments.

#include <QString>
#include <functional>
#include <vector>

#include "table_window/table_window.h"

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

    // Puts the recorders in place of the links' calls.
    void install(table_window::TableWindowLinks& l) {
        l.ShowGoodsPage = [this](int16_t& page) { record({"ShowGoodsPage", {page}}); };
        l.PropShowStep = [this](int16_t box) { record({"PropShowStep", {box}}); };
        l.ShowBaoResult = [this](int16_t step) { record({"ShowBaoResult", {step}}); };
        l.MoveBao = [this](int16_t box, int16_t unused, int16_t view) { record({"MoveBao", {box, unused, view}}); };
        l.DrawSortList = [this] { record({"DrawSortList", {}}); };
        l.ShowResult = [this] { record({"ShowResult", {}}); };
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
