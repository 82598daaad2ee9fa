#pragma once
// The files a harness's inputs may leave behind (the record file, settings, downloads, the
// goods cache) put back as they were when the harness started: whatever is new is removed
// and every file that was there gets its bytes back, so that each input starts from the
// same folder and no input's cost grows with the inputs before it. The folder is walked
// with the system's calls: it is done before every input.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzzsupport {

// Where a harness makes its program folder: in memory where the system offers a memory
// file system, so that the client's synced writes (every INI write) wait for no disk.
inline QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/fuzz-XXXXXX");
}

// Removes folder when the process exits normally: a harness keeps its client, and so its
// temporary folder object, for the life of the process and never destroys them.
inline void removeAtExit(const QString& folder) {
    static std::vector<std::string> folders;
    static const bool registered = std::atexit([] {
        for (const std::string& f : folders) {
            std::error_code ignored;
            std::filesystem::remove_all(f, ignored);
        }
    }) == 0;
    if (registered) folders.push_back(QFile::encodeName(folder).toStdString());
}

class FolderSnapshot {
  public:
    // Takes the files under root as they are now; the sub-folders named in `kept` (the
    // window bus's sockets) are neither recorded nor touched.
    FolderSnapshot(const QString& root, const QStringList& kept) : root_(QFile::encodeName(root).toStdString()) {
        for (const QString& k : kept) kept_.push_back(root_ + '/' + QFile::encodeName(k).toStdString());
        walk(root_, [this](const std::string& path, const struct stat& st) {
            File f;
            f.folder = S_ISDIR(st.st_mode);
            if (!f.folder) {
                f.bytes = readAll(path);
                f.size = st.st_size;
                f.modified = st.st_mtim;
            }
            files_.emplace(path, std::move(f));
            return true;
        });
    }

    // Removes what is new, gives back what changed or went.
    void restore() const {
        std::vector<std::string> added;
        walk(root_, [&](const std::string& path, const struct stat& st) {
            const auto f = files_.find(path);
            if (f == files_.end() || f->second.folder != S_ISDIR(st.st_mode)) {
                added.push_back(path);
                return false;
            }
            if (!f->second.folder && (st.st_size != f->second.size || !sameTime(st.st_mtim, f->second.modified)))
                put(path, f->second);
            return true;
        });
        for (const std::string& path : added) {
            struct stat st;
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                QDir(QFile::decodeName(path.c_str())).removeRecursively();
            else
                ::unlink(path.c_str());
        }
        for (const auto& [path, f] : files_) {
            struct stat st;
            if (::lstat(path.c_str(), &st) == 0) continue;
            if (f.folder)
                ::mkdir(path.c_str(), 0700);
            else
                put(path, f);
        }
    }

  private:
    struct File {
        bool folder = false;
        QByteArray bytes;
        off_t size = 0;
        struct timespec modified {};
    };
    static bool sameTime(const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    bool isKept(const std::string& path) const {
        for (const std::string& k : kept_)
            if (path == k) return true;
        return false;
    }
    // Calls visit(path, status) for every entry under folder, parents before their
    // contents; a folder whose visit says false is not entered. Kept folders are skipped.
    template <typename Visit>
    void walk(const std::string& folder, const Visit& visit) const {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return;
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names) {
            const std::string path = folder + '/' + name;
            struct stat st;
            if (isKept(path) || ::lstat(path.c_str(), &st) != 0) continue;
            if (visit(path, st) && S_ISDIR(st.st_mode)) walk(path, visit);
        }
    }
    static QByteArray readAll(const std::string& path) {
        QByteArray out;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return out;
        char buf[65536];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
        ::close(fd);
        return out;
    }
    static void put(const std::string& path, const File& f) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        for (qsizetype at = 0; at < f.bytes.size();) {
            const ssize_t n = ::write(fd, f.bytes.constData() + at, size_t(f.bytes.size() - at));
            if (n <= 0) break;
            at += n;
        }
        const struct timespec times[2] = {f.modified, f.modified};
        ::futimens(fd, times);
        ::close(fd);
    }

    std::string root_;
    std::vector<std::string> kept_;
    std::map<std::string, File> files_;
};

}  // namespace fuzzsupport
