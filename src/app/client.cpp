#include "app/client.h"

#include "common/picture_loaders.h"

namespace app {

Client::Client(std::unique_ptr<platform::Services> services)
    : services_(std::move(services)),
      shared_(std::make_unique<state::Shared>()),
      connection_(std::make_unique<connection::Connection>(*shared_)),
      mainForm_(std::make_unique<table_window::MainForm>(&services_->forms)),
      goods_(std::make_unique<items::GoodsCatalogue>()) {
    if (!services_->sound) services_->sound = std::make_unique<platform::QtSoundDevice>();
    sound_ =
        std::make_unique<common::Sound>(*services_->sound, services_->appPath, shared_->Detail);
}

Client::~Client() = default;

table_window::FrmRule& Client::frmRule() {
    if (!frmRule_)
        frmRule_ = std::make_unique<table_window::FrmRule>(&services_->forms, services_->appPath,
                                                           mainForm_.get());
    return *frmRule_;
}

table_window::VosSet& Client::vosSet() {
    if (!vosSet_) {
        std::array<int, 12> ids{};
        for (int i = 0; i < 12; ++i) ids[static_cast<size_t>(i)] = imageIds_.VosPicIds(i);
        vosSet_ = std::make_unique<table_window::VosSet>(
            &services_->forms, *sound_, shared_->Detail, prop_, ids,
            [](int id, platform::ui::Image& ctl) {
                return int(common::LoadResToControl(id, QStringLiteral("GIF"), ctl));
            },
            table_window::VosSet::LoadDesign());
    }
    return *vosSet_;
}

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
