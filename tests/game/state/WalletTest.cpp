// The coin balance: one value in memory and on disk, and a stored value that no
// player could have read as the nearest one a player could.
#include "game/state/Wallet.h"

#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The balance lives in the static GameplayStatics::s, which outlasts a test, so the fixture zeroes
// it before and after; the in-memory prefs are new for each test. The tests act through a Wallet,
// then compare its answers with that field and with the stored highscore key.
struct WalletTest : ::testing::Test {
    void SetUp() override { GameplayStatics::s = 0.0f; }
    void TearDown() override { GameplayStatics::s = 0.0f; }
    std::unique_ptr<sl::Prefs> prefs = sl::Prefs::inMemory();
};

TEST_F(WalletTest, TamperedStoredBalancesReadAsOnesAPlayerCanHave) {
    const struct {
        float stored, read;
    } cases[] = {
        {250.0f, 250.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), Wallet::kMaxBalance},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {1e30f, Wallet::kMaxBalance},
        {-40.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Written through the key, not the wallet, so reload() meets the raw value.
        keys::highscore.set(*prefs, c.stored);
        Wallet wallet(*prefs);
        EXPECT_EQ(wallet.reload(), c.read) << c.stored;
        EXPECT_EQ(GameplayStatics::s, c.read) << c.stored;
        // What is earned next is exact and stored, whatever was there before.
        EXPECT_EQ(wallet.credit(5.0f), std::min(c.read + 5.0f, Wallet::kMaxBalance)) << c.stored;
        // NaN never equals itself, so this also fails if one survived in both places.
        EXPECT_EQ(keys::highscore.get(*prefs), GameplayStatics::s) << c.stored;
    }
}

TEST_F(WalletTest, CreditsAndSpendsAreStoredAtOnceAndASpendNeverGoesBelowZero) {
    Wallet wallet(*prefs);
    EXPECT_EQ(wallet.reload(), 0.0f) << "nothing stored is a balance of 0";
    wallet.credit(120.0f);
    EXPECT_EQ(keys::highscore.get(*prefs), 120.0f);

    EXPECT_TRUE(wallet.trySpend(50.0f));
    EXPECT_EQ(wallet.balance(), 70.0f);
    EXPECT_EQ(keys::highscore.get(*prefs), 70.0f);
    // Half a coin more than the 70 left after 120 - 50.
    EXPECT_FALSE(wallet.trySpend(70.5f));
    EXPECT_EQ(keys::highscore.get(*prefs), 70.0f) << "a refused spend changes nothing";
    EXPECT_TRUE(wallet.trySpend(70.0f)) << "the exact price is enough";
    EXPECT_EQ(wallet.balance(), 0.0f);

    // Set behind the wallet's back, which works because it reads the shared field. Comparisons
    // with NaN are false, so a test for "balance < price" alone would let this spend through.
    GameplayStatics::s = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(wallet.trySpend(1.0f)) << "a balance that is not a number buys nothing";
}

}  // namespace

namespace {

TEST_F(WalletTest, TellsEveryChangeAndEveryBonusButNotAReloadOfTheSameBalance) {
    Wallet wallet(*prefs);
    // The counters are static and the fixture does not reset them, so the checks compare with a
    // starting count. The lambdas read the current value at each call.
    const auto changes = [] { return WalletNews::changes; };
    const auto backFlips = [] { return WalletNews::bonuses[static_cast<std::size_t>(Bonus::BackFlip)]; };
    const auto frontFlips = [] { return WalletNews::bonuses[static_cast<std::size_t>(Bonus::FrontFlip)]; };

    const auto start = changes();
    wallet.credit(50.0f);
    EXPECT_EQ(changes(), start + 1);
    EXPECT_FALSE(wallet.trySpend(500.0f));
    EXPECT_EQ(changes(), start + 1) << "a refused spend changes nothing";
    ASSERT_TRUE(wallet.trySpend(20.0f));
    EXPECT_EQ(changes(), start + 2);
    wallet.reload();
    EXPECT_EQ(changes(), start + 2) << "the same balance read again";

    const auto back = backFlips();
    const auto front = frontFlips();
    // 50 - 20 leaves 30, and the bonus makes it 130. One payment counts once as a change and once
    // under its own kind of bonus.
    EXPECT_EQ(wallet.payBonus(Bonus::BackFlip, 100.0f), 130.0f);
    EXPECT_EQ(backFlips(), back + 1);
    EXPECT_EQ(frontFlips(), front);
    EXPECT_EQ(changes(), start + 3);
    EXPECT_EQ(wallet.shown(), 130.0f);
}

}  // namespace
