#pragma once
// The platform services a Client runs on: real ones in the program, fakes in tests.

#include <QString>
#include <memory>

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/sound_device.h"
#include "platform/ui.h"

namespace platform {

struct Services {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Prompter> prompter;
    std::unique_ptr<Process> process;
    std::unique_ptr<Random> random;
    std::unique_ptr<SoundDevice> sound;
    ui::Forms forms;
    // The program folder (App.Path): the executable's folder in the program.
    QString appPath;

    // Real services for the running program.
    static std::unique_ptr<Services> real();
};

}  // namespace platform
