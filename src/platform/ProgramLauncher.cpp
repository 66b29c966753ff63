/*
 * Finds a helper program and starts it so that it runs on after this process, not as a child left
 * to reap. FindProgram checks the running executable's folder first and then each PATH entry.
 * StartDetached either hands the request to a launcher installed by tests, or resolves the path
 * and forks twice, learning through a close-on-exec pipe whether the exec went through.
 */
#include "platform/ProgramLauncher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace orvex {
namespace {

Launcher& TestLauncher() {
    static Launcher launcher;
    return launcher;
}

bool IsRunnable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string RunningProgramFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminating NUL, so the returned length bounds the string. "/usr/bin/orvex"
    // yields "/usr/bin", and a failed lookup yields "".
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return "";
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Writes errno into the pipe and leaves; only async-signal-safe calls here,
// since the parent may have threads.
[[noreturn]] void FailChild(int reportFd) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(reportFd, &error, sizeof error);
    _exit(127);
}

bool SpawnDetached(const std::string& path, const std::vector<std::string>& args) {
    // argv is built before the fork, so the child needs no allocation and keeps to the
    // async-signal-safe calls FailChild relies on.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (O_CLOEXEC) and the read sees end of file.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // The first child exits right after its second fork, so the grandchild that execs is not
        // this process's child and never needs reaping. Through setsid it runs in a session of its
        // own.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild < 0) FailChild(report[1]);
        if (grandchild > 0) _exit(0);
        const int input = open("/dev/null", O_RDONLY);
        if (input >= 0) dup2(input, STDIN_FILENO);
        execv(path.c_str(), argv.data());
        FailChild(report[1]);
    }

    close(report[1]);
    int status = 0;
    // This only reaps the short-lived first child, which exits right after its fork.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // The read returns only once every write end is closed or data arrives. End of file (0) means
    // the exec went through; an errno written by FailChild, or a read error, means failure.
    return got == 0;
}

}  // namespace

std::string FindProgram(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return IsRunnable(program) ? program : "";
    const std::string beside = RunningProgramFolder();
    if (!beside.empty() && IsRunnable(beside + "/" + program)) return beside + "/" + program;
    const char* searchPath = std::getenv("PATH");
    std::string_view rest = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        // An empty PATH entry stands for the current folder, so "/bin::/usr/bin" tries /bin, then
        // ".", then /usr/bin.
        if (folder.empty()) folder = ".";
        if (IsRunnable(folder + "/" + program)) return folder + "/" + program;
        if (colon == std::string_view::npos) return "";
        rest.remove_prefix(colon + 1);
    }
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args) {
    if (TestLauncher()) return TestLauncher()(program, args);
    const std::string path = FindProgram(program);
    return !path.empty() && SpawnDetached(path, args);
}

void SetLauncherForTests(Launcher launcher) { TestLauncher() = std::move(launcher); }

}  // namespace orvex
