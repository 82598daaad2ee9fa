#include "app/client.h"

namespace app {

Client::Client(std::unique_ptr<platform::Services> services)
    : services_(std::move(services)),
      shared_(std::make_unique<state::Shared>()),
      connection_(std::make_unique<connection::Connection>(*shared_)),
      mainForm_(std::make_unique<table_window::MainForm>(&services_->forms)),
      goods_(std::make_unique<items::GoodsCatalogue>()) {
    if (!services_->sound) services_->sound = std::make_unique<platform::QtSoundDevice>();
    sound_ = std::make_unique<common::Sound>(*services_->sound, services_->appPath,
                                           shared_->Detail);
}

Client::~Client() = default;

table_window::FrmRule& Client::frmRule() {
    if (!frmRule_)
        frmRule_ = std::make_unique<table_window::FrmRule>(&services_->forms, services_->appPath,
                                                           mainForm_.get());
    return *frmRule_;
}

void Client::start() {
    // The start-up sequence will call this after choosing the layout factors; until then
    // the table runs at full size.
    imageIds_.InitImageIds(1.0);
    mainForm_->show();
}

}  // namespace app
