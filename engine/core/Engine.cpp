/*
 * Drives each frame through its fixed phases and keeps objects, behaviours and scenes consistent
 * while hooks run user code. A new behaviour is registered, brought in line with its object's
 * active state, merged into one list sorted by order and sequence, started, and from then on
 * called by the phases. Hooks may append to the lists at any time, but removals are queued and
 * applied between loops, with open walks counted to check this. A scene load follows the same
 * path: it is requested, then applied once queued destructions are done.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace sl {

namespace {
// Caps the catch-up after a long frame. With a 0.02 s step, a 0.5 s frame runs 8 steps (0.16 s);
// of the 0.34 s left over, frame() keeps one step and drops the rest, so slow frames cannot pile
// up ever more work.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    // Tear down objects while the systems they talk to still exist.
    scheduler_.clear();
    {
        Walk walk(*this, WalkOf::Lists);
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            for (size_t k = 0; k < o.components_.size(); ++k) {
                Behaviour& c = *o.components_[k];
                if (c.activeAndEnabled_) {
                    // Cleared before the hook, so code called from onDisable already sees this
                    // behaviour as off, and cached lookups no longer return it.
                    c.activeAndEnabled_ = false;
                    forgetLookupsOf(c);
                    c.onDisable();
                }
                c.onDestroy();
            }
        }
    }
    // These lists hold raw pointers into the objects, so they are emptied before the objects are
    // freed.
    behaviours_.clear();
    newBehaviours_.clear();
    // Objects are freed one after another; cutting every link first means no transform is left
    // pointing at a relative that is already gone.
    for (auto& o : objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    systemsByType_.clear();
    while (!systems_.empty()) systems_.pop_back();  // last added goes first
}

// --- The frame -------------------------------------------------------------------

void Engine::frame(float unscaledSeconds) {
    // What was asked for between frames is applied before this frame's first
    // phase, as if the previous frame had just ended.
    endOfFrame();
    inFrame_ = true;

    // 1. Input and window events.
    forEachSystem([&](System& s) { s.beginFrame(*this); });

    // A timeScale of 0 gives a deltaTime of 0 and adds nothing to the fixed-step accumulator,
    // while update, lateUpdate and rendering still run each frame.
    const float scaled = unscaledSeconds * time_.timeScale;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    time_.deltaTime = scaled;
    time_.time += scaled;

    // 2. Fixed steps: fixedUpdate of every behaviour, then the physics step and its contacts.
    //    Simulated bodies are first put back from where the last frame drew them.
    forEachSystem([&](System& s) { s.beforeFixedSteps(*this); });
    runPendingStarts();
    // Time not used by whole steps carries over. With 0.0167 s frames and a 0.02 s step, the first
    // frame runs no step; the second reaches 0.0334, runs one and keeps 0.0134.
    fixedAccumulator_ += scaled;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    // The tiny tolerance keeps rounding in the sum from putting off a step that is due. It can
    // leave the accumulator just below zero, hence the clamp on the fraction below.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        // Hooks that read deltaTime get the step's length inside a step; the frame's own value is
        // put back after each one.
        time_.deltaTime = time_.fixedDeltaTime;
        runPhase(fixedUpdates_, [](Behaviour& b) { b.fixedUpdate(); });
        forEachSystem([&](System& s) { s.fixedStep(*this, time_.fixedDeltaTime); });
        time_.inFixedStep = false;
        time_.deltaTime = scaled;
        fixedAccumulator_ -= step;
        ++steps;
        // Behaviours created or turned on during this step get their start before the next step's
        // fixedUpdate.
        runPendingStarts();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    // How far the frame lies into the next step: 0.0134 s left of a 0.02 s step gives 0.67. After
    // a capped frame it can be 1.
    time_.fixedStepFraction = static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));

    // 3. update
    runPendingStarts();
    runPhase(updates_, [](Behaviour& b) { b.update(); });

    // 4. Delayed calls and routines that are due.
    scheduler_.runDue(time_.time, time_.frameCount);

    // 5. lateUpdate (cameras), with simulated bodies posed where this frame
    //    draws them: between their last two steps, so 50 Hz physics moves
    //    smoothly under any frame rate.
    forEachSystem([&](System& s) { s.beforeLateUpdate(*this); });
    runPhase(lateUpdates_, [](Behaviour& b) { b.lateUpdate(); });

    // 6. Render the active camera, then the canvases.
    forEachSystem([&](System& s) { s.render(*this); });

    // 7. End of frame: destructions, then a requested scene load.
    forEachSystem([&](System& s) { s.endFrame(*this); });
    endOfFrame();

    ++time_.frameCount;
    inFrame_ = false;
}

// Calls one hook on the behaviours listed for the phase, in order. New behaviours are merged first
// because merging shifts the indices the lists hold.
template <class Phase>
void Engine::runPhase(PhaseList& list, Phase phase) {
    mergeNewBehaviours();
    if (list.version != runningVersion_ || list.idleFound) rebuild(list);
    // Index loops: behaviours created during the phase go to newBehaviours_, so
    // behaviours_ is never resized while walked, and a list is rebuilt only here.
    const Walk walk(*this, WalkOf::Lists);
    const std::uint64_t enables = enableCount_;
    size_t rest = behaviours_.size();
    for (const size_t i : list.indices) {
        runOne(i, list, phase);
        // Something was turned on by the hook just run, and the list does not know it. If the hook
        // at index 5 enables a started behaviour at index 9, the walk goes on from 6 through
        // behaviours_ and reaches it; one at index 3 waits for the next run of the phase. Nothing
        // runs twice, since list indices ascend.
        if (enableCount_ != enables) {
            rest = i + 1;
            break;
        }
    }
    for (size_t i = rest; i < behaviours_.size(); ++i) runOne(i, list, phase);
}

// State is checked again here because an earlier hook in the same phase may have turned this
// behaviour off since the list was built. A standard exception is logged and ends only this
// behaviour's call, not the phase.
template <class Phase>
void Engine::runOne(size_t index, PhaseList& list, Phase& phase) {
    Behaviour* b = behaviours_[index];
    if (!b || !b->started_ || !b->activeAndEnabled_) return;
    try {
        phase(*b);
    } catch (const std::exception& e) {
        logError("'{}' failed in a frame step: {}", b->gameObject().name(), e.what());
    }
    // Destruction waits for the end of the frame, so b is still there.
    if (b->idlePhases_ & list.idleFlag) list.idleFound = true;
}

void Engine::rebuild(PhaseList& list) {
    list.indices.clear();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        const Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->activeAndEnabled_ && !(b->idlePhases_ & list.idleFlag)) list.indices.push_back(i);
    }
    list.version = runningVersion_;
    list.idleFound = false;
}

// Runs start on active behaviours that have not had it. A start may create or enable others, which
// the same pass reaches if they lie further on, or else the next one; after four passes the
// remainder waits for the next call, so an endless chain cannot hang the frame.
void Engine::runPendingStarts() {
    for (int pass = 0; pass < 4; ++pass) {
        mergeNewBehaviours();
        if (unstarted_ == 0 || !startsDue_) return;
        // Reset before the walk, so that an enable made by a start hook sets it again and is not
        // lost.
        startsDue_ = false;
        bool startedAny = false;
        const Walk walk(*this, WalkOf::Lists);
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!b || b->started_ || !b->activeAndEnabled_) continue;
            // Set before the call: a start that throws is logged but not tried again, and the
            // behaviour still takes part in the phases.
            b->started_ = true;
            --unstarted_;
            startedAny = true;
            ++runningVersion_;
            try {
                b->start();
            } catch (const std::exception& e) {
                logError("'{}' failed in start: {}", b->gameObject().name(), e.what());
            }
        }
        if (!startedAny) return;
    }
}

// Sorts only the newcomers and merges them into the already sorted list. With (order, sequence)
// pairs, (0,1) (10,2) joined by (0,3) becomes (0,1) (0,3) (10,2). Sequences are unique, so the
// order is always definite. Raising runningVersion_ makes each phase list rebuild its shifted
// indices.
void Engine::mergeNewBehaviours() {
    if (newBehaviours_.empty()) return;
    assertNotWalking("merging new behaviours into the phase order");
    std::erase(behaviours_, nullptr);
    auto byOrder = [](const Behaviour* a, const Behaviour* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    };
    std::sort(newBehaviours_.begin(), newBehaviours_.end(), byOrder);
    const size_t middle = behaviours_.size();
    behaviours_.insert(behaviours_.end(), newBehaviours_.begin(), newBehaviours_.end());
    newBehaviours_.clear();
    ++runningVersion_;
    std::inplace_merge(behaviours_.begin(), behaviours_.begin() + static_cast<std::ptrdiff_t>(middle),
                       behaviours_.end(), byOrder);
}

// --- Objects ------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    // Each object is held by pointer, so the returned reference stays valid when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform_.setParent(&parent->transform_, false);
    return object;
}

// Objects are appended on creation and erased without reordering, so the first match is the
// oldest. One queued for destruction is skipped at once, although it is still in the list.
GameObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

// The execution order is read once here, so a later change in what executionOrder() returns has no
// effect. Outside scene building, awake and onEnable may run before this returns; start waits for
// runPendingStarts.
void Engine::registerBehaviour(Behaviour& b) {
    b.sequence_ = nextSequence_++;
    b.order_ = b.executionOrder();
    b.registered_ = true;
    newBehaviours_.push_back(&b);
    ++unstarted_;
    if (!buildingScene_) refreshComponent(b);
}

// Goes depth first, an object's own components before its children's, so a parent's hooks run
// ahead of those below it.
void Engine::refreshActivation(GameObject& root) {
    if (buildingScene_) return;  // applied once the scene is built
    // A hook may add components or children (walked too, being at the end);
    // nothing is removed meanwhile, since destruction waits.
    const Walk walk(*this, WalkOf::Hierarchy);
    for (size_t i = 0; i < root.components_.size(); ++i) refreshComponent(*root.components_[i]);
    for (size_t i = 0; i < root.transform_.children_.size(); ++i) {
        refreshActivation(root.transform_.children_[i]->gameObject());
    }
}

// Compares what the behaviour should be with what it is and runs only the hooks for the
// difference, so repeated calls with nothing changed do nothing. Flags are set before their hooks,
// which keeps a nested call from running the same hook twice.
void Engine::refreshComponent(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (b.destroyQueued_ || o.destroyQueued_) return;
    const bool objectActive = o.activeInHierarchy();
    if (objectActive && !b.awoken_) {
        b.awoken_ = true;
        b.awake();
    }
    // Worked out afresh, since awake may have disabled the component, deactivated the object or
    // queued either for destruction.
    const bool shouldRun = b.enabled_ && o.activeInHierarchy() && !b.destroyQueued_;
    if (shouldRun && !b.activeAndEnabled_) {
        b.activeAndEnabled_ = true;
        ++enableCount_;
        ++runningVersion_;
        forgetLookupsOf(b);
        if (!b.started_) startsDue_ = true;
        b.onEnable();
    } else if (!shouldRun && b.activeAndEnabled_) {
        b.activeAndEnabled_ = false;
        ++runningVersion_;
        forgetLookupsOf(b);
        scheduler_.stopAll(b);
        b.onDisable();
    }
}

// Marks the whole subtree so searches and activation pass over it from now on. onDisable and
// onDestroy for its components run later, in applyDestructions.
void Engine::queueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    forgetLookupsFinding([&](const Behaviour& found) { return &found.gameObject() == &object; });
    destroyObjects_.push_back(&object);
    // No hooks run here, so the lists stay as they are while walked.
    for (Transform* child : object.transform_.children_) queueDestroy(child->gameObject());
}

// Unlike an object, a single component is turned off right away, onDisable included; only
// onDestroy and the removal wait. Once queued, refreshComponent ignores it, so it cannot be
// enabled again.
void Engine::queueDestroy(Behaviour& component) {
    if (component.destroyQueued_) return;
    if (component.activeAndEnabled_) {
        component.activeAndEnabled_ = false;
        ++runningVersion_;
        forgetLookupsOf(component);
        scheduler_.stopAll(component);
        component.onDisable();
    }
    component.destroyQueued_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::flushDestructions() {
    assert(!inFrame_ && "destructions are applied at the end of the frame, not during it");
    if (inFrame_) return;
    applyDestructions();
}

void Engine::endOfFrame() {
    applyDestructions();
    if (pendingScene_) applyPendingSceneLoad();
}

// Works in rounds until nothing is queued: run the hooks, take the dying out of every list and
// lookup, then free them. The hooks come first because they may still use other objects of the
// same round.
void Engine::applyDestructions() {
    if (!destructionsPending()) return;
    assertNotWalking("destroying objects or components");
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // A child given to a queued parent after the destroy goes with it.
        for (size_t i = 0; i < destroyObjects_.size(); ++i) {
            for (Transform* child : destroyObjects_[i]->transform_.children_) queueDestroy(child->gameObject());
        }
        std::vector<Behaviour*> components;
        // Swapped out so that what the hooks queue lands in a fresh list for the next round, not
        // in the one being walked.
        components.swap(destroyComponents_);
        std::unordered_set<Behaviour*> dying(components.begin(), components.end());
        {
            const Walk walk(*this, WalkOf::Lists);
            for (Behaviour* c : components) c->onDestroy();
        }

        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        std::unordered_set<GameObject*> dyingObjects;
        {
            // The hooks may queue more (the next round of the loop takes it); a
            // component added meanwhile is walked and goes with its object.
            const Walk walk(*this, WalkOf::Lists);
            for (GameObject* o : objects) {
                if (!dyingObjects.insert(o).second) continue;
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Behaviour& c = *o->components_[i];
                    if (c.activeAndEnabled_) {
                        c.activeAndEnabled_ = false;
                        forgetLookupsOf(c);
                        c.onDisable();
                    }
                    c.onDestroy();
                    dying.insert(&c);
                }
            }
        }
        // unstarted_ counts registered behaviours without a start, so those dying before theirs
        // must be taken off it.
        for (Behaviour* b : dying) {
            if (!b->started_) --unstarted_;
        }
        ++runningVersion_;
        // Must come before anything is freed: lookups keep raw pointers, and the test reads them.
        forgetLookupsFinding([&](const Behaviour& found) { return dying.count(const_cast<Behaviour*>(&found)) > 0; });
        auto isDying = [&](Behaviour* b) { return b && dying.count(b) > 0; };
        std::erase_if(behaviours_, isDying);
        std::erase_if(newBehaviours_, isDying);

        for (Behaviour* c : components) {
            GameObject& owner = c->gameObject();
            // The component goes with its owner when that is freed below, so removing it here is
            // needed only for an owner that lives on.
            if (dyingObjects.count(&owner)) continue;
            std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
        }
        for (GameObject* o : objects) {
            Transform* parent = o->transform_.parent_;
            // Only a surviving parent needs the child taken from its list; a dying parent has its
            // whole list cleared.
            if (parent && !dyingObjects.count(&parent->gameObject())) parent->detachChild(&o->transform_);
            o->transform_.parent_ = nullptr;
            ++o->transform_.poseVersion_;
            o->transform_.children_.clear();
        }
        std::erase_if(objects_, [&](const auto& p) { return dyingObjects.count(p.get()) > 0; });
    }
}

// --- Scenes ---------------------------------------------------------------------------

void Engine::registerScene(std::string_view name, int buildIndex, SceneBuilder builder) {
    scenes_.push_back(SceneEntry{std::string(name), buildIndex, std::move(builder)});
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

// Stores an index, not a pointer, so registering more scenes does no harm. The latest valid
// request wins, an unknown name leaves an earlier request in place, and among equal names the
// first registered is used.
bool Engine::loadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pendingScene_ = i;
            return true;
        }
    }
    logError("no scene named '{}'", name);
    return false;
}

bool Engine::loadScene(int buildIndex) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].buildIndex == buildIndex) {
            pendingScene_ = i;
            return true;
        }
    }
    logError("no scene with build index {}", buildIndex);
    return false;
}

void Engine::applyPendingSceneLoad() {
    if (!pendingScene_) return;
    assertNotWalking("loading a scene");
    const SceneEntry& scene = scenes_[*pendingScene_];
    // Cleared before any hook or the builder runs, so a load they request is kept for a later end
    // of frame.
    pendingScene_.reset();

    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.survivesLoad()) queueDestroy(o);
    }
    applyDestructions();
    forEachSystem([&](System& s) { s.sceneUnloaded(*this); });
    // Fixed time left from the old scene is dropped, so the new one does not begin with part of a
    // step already owed.
    fixedAccumulator_ = 0.0;

    logDebug("loading scene '{}'", scene.name);
    activeScene_ = scene.name;
    activeSceneIndex_ = scene.buildIndex;
    flushDeferredActivation();
    // While this is set, registerBehaviour and refreshActivation hold back the hooks. It is
    // cleared even if the builder throws a standard exception, and what was built up to then is
    // still activated.
    buildingScene_ = true;
    try {
        scene.builder(*this);
    } catch (const std::exception& e) {
        logError("building scene '{}' failed: {}", scene.name, e.what());
    }
    buildingScene_ = false;
    flushDeferredActivation();
}

void Engine::flushDeferredActivation() {
    // Objects built by a scene get awake/onEnable once the whole scene exists, in
    // creation order, so their fields are set up before their hooks run.
    const Walk walk(*this, WalkOf::Lists);
    // Visits objects that survived the load too; refreshComponent leaves those already in the
    // right state alone.
    for (size_t k = 0; k < objects_.size(); ++k) {
        GameObject& o = *objects_[k];
        if (o.destroyQueued_) continue;
        for (size_t i = 0; i < o.components_.size(); ++i) refreshComponent(*o.components_[i]);
    }
}

void Engine::assertNotWalking([[maybe_unused]] const char* change) const {
#ifndef NDEBUG
    // The assert's text is fixed, so the log names the change that was attempted. Builds with
    // NDEBUG drop both.
    if (walks_ != 0) logError("engine: {} while a loop walks the engine's lists", change);
#endif
    assert(walks_ == 0 && "a list of the engine changed while a loop walks it");
}

// Has its own counter because re-parenting is allowed during an ordinary phase loop, but not while
// activation is going through children_.
void Engine::assertNotWalkingHierarchy([[maybe_unused]] const char* change) const {
#ifndef NDEBUG
    if (hierarchyWalks_ != 0) logError("engine: {} while activation walks the hierarchy", change);
#endif
    assert(hierarchyWalks_ == 0 && "the hierarchy changed while activation walks it");
}

}  // namespace sl
