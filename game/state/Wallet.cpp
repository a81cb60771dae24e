/*
 * Keeps the shared balance and its stored copy in step. Credits and spends change memory first,
 * then store() writes the result and moves the change count on; reload() goes the other way, from
 * the stored value to memory.
 */
#include "game/state/Wallet.h"

#include "engine/core/Log.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <cmath>

float Wallet::sane(float value) {
    // Comparisons with NaN are false, so the clamp alone would not turn it into 0.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, 0.0f, kMaxBalance);
}

float Wallet::stored() const { return sane(keys::highscore.get(prefs_)); }

float Wallet::balance() const { return GameplayStatics::s; }

float Wallet::reload() {
    const float raw = keys::highscore.get(prefs_);
    const float before = GameplayStatics::s;
    GameplayStatics::s = sane(raw);
    if (GameplayStatics::s != before) ++WalletNews::changes;
    if (GameplayStatics::s != raw) {
        sl::logWarn("coins: the stored balance {} is not one a player can have; reading it as {}", raw,
                    GameplayStatics::s);
    }
    return GameplayStatics::s;
}

float Wallet::credit(float coins) {
    GameplayStatics::s = sane(sane(GameplayStatics::s) + coins);
    store();
    return GameplayStatics::s;
}

bool Wallet::trySpend(float price) {
    // Written as a negated >= so that a NaN on either side refuses the spend, where a plain
    // less-than test would let it through.
    if (!(GameplayStatics::s >= price)) return false;
    GameplayStatics::s = sane(GameplayStatics::s - price);
    store();
    return true;
}

float Wallet::payBonus(Bonus kind, float coins) {
    const float balance = credit(coins);
    ++WalletNews::bonuses[static_cast<std::size_t>(kind)];
    return balance;
}

float Wallet::shown() const { return sane(keys::highscore.get(prefs_, GameplayStatics::s)); }

void Wallet::store() {
    keys::highscore.set(prefs_, GameplayStatics::s);
    ++WalletNews::changes;
}
