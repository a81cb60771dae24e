// The stored control layout applied to the riding scene's nine driving buttons.
#include "RunWorld.h"

#include "engine/ui/Image.h"
#include "game/controls/buttonsetGamePlay.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using runtest::RunWorld;

const sl::Vec4 kSceneColour{0.2f, 0.4f, 0.6f, 0.8f};
const sl::Vec3 kSceneScale{1.5f, 1.5f, 1.0f};

sl::Vec3 scenePosition(int k) { return {100.0f + 50.0f * k, 60.0f, 0.0f}; }

struct Buttons {
    std::array<sl::GameObject*, 9> objects{};
    buttonsetGamePlay* layout = nullptr;
};

Buttons makeButtons(RunWorld& w) {
    Buttons b;
    for (int k = 0; k < 9; ++k) {
        sl::GameObject& button = w.object("button " + std::to_string(k));
        button.addComponent<sl::Image>(kSceneColour);
        button.transform().setLocalScale(kSceneScale);
        button.transform().setPosition(scenePosition(k));
        b.objects[k] = &button;
    }
    // Hidden until the rider is on the bike, as in the riding scene.
    b.layout = &w.object("ControllerCanvas", false).addComponent<buttonsetGamePlay>();
    b.layout->btn = b.objects;
    return b;
}

// The driving buttons appear (during a frame's update, in the riding scene):
// the stored layout is on them at once, before that frame is drawn.
void show(RunWorld& w, Buttons& b) {
    w.frames(1);
    b.layout->gameObject().setActive(true);
}

void expectSceneLayout(const sl::GameObject& button, int k, const std::string& what) {
    EXPECT_EQ(button.getComponent<sl::Image>()->color(), kSceneColour) << what << ", button " << k;
    EXPECT_EQ(button.transform().localScale(), kSceneScale) << what << ", button " << k;
    EXPECT_EQ(button.transform().position(), scenePosition(k)) << what << ", button " << k;
}

TEST(buttonsetGamePlay, WithNothingStoredEveryButtonKeepsTheSceneLayout) {
    RunWorld w;
    Buttons b = makeButtons(w);
    show(w, b);
    for (int k = 0; k < 9; ++k) expectSceneLayout(*b.objects[k], k, "nothing stored");
}

TEST(buttonsetGamePlay, EachStoredPropertyAppliesToItsOwnButtonOnly) {
    for (int k = 0; k < 9; ++k) {
        RunWorld w;
        Buttons b = makeButtons(w);
        const float alpha = k == 4 ? 0.0f : 0.1f * k;  // 0 is invisible, yet the button stays
        const float size = 0.5f + 0.25f * k;
        const sl::Vec3 position{20.0f + k, 700.0f, 2.0f};  // partly off the top of the screen
        keys::t(k).set(w.prefs(), alpha);
        keys::tFlag(k).set(w.prefs(), 1.0f);
        keys::s(k).set(w.prefs(), size);
        keys::sFlag(k).set(w.prefs(), 1.0f);
        keys::buttonX(k).set(w.prefs(), position.x);
        keys::buttonY(k).set(w.prefs(), position.y);
        keys::buttonZ(k).set(w.prefs(), position.z);
        keys::buttonXFlag(k).set(w.prefs(), 1.0f);
        show(w, b);

        const sl::GameObject& button = *b.objects[k];
        EXPECT_EQ(button.getComponent<sl::Image>()->color(), sl::Vec4(1.0f, 1.0f, 1.0f, alpha)) << "button " << k;
        EXPECT_EQ(button.transform().localScale(), sl::Vec3(size, size, 0.4166667f)) << "button " << k;
        EXPECT_EQ(button.transform().position(), position) << "button " << k;
        for (int other = 0; other < 9; ++other) {
            if (other != k) expectSceneLayout(*b.objects[other], other, "stored for " + std::to_string(k));
        }
    }
}

TEST(buttonsetGamePlay, AFlagCountsOnlyWhenItHoldsExactlyOne) {
    for (float flag : {0.0f, 2.0f, 0.5f, -1.0f}) {
        RunWorld w;
        Buttons b = makeButtons(w);
        keys::t(3).set(w.prefs(), 0.3f);
        keys::tFlag(3).set(w.prefs(), flag);
        keys::s(3).set(w.prefs(), 2.0f);
        keys::sFlag(3).set(w.prefs(), flag);
        keys::buttonX(3).set(w.prefs(), 9.0f);
        keys::buttonXFlag(3).set(w.prefs(), flag);
        // A Y or Z "flag" is no flag: only ButtonX has one.
        keys::buttonY(3).set(w.prefs(), 1.0f);
        show(w, b);
        expectSceneLayout(*b.objects[3], 3, "flag " + std::to_string(flag));
    }
}

// Values no editor stores (the file was edited by hand) never lose the player a
// control: it stays visible-or-not as asked, sized within the editor's range, and
// with its centre on the canvas (1280 x 720 here: the buttons have no canvas).
TEST(buttonsetGamePlay, TamperedValuesLeaveEveryButtonWithinReach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float alpha, size;
        sl::Vec3 position;
        sl::Vec4 wantColour;
        float wantSize;
        sl::Vec3 wantPosition;
    };
    const sl::Vec3 scene = scenePosition(3);
    const Case cases[] = {
        {"not numbers", nan, nan, {nan, 10.0f, 0.0f}, kSceneColour, kSceneScale.x, scene},
        {"infinite", inf, inf, {inf, 10.0f, 0.0f}, {1, 1, 1, 1}, 3.0f, scene},
        {"huge", 1e9f, 1e9f, {1e9f, 1e9f, 1e9f}, {1, 1, 1, 1}, 3.0f, {1280.0f, 720.0f, 1000.0f}},
        {"below every screen", -3.0f, -3.0f, {-400.0f, -9000.0f, 0.0f}, {1, 1, 1, 0}, 0.25f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        RunWorld w;
        Buttons b = makeButtons(w);
        keys::t(3).set(w.prefs(), c.alpha);
        keys::tFlag(3).set(w.prefs(), 1.0f);
        keys::s(3).set(w.prefs(), c.size);
        keys::sFlag(3).set(w.prefs(), 1.0f);
        keys::buttonX(3).set(w.prefs(), c.position.x);
        keys::buttonY(3).set(w.prefs(), c.position.y);
        keys::buttonZ(3).set(w.prefs(), c.position.z);
        keys::buttonXFlag(3).set(w.prefs(), 1.0f);
        show(w, b);

        const sl::GameObject& button = *b.objects[3];
        EXPECT_EQ(button.getComponent<sl::Image>()->color(), c.wantColour) << c.what;
        EXPECT_EQ(button.transform().localScale().x, c.wantSize) << c.what;
        EXPECT_EQ(button.transform().position(), c.wantPosition) << c.what;
    }
}

}  // namespace
