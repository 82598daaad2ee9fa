#pragma once
// A recording web panel: it keeps every address it was asked to navigate to and finishes
// each navigation at once, with success or, when told to, with a navigation error; told
// to, a navigation raises the run-time error instead.

#include <QStringList>

#include "platform/runtime_error.h"
#include "platform/web_panel.h"

namespace testsupport {

class FakeWebPanel : public platform::WebPanel {
public:
    FakeWebPanel(QWidget* parent, const QString& name) : WebPanel(parent, name) {}

    // Addresses that reached the engine, in order.
    QStringList navigations;
    // When set, every navigation ends with NavigateError and this status code.
    int failWith = 0;
    // When clear, navigations wait for finish() or fail().
    bool autoFinish = true;
    // When set, a navigation raises the run-time error after it is recorded.
    bool raiseOnNavigate = false;

    void finish() { completed(LocationURL()); }
    void fail(int statusCode) { failed(LocationURL(), statusCode); }

protected:
    void startNavigation(const QUrl& url) override {
        navigations << url.toString();
        if (raiseOnNavigate) throw platform::RuntimeError(-2147467259, "navigation failed");
        if (!autoFinish) return;
        if (failWith != 0)
            fail(failWith);
        else
            finish();
    }
};

// A factory for the services that makes fake panels and lists them.
platform::WebPanelFactory fakeWebPanelFactory(std::vector<FakeWebPanel*>* made = nullptr);

}  // namespace testsupport
