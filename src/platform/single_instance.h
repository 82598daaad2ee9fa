#pragma once
// The single-copy check: a lock that the kernel holds for the copy that took it, on a file
// in the user's private runtime folder. The lock goes when its holder ends, however it
// ends (killed, crashed, ended at once), so what a dead copy left in the file never keeps
// the player out.

#include <QString>

namespace platform {

class SingleInstance {
  public:
    // dunmarra.lock in the private folder runtimeFolder("dunmarra") (path_checks.h):
    // $XDG_RUNTIME_DIR/dunmarra/, or /tmp/dunmarra-<uid>/ when XDG_RUNTIME_DIR is unset.
    static QString defaultLockPath();

    explicit SingleInstance(QString lockPath = defaultLockPath());
    // Lets the lock go (the process's own end does the same).
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock: an exclusive flock on the lock file, opened with O_CLOEXEC so that no
    // program the client starts keeps it, and held while the process lives. False when
    // another live copy holds it. The file gets the process id for people who look; it is
    // never read. When the lock cannot be used safely (its folder is not the user's alone,
    // or the lock file cannot be opened or locked) the check is skipped: a warning line in
    // the failure record names the folder or file and why, fault() says the same, and the
    // result is true, so that a folder someone else planted cannot keep the player out.
    bool tryAcquire();
    bool held() const { return fd_ >= 0; }
    QString lockPath() const { return path_; }
    // Why the last tryAcquire skipped the check; empty when it did not.
    QString fault() const { return fault_; }

  private:
    bool skip(const QString& fault);

    QString path_;
    QString fault_;
    int fd_ = -1;
};

}  // namespace platform
