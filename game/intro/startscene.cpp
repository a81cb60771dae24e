/*
 * Plays a timed sequence as a chain of delayed calls: start() schedules the first step, and each
 * step switches objects and components and then invokes the next by name. The helpers show() and
 * enable() log a missing object and carry on, so a gap in the scene's setup does not break the
 * chain. The last step stores the mark and schedules nothing more.
 */
#include "game/intro/startscene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "game/intro/KeyframeAnimator.h"
#include "game/state/Keys.h"

namespace {

constexpr const char* kOwner = "startscene";

void show(sl::GameObject* object, bool active, const char* link) {
    if (!object) {
        sl::logWarn("{}: {} is not set up in the scene; skipped", kOwner, link);
        return;
    }
    object->setActive(active);
}

// A missing object and a missing component end the same way, with one warning and no change. Only
// the component is switched; the object's active state is left alone.
template <class T>
void enable(sl::GameObject* object, bool enabled, const char* what) {
    T* component = object ? object->getComponent<T>() : nullptr;
    if (!component) {
        sl::logWarn("{}: the {} is not set up in the scene; skipped", kOwner, what);
        return;
    }
    component->setEnabled(enabled);
}

}  // namespace

// The names must match the strings given to invoke(), and they are registered here so that they
// exist before start() schedules the first.
startscene::startscene() {
    registerOperation("View1Function", [this] { View1Function(); });
    registerOperation("View2Function", [this] { View2Function(); });
    registerOperation("View3Function", [this] { View3Function(); });
    registerOperation("View4Function", [this] { View4Function(); });
    registerOperation("View5Function", [this] { View5Function(); });
    registerOperation("View6Function", [this] { View6Function(); });
}

// The delays add up along the chain: the third view comes at 8.6 s, the fourth at 10.6 s and the
// fifth at 15.6 s.
void startscene::start() { invoke("View1Function", kFirstStep); }

void startscene::View1Function() {
    // The keyframes stop one step before the path follower starts, so the two components do not
    // run on the helicopter together.
    enable<KeyframeAnimator>(heli, false, "helicopter's animation");
    invoke("View2Function", kAfterView1);
}

void startscene::View2Function() {
    show(cam, false, "cam");
    enable<sl::PathFollower>(heli, true, "helicopter's path follower");
    show(cam1, true, "cam1");
    invoke("View3Function", kAfterView2);
}

void startscene::View3Function() {
    show(cam, true, "cam");
    show(sky, true, "sky");
    show(cam1, false, "cam1");
    // The first camera is used again here, so it must take its new pose in the same call that
    // switches it on. The pose is copied once; later moves of View1 are not followed.
    if (cam && View1) {
        cam->transform().setPosition(View1->transform().position());
        cam->transform().setRotation(View1->transform().rotation());
    } else {
        sl::logWarn("{}: cam or View1 is not set up in the scene; the third view keeps its pose", kOwner);
    }
    invoke("View4Function", kAfterView3);
}

void startscene::View4Function() {
    show(sky, false, "sky");
    show(cam2, true, "cam2");
    show(cam, false, "cam");
    enable<sl::PathFollower>(heli, false, "helicopter's path follower");
    // This animator sits on the sequence's own object, not on the helicopter, whose path follower
    // has just been stopped.
    enable<KeyframeAnimator>(&gameObject(), true, "intro's animation");
    invoke("View5Function", kAfterView4);
}

void startscene::View5Function() {
    show(cam3, true, "cam3");
    show(cam2, false, "cam2");
    if (sl::Rigidbody* body = GameName ? GameName->getComponent<sl::Rigidbody>() : nullptr) {
        // Until now the body ignored forces; from here physics moves it, and the title has
        // kAfterView5 seconds to fall before the loading screen.
        body->setKinematic(false);
    } else {
        sl::logWarn("{}: the title's body is not set up in the scene; it does not fall", kOwner);
    }
    invoke("View6Function", kAfterView5);
}

void startscene::View6Function() {
    keys::Scene.set(sl::storedSettings(engine()), 1.0f);
    show(Loading, true, "Loading");
}
