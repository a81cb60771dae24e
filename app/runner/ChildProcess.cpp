/*
 * Runs the current executable again with chosen arguments and environment, and measures it from
 * the parent. runChild works in a fixed order: open the pipes, spawn, close the parent's write
 * ends, wait for the ready byte if asked, read the output to its end, then reap the child. CPU
 * time comes from /proc while the child still runs and from wait4 once it has ended; the
 * difference covers the span after the ready signal. signalReady is the child's half of that
 * exchange.
 */
#include "app/runner/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sl::app {

namespace {

// The first number after the standard streams 0 to 2. runChild both duplicates the pipe onto it
// and passes it after --ready-fd, so the two agree.
constexpr int kReadyFd = 3;  // where the child finds its end of the ready pipe

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User + system CPU of a running process so far, from /proc/PID/stat.
double cpuSecondsOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The name (field 2) may hold spaces; the fields after it follow its closing parenthesis.
    const size_t close = text.rfind(')');
    // An unreadable file leaves the text empty, which ends here as 0.
    if (close == std::string::npos) return 0.0;
    // Skips the parenthesis and the space after it, so the first word read is field 3.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    // Both fields count clock ticks: at 100 ticks a second, 150 user and 50 system give 2.0
    // seconds.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The equals sign is part of the match, so changing LANG leaves LANGUAGE alone.
        for (const auto& [name, value] : changes) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& [name, value] : changes) out.push_back(name + "=" + value);
    return out;
}

// The result points into `strings`, which must outlive it and not change size meanwhile. The
// closing null is how posix_spawn finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Pipe ends closed on every path.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int fds[2];
        // Close-on-exec keeps the original ends out of the child; the copies made by dup2 do not
        // carry the flag and stay open there.
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        // Marks the end as closed, so the destructor does not close the same number again.
        write = -1;
    }
    ~Pipe() {
        closeWrite();
        if (read >= 0) ::close(read);
    }
};

}  // namespace

std::string ownExecutable() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "stuntline";
    path[n] = '\0';
    return path;
}

ChildRun runChild(const ChildOptions& options) {
    ChildRun run;
    Pipe out, ready;
    if (!out.open() || (options.signalsReady && !ready.open())) return run;

    std::vector<std::string> argv{ownExecutable()};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    if (options.signalsReady) {
        argv.push_back("--ready-fd");
        argv.push_back(std::to_string(kReadyFd));
    }
    std::vector<std::string> env = environmentWith(options.env);
    std::vector<char*> argp = pointers(argv), envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    if (options.signalsReady) posix_spawn_file_actions_adddup2(&actions, ready.write, kReadyFd);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the reads below cannot see end of file, even after the
    // child has exited.
    out.closeWrite();
    ready.closeWrite();
    if (spawned != 0) return run;
    run.started = true;

    double cpuAtReady = 0.0;
    Clock::time_point readyAt{};
    if (options.signalsReady) {
        char byte = 0;
        // Blocks until the byte arrives. A child that exits without signalling gives 0 here, and
        // readySeconds stays empty.
        if (::read(ready.read, &byte, 1) == 1) {
            run.readySeconds = secondsSince(start);
            readyAt = Clock::now();
            cpuAtReady = cpuSecondsOf(pid);
        }
    }
    char buffer[4096];
    // Reading comes before the wait: a child with more output than the pipe holds would otherwise
    // block on writing and never exit.
    for (ssize_t n; (n = ::read(out.read, buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));

    int status = 0;
    rusage usage{};
#ifdef __EMSCRIPTEN__  // a page starts no processes (and --bench is not offered there): the wait just fails
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
#else
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
#endif
    run.wallSeconds = secondsSince(start);
    if (run.readySeconds) {
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
        // The usage covers the child's whole life: 3.5 seconds in total with 1.2 at the signal
        // leaves 2.3.
        run.cpuSecondsAfterReady = seconds(usage.ru_utime) + seconds(usage.ru_stime) - cpuAtReady;
        run.wallSecondsAfterReady = secondsSince(readyAt);
    }
    return run;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // stod skips the padding and stops at the unit, so 204800 kB gives 200.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    }
    return 0.0;
}

void signalReady(int fd) {
    const char byte = 'r';
    if (::write(fd, &byte, 1) != 1) std::perror("--ready-fd");
    ::close(fd);
}

}  // namespace sl::app
