#pragma once
// The single-copy check: a lock file in the user's runtime folder. The lock of a copy
// that died without releasing it is taken over.

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
  public:
    // $XDG_RUNTIME_DIR/dunmarra.lock, or /tmp/dunmarra-<uid>/dunmarra.lock (a folder of
    // the user's alone) when XDG_RUNTIME_DIR is unset.
    static QString defaultLockPath();

    explicit SingleInstance(QString lockPath = defaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock. False when another live copy holds it. A lock folder that cannot be
    // used (missing, or open to others) does not stop the program: the check passes.
    bool tryAcquire();
    bool held() const;
    QString lockPath() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
