/*
 * Copies course files out for sharing and takes sent files into the courses folder. An offered
 * file is read within a size limit, parsed by the level loader and checked for a name already in
 * use; a free name is taken in at once, while a used one is parked in PendingImport until the
 * player chooses. PendingImport is static state shared with the editor, which shows its message
 * and passes the waiting import to takeIn(). Failures come back as an empty optional with the
 * reason in `error`.
 */
#include "game/editor/CourseImport.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"
#include "game/editor/CourseStore.h"

#include <fstream>

namespace courses {
namespace {

// Callers write `return fail(...), std::nullopt`: the comma runs this for its effect on `error`
// and then returns the empty optional. `error` may be null.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Names are compared exactly, letter case included, and the folder is listed anew on each call.
std::optional<std::filesystem::path> nameInUse(const std::filesystem::path& folder, const std::string& name) {
    for (const CourseEntry& e : list(folder))
        if (e.name == name) return e.file;
    return std::nullopt;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "É" is the two bytes C3 89
// and counts as 1.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// "SUN GORGE 2": the name with a number after it, cut (at a character) to the 40 a name may have.
std::string withNumber(std::string name, int n) {
    // The suffix is plain ASCII, so its byte size is also its character count. A 40-character name
    // with n = 2 is cut to 38 to make room for " 2".
    const std::string suffix = " " + std::to_string(n);
    while (!name.empty() && characters(name) + suffix.size() > levels::kMaxLevelNameCharacters) {
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        // The loop above has dropped the continuation bytes; this removes the lead byte, so no
        // partial character is left behind.
        if (!name.empty()) name.pop_back();
    }
    return name + suffix;
}

}  // namespace

std::filesystem::path exportsIn(const std::filesystem::path& dataFolder) { return dataFolder / "exports"; }

std::optional<std::filesystem::path> exportCourse(const std::filesystem::path& courseFile,
                                                  const std::filesystem::path& exportsFolder, std::string* error) {
    std::string why;
    const auto read = sl::readRegularFile(courseFile, levels::kMaxLevelFileBytes + 1, why);
    if (!read) return fail(error, "cannot read " + courseFile.string() + ": " + why), std::nullopt;
    const std::filesystem::path out = exportsFolder / courseFile.filename();
    if (!saveText(out, read->bytes, error)) return std::nullopt;
    return out;
}

// Writes nothing. sameName is what the folder held at the time of reading, and Replace later
// relies on it.
std::optional<Incoming> readIncoming(const std::filesystem::path& file, const std::filesystem::path& folder,
                                     std::string* error) {
    std::string why;
    const auto read = sl::readRegularFile(file, levels::kMaxLevelFileBytes + 1, why);
    if (!read) return fail(error, file.filename().string() + ": cannot open the course file: " + why), std::nullopt;
    // The loader's own bounds (the size cap among them) and its own message,
    // naming the file as the player knows it. A name like "level03.toml" holds
    // the course to level 3's number there, as it would among the levels.
    // (A file past the cap was read one byte past it, which the loader refuses as too large.)
    auto course = levels::loadLevelText(read->bytes, file.filename().string(), error);
    if (!course) return std::nullopt;
    Incoming in{file, read->bytes, std::move(*course), std::nullopt};
    in.sameName = nameInUse(folder, in.course.name);
    return in;
}

// New and Replace write the sent bytes unchanged. Rename has to write the course out again from
// its parsed data, because the name inside it changes.
std::optional<std::filesystem::path> takeIn(const Incoming& in, Taking how, const std::filesystem::path& folder,
                                            std::string* error) {
    if (how == Taking::New && in.sameName) return fail(error, "a course is called " + in.course.name), std::nullopt;
    if (how == Taking::Replace) {
        if (!in.sameName) return fail(error, "no course is called " + in.course.name), std::nullopt;
        // The existing course's file is written over and keeps its file name, whatever the sent
        // file was called.
        if (!saveText(*in.sameName, in.text, error)) return std::nullopt;
        return *in.sameName;
    }
    if (how == Taking::Rename) {
        levels::LevelData renamed = in.course;
        // The course's own name is tried first, then numbers from 2. Each try starts from the
        // original name, giving "SUN GORGE 3" after "SUN GORGE 2" and not "SUN GORGE 2 3".
        for (int n = 2; nameInUse(folder, renamed.name); ++n) renamed.name = withNumber(in.course.name, n);
        const std::filesystem::path file = newFileFor(folder, renamed.name);
        if (!save(file, renamed, error)) return std::nullopt;
        return file;
    }
    const std::filesystem::path file = newFileFor(folder, in.course.name);
    if (!saveText(file, in.text, error)) return std::nullopt;
    return file;
}

// An earlier import still waiting is dropped first, so that `message` and `waiting` are about the
// same file.
void offerImport(const std::filesystem::path& file, const std::filesystem::path& folder) {
    PendingImport::waiting.reset();
    PendingImport::fresh = true;
    std::string error;
    auto in = readIncoming(file, folder, &error);
    if (!in) {
        sl::logWarn("import: {}", error);
        PendingImport::message = "NOT IMPORTED: " + error;
        return;
    }
    if (in->sameName) {
        // The message is built before the move on the next line empties `in`.
        PendingImport::message = "A COURSE IS CALLED " + in->course.name + ": REPLACE IT, KEEP BOTH OR CANCEL";
        PendingImport::waiting = std::move(in);
        return;
    }
    if (auto taken = takeIn(*in, Taking::New, folder, &error)) {
        PendingImport::message = "IMPORTED " + in->course.name + " AS " + taken->filename().string();
    } else {
        sl::logWarn("import: {}", error);
        PendingImport::message = "NOT IMPORTED: " + error;
    }
}

}  // namespace courses
