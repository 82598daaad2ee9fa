#pragma once
// The application object: owns the platform services, the shared state, the windows and
// one object per subsystem, and wires them together.

#include <memory>

#include "common/image_ids.h"
#include "common/sound.h"
#include "connection/connection.h"
#include "connection/launch_line.h"
#include "items/goods_catalogue.h"
#include "platform/prop_plugin.h"
#include "platform/services.h"
#include "state/shared.h"
#include "table_window/frm_rule.h"
#include "table_window/main_form.h"
#include "table_window/vos_set.h"
#include "widgets/animation.h"

namespace app {

class Client {
  public:
    explicit Client(std::unique_ptr<platform::Services> services);
    ~Client();

    platform::Services& services() { return *services_; }
    table_window::MainForm& mainForm() { return *mainForm_; }
    common::ImageIds& imageIds() { return imageIds_; }
    items::GoodsCatalogue& goods() { return *goods_; }
    state::Shared& shared() { return *shared_; }
    connection::Connection& connection() { return *connection_; }

    // The launch line as main() read it from the process arguments; start-up applies it.
    void setLaunch(connection::LaunchResult launch) { launch_ = std::move(launch); }
    const connection::LaunchResult& launch() const { return launch_; }
    // Music, effects and voices, with the three sound switches.
    common::Sound& sound() { return *sound_; }
    // The prop plug-in and its state.
    platform::PropHost& prop() { return prop_; }
    // The rules window, loaded on first use.
    table_window::FrmRule& frmRule();
    bool frmRuleLoaded() const { return frmRule_ != nullptr; }
    // The sound settings dialog, loaded on first use.
    table_window::VosSet& vosSet();
    bool vosSetLoaded() const { return vosSet_ != nullptr; }

    // Loads and shows the table window.
    void start();

    // The flip-book of the table countdown, created on first use and kept for the run.
    widgets::Animation& AniObj();
    // Whether AniObj has been created (its stoppers act only on an existing one).
    bool AniObjExists() const { return aniObj_ != nullptr; }

  private:
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<state::Shared> shared_;
    std::unique_ptr<connection::Connection> connection_;
    connection::LaunchResult launch_;
    std::unique_ptr<table_window::MainForm> mainForm_;
    common::ImageIds imageIds_;
    std::unique_ptr<items::GoodsCatalogue> goods_;
    std::unique_ptr<widgets::Animation> aniObj_;
    std::unique_ptr<common::Sound> sound_;
    platform::PropHost prop_;
    std::unique_ptr<table_window::FrmRule> frmRule_;
    std::unique_ptr<table_window::VosSet> vosSet_;
};

}  // namespace app
