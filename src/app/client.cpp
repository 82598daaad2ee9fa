#include "app/client.h"

namespace app {

Client::Client(std::unique_ptr<platform::Services> services)
    : services_(std::move(services)),
      shared_(std::make_unique<state::Shared>()),
      connection_(std::make_unique<connection::Connection>(*shared_)),
      mainForm_(std::make_unique<table_window::MainForm>(&services_->forms)),
      goods_(std::make_unique<items::GoodsCatalogue>()) {}

Client::~Client() = default;

void Client::start() {
    // The start-up sequence will call this after choosing the layout factors; until then
    // the table runs at full size.
    imageIds_.InitImageIds(1.0);
    mainForm_->show();
}

widgets::Animation& Client::AniObj() {
    if (!aniObj_) aniObj_ = std::make_unique<widgets::Animation>();
    return *aniObj_;
}

}  // namespace app
