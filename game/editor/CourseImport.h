// Courses shared between players: an export is the course file itself, copied
// whole to "exports/" in the data folder for the player to send; an import
// reads a file sent in through the level loader's own bounds and takes it into
// courses/ byte for byte, so a course exported, deleted and taken in again is
// the same file. An import never writes over a course: a file of the same
// course name waits for the player to say replace, keep both (the new one
// renamed) or cancel, and a file the loader refuses is named with its line
// and field ("sent.toml:23: sections[4].height: expected a number, found a
// string") and changes nothing.
#pragma once

#include "game/content/levels/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace courses {

// "exports/" under the data folder.
std::filesystem::path exportsIn(const std::filesystem::path& dataFolder);

// Copies the course file to exports/ under its own file name; the copy's path,
// or nothing with the reason in `error`.
std::optional<std::filesystem::path> exportCourse(const std::filesystem::path& courseFile,
                                                  const std::filesystem::path& exportsFolder, std::string* error);

// A course file sent in and read, waiting to be taken in.
struct Incoming {
    std::filesystem::path source;
    std::string text;  // the file's bytes, as the loader accepted them
    levels::LevelData course;
    std::optional<std::filesystem::path> sameName;  // the course already holding its name
};

// Reads `file` for taking into `folder`; nothing, with the loader's
// "file:line: field: reason" in `error`, when it would not load.
std::optional<Incoming> readIncoming(const std::filesystem::path& file, const std::filesystem::path& folder,
                                     std::string* error);

enum class Taking {
    New,      // as a new file (only when no course has its name)
    Replace,  // over the course of the same name
    Rename,   // as a new file, its name made one no course has ("SUN GORGE 2")
};
// Takes the course in; the file it now is, or nothing with `error` (and the
// courses as they were).
std::optional<std::filesystem::path> takeIn(const Incoming& incoming, Taking how, const std::filesystem::path& folder,
                                            std::string* error);

// The import asked for at start-up (--import-course) or by a file dropped on
// the window, for the course editor to show: taken in, refused, or waiting on
// the player's choice.
struct PendingImport {
    static inline std::optional<Incoming> waiting;  // has a name in use: ask
    static inline std::string message;              // what to show the player
    // Set by each new import; the editor's list takes it when it next starts,
    // so later visits (back from a ride) are not held on an old message.
    static inline bool fresh = false;
};

// Reads `file` and takes it in at once when its name is free; otherwise leaves
// it waiting. Either way PendingImport says what happened.
void offerImport(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace courses
