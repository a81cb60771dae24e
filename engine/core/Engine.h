// The engine: owns every GameObject, the behaviours' phase lists, time, the
// scheduler of delayed calls and routines, the scene registry and the plugged-in
// systems, and runs one frame at a time (see frame()).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sl {

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- The frame -------------------------------------------------------------
    // Runs one frame of `unscaledSeconds` real time, phase by phase:
    //   1 input, 2 fixed steps (fixedUpdate, physics, contacts), 3 update,
    //   4 delayed calls and routines, 5 lateUpdate, 6 render,
    //   7 end of frame (destructions, then a requested scene load).
    // Destruction and scene loads never happen at the moment they are asked for,
    // so no caller walking the hierarchy or a list of components has it changed
    // under its feet: step 7 applies them, and what was asked for between frames
    // is applied as the next frame begins (or by the explicit flushes below).
    void frame(float unscaledSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // --- Objects ------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // First object active in the hierarchy with this name.
    GameObject* find(std::string_view name) const;
    // First object with this name, active or not.
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) {
                if (includeInactive || t->enabled()) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // The last component of type T, in creation order, that is active and
    // enabled. Scanning every object for it each frame was a sixth of a
    // headless ride, so the answer is kept until a T (or a subclass) turns on
    // or off or the one found is destroyed, which is all it depends on.
    template <class T>
    T* lastActiveAndEnabled() {
        CachedLookup& slot = lookups_[std::type_index(typeid(T))];
        if (!slot.valid) {
            slot.found = nullptr;
            for (T* t : findObjectsOfType<T>()) {
                if (t->isActiveAndEnabled()) slot.found = t;
            }
            slot.isA = [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; };
            slot.valid = true;
        }
        return static_cast<T*>(slot.found);
    }
    // Applies the destructions queued so far, as the end of a frame does. For
    // code between frames (set-up, tests, the runner) that wants them gone now;
    // never called from inside a frame.
    void flushDestructions();
    bool destructionsPending() const { return !destroyObjects_.empty() || !destroyComponents_.empty(); }
    // Includes objects queued for destruction and not yet flushed.
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- Scenes -----------------------------------------------------------------
    void registerScene(std::string_view name, int buildIndex, SceneBuilder builder);
    // Requests a load; it takes effect at the end of the current frame, or of the
    // next one when asked between frames, unless applyPendingSceneLoad() runs it
    // first. False if no such scene is registered.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    bool hasScene(std::string_view name) const;
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Runs a pending load now, queued destructions first (the app runner uses it
    // before the first frame). Never called from inside a frame.
    void applyPendingSceneLoad();

    // --- Systems ----------------------------------------------------------------
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- Quit -------------------------------------------------------------------
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Scheduler& scheduler() { return scheduler_; }
    bool inFrame() const { return inFrame_; }

private:
    // Calls `hook` on every system in the order they were added, by index: a
    // system may add another from its hook (the ad networks are placed by the
    // first scene's start), and the walk reaches it.
    template <class Hook>
    void forEachSystem(Hook hook) {
        for (std::size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
    }

    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    // Brings every component of `root`'s subtree in line with its active state.
    void refreshActivation(GameObject& root);
    void refreshComponent(Behaviour& b);
    void queueDestroy(GameObject& object);
    void queueDestroy(Behaviour& component);
    void mergeNewBehaviours();
    void runPendingStarts();
    struct PhaseList;
    template <class Phase>
    void runPhase(PhaseList& list, Phase phase);
    template <class Phase>
    void runOne(size_t index, PhaseList& list, Phase& phase);
    void rebuild(PhaseList& list);
    void applyDestructions();
    void endOfFrame();
    void flushDeferredActivation();

    // Loops that call hooks walk objects_, components_, behaviours_ and children_
    // by index and hold a Walk while they do: a hook may append (create an object,
    // add a component), never remove or reorder. Removal happens only where no
    // walk is open, which the debug build checks (see assertNotWalking).
    // A walk of the hierarchy (activation) also forbids re-parenting, which
    // removes a child from its parent's list.
    enum class WalkOf { Lists, Hierarchy };
    class Walk {
    public:
        Walk(Engine& engine, WalkOf what) : engine_(engine), hierarchy_(what == WalkOf::Hierarchy) {
            ++engine_.walks_;
            if (hierarchy_) ++engine_.hierarchyWalks_;
        }
        ~Walk() {
            --engine_.walks_;
            if (hierarchy_) --engine_.hierarchyWalks_;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Engine& engine_;
        bool hierarchy_;
    };
    // Debug builds stop here when `change` would remove from or reorder a list
    // that a loop up the stack is walking.
    void assertNotWalking(const char* change) const;
    void assertNotWalkingHierarchy(const char* change) const;

    Time time_;
    Random random_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;     // sorted by (order, sequence); null = removed
    std::vector<Behaviour*> newBehaviours_;  // merged at phase boundaries
    std::uint64_t nextSequence_ = 0;
    size_t unstarted_ = 0;
    // Most behaviours of a scene sit on inactive objects (the levels not ridden,
    // hidden panels) or leave a phase's hook alone, so each phase walks a list
    // of indices into behaviours_: those started, active and enabled whose hook
    // for it is overridden, in phase order. A list is rebuilt after any of that
    // changes (runningVersion_ moves on) or a hook turned out idle. A behaviour
    // turned on during a phase is not in it: the phase then walks the rest of
    // behaviours_ itself, as it would without the list.
    struct PhaseList {
        std::uint8_t idleFlag = 0;  // Behaviour::kIdle… of this phase
        std::vector<size_t> indices;
        std::uint64_t version = 0;  // runningVersion_ when built
        bool idleFound = false;
    };
    PhaseList fixedUpdates_{Behaviour::kIdleFixedUpdate};
    PhaseList updates_{Behaviour::kIdleUpdate};
    PhaseList lateUpdates_{Behaviour::kIdleLateUpdate};
    std::uint64_t runningVersion_ = 1;
    std::uint64_t enableCount_ = 0;  // behaviours turned active and enabled so far
    // Some behaviour turned active and enabled before its start: starts may be due.
    bool startsDue_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Behaviour*> destroyComponents_;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::optional<size_t> pendingScene_;
    std::string activeScene_;
    int activeSceneIndex_ = -1;
    bool buildingScene_ = false;
    std::vector<GameObject*> deferredActivation_;

    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
    struct CachedLookup {
        bool valid = false;
        Behaviour* found = nullptr;
        bool (*isA)(const Behaviour&) = nullptr;  // is a T
    };
    std::unordered_map<std::type_index, CachedLookup> lookups_;
    // `b` turned on or off: the lookups of its types are out of date.
    void forgetLookupsOf(const Behaviour& b) {
        for (auto& [type, slot] : lookups_) {
            if (slot.valid && slot.isA(b)) slot.valid = false;
        }
    }
    // Destroying what a lookup did not find cannot change its answer (it was
    // off, or an earlier one of several).
    template <class IsGoing>
    void forgetLookupsFinding(IsGoing isGoing) {
        for (auto& [type, slot] : lookups_) {
            if (slot.valid && slot.found && isGoing(*slot.found)) slot.valid = false;
        }
    }
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    int walks_ = 0;           // open Walks
    int hierarchyWalks_ = 0;  // open Walks of the hierarchy
};

}  // namespace sl
