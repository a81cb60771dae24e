/*
 * Turns the command line into an Options value, or into an exit status when the run should not
 * start. Validators judge each flag while CLI11 parses, then checkCombination judges the flags
 * against one another. parseOptions returns nothing both for a refused command line and for a
 * request such as --help, so the caller needs exitCode to tell them apart. Faults found in either
 * stage end with kBadCommandLine.
 */
#include "app/runner/Options.h"

#include "app/runner/CheckedNumber.h"
#include "Version.h"
#include "game/menu/DateTimeExtension.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>

namespace sl::app {

namespace {

// Every numeric flag reads through parseChecked before CLI11 converts it, so
// NaN, infinities and out-of-range values never reach the typed field.
CLI::Validator checkedNumber(NumberRange range) {
    // CLI11 takes an empty string as acceptance and other text as the error to show. The optional
    // is tested for holding a value, not for the value itself, so a typed 0 passes when the range
    // includes it.
    return CLI::Validator(
        [range](std::string& text) {
            std::string error;
            return parseChecked(text, range, error) ? std::string() : error;
        },
        "");
}

CLI::Validator notEmpty(const char* why) {
    // The lambda keeps the pointer, not a copy of the text, so `why` must last until parsing is
    // over; the string literals passed below do.
    return CLI::Validator([why](std::string& text) { return text.empty() ? std::string(why) : std::string(); }, "");
}

// A double holds both limits exactly, 2147483647 and 4294967295, so the range check is not blurred
// by rounding at its upper end.
constexpr double kMaxInt = std::numeric_limits<int>::max();
constexpr double kMaxSeed = std::numeric_limits<std::uint32_t>::max();

// What no single flag can check: one line saying what to do instead.
bool checkCombination(const Options& o) {
    // The tests run in order and the first that fails prints its message and ends the check, so a
    // command line with several conflicts reports one at a time.
    if (o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot: a headless run renders nothing to write; drop --headless and, without "
                             "a display, set SDL_VIDEODRIVER=offscreen\n");
        return false;
    }
    // The screenshot test above has already refused --headless with --screenshot, so that pair
    // gets the other message even when --bench is given too.
    if (o.bench && (o.headless || !o.screenshot.empty() || o.frames || !o.script.empty() || o.level || !o.course.empty())) {
        std::fprintf(stderr, "--bench: runs its own scenes in a window; drop --headless, --screenshot, --frames, "
                             "--script, --level and --course\n");
        return false;
    }
    // Without a level the autopilot would wait for a ride that never comes;
    // a script may take it to one (a course from the editor).
    if (o.autopilot && !o.level && o.course.empty() && o.script.empty()) {
        std::fprintf(stderr, "--autopilot: needs --level N, the level the autopilot rides (0-19), a --course FILE, or "
                             "a --script that starts a ride\n");
        return false;
    }
    if (o.level && !o.course.empty()) {
        std::fprintf(stderr, "--course: rides its own file; drop --level\n");
        return false;
    }
    // The autopilot test above has already made sure of a ride, so asking for the flag is enough
    // here.
    if (o.progress && !o.autopilot) {
        std::fprintf(stderr, "--progress: reports the autopilot's ride; add --autopilot\n");
        return false;
    }
    // --bench is refused with an import here because the --bench test above does not look at
    // importCourse.
    if (!o.importCourse.empty() && (!o.course.empty() || o.level || !o.scene.empty() || o.bench)) {
        std::fprintf(stderr, "--import-course: opens MY COURSES with the course taken in; drop --course, --level, "
                             "--scene and --bench\n");
        return false;
    }
    if (!o.bench && (!o.benchJson.empty() || !o.benchScenes.empty() || !o.benchAdd.empty())) {
        std::fprintf(stderr, "--bench-json, --bench-scenes and --bench-add belong to --bench\n");
        return false;
    }
    return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Stuntline: a physics motorbike stunt game"};
    cli.set_version_flag("--version", std::string("stuntline ") + buildsettings::version, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "No window, no GL, no audio device; fixed frame time");
    cli.add_option("--frames", o.frames, "Run N frames, then quit")->check(checkedNumber({0, kMaxInt, true}));
    cli.add_option("--scene", o.scene, "First scene to load (Game, Sandbox, ...)");
    cli.add_option("--data-dir", o.dataDir, "Directory of the stored settings (default: $XDG_DATA_HOME/stuntline)")
        ->check(notEmpty("an empty folder name; leave --data-dir out for the default folder"));
    // One value per --set: without this the option, being a list, could also swallow the words
    // after its value. Several settings are written as --set A=1 --set B=2.
    cli.add_option("--set", o.settings, "KEY=VALUE: write a stored setting before the first scene (repeatable)")
        ->allow_extra_args(false);
    // Fractions are allowed here, unlike in the counts and indexes. The lower limit keeps the step
    // above zero, so time moves on with each frame: at 0.0001 a simulated second takes 10000
    // frames.
    cli.add_option("--fixed-dt", o.fixedFrameTime, "Frame time in seconds of headless and screenshot runs")
        ->check(checkedNumber({0.0001, 1.0}));
    cli.add_option("--seed", o.seed, "Seed of the random generator")->check(checkedNumber({0, kMaxSeed, true}));
    // ExistingFile refuses a missing path during parsing, before the run starts; the contents are
    // not looked at here.
    cli.add_option("--script", o.script, "Run the steps of a script file (see docs/scripting.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "Render --frames frames (default 60) and write the last as PNG")
        ->check(notEmpty("an empty file name"));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles; default: as the window was left)");
    cli.add_option("--level", o.level, "Start the riding scene on level N (0-19)")->check(checkedNumber({0, 19, true}));
    cli.add_option("--bike", o.bike, "Garage bike 0-3 for --level or --course")->check(checkedNumber({0, 3, true}));
    cli.add_option("--course", o.course, "Ride this course file (one of MY COURSES, or one sent to you)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--progress", o.progress, "With --autopilot: print 'ride: x=X' at each second of the level clock");
    cli.add_option("--import-course", o.importCourse,
                   "Take a course file sent to you into MY COURSES (asks before replacing one of the same name)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--autopilot", o.autopilot, "Let the autopilot ride --level (or the rides a --script starts) and print the result");
    // When the flag is repeated the last one wins, so --log-level info --log-level debug means
    // debug instead of being an error.
    cli.add_option("--log-level", o.logLevel, "debug, info, warn, error or off")
        ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_option("--clock", o.clock, "Start the local clock at this moment, e.g. 2025-03-14T09:26:53+01:00")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The parsed date serves only as a test here: the validator hands back a message
                // or nothing, not the moment.
                return DateTimeExtension::fromText(text) ? std::string()
                                                         : "not a date and time from 1678-01-01 to 2261-12-31 such "
                                                           "as 2025-03-14T09:26:53+01:00 (or ...T09:26:53Z)";
            },
            ""));
    cli.add_option("--width", o.width, "Window width in pixels (default: as the window was left)")
        ->check(checkedNumber({kMinWindowWidth, kMaxWindowWidth, true}));
    cli.add_option("--height", o.height, "Window height in pixels (default: as the window was left)")
        ->check(checkedNumber({kMinWindowHeight, kMaxWindowHeight, true}));
    cli.add_flag("--bench", o.bench, "Measure start-up, frame times, memory and simulation speed; print the table");
    cli.add_option("--bench-json", o.benchJson, "With --bench: write the table as JSON to FILE")
        ->check(notEmpty("an empty file name"));
    cli.add_option("--bench-scenes", o.benchScenes, "With --bench: only time these scenes (menu, level0 .. level19)")
        ->allow_extra_args(false);
    cli.add_option("--bench-add", o.benchAdd, "With --bench: NAME=VALUE from a micro-benchmark, shown against its goal")
        ->allow_extra_args(false);
    // For a parent that times a longer ride in a fresh process.
    cli.add_option("--bench-frames", o.benchFrames, "With --bench-scenes: timed frames per scene")
        ->check(checkedNumber({1, 100000, true}))
        ->group("");
    // For a parent that measures this run's start-up from outside (--bench does).
    cli.add_option("--ready-fd", o.readyFd, "Write one byte to file descriptor N after the first frame")
        ->check(checkedNumber({0, 1024, true}));
    try {
        // CLI11 reports --help and --version by throwing as well, so the handler below also sees
        // runs that are not faults.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; every fault of the command line exits with one status.
        exitCode = cli.exit(e) == 0 ? 0 : kBadCommandLine;
        return std::nullopt;
    }
    // Has to follow the parse, since it compares fields that flags in any order may have filled.
    if (!checkCombination(o)) {
        exitCode = kBadCommandLine;
        return std::nullopt;
    }
    exitCode = 0;
    return o;
}

}  // namespace sl::app
