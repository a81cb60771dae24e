// An engine subsystem (physics, rendering, audio, input, interface) plugged into
// the frame. The core knows systems only through these hooks, in frame order.
#pragma once

namespace sl {

class Engine;

class System {
public:
    virtual ~System() = default;
    // Phase 1: poll devices and events.
    virtual void beginFrame(Engine&) {}
    // Phase 2, before the first fixedUpdate of the frame (whether or not a step
    // is due): undo what beforeLateUpdate did to the poses.
    virtual void beforeFixedSteps(Engine&) {}
    // Phase 2, once per fixed step after every fixedUpdate: physics step and contacts.
    virtual void fixedStep(Engine&, float /*dt*/) {}
    // Phase 5, before the first lateUpdate: pose what is drawn for this frame
    // (the physics world puts simulated bodies between their last two steps).
    virtual void beforeLateUpdate(Engine&) {}
    // Phase 6: draw the frame.
    virtual void render(Engine&) {}
    // Phase 7, before the scene load is applied.
    virtual void endFrame(Engine&) {}
    // After the old scene's objects are gone, before the new scene is built.
    virtual void sceneUnloaded(Engine&) {}
};

}  // namespace sl
