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

void DeviceServer::Unplug() {
    // The node goes first: a client that sees its connection end and opens
    // the node again must find no device, as after a pulled cable.
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(path_.c_str());
    }
    for (Client& client : clients_) close(client.fd);
    clients_.clear();
}

void DeviceServer::FollowControl() {
    if (!controlPath_.empty()) {
        std::FILE* file = std::fopen(controlPath_.c_str(), "r");
        if (file) {
            char line[256] = {};
            if (!std::fgets(line, sizeof line, file)) line[0] = '\0';
            std::fclose(file);
            // The words are carried out when the file changes, not while it
            // stays: a drop keeps the device unplugged under
            // "drop-mid-frame", and a cloud passes once.
            if (line != controlLine_) {
                controlLine_ = line;
                FollowControlWords(line);
            }
        }
    }
    const bool plugged = camera_.PluggedIn(camera_.clock().NowMs());
    if (!plugged && listenFd_ >= 0) Unplug();
    if (plugged && listenFd_ < 0 && Open() != SERVER_OK)
        std::fprintf(stderr, "orvexio-sim: cannot serve %s again\n", path_.c_str());
}

void DeviceServer::FollowControlWords(const char* line) {
    char word[64] = {};
    int used = 0;
    while (std::sscanf(line, "%63s%n", word, &used) == 1) {
        line += used;
        DeviceFault fault = camera_.fault();
        const std::int64_t now = camera_.clock().NowMs();
        if (ParseDeviceFault(word, fault)) {
            camera_.SetFault(fault);
            std::fprintf(stderr, "orvexio-sim: fault %s\n", DeviceFaultName(fault));
        } else if (ApplySkyCommand(word, now, camera_.clouds())) {
            std::fprintf(stderr, "orvexio-sim: sky %s\n", word);
        }
    }
}

bool DeviceServer::Deliver(int fd, const volatile std::sig_atomic_t& stop) {
    std::vector<std::uint8_t> bytes;
    while (camera_.PendingReplyBytes() > 0) {
        FollowControl();
        Clock& clock = camera_.clock();
        if (stop || listenFd_ < 0) return false;
        const std::size_t arrived = camera_.ArrivedBytes(clock.NowMs());
        if (arrived > 0) {
            bytes.resize(arrived);
            static_cast<void>(camera_.Read(bytes.data(), arrived));
            if (!SendAll(fd, bytes)) return false;
            continue;
        }
        // Wait for the next bytes, a hang-up of the client or a change of
        // fault, whichever is first.
        const std::int64_t wait = std::min<std::int64_t>(camera_.NextEventMs(clock.NowMs()) - clock.NowMs(), kPollMs);
        pollfd entry{fd, POLLIN, 0};
        const std::int64_t until = clock.NowMs() + std::max<std::int64_t>(wait, 0);
        if (poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(wait, 0))) > 0) {
            std::uint8_t peek;
            if (recv(fd, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false;  // the client hung up
            clock.WaitUntil(until);  // a further request waits its turn
        }
    }
    return true;
}

bool DeviceServer::Handle(Client& client, const volatile std::sig_atomic_t& stop) {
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
        if (!Deliver(client.fd, stop)) {
            camera_.TakeReply();  // what was not sent goes with the connection
            return false;
        }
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
    while (!stop) {
        FollowControl();
        if (listenFd_ < 0) {  // unplugged
            camera_.clock().WaitFor(kPollMs);
            continue;
        }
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
                alive = Handle(client, stop);
                if (listenFd_ < 0) break;  // dropped meanwhile: the clients are gone
            }
            if (!alive) {
                close(client.fd);
                clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        }
        if (listenFd_ >= 0 && (watched[0].revents & POLLIN)) {
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients_.push_back({fd, {}});
        }
    }
}

}  // namespace orvex::sim
