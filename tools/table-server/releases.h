#pragma once
// The releases of hold lines, read from a file descriptor (the table-server's standard
// input) one line at a time: "release NAME". Each release counts once: a hold takes one
// release of its name, whether it came before the hold or while it waits.

#include <map>
#include <string>
#include <string_view>

namespace table_server {

class Releases {
  public:
    explicit Releases(int fd) : fd_(fd) {}

    // The descriptor to poll for reading; -1 once it has ended.
    int fd() const { return closed_ ? -1 : fd_; }
    bool closed() const { return closed_; }
    // Reads what is there (call when fd() polls readable) and counts each whole line.
    // A line that is not "release NAME" is reported on standard error and ignored.
    void read();
    // Takes one release of `name`; false when none is waiting.
    bool take(std::string_view name);

  private:
    void takeLine(std::string_view line);

    int fd_;
    bool closed_ = false;
    std::string partial_;
    std::map<std::string, int, std::less<>> waiting_;
};

}  // namespace table_server
