#pragma once
// The application object: owns the platform services, the shared state, the windows and
// one object per subsystem, and wires them together.

#include <memory>

#include "items/goods_catalogue.h"
#include "connection/connection.h"
#include "connection/launch_line.h"
#include "platform/services.h"
#include "state/shared.h"
#include "table_window/main_form.h"

namespace app {

class Client {
public:
    explicit Client(std::unique_ptr<platform::Services> services);
    ~Client();

    platform::Services& services() { return *services_; }
    table_window::MainForm& mainForm() { return *mainForm_; }
    items::GoodsCatalogue& goods() { return *goods_; }
    state::Shared& shared() { return *shared_; }
    connection::Connection& connection() { return *connection_; }

    // The launch line as main() read it from the process arguments; start-up applies it.
    void setLaunch(connection::LaunchResult launch) { launch_ = std::move(launch); }
    const connection::LaunchResult& launch() const { return launch_; }

    // Loads and shows the table window.
    void start();

private:
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<state::Shared> shared_;
    std::unique_ptr<connection::Connection> connection_;
    connection::LaunchResult launch_;
    std::unique_ptr<table_window::MainForm> mainForm_;
    std::unique_ptr<items::GoodsCatalogue> goods_;
};

}  // namespace app
