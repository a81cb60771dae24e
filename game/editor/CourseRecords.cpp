/*
 * Turns a course's fingerprint into a folder and keeps that course's small records there. A caller
 * gets the print, from printOfFile for a course on disk, and passes it to loadProof, saveProof or
 * loadBest, which share no state but the disk. A proof travels as a flat map of names to floats
 * through writeFields and readFields, so both ends must use the same key names. The best time is
 * only read here, out of the ghost file. A record that cannot be read comes back as nothing.
 */
#include "game/editor/CourseRecords.h"

#include "engine/core/RegularFile.h"
#include "engine/core/ReplacementFile.h"
#include "game/content/levels/LevelLimits.h"
#include "game/ghost/GhostFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <sstream>

namespace courses {
namespace {

// A proof is at most eight short lines, so this leaves ample room.
constexpr std::size_t kMostRecordBytes = 4096;

using Fields = std::map<std::string, float, std::less<>>;

// "name = number" lines; anything else makes the whole file unread.
std::optional<Fields> readFields(const std::filesystem::path& file) {
    std::string why;
    const auto read = sl::readRegularFile(file, kMostRecordBytes, why);
    if (!read) return std::nullopt;
    Fields out;
    std::istringstream in(read->bytes);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // Splits at the first separator: "time = 12.5" gives the key "time" and the number 12.5. A
        // key that comes twice keeps its last number.
        const std::size_t eq = line.find(" = ");
        if (eq == std::string::npos) return std::nullopt;
        const std::string value = line.substr(eq + 3);
        char* end = nullptr;
        const float number = std::strtof(value.c_str(), &end);
        // The number must fill the rest of the line, so "12.5s" is refused. strtof also takes
        // "inf" and "nan", which the finite check keeps out.
        if (end == value.c_str() || *end != '\0' || !std::isfinite(number)) return std::nullopt;
        out[line.substr(0, eq)] = number;
    }
    return out;
}

bool writeFields(const std::filesystem::path& folder, const std::string& name, const Fields& fields,
                 std::string* error) {
    std::string text;
    for (const auto& [key, value] : fields) {
        char line[96];
        // Nine significant digits bring a float back exactly when it is read again.
        std::snprintf(line, sizeof line, "%s = %.9g\n", key.c_str(), static_cast<double>(value));
        text += line;
    }
    std::string why;
    if (auto writable = sl::WritableFolder::open(folder, true, why)) {
        auto file = sl::ReplacementFile::write(*writable, name + ".new", name,
                                               std::as_bytes(std::span(text.data(), text.size())), why);
        if (file && file->putInPlace(why)) return true;
    }
    if (error) *error = "cannot write " + (folder / name).string() + ": " + why;
    return false;
}

float get(const Fields& f, std::string_view key, float otherwise = 0.0f) {
    const auto it = f.find(key);
    return it == f.end() ? otherwise : it->second;
}

}  // namespace

std::filesystem::path recordsIn(const std::filesystem::path& dataFolder) { return dataFolder / "course-records"; }

std::filesystem::path recordFolder(const std::filesystem::path& records, std::uint64_t print) {
    return records / proof::fingerprintName(print);
}

std::optional<std::uint64_t> printOfFile(const std::filesystem::path& courseFile) {
    std::string why;
    // The read may go one byte past the limit; the size check below then refuses such a file, so
    // no print is made of it.
    const auto read = sl::readRegularFile(courseFile, levels::kMaxLevelFileBytes + 1, why);
    if (!read || read->fileSize > levels::kMaxLevelFileBytes) return std::nullopt;
    return proof::fingerprint(read->bytes);
}

std::optional<proof::Proof> loadProof(const std::filesystem::path& records, std::uint64_t print) {
    const auto f = readFields(recordFolder(records, print) / "proof.txt");
    if (!f) return std::nullopt;
    proof::Proof p;
    p.print = print;
    // Flags are stored as exactly 0 or 1, so the exact comparison holds. A missing flag counts as
    // false, and a missing fail_bike as -1.
    p.proven = get(*f, "proven") == 1.0f;
    p.time = get(*f, "time");
    p.failX = get(*f, "fail_x");
    p.failBike = static_cast<int>(get(*f, "fail_bike", -1.0f));
    p.crashed = get(*f, "crashed") == 1.0f;
    // Gold alone decides whether there are medals, because saveProof writes the three together or
    // not at all.
    if (f->contains("gold")) p.medals = levels::Medals{get(*f, "gold"), get(*f, "silver"), get(*f, "bronze")};
    return p;
}

bool saveProof(const std::filesystem::path& records, const proof::Proof& p, std::string* error) {
    Fields f{{"proven", p.proven ? 1.0f : 0.0f}, {"time", p.time},        {"fail_x", p.failX},
             {"fail_bike", static_cast<float>(p.failBike)},               {"crashed", p.crashed ? 1.0f : 0.0f}};
    if (p.medals) {
        f["gold"] = p.medals->gold;
        f["silver"] = p.medals->silver;
        f["bronze"] = p.medals->bronze;
    }
    return writeFields(recordFolder(records, p.print), "proof.txt", f, error);
}

std::optional<float> loadBest(const std::filesystem::path& records, std::uint64_t print, int level) {
    const std::filesystem::path folder = recordFolder(records, print);
    std::error_code ec;
    // A course without a ghost file ends here, before load is asked. With the error code, a failed
    // look at the disk counts as no file instead of throwing.
    if (!std::filesystem::exists(ghostfile::pathFor(folder, level), ec)) return std::nullopt;
    const auto ghost = ghostfile::load(folder, level);
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!ghost || !(ghost->bestTime > 0.0f)) return std::nullopt;
    return ghost->bestTime;
}

}  // namespace courses
