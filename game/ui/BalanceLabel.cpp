/*
 * Compares the wallet's change count with the last one seen, so frames without a change format no
 * text.
 */
#include "game/ui/BalanceLabel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/state/NumberFormat.h"
#include "game/state/Wallet.h"

void BalanceLabel::show(sl::Text& label, sl::Prefs& prefs) { label.setText(formatGeneral(Wallet(prefs).shown())); }

void BalanceLabel::update() {
    if (WalletNews::changes != seen_) refresh();
}

void BalanceLabel::refresh() {
    // Noted even when no text is found, so a missing label is not searched for every frame.
    seen_ = WalletNews::changes;
    sl::Text* text = label ? label : gameObject().getComponent<sl::Text>();
    if (text) show(*text, sl::storedSettings(engine()));
}
