// The command line of the game program.
#pragma once

#include "app/runner/ExitStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sl::app {

struct Options {
    bool headless = false;
    std::optional<int> frames;          // run this many frames, then quit
    std::string scene;                  // first scene; empty = the game's default
    std::string dataDir;                // empty = the user's data directory
    std::vector<std::string> settings;  // KEY=VALUE written before the first scene
    float fixedFrameTime = 1.0f / 60.0f;
    std::optional<std::uint32_t> seed;
    std::string script;                 // scripted driver file
    std::string screenshot;             // write the last frame as PNG
    bool fullscreen = false;
    std::optional<int> level;           // start the riding scene on this level
    std::optional<int> bike;            // garage bike for --level
    bool autopilot = false;
    std::string course;                 // ride this course file (an own course) instead of --level
    bool progress = false;              // with --autopilot: a "ride: x=X" line each second of the clock
    std::string importCourse;           // take this course file into courses/ and open MY COURSES
    std::string logLevel = "info";
    // The local clock's moment at the start, in the stored date form
    // ("2025-03-14T09:26:53+01:00"); empty = the machine's clock.
    std::string clock;
    std::optional<int> width;           // window size; unset = the remembered one, else 1280 x 720
    std::optional<int> height;
    bool bench = false;                 // measure the program against its goals
    std::string benchJson;              // and write the table here as JSON
    std::vector<std::string> benchScenes;  // only these scenes' frame times
    std::vector<std::string> benchAdd;  // NAME=VALUE measured by a micro-benchmark
    int benchFrames = 0;                // with benchScenes: timed frames per scene (0 = the usual)
    std::optional<int> readyFd;         // write a byte here after the first frame
};

// The window sizes --width and --height accept, and a remembered window may have.
inline constexpr int kMinWindowWidth = 320, kMaxWindowWidth = 7680;
inline constexpr int kMinWindowHeight = 240, kMaxWindowHeight = 4320;

// Parses argv and checks every value. Returns nullopt after printing help
// (`exitCode` 0) or an error naming the flag (`exitCode` kBadCommandLine).
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace sl::app
