#include "app/client.h"

namespace app {

Client::Client(std::unique_ptr<platform::Services> services)
    : services_(std::move(services)),
      mainForm_(std::make_unique<table_window::MainForm>(&services_->forms)),
      goods_(std::make_unique<items::GoodsCatalogue>()) {}

Client::~Client() = default;

void Client::start() {
    // The start-up sequence will call this after choosing the layout factors; until then
    // the table runs at full size.
    imageIds_.InitImageIds(1.0);
    mainForm_->show();
}

}  // namespace app
