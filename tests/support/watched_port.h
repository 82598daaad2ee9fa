#pragma once
// The Client's port as the tests build it: every call forwards as the Client's own port
// does, except those a test replaces (to record them, or to run something else instead).

#include <QString>
#include <cstdint>
#include <functional>

#include "app/client_port.h"

namespace testsupport {

class WatchedPort : public app::Client::Port {
  public:
    using Port::Port;

    // A set entry runs instead of the Client's forwarding of that call.
    std::function<void(const QString& text)> addSysMsg;
    std::function<void(int how)> exitPropDll;
    std::function<void(bool force)> submitChip;
    std::function<void(int16_t& page)> showGoodsPage;
    std::function<void(int16_t box)> propShowStep;
    std::function<void(int16_t step)> showBaoResult;
    std::function<void(int16_t box, int16_t sliding, int16_t view)> moveBao;
    std::function<void()> drawSortList;
    std::function<void()> showResult;

    void AddSysMsg(const QString& text) override { addSysMsg ? addSysMsg(text) : Port::AddSysMsg(text); }
    void ExitPropDll(int how) override { exitPropDll ? exitPropDll(how) : Port::ExitPropDll(how); }
    void SubmitChip(bool force) override { submitChip ? submitChip(force) : Port::SubmitChip(force); }
    void ShowGoodsPage(int16_t& page) override {
        showGoodsPage ? showGoodsPage(page) : Port::ShowGoodsPage(page);
    }
    void PropShowStep(int16_t box) override { propShowStep ? propShowStep(box) : Port::PropShowStep(box); }
    void ShowBaoResult(int16_t step) override {
        showBaoResult ? showBaoResult(step) : Port::ShowBaoResult(step);
    }
    void MoveBao(int16_t box, int16_t sliding, int16_t view) override {
        moveBao ? moveBao(box, sliding, view) : Port::MoveBao(box, sliding, view);
    }
    void DrawSortList() override { drawSortList ? drawSortList() : Port::DrawSortList(); }
    void ShowResult() override { showResult ? showResult() : Port::ShowResult(); }
};

}  // namespace testsupport
