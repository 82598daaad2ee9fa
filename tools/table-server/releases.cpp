/*
 * Counts the "release NAME" lines read from a descriptor, and take() spends one count per hold.
 * read() splits the input into whole lines and passes each to takeLine(). When the input ends, a
 * last line without a newline is still counted.
 */
#include "releases.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "scenario/frame_syntax.h"

namespace table_server {

void Releases::read() {
    if (closed_) return;
    char buf[512];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    // An interrupted or empty non-blocking read leaves the input open; only end of input or
    // another error closes it.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        closed_ = true;
        if (!partial_.empty()) takeLine(partial_);
        partial_.clear();
        return;
    }
    partial_.append(buf, static_cast<size_t>(n));
    // A line split across reads waits in partial_ for its newline, so "rel" then "ease A\n" counts
    // A once.
    for (size_t eol; (eol = partial_.find('\n')) != std::string::npos;) {
        takeLine(std::string_view(partial_).substr(0, eol));
        partial_.erase(0, eol + 1);
    }
}

void Releases::takeLine(std::string_view line) {
    const std::vector<std::string_view> words = scenario::splitWords(line);
    if (words.empty()) return;
    // Exactly two words are needed, so "release A B" is reported and ignored.
    if (words.size() == 2 && words[0] == "release") {
        ++waiting_[std::string(words[1])];
        return;
    }
    std::fprintf(stderr, "table-server: ignored control line '%.*s' (expected 'release NAME')\n",
                 static_cast<int>(line.size()), line.data());
}

bool Releases::take(std::string_view name) {
    const auto it = waiting_.find(name);
    if (it == waiting_.end() || it->second == 0) return false;
    --it->second;
    return true;
}

}  // namespace table_server
