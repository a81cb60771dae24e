// A program run beside this one without waiting on it: its standard output
// and error, read a line at a time whenever the caller looks, and its end
// seen when it comes. A child still running when its handle goes is killed
// and reaped, so leaving a scene never leaves a process behind. POSIX only;
// in the browser nothing can be started.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sl {

class Subprocess {
public:
    // Starts `program` with `args` (after its own name); nothing, with `why`
    // filled, when it cannot be started.
    static std::optional<Subprocess> start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                           std::string& why);

    ~Subprocess();
    Subprocess(Subprocess&& other) noexcept;
    Subprocess& operator=(Subprocess&& other) noexcept;
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    // The whole lines written since the last call, without their newlines;
    // once the child has ended, a last line without a newline too.
    std::vector<std::string> readLines();
    // Whether the child has ended (looks without waiting).
    bool ended();
    // Its exit status once ended normally, else -1.
    int exitStatus() const { return status_; }
    // Kills a child still running and waits for it.
    void stop();
    // Waits up to `milliseconds` for any of `children` to write or end.
    static void waitForAny(const std::vector<Subprocess*>& children, int milliseconds);

private:
    Subprocess(int pid, int output) : pid_(pid), output_(output) {}
    void close();

    int pid_ = -1;
    int output_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::string partial_;
};

}  // namespace sl
