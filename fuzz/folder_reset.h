#pragma once
// The files a harness's inputs may leave behind (the record file, settings, downloads, the
// goods cache) put back as they were when the harness started: whatever is new is removed
// and every file that was there gets its bytes back, so that each input starts from the
// same folder and no input's cost grows with the inputs before it.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

namespace fuzzsupport {

// Where a harness makes its program folder: in memory where the system offers a memory
// file system, so that the client's synced writes (every INI write) wait for no disk.
inline QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/fuzz-XXXXXX");
}

class FolderSnapshot {
  public:
    // Takes the files under root as they are now; the sub-folders named in `kept` (the
    // window bus's sockets) are neither recorded nor touched.
    FolderSnapshot(QString root, QStringList kept) : root_(std::move(root)), kept_(std::move(kept)) {
        QDirIterator it(root_, entryFilter(), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (isKept(path)) continue;
            const QFileInfo info = it.fileInfo();
            File f;
            f.folder = info.isDir();
            if (!f.folder) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly)) f.bytes = file.readAll();
                f.modified = info.lastModified();
            }
            files_.insert(path, f);
        }
    }

    // Removes what is new, gives back what changed or went.
    void restore() const {
        QStringList added;
        QDirIterator it(root_, entryFilter(), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (isKept(path)) continue;
            const auto f = files_.constFind(path);
            const QFileInfo info = it.fileInfo();
            if (f == files_.cend() || f->folder != info.isDir())
                added << path;
            else if (!f->folder && (info.size() != f->bytes.size() || info.lastModified() != f->modified))
                put(path, *f);
        }
        for (const QString& path : added) {
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
        for (auto f = files_.cbegin(); f != files_.cend(); ++f)
            if (f->folder) QDir().mkpath(f.key());
        for (auto f = files_.cbegin(); f != files_.cend(); ++f)
            if (!f->folder && !QFileInfo::exists(f.key())) put(f.key(), *f);
    }

  private:
    struct File {
        bool folder = false;
        QByteArray bytes;
        QDateTime modified;
    };
    static QDir::Filters entryFilter() {
        return QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    }
    bool isKept(const QString& path) const {
        for (const QString& k : kept_)
            if (path == root_ + u'/' + k || path.startsWith(root_ + u'/' + k + u'/')) return true;
        return false;
    }
    static void put(const QString& path, const File& f) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(f.bytes);
        file.close();
        file.setFileTime(f.modified, QFileDevice::FileModificationTime);
    }

    QString root_;
    QStringList kept_;
    QHash<QString, File> files_;
};

}  // namespace fuzzsupport
