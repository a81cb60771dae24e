// Sounds kept on disk between runs: a sound read from the cache is the sound made
// afresh, bit for bit; a damaged, cut or foreign file is noticed, the sound made
// again and the file mended; a newer recipe replaces the older file; a cache that
// cannot be written costs only the time to make the sounds again.
#include "game/content/sounds/SoundCache.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/content/sounds/SoundRecipe.h"

#include "tests/game/sounds/SoundSamples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace sounds {
namespace {

namespace fs = std::filesystem;

// Each test works in a directory of its own and drives the cache from two sides: through whole
// SoundLibrary objects, and directly through store, load and pathFor of SoundCache. A new
// SoundLibrary on the same directory plays the part of the next run of the game, as it holds no
// clips in memory yet. Samples are read with int16Samples, which waits for the library's
// background work, so the files one library leaves can be judged through the next. Both ways of
// getting a sound give equal samples; origin() tells them apart.
class SoundCacheTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directory. Process ids come round again, so whatever an earlier run left under this name is
    // cleared first. The directory itself is not created: the code under test has to do that.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stuntline-sound-cache-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    // remove_all also takes a plain file at this path, which one test puts there, and removes
    // links without following them.
    void TearDown() override { fs::remove_all(dir); }

    // The one cache file of a sound.
    fs::path fileOf(SoundId id) const {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // The dash ends the name: "hit-" does not match a file of "hitch".
            if (entry.path().filename().string().starts_with(std::string(soundName(id)) + "-")) return entry.path();
        }
        // An empty path means no file was found; the caller checks for it before doing any damage.
        return {};
    }

    fs::path dir;
};

TEST_F(SoundCacheTest, ASoundReadFromTheCacheIsTheSoundMadeAfreshBitForBit) {
    SoundLibrary fresh{fs::path{}};
    SoundLibrary first{dir};
    // Only the files matter here, so the samples are dropped.
    for (SoundId id : kAllSounds) test::int16Samples(first, id);
    SoundLibrary second{dir};
    for (SoundId id : kAllSounds) {
        const std::string name(soundName(id));
        EXPECT_EQ(first.origin(id), SoundLibrary::Origin::Synthesised) << name;
        const auto cached = test::int16Samples(second, id);
        EXPECT_EQ(second.origin(id), SoundLibrary::Origin::FromCache) << name << " is read, not made again";
        EXPECT_TRUE(second.isReady(id)) << name << " is heard from the first frame";
        EXPECT_EQ(cached, test::int16Samples(fresh, id)) << name;
        // Two empty vectors would pass the comparison above.
        EXPECT_FALSE(cached.empty()) << name;
    }
}

// Each case makes the file, damages it and opens two libraries in turn. The first must fall back
// to synthesis, and the second must find a good file again, which shows that the first one wrote
// it.
TEST_F(SoundCacheTest, ADamagedFileIsNoticedAndTheSoundMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const auto rewrite = [](const fs::path& file, const std::function<void(std::string&)>& change) {
        std::string bytes;
        {
            // The inner block closes the input before the same file is opened for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        change(bytes);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the next library looks.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Cuts and additions change the length, but flipping one bit in the middle does not, so only a
    // check of the content can notice it. Cutting 101 bytes, an odd number, also splits a 16-bit
    // sample. Opening a FIFO to read normally blocks until a writer comes, so a reader that does
    // not look at the file type first would hang here.
    const Case cases[] = {
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"cut inside its header", [](const fs::path& f) { fs::resize_file(f, 20); }},
        {"cut inside its samples", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 101); }},
        {"one sample changed", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x10; }); }},
        {"bytes added", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b += "xx"; }); }},
        {"not a cache file", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.replace(0, 4, "RIFF"); }); }},
        {"frame count changed",
         [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[24] = static_cast<char>(b[24] + 1); }); }},
        {"a FIFO in its place", [](const fs::path& f) { fs::remove(f); ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
    };
    for (SoundId id : {SoundId::CoinPickup, SoundId::MenuMusic}) {
        SoundLibrary fresh{fs::path{}};
        const auto expected = test::int16Samples(fresh, id);
        // The cases share one file. The maker library ensures an intact one at the start of each
        // case, and is gone before the damage is done.
        for (const Case& c : cases) {
            const std::string what = std::string(soundName(id)) + ", " + c.what;
            { SoundLibrary maker{dir}; test::int16Samples(maker, id); }
            const fs::path file = fileOf(id);
            ASSERT_FALSE(file.empty()) << what;
            c.damage(file);

            SoundLibrary afterDamage{dir};
            EXPECT_EQ(test::int16Samples(afterDamage, id), expected) << what;
            EXPECT_EQ(afterDamage.origin(id), SoundLibrary::Origin::Synthesised) << what;
            SoundLibrary afterRepair{dir};
            EXPECT_EQ(test::int16Samples(afterRepair, id), expected) << what;
            EXPECT_EQ(afterRepair.origin(id), SoundLibrary::Origin::FromCache) << what << ": the file was mended";
        }
    }
}

TEST_F(SoundCacheTest, ANewRecipeReplacesTheOlderFile) {
    const SoundCache cache(dir);
    const std::vector<std::int16_t> older{1, 2, 3}, newer{4, 5, 6, 7};
    // The arguments are name, recipe key, sample rate and samples. Storing "hit" under key 13 must
    // remove its file for key 11, yet leave "hitch" alone.
    ASSERT_TRUE(cache.store("hit", 11, 44100, older));
    ASSERT_TRUE(cache.store("hitch", 12, 44100, older));  // another sound whose name starts the same
    ASSERT_TRUE(cache.store("hit", 13, 44100, newer));
    EXPECT_FALSE(fs::exists(cache.pathFor("hit", 11)));
    EXPECT_TRUE(fs::exists(cache.pathFor("hitch", 12)));
    EXPECT_EQ(cache.load("hit", 13, 44100), newer);
    EXPECT_EQ(cache.load("hit", 11, 44100), std::nullopt);
    // pathFor takes no rate, so the file's name alone cannot settle this.
    EXPECT_EQ(cache.load("hit", 13, 22050), std::nullopt) << "another rate is another recipe";
    // The two are "hit" with key 13 and "hitch" with key 12.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary files left";

    Song song;
    song.parts.push_back(Part{.notes = {Note{}}});
    // The key is taken before the note changes, because the song is edited in place.
    const std::uint64_t key = recipeKey(SoundId::MenuMusic, 22050, &song);
    song.parts[0].notes[0].midi += 1;
    EXPECT_NE(recipeKey(SoundId::MenuMusic, 22050, &song), key) << "a changed note is a new recipe";
    EXPECT_NE(recipeKey(SoundId::MenuMusic, 44100, &song), recipeKey(SoundId::MenuMusic, 22050, &song));
}

// A link planted at a cache file's name is replaced, never written through;
// a temporary file left by a game that has ended is removed, one of a game
// still writing is not.
TEST_F(SoundCacheTest, LinksAreNeverWrittenThroughAndLeftoversOfEndedGamesGo) {
    const SoundCache cache(dir);
    // Nothing has been stored yet, so the directory must be made before files can be planted in
    // it.
    fs::create_directories(dir);
    // This lies beside the cache directory, so TearDown does not reach it and the test removes it
    // itself.
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-precious");
    std::ofstream(outside) << "the player's own file";
    fs::create_symlink(outside, cache.pathFor("hit", 11));
    // A temporary name is the cache file's path, a process id, a dash, a number and ".tmp". The id
    // 999999999 is above the highest Linux gives out (4194304), while the next name carries this
    // test's own id, which is certainly running.
    const fs::path ended = cache.pathFor("hit", 11).string() + ".999999999-0.tmp";
    const fs::path running = cache.pathFor("hit", 11).string() + "." + std::to_string(::getpid()) + "-77.tmp";
    std::ofstream(ended) << "half";
    std::ofstream(running) << "half";

    const std::vector<std::int16_t> samples{1, 2, 3};
    ASSERT_TRUE(cache.store("hit", 11, 44100, samples));
    EXPECT_FALSE(fs::is_symlink(cache.pathFor("hit", 11)));
    EXPECT_EQ(cache.load("hit", 11, 44100), samples);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running));
    fs::remove(outside);
}

TEST_F(SoundCacheTest, ACacheThatCannotBeWrittenStillGivesEverySound) {
    // A plain file in the way stops "audio" from being created below it even for root, whom
    // permission bits would not stop.
    std::ofstream(dir) << "a file where the cache directory should be";
    SoundLibrary library{dir / "audio"};
    SoundLibrary fresh{fs::path{}};
    for (SoundId id : {SoundId::Hit, SoundId::RideMusic2}) {
        EXPECT_EQ(test::int16Samples(library, id), test::int16Samples(fresh, id)) << soundName(id);
    }
}

}  // namespace
}  // namespace sounds
