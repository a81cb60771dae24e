// stuntline --bench: the whole program measured against its goals, one table
// on standard output and, with --bench-json, the same as JSON.
//  - start-up: a fresh process to its first finished menu frame, warm, median of five;
//  - the idle menu's CPU: a paced, untouched menu over ten seconds, from outside;
//  - frame times of each scene drawn at full speed, and with the renderer on
//    two threads (LP_NUM_THREADS=2, a fresh process);
//  - resident memory at the menu, riding, and back at the menu;
//  - simulation speed: every level ridden headless by the autopilot, each a
//    fresh process with its start-up (level-clock seconds per wall second);
//  - hitches: frames over 33 ms, with their likely cause.
#pragma once

namespace sl::app {

struct Options;

int runBench(const Options& options);

}  // namespace sl::app
