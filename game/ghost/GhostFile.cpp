#include "game/ghost/GhostFile.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace ghostfile {

namespace {

constexpr char kMagic[4] = {'S', 'L', 'G', 'H'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4 + 1 + 1 + 1 + 4 + 4 + 4;  // magic, version, level, bike, time, crc, length
// No ride's file comes near this; a larger one is not ours.
constexpr std::uintmax_t kLargestFile = 1u << 20;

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
    std::snprintf(name, sizeof(name), "level%02d.ghost", level);
    return folder / "ghosts" / name;
}

std::optional<StoredGhost> load(const std::filesystem::path& folder, int level) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path file = pathFor(folder, level);
    std::string why;
    bool missing = false;
    const std::optional<sl::FileBytes> read = sl::readRegularFile(file, kLargestFile + 1, why, &missing);
    if (missing) return std::nullopt;  // no ghost yet
    if (!read) return refuse(file, ("cannot be read: " + why).c_str());
    if (read->fileSize > kLargestFile) return refuse(file, "is too large to be a ghost");
    const std::vector<std::uint8_t> bytes(read->bytes.begin(), read->bytes.end());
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
    if (length != bytes.size() - kHeaderBytes) return refuse(file, "is cut short");
    const std::uint8_t* body = bytes.data() + kHeaderBytes;
    if (crc32(body, length) != crc) return refuse(file, "is damaged (checksum)");
    if (!std::isfinite(ghost.bestTime) || ghost.bestTime <= 0.0f) return refuse(file, "holds no time");
    auto recording = GhostRecording::decode({body, length});
    if (!recording) return refuse(file, "holds no recording");
    ghost.recording = std::move(*recording);
    return ghost;
}

bool save(const std::filesystem::path& folder, const StoredGhost& ghost) {
    if (folder.empty()) return false;
    const std::filesystem::path file = pathFor(folder, ghost.level);
    const std::vector<std::uint8_t> body = ghost.recording.encode();
    std::vector<std::uint8_t> bytes(kMagic, kMagic + sizeof(kMagic));
    bytes.push_back(kVersion);
    bytes.push_back(static_cast<std::uint8_t>(ghost.level));
    bytes.push_back(static_cast<std::uint8_t>(ghost.bike));
    putLittle<float>(bytes, ghost.bestTime);
    putLittle<std::uint32_t>(bytes, crc32(body.data(), body.size()));
    putLittle<std::uint32_t>(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) {
            sl::logWarn("ghosts: cannot write {}; the best time is kept, its ghost is not", temp.string());
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        const bool flushed = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
        const bool closed = std::fclose(out) == 0;
        if (!written || !flushed || !closed) {
            std::filesystem::remove(temp, ec);
            sl::logWarn("ghosts: could not finish writing {} (disk full?); the old ghost stays", temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        sl::logWarn("ghosts: could not put the new ghost in place at {}; the old ghost stays", file.string());
        return false;
    }
    return true;
}

}  // namespace ghostfile
