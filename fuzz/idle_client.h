#pragma once
// The offscreen application and one idle Client on fakes (manual clock, no connection) in
// a temporary program folder, its table laid out, for the harnesses that drive a whole
// Client. Both are kept for the life of the process and never destroyed: tearing the
// application down in the exit handlers would run Qt's per-thread clean-up after its
// graphics state is gone. Each input starts with startInput(): the program folder as it
// was when the Client was made.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

#include "app/client.h"
#include "folder_reset.h"
#include "support/idle_services.h"

namespace fuzzsupport {

struct IdleClient {
    QTemporaryDir dir{fuzzsupport::scratchTemplate()};
    std::unique_ptr<app::Client> client;
    std::unique_ptr<FolderSnapshot> folder;
    void startInput() const { folder->restore(); }
    // Writes an input's bytes as a file (a path or a name in the program folder), whole
    // or not at all: a harness that cannot lay its input down stops.
    void writeFile(const QString& path, const uint8_t* data, size_t size) const {
        const QByteArray name = QFile::encodeName(QDir(dir.path()).filePath(path));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) std::abort();
        for (size_t at = 0; at < size;) {
            const ssize_t n = ::write(fd, data + at, size - at);
            if (n <= 0) std::abort();
            at += size_t(n);
        }
        ::close(fd);
    }
};

inline IdleClient* startIdleClient(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    auto* world = new IdleClient;
    removeAtExit(world->dir.path());
    world->client = std::make_unique<app::Client>(testsupport::idleServices(
        world->dir.path(), world->dir.path() + "/run/window-bus", std::make_unique<platform::ManualClock>()));
    testsupport::layOutTable(*world->client);
    world->folder = std::make_unique<FolderSnapshot>(world->dir.path(), QStringList{QStringLiteral("run")});
    return world;
}

}  // namespace fuzzsupport
