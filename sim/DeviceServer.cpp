#include "sim/DeviceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "camera/CommandBlock.h"

namespace orvex::sim {

namespace {

constexpr int kPollMs = 200;
constexpr int kSendTimeoutMs = 30000;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A socket listening at `path`, or -1 (errno tells why).
int ListenAt(const std::string& path) {
    sockaddr_un address;
    if (!MakeAddress(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0) {
        const int failure = errno;
        close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

// True when a server already answers on `path`.
bool Answers(const sockaddr_un& address) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

}  // namespace

DeviceServer::DeviceServer(CameraDevice& camera, std::string folder, std::string name)
    : camera_(camera), folder_(std::move(folder)), path_(folder_ + "/" + name) {}

DeviceServer::~DeviceServer() { Close(); }

int DeviceServer::Open() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!std::filesystem::is_directory(folder_, error)) return SERVER_NO_FOLDER;

    sockaddr_un address;
    if (!MakeAddress(path_, address)) return SERVER_NO_SOCKET;
    struct stat info {};
    if (lstat(path_.c_str(), &info) == 0) {
        if (S_ISSOCK(info.st_mode) && Answers(address)) return SERVER_IN_USE;
        unlink(path_.c_str());
    }
    // Between bind and listen a node refuses connections, and a program
    // looking for cameras just then would fail to open it. So the node is
    // made ready in a private folder (not a device node, so not listed) and
    // then moved into place.
    std::string staging = folder_ + "/.sXXXXXX";
    if (!mkdtemp(staging.data())) return SERVER_NO_SOCKET;
    const std::string staged = staging + "/n";
    listenFd_ = ListenAt(staged);
    if (listenFd_ >= 0 && rename(staged.c_str(), path_.c_str()) != 0) {
        close(listenFd_);
        listenFd_ = -1;
    }
    const int failure = errno;
    unlink(staged.c_str());  // still there only when something failed
    rmdir(staging.c_str());
    errno = failure;
    return listenFd_ >= 0 ? SERVER_OK : SERVER_NO_SOCKET;
}

void DeviceServer::Close() {
    for (Client& client : clients_) close(client.fd);
    clients_.clear();
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(path_.c_str());
    }
}

bool DeviceServer::SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        pollfd entry{fd, POLLOUT, 0};
        int ready = poll(&entry, 1, kSendTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

bool DeviceServer::Handle(Client& client) {
    std::vector<std::uint8_t>& input = client.input;
    std::size_t at = 0;
    while (input.size() - at >= COMMAND_BLOCK_BYTES) {
        if (input[at] != REQUEST_TYPE_OUT) {
            ++at;  // not the start of a command block
            continue;
        }
        std::size_t size = CameraDevice::RequestSize(input.data() + at);
        if (input.size() - at < size) break;
        camera_.Write(input.data() + at, size);
        at += size;
        if (telescopeLog_) LogTelescopeRequest();
        std::vector<std::uint8_t> reply = camera_.TakeReply();
        if (!reply.empty() && !SendAll(client.fd, reply)) return false;
    }
    input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void DeviceServer::LogTelescopeRequest() const {
    const RecordedRequest& request = camera_.record().back();
    if (request.code() == CMD_SERIAL_WRITE) {
        std::fprintf(telescopeLog_, "%lld serial %u %s\n", static_cast<long long>(request.timeMs), request.index(),
                     request.ParameterText().c_str());
    } else if (request.code() == CMD_GUIDE_PORT) {
        std::fprintf(telescopeLog_, "%lld guide %u\n", static_cast<long long>(request.timeMs), request.value());
    } else {
        return;
    }
    std::fflush(telescopeLog_);
}

void DeviceServer::Serve(const volatile std::sig_atomic_t& stop) {
    std::vector<std::uint8_t> chunk(65536);
    while (!stop && listenFd_ >= 0) {
        std::vector<pollfd> watched{{listenFd_, POLLIN, 0}};
        for (const Client& client : clients_) watched.push_back({client.fd, POLLIN, 0});
        int ready = poll(watched.data(), watched.size(), kPollMs);
        if (ready <= 0) continue;  // time-out, or a signal: look at `stop`

        for (std::size_t i = watched.size() - 1; i >= 1; --i) {
            if (!watched[i].revents) continue;
            Client& client = clients_[i - 1];
            ssize_t got = read(client.fd, chunk.data(), chunk.size());
            bool alive = got > 0 || (got < 0 && (errno == EINTR || errno == EAGAIN));
            if (got > 0) {
                client.input.insert(client.input.end(), chunk.begin(), chunk.begin() + got);
                alive = Handle(client);
            }
            if (!alive) {
                close(client.fd);
                clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        }
        if (watched[0].revents & POLLIN) {
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients_.push_back({fd, {}});
        }
    }
}

}  // namespace orvex::sim
