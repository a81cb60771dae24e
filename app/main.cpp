/*
 * Hands the command line to the runner; its result becomes the exit status.
 */
#include "app/runner/AppRunner.h"

int main(int argc, char** argv) { return sl::app::runFromCommandLine(argc, argv); }
