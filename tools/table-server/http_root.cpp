/*
 * Serves files from one folder over HTTP on the loopback interface and fills a scenario's
 * placeholders with its address and with files' MD5 digests. start resolves the folder, binds a
 * port the kernel picks and starts a thread in serve, which accepts and answers one connection at
 * a time until the destructor sets stop_. answer reads a request head, maps a GET path through
 * fileUnder, which only yields regular files whose resolved path lies under the folder, and
 * replies with the whole file or a 404, closing after each reply.
 */
#include "http_root.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace table_server {

namespace {

// How long a client may take to send its request, and the most a request head may hold.
constexpr int kRequestMs = 5000;
constexpr size_t kMostHead = 8192;
// The listener is polled with this timeout so that serve sees stop_ within about a tenth of a
// second.
constexpr int kStopCheckMs = 100;

// realpath follows every symbolic link and removes "." and "..", which fileUnder relies on for its
// prefix check.
std::optional<std::string> resolved(const std::string& path) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a request target, query and fragment dropped, percent-decoded; none when
// an escape is broken.
std::optional<std::string> decodedPath(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));
    std::string out;
    for (size_t i = 0; i < target.size(); i++) {
        if (target[i] != '%') {
            out += target[i];
            continue;
        }
        // An escape needs two characters after '%': "/a%4" has i + 2 equal to the size and is
        // refused.
        if (i + 2 >= target.size()) return std::nullopt;
        const int hi = hexValue(target[i + 1]), lo = hexValue(target[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

bool sendAll(int conn, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a peer that has closed into a failed send instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(conn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string response(int status, const char* reason, const std::string& type, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

HttpRoot::~HttpRoot() {
    // Setting stop_ before the join lets serve's loop end at its next poll timeout; the listener
    // is closed only after the thread no longer uses it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

bool HttpRoot::start(const std::string& folder, std::string* error) {
    const auto root = resolved(folder);
    struct stat st {};
    if (!root || ::stat(root->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = "--http-root " + folder + ": no such folder";
        return false;
    }
    // A root of "/" is kept as an empty string so that root_ + "/" + relative does not begin with
    // "//".
    root_ = *root == "/" ? std::string() : *root;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    // The zeroed address leaves port 0, so bind takes any free port and getsockname then reads
    // back which one.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        *error = std::string("cannot serve files on 127.0.0.1: ") + std::strerror(errno);
        return false;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
}

std::optional<std::string> HttpRoot::fileUnder(std::string_view relative) const {
    // An empty name would resolve to the root folder itself, and a NUL byte would cut the C string
    // short.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const auto path = resolved(root_ + "/" + std::string(relative));
    struct stat st {};
    // The resolved path must begin with root_ followed by '/', so "../x" or a link leading out of
    // the folder is refused, as is the folder itself.
    if (!path || path->compare(0, root_.size() + 1, root_ + "/") != 0 || ::stat(path->c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return path;
}

std::optional<std::string> HttpRoot::md5Of(std::string_view relative) const {
    const auto path = fileUnder(relative);
    if (!path) return std::nullopt;
    QFile file(QString::fromStdString(*path));
    QCryptographicHash hash(QCryptographicHash::Md5);
    // addData reads the whole file from the open device; toHex gives the digest as 32 lowercase
    // hex digits.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return std::nullopt;
    return hash.result().toHex().toStdString();
}

void HttpRoot::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // A timeout or an interrupted poll only loops back to test stop_.
        if (::poll(&p, 1, kStopCheckMs) <= 0) continue;
        const int conn = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        // Requests are answered on this thread one after another, so a slow client holds up the
        // rest until its deadline.
        answer(conn);
        ::close(conn);
    }
}

void HttpRoot::answer(int conn) const {
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestMs);
    // Reading stops at the blank line ending the head, at kMostHead bytes, or on timeout or close,
    // in which case nothing is sent.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMostHead) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{conn, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
        char buf[1024];
        const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
        if (n <= 0) return;
        head.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const std::string line = head.substr(0, head.find("\r\n"));
    const size_t a = line.find(' '), b = line.rfind(' ');
    const std::string method = line.substr(0, a);
    // The target lies between the first and last spaces: "GET /a%20b.xml HTTP/1.1" gives
    // "/a%20b.xml", which decodes to "/a b.xml" and maps to the file "a b.xml".
    const std::string target = a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
    const auto path = decodedPath(target);
    std::optional<std::string> file;
    if (method == "GET" && path && !path->empty() && (*path)[0] == '/') file = fileUnder(path->substr(1));
    std::string body;
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // A read that fails after the open turns the reply into a 404 instead of a partial body.
        if (in) body = bytes.str();
        else file.reset();
    }
    const int status = file ? 200 : 404;
    // Every file found is sent with the XML content type, whatever its name.
    sendAll(conn, file ? response(200, "OK", "application/xml", body)
                       : response(404, "Not Found", "text/plain", "not found"));
    std::printf("table-server: http GET %s %d\n", target.c_str(), status);
    std::fflush(stdout);
}

bool expandHttpTexts(std::string& text, const HttpRoot* root, std::string* error) {
    static const std::string kHttp = "${HTTP}", kMd5 = "${MD5:";
    std::string out;
    size_t at = 0;
    while (true) {
        // Only "${HTTP}" and "${MD5:name}" are replaced; any other "${" is copied as it stands and
        // the search resumes after it.
        const size_t next = text.find("${", at);
        if (next == std::string::npos) break;
        out.append(text, at, next - at);
        const bool http = text.compare(next, kHttp.size(), kHttp) == 0;
        const bool md5 = text.compare(next, kMd5.size(), kMd5) == 0;
        if (!http && !md5) {
            out += "${";
            at = next + 2;
            continue;
        }
        if (!root) {
            *error = "the scenario names " + std::string(http ? kHttp : kMd5 + "...}") + " but no --http-root was given";
            return false;
        }
        if (http) {
            out += "http://127.0.0.1:" + std::to_string(root->port());
            at = next + kHttp.size();
            continue;
        }
        const size_t end = text.find('}', next);
        // With no closing brace the name is empty and no digest is looked up, so the error below
        // names "${MD5:}".
        const std::string relative = end == std::string::npos ? std::string() : text.substr(next + kMd5.size(), end - next - kMd5.size());
        const auto digest = end == std::string::npos ? std::nullopt : root->md5Of(relative);
        if (!digest) {
            *error = "${MD5:" + relative + "}: no file of that name under the --http-root folder";
            return false;
        }
        out += *digest;
        at = end + 1;
    }
    out.append(text, at, std::string::npos);
    // The text is replaced only on success; on any error it stays as it was.
    text = std::move(out);
    return true;
}

}  // namespace table_server
