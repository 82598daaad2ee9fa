#pragma once
// The single-copy check: a lock file in the user's private runtime folder. The lock of a
// copy that died without releasing it is taken over.

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
  public:
    // dunmarra.lock in the private folder runtimeFolder("dunmarra") (path_checks.h):
    // $XDG_RUNTIME_DIR/dunmarra/, or /tmp/dunmarra-<uid>/ when XDG_RUNTIME_DIR is unset.
    static QString defaultLockPath();

    explicit SingleInstance(QString lockPath = defaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock. False when another live copy holds it. When the lock cannot be used
    // safely (its folder is not the user's alone, or the lock file cannot be made) the
    // check is skipped: a warning line in the failure record names the folder or file and
    // why, fault() says the same, and the result is true, so that a folder someone else
    // planted cannot keep the player out.
    bool tryAcquire();
    bool held() const;
    QString lockPath() const { return path_; }
    // Why the last tryAcquire skipped the check; empty when it did not.
    QString fault() const { return fault_; }

  private:
    bool skip(const QString& fault);

    QString path_;
    QString fault_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
