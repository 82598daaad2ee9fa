#pragma once
// The table-server's file server: the files under one folder served over HTTP on
// 127.0.0.1 at a free port, on a thread of its own, and the scenario texts that name it:
// ${HTTP} (its address) and ${MD5:PATH} (the lower-case MD5 of a file under the folder).

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace table_server {

class HttpRoot {
  public:
    HttpRoot() = default;
    HttpRoot(const HttpRoot&) = delete;
    HttpRoot& operator=(const HttpRoot&) = delete;
    ~HttpRoot();

    // Starts serving the folder; false with the reason when it is no folder or no port
    // could be had.
    bool start(const std::string& folder, std::string* error);
    int port() const { return port_; }

    // The file that a path relative to the folder names, with links resolved: none when
    // it is no regular file inside the folder.
    std::optional<std::string> fileUnder(std::string_view relative) const;
    // The lower-case MD5 of that file; none when there is none or it cannot be read.
    std::optional<std::string> md5Of(std::string_view relative) const;

  private:
    void serve();
    void answer(int conn) const;

    std::string root_;  // the folder, resolved, without a final "/"
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Replaces ${HTTP} and every ${MD5:PATH} in the text. Without a file server, or for a
// PATH that is no file under its folder, the text is left alone and the reason given.
bool expandHttpTexts(std::string& text, const HttpRoot* root, std::string* error);

}  // namespace table_server
