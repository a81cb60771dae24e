// The coin balance: Gameplay.s in memory, "highscore" on disk, kept together.
// Every read, credit and spend of coins goes through a Wallet, so the two never
// drift apart and every change is stored the moment it happens (a crash or a
// quit right after a flip keeps its bonus).
//
// A stored balance is read as one a player could have: a value that is not a
// number, infinite or out of range (the file was edited, or damaged in a way the
// database cannot see) is read as the nearest such balance, with one warning,
// so the balance on screen never shows NaN and arithmetic on it stays exact.
//
// The wallet tells what it does: `WalletNews` moves on with every change of the
// balance and every bonus paid, so the labels that show the balance
// (BalanceLabel) and the words that celebrate a bonus (RidePopUps) follow it
// without working it out from the balance themselves.
#pragma once

#include <array>
#include <cstdint>

namespace sl {
class Prefs;
}

// The bonuses a ride pays at once, as they are told.
enum class Bonus { BackFlip, FrontFlip };
inline constexpr int kBonusKinds = 2;

// Shared with every scene and kept across loads: counts that move on, never back.
struct WalletNews {
    static inline std::uint64_t changes = 0;  // the balance changed (credit, spend, a reload that read another value)
    static inline std::array<std::uint64_t, kBonusKinds> bonuses{};  // bonuses paid, by kind
};

class Wallet {
public:
    // Whole coins up to here are exact in a float; no run pays a fraction of it.
    static constexpr float kMaxBalance = 9'999'999.0f;

    explicit Wallet(sl::Prefs& prefs) : prefs_(prefs) {}

    // `value` as a balance: non-numbers read 0, the rest clamped to [0, kMaxBalance].
    static float sane(float value);

    // The stored balance, sane; 0 when nothing is stored.
    float stored() const;
    // The balance in memory (Gameplay.s).
    float balance() const;
    // Gameplay.s from the stored balance; returns it. Scene starts and coin pick-ups.
    float reload();
    // Adds coins to the balance in memory and stores it; returns the new balance.
    float credit(float coins);
    // Takes `price` when the balance covers it and stores the rest; otherwise
    // changes nothing and returns false.
    bool trySpend(float price);
    // Credits a bonus of `coins` and tells it; returns the new balance.
    float payBonus(Bonus kind, float coins);
    // What a label of the balance shows: the stored balance, read with the one
    // in memory as its default, as a player could have it.
    float shown() const;

private:
    void store();

    sl::Prefs& prefs_;
};
