#include "app/runner/AppRunner.h"

namespace sl::app {

int runFromCommandLine(int, char**) { return 0; }

}  // namespace sl::app
