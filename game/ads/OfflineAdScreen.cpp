/*
 * Paints house ads on one canvas of its own: banner cards kept by name, and one full-screen card
 * for each kind of ad. The canvas is made on first need and survives scene loads. A full-screen ad
 * runs from showFullScreen() through tick() to close(), and showing_ holds its kind, elapsed time
 * and callback; while it is set, a second ad is refused. The game is paused for just that span, so
 * tick() has to be fed real seconds. Banners do not touch showing_ or the pause.
 */
#include "game/ads/OfflineAdScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/NothingDrawn.h"
#include "game/ui/Look.h"

#include <cmath>

namespace ads {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

constexpr Vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.94f};
constexpr Vec4 kCardBack{0.07f, 0.08f, 0.11f, 1.0f};
constexpr Vec4 kSoftWhite{0.82f, 0.85f, 0.9f, 1.0f};
constexpr Vec4 kBadgeInk{0.1f, 0.08f, 0.02f, 1.0f};
// Taken off both sides of a card, so sizes shrink by twice this figure.
constexpr float kRim = 3.0f;  // the gold edge round every card

// Screens keep the banners' corners free by these figures.
static_assert(AdSize::standard().width * OfflineAdScreen::kCanvasUnitsPerAdUnit == look::kBannerWidth &&
                  AdSize::standard().height * OfflineAdScreen::kCanvasUnitsPerAdUnit == look::kBannerHeight,
              "a standard banner covers the corner every screen keeps free");

const char* positionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
    }
    return "Top";
}

Anchor anchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return Anchor::Top;
        case AdPosition::Bottom: return Anchor::Bottom;
        case AdPosition::TopLeft: return Anchor::TopLeft;
        case AdPosition::TopRight: return Anchor::TopRight;
        case AdPosition::BottomLeft: return Anchor::BottomLeft;
        case AdPosition::BottomRight: return Anchor::BottomRight;
    }
    return Anchor::Top;
}

// These names also become the backdrops' element names and the prefix of the elements inside each
// card, besides appearing in the log.
const char* fullScreenName(FullScreenAd kind) {
    switch (kind) {
        case FullScreenAd::Interstitial: return "interstitial";
        case FullScreenAd::DefaultVideo: return "defaultVideo";
        case FullScreenAd::RewardedVideo: return "rewardedVideo";
    }
    return "interstitial";
}

sl::Text& label(sl::Engine& engine, sl::GameObject& parent, const std::string& name, std::string text,
                const sl::ui::Box& box, float size, Vec4 colour, bool outlined) {
    sl::Text& t = sl::ui::createLabel(engine, parent, name, std::move(text), box, size);
    t.setColor(colour);
    t.setOutline(outlined);
    t.setWrap(false);
    return t;
}

// A rounded pill with words on it: the ad's call to action, or its badge.
void pill(sl::Engine& engine, sl::GameObject& parent, const std::string& name, std::string text, const sl::ui::Box& box,
          Vec4 colour, Vec4 ink, float size) {
    // A corner radius of half the height makes the ends full half circles, whatever the pill's
    // size.
    sl::Image& face = sl::ui::createImage(engine, parent, name, box, colour, box.size.y * 0.5f);
    face.setRaycastTarget(false);
    sl::Text& words = label(engine, face.gameObject(), name + "Words", std::move(text),
                            {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)}, size, ink, false);
    if (ink == look::kWhite) words.setShadow(true);
}

// The gold-edged card every ad sits in; returns its dark inside.
sl::GameObject& cardBack(sl::Engine& engine, sl::GameObject& content, const std::string& name, float radius) {
    // The corner radius shrinks with the rim, 28 outside giving 25 inside, so the gold edge keeps
    // an even width round the corners. The clamp keeps a radius below the rim from going negative.
    sl::Image& back = sl::ui::createImage(engine, content, name, {Anchor::Stretch, Vec2(0.0f), Vec2(-2 * kRim)},
                                          kCardBack, std::max(0.0f, radius - kRim));
    back.setRaycastTarget(false);
    return back.gameObject();
}

void leftAligned(sl::Text& t) { t.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle); }

}  // namespace

OfflineAdScreen::OfflineAdScreen(sl::Engine& engine, FullScreenTiming timing)
    : engine_(engine), timing_(timing), textures_(sl::framesAreDrawn(engine)) {}

// The cancel handler captures this object, so it must be gone before the object is. Ending the
// pause does nothing when no ad shows. A callback still waiting in showing_ is dropped without
// being called.
OfflineAdScreen::~OfflineAdScreen() {
    if (showing_) {
        if (auto* ui = engine_.findSystem<sl::UiSystem>()) ui->events().onCoverCancel = nullptr;
    }
    pause_.end(engine_);
    if (sl::GameObject* c = canvas_.get()) c->destroy();
}

// Position and size make the name: a standard banner at the top left is bannerViewTopLeft, a 300
// by 250 one there is bannerViewTopLeftLarge. A smart banner's name ignores the position, as its
// placement does.
std::string OfflineAdScreen::bannerName(AdSize size, AdPosition position) {
    if (size.smart) return "bannerViewSmart";
    return std::string("bannerView") + positionName(position) + (size == AdSize::standard() ? "" : "Large");
}

// Returns the living canvas or builds everything anew. canvas_ must be set before
// buildFullScreenCards(), which reads it, and the old banner names are cleared because their cards
// belonged to the earlier canvas.
sl::GameObject& OfflineAdScreen::canvas() {
    if (sl::GameObject* c = canvas_.get()) return *c;
    sl::GameObject& root = sl::ui::createCanvas(engine_, "AdCanvas", kCanvasOrder);
    root.setSurvivesLoad(true);
    canvas_ = &root;
    banners_ = &sl::ui::createElement(engine_, root, "AdBanners", {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)});
    bannerCards_.clear();
    buildFullScreenCards();
    return root;
}

// --- Banners -------------------------------------------------------------------------

std::string OfflineAdScreen::addBanner(AdSize size, AdPosition position) {
    canvas();
    std::string name = bannerName(size, position);
    // A name already taken gets a number: the second banner of the same kind ends in 2, the third
    // in 3. The caller must keep the returned name, as it is the key for filling, showing and
    // removing the card.
    for (int copy = 2; bannerCards_.count(name); ++copy) name = bannerName(size, position) + std::to_string(copy);
    const Vec2 units = Vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * kCanvasUnitsPerAdUnit;
    sl::Image& card = sl::ui::createImage(engine_, *banners_.get(), name, {anchorOf(position), Vec2(0.0f), units},
                                          look::kGold, 10.0f);
    // A smart banner is pinned across the whole top edge, whatever position was asked for. With
    // the anchors at both sides, a width of 0 means exactly as wide as the parent; only the height
    // comes from the ad size.
    if (size.smart) {
        auto* rect = card.gameObject().getComponent<sl::RectTransform>();
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        rect->setSize({0.0f, units.y});
        rect->setAnchoredPosition(Vec2(0.0f));
    }
    // Cards start hidden and empty; fillBanner() paints them and setBannerShown() brings them up,
    // independently of each other.
    card.gameObject().setActive(false);
    bannerCards_[name] = &card.gameObject();
    return name;
}

// Replaces the card's whole content with the given ad and leaves its shown state alone. An unknown
// name, or a card that no longer exists, is ignored.
void OfflineAdScreen::fillBanner(const std::string& name, const HouseAd& ad) {
    auto it = bannerCards_.find(name);
    sl::GameObject* card = it == bannerCards_.end() ? nullptr : it->second.get();
    if (!card) return;
    if (sl::GameObject* old = card->findChild(name + "Content")) {
        // Hidden before it is destroyed, so the old picture cannot show along with the new one,
        // whenever the destruction takes effect.
        old->setActive(false);
        old->destroy();
    }
    sl::GameObject& content = sl::ui::createElement(engine_, *card, name + "Content",
                                                    {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)});
    sl::GameObject& back = cardBack(engine_, content, name + "Back", 10.0f);
    // Measured from the laid-out card rather than the ad size, because a smart banner's width is
    // known only from its parent.
    const Vec2 size = card->getComponent<sl::RectTransform>()->rect().size();
    const float inset = 4.0f;
    if (size.y <= 90.0f) {
        // A strip: picture, title over tagline, call to action.
        const float h = size.y - 2 * kRim;
        // On a card 320 by 50, h is 44 and the picture 75 wide; the text then starts at 87 and has
        // 320 - 6 - 87 - 64 - 10 = 153 units before the call to action.
        const float artW = std::round(h * 1.7f);
        paintHouseAdArt(engine_, back, name + "Art", {Anchor::Left, {inset, 0}, {artW, h - 2 * inset}}, ad, textures_);
        pill(engine_, back, name + "Badge", "AD", {Anchor::TopLeft, {inset + 2, -inset - 2}, {22, 13}}, look::kGold,
             kBadgeInk, 10);
        const float textX = inset + artW + 8;
        const float actionW = 64;
        const float textW = size.x - 2 * kRim - textX - actionW - 10;
        leftAligned(label(engine_, back, name + "Title", ad.title, {Anchor::TopLeft, {textX, -3}, {textW, h * 0.5f}},
                          std::min(18.0f, h * 0.38f), look::kWhite, true));
        leftAligned(label(engine_, back, name + "Tagline", ad.shortLine,
                          {Anchor::BottomLeft, {textX, 3}, {textW, h * 0.42f}}, std::min(13.0f, h * 0.28f), kSoftWhite,
                          false));
        pill(engine_, back, name + "Action", ad.action, {Anchor::Right, {-6, 0}, {actionW, h * 0.62f}}, look::kGo,
             look::kWhite, 14);
    } else {
        // A tile: picture on top, then title, tagline and call to action.
        const float w = size.x - 2 * kRim, h = size.y - 2 * kRim;
        // On a card 300 by 250, h is 244 and the picture 127 tall. The title starts 137 below the
        // top and the tagline 167, ending at 187, which clears the pill whose top lies at 200.
        const float artH = std::round(h * 0.52f);
        paintHouseAdArt(engine_, back, name + "Art", {Anchor::Top, {0, -inset}, {w - 2 * inset, artH}}, ad, textures_);
        pill(engine_, back, name + "Badge", "AD", {Anchor::TopLeft, {inset + 4, -inset - 4}, {30, 17}}, look::kGold,
             kBadgeInk, 12);
        label(engine_, back, name + "Title", ad.title, {Anchor::Top, {0, -artH - 10}, {w - 16, 30}}, 24, look::kWhite,
              true);
        label(engine_, back, name + "Tagline", ad.tagline, {Anchor::Top, {0, -artH - 40}, {w - 16, 20}}, 15,
              kSoftWhite, false);
        pill(engine_, back, name + "Action", ad.action, {Anchor::Bottom, {0, 10}, {150, 34}}, look::kGo, look::kWhite,
             20);
    }
}

void OfflineAdScreen::setBannerShown(const std::string& name, bool shown) {
    auto it = bannerCards_.find(name);
    if (it == bannerCards_.end()) return;
    // A card already in the wanted state is left alone, so repeated calls cost no activation.
    if (sl::GameObject* card = it->second.get(); card && card->activeSelf() != shown) card->setActive(shown);
}

void OfflineAdScreen::removeBanner(const std::string& name) {
    auto it = bannerCards_.find(name);
    if (it == bannerCards_.end()) return;
    if (sl::GameObject* card = it->second.get()) card->destroy();
    // The entry goes even if its card is already dead, which frees the name for the next
    // addBanner().
    bannerCards_.erase(it);
}

// --- Full-screen cards ---------------------------------------------------------------

void OfflineAdScreen::buildFullScreenCards() {
    // Reads canvas_ directly; calling canvas() is left to the public entry points, since this runs
    // while the canvas is still being set up.
    sl::GameObject& root = *canvas_.get();
    for (FullScreenAd kind : {FullScreenAd::Interstitial, FullScreenAd::RewardedVideo, FullScreenAd::DefaultVideo}) {
        // The backdrop takes every pointer, so nothing under the ad can be pressed.
        sl::Image& backdrop = sl::ui::createImage(engine_, root, fullScreenName(kind),
                                                  {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)}, kBackdrop);
        backdrop.gameObject().setActive(false);
        card(kind).root = &backdrop.gameObject();
    }
    // One close button serves all three kinds. It sits beside the backdrops, not inside a card, so
    // refilling a card does not destroy it.
    sl::Button& close = sl::ui::createButton(engine_, root, "AdClose", "", {Anchor::TopRight, {-26, -26}, {78, 78}},
                                             look::kQuiet);
    label(engine_, close.gameObject(), "AdCloseWords", "", {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)}, 40,
          look::kWhite, true);
    close.onClick = [this] { closeClicked(); };
    close.gameObject().setActive(false);
    close_ = &close;
}

void OfflineAdScreen::fillFullScreen(FullScreenAd kind, const HouseAd& ad) {
    FullScreenCard& c = card(kind);
    sl::GameObject& root = *c.root.get();
    const std::string name = fullScreenName(kind);
    // Only the content under the backdrop is replaced for each showing; the backdrop itself stays,
    // and so does the handle to it.
    if (sl::GameObject* old = c.content.get()) {
        old->setActive(false);
        old->destroy();
    }
    const bool video = kind != FullScreenAd::Interstitial;
    const Vec2 size = video ? Vec2(1040, 640) : Vec2(1000, 590);
    sl::Image& rim = sl::ui::createImage(engine_, root, name + "Card", {Anchor::Centre, Vec2(0.0f), size}, look::kGold,
                                         28.0f);
    c.content = &rim.gameObject();
    sl::GameObject& back = cardBack(engine_, rim.gameObject(), name + "Back", 28.0f);
    const Vec2 inner = size - Vec2(2 * kRim);
    const float artH = video ? 460.0f : 310.0f;
    const AdArt art = paintHouseAdArt(engine_, back, name + "Art", {Anchor::Top, {0, -18}, {inner.x - 36, artH}}, ad,
                                      textures_);
    pill(engine_, *art.root, name + "Badge", video ? "VIDEO AD" : "AD", {Anchor::TopLeft, {14, -14}, {video ? 118.0f : 52.0f, 30}},
         look::kGold, kBadgeInk, 18);
    // The picture's lower edge, measured downwards from the card's top: -478 for a video, -328 for
    // an interstitial. The title and tagline hang from it, so they follow a change of the
    // picture's height.
    const float below = -18 - artH;
    if (video) {
        sl::Image& track = sl::ui::createImage(engine_, *art.root, name + "Track", {Anchor::BottomLeft, {0, 0}, {inner.x - 36, 10}},
                                               Vec4(0.0f, 0.0f, 0.0f, 0.45f));
        track.setRaycastTarget(false);
        sl::Image& fill = sl::ui::createImage(engine_, track.gameObject(), name + "Progress", {Anchor::BottomLeft, {0, 0}, {0, 10}},
                                              look::kGold);
        fill.setRaycastTarget(false);
        c.progress = fill.gameObject().getComponent<sl::RectTransform>();
        c.countdown = &label(engine_, *art.root, name + "Countdown", "", {Anchor::TopRight, {-16, -14}, {360, 34}}, 24,
                             look::kWhite, true);
        c.countdown->setAlignment(sl::HorizontalAlign::Right, sl::VerticalAlign::Middle);
        auto* bike = art.bike->getComponent<sl::RectTransform>();
        c.bike = bike;
        // Pictures are not clipped: the bike rides from one edge of its picture to the other.
        c.bikeStartX = 24.0f;
        // The resting height is kept because every tick sets the position afresh as base plus hop;
        // adding to the current height would let the bike drift.
        c.bikeBaseY = bike->anchoredPosition().y;
        // Leaves the starting margin at the far side too: a picture 998 wide and a bike 200 wide
        // give 998 - 200 - 48 = 750 units of travel.
        c.travel = inner.x - 36 - bike->rect().size().x - 2 * c.bikeStartX;
        bike->setAnchoredPosition({c.bikeStartX, bike->anchoredPosition().y});
        leftAligned(label(engine_, back, name + "Title", ad.title, {Anchor::TopLeft, {26, below - 14}, {700, 64}},
                          look::kHeading, look::kWhite, true));
        // The line under the title ends short of the call to action beside it.
        constexpr float kActionWidth = 280.0f, kActionMargin = 26.0f;
        // The width comes to 1034 - 28 - 280 - 52 = 674, so the line ends at 702, and the pill
        // begins at 728.
        leftAligned(label(engine_, back, name + "Tagline",
                          kind == FullScreenAd::RewardedVideo ? "Watch it all: the garage pays your reward" : ad.tagline,
                          {Anchor::TopLeft, {28, below - 78}, {inner.x - 28 - kActionWidth - 2 * kActionMargin, 36}},
                          look::kSmall - 4, kSoftWhite, false));
        pill(engine_, back, name + "Action", ad.action, {Anchor::BottomRight, {-kActionMargin, 30}, {kActionWidth, 78}},
             look::kGo, look::kWhite, look::kBody);
    } else {
        c.countdown = nullptr;
        c.progress = nullptr;
        c.bike = nullptr;
        label(engine_, back, name + "Title", ad.title, {Anchor::Top, {0, below - 16}, {inner.x - 60, 80}}, look::kTitle,
              look::kWhite, true);
        label(engine_, back, name + "Tagline", ad.tagline, {Anchor::Top, {0, below - 92}, {inner.x - 60, 36}},
              look::kSmall, kSoftWhite, false);
        pill(engine_, back, name + "Action", ad.action, {Anchor::Bottom, {0, 28}, {360, 80}}, look::kGo, look::kWhite,
             look::kBody);
    }
}

// Returns false when another ad is still up, and then the new callback is never called. Otherwise
// the card is filled before it is activated, and the callback waits in showing_ until close()
// hands it the result.
bool OfflineAdScreen::showFullScreen(FullScreenAd kind, const HouseAd& ad, std::function<void(ShowResult)> closed) {
    canvas();
    if (showing_) {
        sl::logInfo("Ads: {} asked for while {} still shows; not shown", fullScreenName(kind),
                    fullScreenName(showing_->kind));
        return false;
    }
    fillFullScreen(kind, ad);
    showing_ = Showing{kind, 0.0f, std::move(closed)};
    pause_.begin(engine_);
    // Escape or B closes the ad once its close button works, as a tap on it would.
    if (auto* ui = engine_.findSystem<sl::UiSystem>()) {
        ui->events().onCoverCancel = [this] {
            // The handler is in place from the start, so it has to ask the button itself whether
            // closing is allowed yet.
            if (sl::Button* button = close_.get(); button && button->interactable()) closeClicked();
        };
    }
    card(kind).root->setActive(true);
    if (sl::Button* close = close_.get()) close->gameObject().setActive(true);
    // A tick of no time sets the countdown, the progress bar, the bike and the close button to
    // their starting state, so none of them shows leftovers from an earlier ad.
    tick(0.0f);
    return true;
}

void OfflineAdScreen::tick(float realSeconds) {
    if (!showing_) return;
    // Comes before the clock moves on, so a time scale the game set since the last tick is noted
    // and put back to 0 even on the tick that ends the ad.
    pause_.hold(engine_);
    Showing& s = *showing_;
    s.elapsed += realSeconds;
    FullScreenCard& c = card(s.kind);
    if (s.kind != FullScreenAd::Interstitial) {
        // The share of the video played, capped at 1 because the last frame usually overshoots the
        // end.
        const float t = std::min(1.0f, s.elapsed / timing_.videoSeconds);
        // Rounds up, so 0.4 seconds left still reads 1. The small deduction absorbs float error:
        // 10.00001 seconds left reads 10, not 11.
        const int left = static_cast<int>(std::ceil(timing_.videoSeconds - s.elapsed - 1e-4f));
        if (sl::Text* countdown = c.countdown.get()) {
            countdown->setText((s.kind == FullScreenAd::RewardedVideo ? "Reward in " : "Ends in ") +
                               std::to_string(std::max(left, 0)) + " s");
        }
        if (sl::RectTransform* fill = c.progress.get()) {
            fill->setSize({fill->gameObject().parent()->getComponent<sl::RectTransform>()->rect().size().x * t, 10});
        }
        if (sl::RectTransform* bike = c.bike.get()) {
            // Rides across the picture, hopping twice.
            const float hop = std::abs(std::sin(t * 6.2831853f)) * 40.0f;
            bike->setAnchoredPosition({c.bikeStartX + c.travel * t, c.bikeBaseY + hop});
        }
        if (s.elapsed >= timing_.videoSeconds) {
            // close() empties showing_, which s refers to, and its callback may already have
            // started another ad. Nothing after this call may use s or c, hence the return.
            close(ShowResult::Finished);
            return;
        }
    }
    refreshCloseButton();
}

// Keeps the one close button in step with the ad on screen: until the wait for its kind is over it
// is disabled and counts down the seconds, then it is enabled and shows a cross.
void OfflineAdScreen::refreshCloseButton() {
    sl::Button* close = close_.get();
    if (!close || !showing_) return;
    const float after = showing_->kind == FullScreenAd::Interstitial ? timing_.interstitialClosableAfter
                                                                     : timing_.videoSkippableAfter;
    const bool closable = showing_->elapsed >= after;
    if (close->interactable() != closable) close->setInteractable(closable);
    if (auto* words = close->gameObject().findChild("AdCloseWords")) {
        const int wait = static_cast<int>(std::ceil(after - showing_->elapsed - 1e-4f));
        words->getComponent<sl::Text>()->setText(closable ? "\u00d7" : std::to_string(wait));
    }
}

void OfflineAdScreen::closeClicked() {
    if (!showing_) return;
    const bool video = showing_->kind != FullScreenAd::Interstitial;
    // Only a video closed before its end counts as skipped: a 15-second video closed after 6
    // seconds reports Skipped, while an interstitial reports Finished whenever it is closed.
    close(video && showing_->elapsed < timing_.videoSeconds ? ShowResult::Skipped : ShowResult::Finished);
}

// The shared end of every showing, whether the video ran out or the player closed it. Without a
// showing it does nothing, so a callback cannot run twice.
void OfflineAdScreen::close(ShowResult result) {
    if (!showing_) return;
    // The showing is moved out and cleared first, and the callback runs last, after the pause has
    // ended. A callback may therefore show the next ad at once: it is not refused, and its pause
    // saves the game's real time scale rather than 0.
    Showing ended = std::move(*showing_);
    showing_.reset();
    if (sl::GameObject* root = card(ended.kind).root.get()) root->setActive(false);
    if (sl::Button* close = close_.get()) close->gameObject().setActive(false);
    if (auto* ui = engine_.findSystem<sl::UiSystem>()) ui->events().onCoverCancel = nullptr;
    pause_.end(engine_);
    if (ended.closed) ended.closed(result);
}

}  // namespace ads
