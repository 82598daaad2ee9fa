#pragma once
// The application object: owns the platform services, the shared state, the windows and
// one object per subsystem, and wires them together.

#include <memory>

#include "common/image_ids.h"
#include "items/goods_catalogue.h"
#include "platform/services.h"
#include "table_window/main_form.h"

namespace app {

class Client {
public:
    explicit Client(std::unique_ptr<platform::Services> services);
    ~Client();

    platform::Services& services() { return *services_; }
    table_window::MainForm& mainForm() { return *mainForm_; }
    common::ImageIds& imageIds() { return imageIds_; }
    items::GoodsCatalogue& goods() { return *goods_; }

    // Loads and shows the table window.
    void start();

private:
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<table_window::MainForm> mainForm_;
    common::ImageIds imageIds_;
    std::unique_ptr<items::GoodsCatalogue> goods_;
};

}  // namespace app
