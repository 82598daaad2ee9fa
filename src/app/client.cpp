#include "app/client.h"

namespace app {

Client::Client(std::unique_ptr<platform::Services> services)
    : services_(std::move(services)),
      shared_(std::make_unique<state::Shared>()),
      connection_(std::make_unique<connection::Connection>(*shared_)),
      mainForm_(std::make_unique<table_window::MainForm>(&services_->forms)),
      goods_(std::make_unique<items::GoodsCatalogue>()) {}

Client::~Client() = default;

void Client::start() { mainForm_->show(); }

}  // namespace app
