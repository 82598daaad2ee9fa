/*
 * Makes a factory of FakeWebPanel objects; when given a list, it appends each new panel's
 * non-owning pointer there.
 */
#include "support/fake_web_panel.h"

namespace testsupport {

platform::WebPanelFactory fakeWebPanelFactory(std::vector<FakeWebPanel*>* made) {
    return [made](QWidget* parent, const QString& name) -> std::unique_ptr<platform::WebPanel> {
        auto panel = std::make_unique<FakeWebPanel>(parent, name);
        if (made) made->push_back(panel.get());
        return panel;
    };
}

}  // namespace testsupport
