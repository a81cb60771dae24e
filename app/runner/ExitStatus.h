// The program's exit statuses, which scripts, CI and the manual page rely on.
#pragma once

namespace sl::app {

// A script failed or was cut short, or a screenshot could not be written.
inline constexpr int kScriptFailed = 1;
// Refused before it started: a bad flag, a bad --set, a script that does not
// check out, an unknown scene.
inline constexpr int kBadCommandLine = 2;
// No window: no display could be opened, or no OpenGL 3.3.
inline constexpr int kNoWindow = 3;
// The run went as asked, but its progress could not be saved: the data folder
// could not be written when the program ended.
inline constexpr int kProgressNotSaved = 4;
// Refused before it started: another copy of the game is using the data folder.
inline constexpr int kDataFolderInUse = 5;

}  // namespace sl::app
