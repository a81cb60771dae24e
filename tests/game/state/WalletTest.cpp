// The coin balance: one value in memory and on disk, and a stored value that no
// player could have read as the nearest one a player could.
#include "game/state/Wallet.h"

#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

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
        keys::highscore.set(*prefs, c.stored);
        Wallet wallet(*prefs);
        EXPECT_EQ(wallet.reload(), c.read) << c.stored;
        EXPECT_EQ(GameplayStatics::s, c.read) << c.stored;
        // What is earned next is exact and stored, whatever was there before.
        EXPECT_EQ(wallet.credit(5.0f), std::min(c.read + 5.0f, Wallet::kMaxBalance)) << c.stored;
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
    EXPECT_FALSE(wallet.trySpend(70.5f));
    EXPECT_EQ(keys::highscore.get(*prefs), 70.0f) << "a refused spend changes nothing";
    EXPECT_TRUE(wallet.trySpend(70.0f)) << "the exact price is enough";
    EXPECT_EQ(wallet.balance(), 0.0f);

    GameplayStatics::s = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(wallet.trySpend(1.0f)) << "a balance that is not a number buys nothing";
}

}  // namespace
