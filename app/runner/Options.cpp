#include "app/runner/Options.h"

#include <CLI/CLI.hpp>

namespace sl::app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Stuntline: a physics motorbike stunt game"};
    cli.add_flag("--headless", o.headless, "No window, no GL, no audio device; fixed frame time");
    cli.add_option("--frames", o.frames, "Run N frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "First scene to load (Game, Sandbox, ...)");
    cli.add_option("--data-dir", o.dataDir, "Directory of the stored settings (default: $XDG_DATA_HOME/stuntline)");
    cli.add_option("--set", o.settings, "KEY=VALUE: write a stored setting before the first scene (repeatable)")
        ->allow_extra_args(false);
    cli.add_option("--fixed-dt", o.fixedFrameTime, "Frame time in seconds of headless and screenshot runs")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--script", o.script, "Run the steps of a script file (see docs/scripting.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "Render --frames frames (default 60) and write the last as PNG");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--level", o.level, "Start the riding scene on level N (0-19)")->check(CLI::Range(0, 19));
    cli.add_option("--bike", o.bike, "Garage bike 0-3 for --level")->check(CLI::Range(0, 3));
    cli.add_flag("--autopilot", o.autopilot, "Let the autopilot ride --level and print the result");
    cli.add_option("--log-level", o.logLevel, "debug, info, warn, error or off")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(240, 4320));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    exitCode = 0;
    return o;
}

}  // namespace sl::app
