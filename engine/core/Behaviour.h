// A component attached to a GameObject. The engine calls its lifecycle hooks at
// fixed moments of the frame:
//   awake       once, the first time its object is active in the hierarchy
//   onEnable    each time it becomes enabled and active (before start on the first time)
//   start       once, before its first fixedUpdate/update
//   fixedUpdate every fixed step, before the physics step
//   update      every frame;  lateUpdate after all updates (cameras)
//   onDisable / onDestroy
//   onTriggerEnter / onTriggerExit / onCollisionEnter after each physics step
// Within a phase, behaviours run by executionOrder() (lower first), then by creation.
// Engine components (renderers, bodies, sources) are behaviours too.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sl {

class Engine;
class GameObject;
class Transform;
struct Collision;
class Collider;

class Behaviour : public Tracked {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Lower runs first in every phase. A class returns a constant.
    virtual int executionOrder() const { return 0; }

    // Lifecycle hooks. The three per-frame ones tell the engine when they are
    // not overridden, and it stops calling them; an override never calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
    virtual void update() { idlePhases_ |= kIdleUpdate; }
    virtual void lateUpdate() { idlePhases_ |= kIdleLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Delayed calls by name, in seconds of scaled time. An operation must be
    // registered under its name first; invoking an unknown name logs and does nothing.
    void registerOperation(std::string name, std::function<void()> operation);
    bool hasOperation(std::string_view name) const;
    void callOperation(std::string_view name);
    void invoke(std::string_view name, float delaySeconds);
    void invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();  // all of this behaviour's delayed calls
    bool isInvoking(std::string_view name) const;

    // Routines; they stop when this behaviour is destroyed or its object deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;

    static constexpr std::uint8_t kIdleFixedUpdate = 1;
    static constexpr std::uint8_t kIdleUpdate = 2;
    static constexpr std::uint8_t kIdleLateUpdate = 4;

    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    bool registered_ = false;
    std::uint8_t idlePhases_ = 0;  // kIdle… of the hooks found not overridden
    std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace sl
