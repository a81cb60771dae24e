// Entry point of the game program: parses the command line and runs the engine
// windowed or headless.
#pragma once

namespace sl::app {

int runFromCommandLine(int argc, char** argv);

}  // namespace sl::app
