// The intro's fixed camera sequence: six steps, each scheduling the next by
// name after a fixed delay, from 5 s after the scene starts to 20.6 s, when
// the first run is marked done ("Scene" = 1) and the loading screen shows.
// Nothing in code skips or repeats it; leaving earlier leaves the mark unset.
//
// The arrangement the steps expect (the scene's assembly sets it up): `cam`
// active and `cam1`, `cam2`, `cam3`, `sky`, `Loading` inactive; the
// helicopter's animation playing and its path follower disabled; this
// object's animation disabled; the title's body kinematic. From there exactly
// one of the four cameras is active at a time: cam, cam1, cam, cam2, cam3.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class startscene : public sl::Behaviour {
public:
    static constexpr float kFirstStep = 5.0f;  // scene start to View1Function, seconds
    // Delays from each step to the next, seconds.
    static constexpr float kAfterView1 = 0.1f;
    static constexpr float kAfterView2 = 3.5f;
    static constexpr float kAfterView3 = 2.0f;
    static constexpr float kAfterView4 = 5.0f;
    static constexpr float kAfterView5 = 5.0f;

    sl::GameObject* cam = nullptr;
    sl::GameObject* cam1 = nullptr;
    sl::GameObject* cam3 = nullptr;
    sl::GameObject* heli = nullptr;  // carries a KeyframeAnimator and a PathFollower
    sl::GameObject* sky = nullptr;   // the backdrop of the third view
    sl::GameObject* cam2 = nullptr;
    sl::GameObject* GameName = nullptr;  // the title; carries a Rigidbody
    sl::GameObject* Loading = nullptr;
    sl::GameObject* StartScene = nullptr;  // not used by the sequence
    sl::GameObject* View1 = nullptr;       // the pose `cam` takes in the third view

    startscene();
    void start() override;

    void View1Function();
    void View2Function();
    void View3Function();
    void View4Function();
    void View5Function();
    void View6Function();
};
