// Runs this program again as a child process and measures it from outside, for
// the benchmark figures a process must be fresh for: start-up, the idle menu's
// CPU, a level ridden headless with its own start-up, a renderer limited to
// fewer threads. Linux only (the /proc files and posix_spawn).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sl::app {

struct ChildRun {
    bool started = false;
    int exitStatus = -1;       // -1 when it did not exit normally
    double wallSeconds = 0.0;  // from spawning to exit
    // From spawning to the child's first finished frame (--ready-fd), when it said so.
    std::optional<double> readySeconds;
    // CPU (user + system, all threads) from the ready signal to exit, and that span's wall time.
    double cpuSecondsAfterReady = 0.0;
    double wallSecondsAfterReady = 0.0;
    std::string output;  // its standard output
};

struct ChildOptions {
    std::vector<std::string> args;                          // after the program name
    std::vector<std::pair<std::string, std::string>> env;   // set or replaced
    bool signalsReady = false;  // passes --ready-fd and waits for the signal
};

// The file of the running program.
std::string ownExecutable();
ChildRun runChild(const ChildOptions& options);

// Resident memory of this process now, in MB (VmRSS of /proc/self/status); 0 if unknown.
double residentMegabytes();

// Tells the parent that the first frame is done: one byte down `fd`, then closed.
void signalReady(int fd);

}  // namespace sl::app
