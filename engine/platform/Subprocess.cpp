/*
 * Runs a child program with its output and errors on one pipe and follows it without blocking.
 * start() makes the pipe and spawns the child, readLines() drains what is waiting into partial_
 * and cuts whole lines from it, and ended() reaps the child once it has finished. The end of the
 * output and the end of the process are noticed separately, by readLines() and ended(), and a last
 * line without a newline is given out only after both. Under Emscripten start() refuses and the
 * rest do nothing.
 */
#include "engine/platform/Subprocess.h"

#include <cerrno>
#include <cstring>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace sl {

#ifdef __EMSCRIPTEN__

std::optional<Subprocess> Subprocess::start(const std::filesystem::path&, const std::vector<std::string>&,
                                            std::string& why) {
    why = "the browser starts no other programs";
    return std::nullopt;
}

std::vector<std::string> Subprocess::readLines() { return {}; }
bool Subprocess::ended() { return true; }
void Subprocess::stop() {}
void Subprocess::close() {}
void Subprocess::waitForAny(const std::vector<Subprocess*>&, int) {}

#else

std::optional<Subprocess> Subprocess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                            std::string& why) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // Pointers are taken only once argv is complete, since a growing vector would move its strings
    // and leave them dangling.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close on exec; the copies made by dup2 do not, so the child keeps
    // just its standard streams.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0) {
        ::close(fds[0]);
        why = "cannot start " + program.string() + ": " + std::strerror(spawned);
        return std::nullopt;
    }
    // Read whenever looked at, never waited on.
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    return Subprocess(pid, fds[0]);
}

std::vector<std::string> Subprocess::readLines() {
    std::vector<std::string> lines;
    char buffer[4096];
    while (output_ >= 0) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n > 0) {
            partial_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the child's end is closed: nothing more will come
            ::close(output_);
            output_ = -1;
        }
        // Reached at the end of the output or when nothing is waiting; in the second case the pipe
        // stays open for the next call.
        break;
    }
    // With "ab\ncd\nef" gathered, "ab" and "cd" are given out and "ef" waits in partial_ for its
    // newline.
    for (std::size_t at; (at = partial_.find('\n')) != std::string::npos;) {
        lines.push_back(partial_.substr(0, at));
        partial_.erase(0, at + 1);
    }
    if (output_ < 0 && ended_ && !partial_.empty()) lines.push_back(std::exchange(partial_, {}));
    return lines;
}

bool Subprocess::ended() {
    if (ended_ || pid_ < 0) return true;
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    // ECHILD means the child was already reaped elsewhere: it has ended, but its status is lost
    // and stays -1.
    if (got == pid_ || (got < 0 && errno == ECHILD)) {
        ended_ = true;
        status_ = got == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ended_;
}

void Subprocess::stop() {
    // ended() reaps a child that has already finished, so its real exit status is kept and no
    // signal goes to a process id that may have been reused.
    if (pid_ < 0 || ended()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = -1;
}

void Subprocess::waitForAny(const std::vector<Subprocess*>& children, int milliseconds) {
    std::vector<pollfd> fds;
    for (const Subprocess* c : children)
        if (c && c->output_ >= 0) fds.push_back({c->output_, POLLIN, 0});
    // With no open pipe among the children this returns at once instead of sleeping.
    if (!fds.empty()) ::poll(fds.data(), fds.size(), milliseconds);
}

void Subprocess::close() {
    stop();
    if (output_ >= 0) ::close(output_);
    output_ = -1;
    pid_ = -1;
}

#endif

Subprocess::~Subprocess() { close(); }

Subprocess::Subprocess(Subprocess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      output_(std::exchange(other.output_, -1)),
      status_(other.status_),
      ended_(other.ended_),
      partial_(std::move(other.partial_)) {}

Subprocess& Subprocess::operator=(Subprocess&& other) noexcept {
    if (this != &other) {
        // The child held until now is killed and reaped before its fields are overwritten.
        close();
        pid_ = std::exchange(other.pid_, -1);
        output_ = std::exchange(other.output_, -1);
        status_ = other.status_;
        ended_ = other.ended_;
        partial_ = std::move(other.partial_);
    }
    return *this;
}

}  // namespace sl
