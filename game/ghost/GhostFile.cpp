/*
 * Keeps each level's ghost as a 19-byte header followed by the bytes of GhostRecording::encode,
 * and checks both when reading back. Saving has two halves: prepare encodes and writes the
 * temporary file, putInPlace renames it, and the caller commits the best time between them; save
 * runs both with no gap. settleLeftovers finishes or discards what a stop between the halves left,
 * judging it with the same loadFile that load uses. Failures end in a log line and an empty result
 * or false, so a ride can go on without its ghost.
 */
#include "game/ghost/GhostFile.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "game/state/GameCounts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ghostfile {

namespace {

constexpr char kMagic[4] = {'S', 'L', 'G', 'H'};
constexpr std::uint8_t kVersion = 1;
// The sum is 19, and loadFile reads by fixed offsets that follow from it: level at 5, bike at 6,
// time at 7, checksum at 11, length at 15, body at 19. A change of layout has to be made here,
// there and in encode together, with a new kVersion so that older files are refused.
constexpr std::size_t kHeaderBytes = 4 + 1 + 1 + 1 + 4 + 4 + 4;  // magic, version, level, bike, time, crc, length
// No ride's file comes near this; a larger one is not ours.
constexpr std::uintmax_t kLargestFile = 1u << 20;

// The common reflected CRC-32: the table is built once, on the first call, and the register starts
// and ends inverted. The text "123456789" gives 0xCBF43926. Any change to the result makes the
// ghosts already on disk fail their checksum.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

template <class T>
void putLittle(std::vector<std::uint8_t>& out, T value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Copies instead of casting the pointer, because offsets such as 7 and 11 are not aligned for a
// four-byte type.
template <class T>
T getLittle(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

std::optional<StoredGhost> refuse(const std::filesystem::path& file, const char* why) {
    sl::logWarn("ghosts: {} {}; riding without its ghost", file.string(), why);
    return std::nullopt;
}

}  // namespace

std::filesystem::path pathFor(const std::filesystem::path& folder, int level) {
    char name[32];
    // Pads to two digits, so level 3 becomes "level03.ghost".
    std::snprintf(name, sizeof(name), "level%02d.ghost", level);
    return folder / "ghosts" / name;
}

namespace {

constexpr const char* kNewSuffix = ".new";

std::filesystem::path newPathFor(const std::filesystem::path& folder, int level) {
    std::filesystem::path file = pathFor(folder, level);
    file += kNewSuffix;
    return file;
}

// The ghost in `file` if it is a sound one of `level`.
std::optional<StoredGhost> loadFile(const std::filesystem::path& file, int level) {
    std::string why;
    bool missing = false;
    const std::optional<sl::FileBytes> read = sl::readRegularFile(file, kLargestFile + 1, why, &missing);
    // Tested before the failed read, so a level without a ghost adds nothing to the log.
    if (missing) return std::nullopt;  // no ghost yet
    if (!read) return refuse(file, ("cannot be read: " + why).c_str());
    if (read->fileSize > kLargestFile) return refuse(file, "is too large to be a ghost");
    const std::vector<std::uint8_t> bytes(read->bytes.begin(), read->bytes.end());
    // The size test has to come first: it keeps the fixed offsets below inside the buffer and the
    // subtraction in the length test from wrapping.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0 || bytes[4] != kVersion) {
        return refuse(file, "is not a ghost this game wrote");
    }
    StoredGhost ghost;
    ghost.level = bytes[5];
    ghost.bike = bytes[6];
    ghost.bestTime = getLittle<float>(&bytes[7]);
    const auto crc = getLittle<std::uint32_t>(&bytes[11]);
    const auto length = getLittle<std::uint32_t>(&bytes[15]);
    if (ghost.level != level) return refuse(file, "belongs to another level");
    // The length must match exactly, so extra bytes are refused as well as lost ones. A recording
    // of one sample has a body of 21 + 9 = 30 bytes, so its file is 49 bytes long and the length
    // reads 30.
    if (length != bytes.size() - kHeaderBytes) return refuse(file, "is cut short");
    const std::uint8_t* body = bytes.data() + kHeaderBytes;
    if (crc32(body, length) != crc) return refuse(file, "is damaged (checksum)");
    // The checksum covers the body only, so the time from the header is tested on its own.
    if (!std::isfinite(ghost.bestTime) || ghost.bestTime <= 0.0f) return refuse(file, "holds no time");
    auto recording = GhostRecording::decode({body, length});
    if (!recording) return refuse(file, "holds no recording");
    ghost.recording = std::move(*recording);
    return ghost;
}

// Writes the fields in the order loadFile reads them. The body is encoded first because its
// checksum and length go in front of it.
std::vector<std::uint8_t> encode(const StoredGhost& ghost) {
    const std::vector<std::uint8_t> body = ghost.recording.encode();
    std::vector<std::uint8_t> bytes(kMagic, kMagic + sizeof(kMagic));
    bytes.push_back(kVersion);
    bytes.push_back(static_cast<std::uint8_t>(ghost.level));
    bytes.push_back(static_cast<std::uint8_t>(ghost.bike));
    putLittle<float>(bytes, ghost.bestTime);
    putLittle<std::uint32_t>(bytes, crc32(body.data(), body.size()));
    putLittle<std::uint32_t>(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The ghosts folder, never through a link put in its place.
std::optional<sl::WritableFolder> ghostsFolder(const std::filesystem::path& folder) {
    std::string why;
    std::optional<sl::WritableFolder> ghosts = sl::WritableFolder::open(folder / "ghosts", true, why);
    if (!ghosts) sl::logWarn("ghosts: cannot keep ghosts in {} ({})", (folder / "ghosts").string(), why);
    return ghosts;
}

}  // namespace

std::optional<StoredGhost> load(const std::filesystem::path& folder, int level) {
    if (folder.empty()) return std::nullopt;
    return loadFile(pathFor(folder, level), level);
}

std::optional<sl::ReplacementFile> prepare(const std::filesystem::path& folder, const StoredGhost& ghost) {
    if (folder.empty()) return std::nullopt;
    const std::optional<sl::WritableFolder> ghosts = ghostsFolder(folder);
    if (!ghosts) return std::nullopt;
    // Only the file name is passed on, as the opened folder goes with it.
    const std::string name = pathFor(folder, ghost.level).filename().string();
    const std::vector<std::uint8_t> bytes = encode(ghost);
    std::string why;
    std::optional<sl::ReplacementFile> file =
        sl::ReplacementFile::write(*ghosts, name + kNewSuffix, name, std::as_bytes(std::span(bytes)), why);
    if (!file) sl::logWarn("ghosts: {}; the best time is kept, its ghost is not", why);
    return file;
}

bool putInPlace(sl::ReplacementFile& file) {
    std::string why;
    if (file.putInPlace(why)) return true;
    sl::logWarn("ghosts: {}; the old ghost stays", why);
    return false;
}

bool save(const std::filesystem::path& folder, const StoredGhost& ghost) {
    std::optional<sl::ReplacementFile> file = prepare(folder, ghost);
    return file && putInPlace(*file);
}

void settleLeftovers(const std::filesystem::path& folder, const std::function<float(int level)>& storedBest) {
    if (folder.empty()) return;
    std::error_code ec;
    // symlink_status does not follow links, so a link named "ghosts" is not taken for a directory.
    // A missing folder ends here too, before ghostsFolder is called.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder / "ghosts", ec))) return;
    std::optional<sl::WritableFolder> ghosts;
    for (int level = 0; level < counts::kLevels; ++level) {
        const std::filesystem::path leftover = newPathFor(folder, level);
        if (!std::filesystem::exists(std::filesystem::symlink_status(leftover, ec))) continue;
        // Opened at the first leftover found and used again for later ones; a start with no
        // leftovers never opens it.
        if (!ghosts && !(ghosts = ghostsFolder(folder))) return;
        const std::string name = leftover.filename().string();
        const std::string finalName = pathFor(folder, level).filename().string();
        // A link under the temporary name is not read through: it counts as no ghost and goes on
        // to the removal below.
        const std::optional<StoredGhost> ghost = std::filesystem::is_regular_file(std::filesystem::symlink_status(leftover, ec))
                                                     ? loadFile(leftover, level)
                                                     : std::nullopt;
        // Its best time was committed, then the program stopped before the rename.
        if (ghost && ghost->bestTime == storedBest(level)) {
            // Both names are relative to the opened folder, and the rename replaces an old ghost
            // in one step. If it fails, control falls through and the leftover is removed.
            if (::renameat(ghosts->fd(), name.c_str(), ghosts->fd(), finalName.c_str()) == 0) {
                sl::logInfo("ghosts: put the ghost of level {}'s best time in place", level);
                continue;
            }
        }
        ::unlinkat(ghosts->fd(), name.c_str(), 0);
        sl::logInfo("ghosts: removed {}, left by a save that did not finish", leftover.string());
    }
}

}  // namespace ghostfile
