/*
 * Maps a sound's name and recipe key to a file of 16-bit samples, and trusts such a file once its
 * header, its length and its checksum agree with what is asked for. Both ways of reading go
 * through one checking step: one then copies the samples into memory, the other keeps the open
 * file and reads pieces on demand. Storing builds header and samples in one buffer, puts the file
 * in place and afterwards clears out the sound's older files. Failures are logged and come back as
 * an empty result or false, so callers fall back to synthesis.
 */
#include "game/content/sounds/SoundCache.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/ReplacementFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sounds {

namespace {

static_assert(std::endian::native == std::endian::little, "cache files hold little-endian samples as they are in memory");

constexpr std::array<char, 8> kMagic{'S', 'L', 'P', 'C', 'M', '1', '6', '\0'};
// Raise this when the header or the sample format changes: files with another number are then
// refused and made again.
constexpr std::uint32_t kLayoutVersion = 1;

struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t layoutVersion = kLayoutVersion;
    std::uint32_t sampleRate = 0;
    std::uint64_t key = 0;
    std::uint64_t frameCount = 0;
    std::uint64_t checksum = 0;
};
// 8 + 4 + 4 + 8 + 8 + 8 = 40 leaves no padding, so the struct can be copied to and from the file
// as raw bytes. Samples start at this offset.
static_assert(sizeof(Header) == 40);

// A checksum that takes eight bytes at a step (a byte-at-a-time hash such as
// sl::Fnv1a would be eight times slower here): fast enough to check a minute of
// music on the way to the first frame (well under a millisecond), and any
// damaged byte shows.
class Checksum {
public:
    // May be called repeatedly, but every call except the last must pass a multiple of eight
    // bytes. Leftover bytes are mixed singly, so a split elsewhere gives another sum: 10 bytes at
    // once are one word and two single bytes, while 5 + 5 are ten single bytes.
    void add(const unsigned char* bytes, std::size_t count) {
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            mix(word);
        }
        for (; i < count; ++i) mix(bytes[i]);
    }
    std::uint64_t value() const { return hash_ ^ (hash_ >> 29); }

private:
    // Xor, multiplying by an odd number and adding can all be undone modulo 2^64, so two inputs
    // that differ in a single word never end in the same hash.
    void mix(std::uint64_t word) { hash_ = (hash_ ^ word) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t checksumOf(std::span<const std::int16_t> samples) {
    Checksum sum;
    sum.add(reinterpret_cast<const unsigned char*>(samples.data()), samples.size_bytes());
    return sum.value();
}

using sl::FileHandle;

constexpr const char* kTemporarySuffix = ".tmp";

// Whether the game that wrote "<name>-<key>.pcm16.<pid>-<n>.tmp" has ended.
bool writerGone(const std::string& temporary) {
    // The 7 skips ".pcm16." itself, and strtol stops at the dash: "x-00ff.pcm16.4242-0.tmp" gives
    // 4242.
    const std::size_t dot = temporary.rfind(".pcm16.");
    if (dot == std::string::npos) return true;
    const long pid = std::strtol(temporary.c_str() + dot + 7, nullptr, 10);
    // Signal 0 delivers nothing and just asks whether the process exists. Any error but ESRCH,
    // such as a lack of permission, means it may still be running, so its file is kept. Zero and
    // negative numbers would address process groups, hence the test before the call.
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool readAt(int fd, void* into, std::size_t size, off_t offset) {
    auto* out = static_cast<unsigned char*>(into);
    while (size > 0) {
        // pread takes its own offset and leaves the file position alone, so overlapping reads on
        // one descriptor do not disturb each other. It may return fewer bytes than asked, hence
        // the loop.
        const ssize_t got = ::pread(fd, out, size, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// A music file, checked when opened, read in pieces as it plays.
class CachedFileStream final : public sl::ClipStream {
public:
    CachedFileStream(std::unique_ptr<FileHandle> file, std::size_t frames) : file_(std::move(file)), frames_(frames) {}
    bool ready() const override { return true; }
    // Returns the frames delivered, 0 at the end or on a failed read. With 1000 frames, a request
    // for 256 from frame 900 is cut to 100 and read from byte 40 + 1800. The first test also keeps
    // the subtraction from wrapping below zero.
    std::size_t read(std::size_t first, std::span<std::int16_t> out) const override {
        if (first >= frames_) return 0;
        const std::size_t count = std::min(out.size(), frames_ - first);
        const auto offset = static_cast<off_t>(sizeof(Header) + first * sizeof(std::int16_t));
        return readAt(file_->get(), out.data(), count * sizeof(std::int16_t), offset) ? count : 0;
    }

private:
    std::unique_ptr<FileHandle> file_;
    std::size_t frames_;
};

// Opens the file and checks its header against what is asked for and its samples
// against the checksum, without holding them. Null when it is not there (quietly)
// or not right (with one line).
std::unique_ptr<FileHandle> openChecked(const std::filesystem::path& path, std::uint64_t key, int sampleRate,
                                        Header& header) {
    std::string why;
    bool missing = false;
    auto file = std::make_unique<FileHandle>(sl::openRegularFile(path, why, &missing));
    if (!file->valid()) {
        if (!missing) sl::logWarn("sound cache file {} cannot be read ({}); the sound is made again", path.string(), why);
        return nullptr;
    }
    const char* problem = nullptr;
    const off_t size = ::lseek(file->get(), 0, SEEK_END);
    // The tests run in this order because each relies on the one before: the header's fields mean
    // nothing until the magic and version match, and the samples are summed once the length fits.
    // 1000 frames need exactly 2040 bytes.
    if (size < static_cast<off_t>(sizeof(Header)) || !readAt(file->get(), &header, sizeof(Header), 0)) {
        problem = "shorter than its header";
    } else if (header.magic != kMagic || header.layoutVersion != kLayoutVersion) {
        problem = "not a sound cache file of this version";
    } else if (header.key != key || header.sampleRate != static_cast<std::uint32_t>(sampleRate)) {
        problem = "made from another recipe";
    } else if (static_cast<std::uint64_t>(size) != sizeof(Header) + header.frameCount * sizeof(std::int16_t)) {
        problem = "cut short or overlong";
    } else {
        Checksum sum;
        // 65536 is a multiple of eight, so summing chunk by chunk equals the single pass made when
        // the file was stored.
        std::array<unsigned char, 1 << 16> chunk;
        off_t at = sizeof(Header);
        while (at < size && !problem) {
            const auto count = static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(chunk.size())));
            if (!readAt(file->get(), chunk.data(), count, at)) problem = "unreadable";
            sum.add(chunk.data(), count);
            at += static_cast<off_t>(count);
        }
        if (!problem && sum.value() != header.checksum) problem = "damaged (its checksum does not match)";
    }
    if (!problem) return file;
    sl::logWarn("sound cache file {} is {}; the sound is made again", path.string(), problem);
    return nullptr;
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path SoundCache::pathFor(std::string_view name, std::uint64_t key) const {
    char hex[17];
    // Sixteen zero-padded digits plus the terminator fill the array: key 0x2a becomes
    // "000000000000002a".
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return directory_ / (std::string(name) + "-" + hex + ".pcm16");
}

std::optional<std::vector<std::int16_t>> SoundCache::load(std::string_view name, std::uint64_t key,
                                                          int sampleRate) const {
    if (!enabled()) return std::nullopt;
    Header header;
    const std::filesystem::path path = pathFor(name, key);
    auto file = openChecked(path, key, sampleRate, header);
    if (!file) return std::nullopt;
    std::vector<std::int16_t> samples(header.frameCount);
    // The samples are read a second time here, after the check, so they are summed again in
    // memory: what is returned is what was verified.
    if (!readAt(file->get(), samples.data(), samples.size() * sizeof(std::int16_t), sizeof(Header)) ||
        checksumOf(samples) != header.checksum) {
        sl::logWarn("sound cache file {} changed while it was read; the sound is made again", path.string());
        return std::nullopt;
    }
    return samples;
}

std::shared_ptr<const sl::ClipStream> SoundCache::openStream(std::string_view name, std::uint64_t key, int sampleRate,
                                                             std::size_t frameCount) const {
    if (!enabled()) return nullptr;
    Header header;
    const std::filesystem::path path = pathFor(name, key);
    auto file = openChecked(path, key, sampleRate, header);
    if (!file) return nullptr;
    if (header.frameCount != frameCount) {
        sl::logWarn("sound cache file {} has {} frames, not {}; the sound is made again", path.string(),
                    header.frameCount, frameCount);
        return nullptr;
    }
    // The stream takes over the open file. On POSIX systems it stays readable even if its name is
    // later removed or replaced.
    return std::make_shared<CachedFileStream>(std::move(file), frameCount);
}

bool SoundCache::store(std::string_view name, std::uint64_t key, int sampleRate,
                       std::span<const std::int16_t> samples) const {
    if (!enabled()) return false;
    const std::filesystem::path path = pathFor(name, key);
    // Unique among threads and among games writing the same sound at once.
    static std::atomic<unsigned> counter{0};
    const std::string finalName = path.filename().string();
    const std::string temporaryName =
        finalName + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + kTemporarySuffix;
    Header header;
    header.sampleRate = static_cast<std::uint32_t>(sampleRate);
    header.key = key;
    header.frameCount = samples.size();
    header.checksum = checksumOf(samples);
    std::vector<std::byte> bytes(sizeof(header) + samples.size_bytes());
    std::memcpy(bytes.data(), &header, sizeof(header));
    if (!samples.empty()) std::memcpy(bytes.data() + sizeof(header), samples.data(), samples.size_bytes());

    std::string why;
    std::optional<sl::WritableFolder> folder = sl::WritableFolder::open(directory_, false, why);
    // When the folder cannot be opened, `why` already holds the reason and the write is not tried.
    std::optional<sl::ReplacementFile> file =
        folder ? sl::ReplacementFile::write(*folder, temporaryName, finalName, bytes, why) : std::nullopt;
    if (!file || !file->putInPlace(why)) {
        // exchange returns the former value, so one thread alone sees false and logs.
        if (!warnedUnwritable_.exchange(true)) {
            sl::logWarn("sounds cannot be kept in {} ({}); they are made again at every start", directory_.string(),
                        why);
        }
        return false;
    }
    // The same sound made from an older recipe will not be asked for again,
    // nor one a stopped game left half-written under a temporary name.
    const std::string prefix = std::string(name) + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(prefix) || entry.path() == path) continue;
        if (file.ends_with(".pcm16") || (file.ends_with(kTemporarySuffix) && writerGone(file))) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    return true;
}

std::filesystem::path defaultSoundCacheDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "stuntline" / "audio";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "stuntline" / "audio";
    }
    return {};
}

}  // namespace sounds
