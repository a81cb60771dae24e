#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace sl {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    // Tear down objects while the systems they talk to still exist.
    scheduler_.clear();
    std::vector<GameObject*> all;
    for (auto& o : objects_) all.push_back(o.get());
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            if (c->activeAndEnabled_) {
                c->activeAndEnabled_ = false;
                c->onDisable();
            }
            c->onDestroy();
        }
    }
    behaviours_.clear();
    newBehaviours_.clear();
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
    inFrame_ = true;

    // 1. Input and window events.
    for (auto& s : systems_) s->beginFrame(*this);

    const float scaled = unscaledSeconds * time_.timeScale;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    time_.deltaTime = scaled;
    time_.time += scaled;

    // 2. Fixed steps: fixedUpdate of every behaviour, then the physics step and its contacts.
    runPendingStarts();
    fixedAccumulator_ += scaled;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runPhase(fixedUpdates_, [](Behaviour& b) { b.fixedUpdate(); });
        for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = scaled;
        fixedAccumulator_ -= step;
        ++steps;
        runPendingStarts();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

    // 3. update
    runPendingStarts();
    runPhase(updates_, [](Behaviour& b) { b.update(); });

    // 4. Delayed calls and routines that are due.
    scheduler_.runDue(time_.time, time_.frameCount);

    // 5. lateUpdate (cameras)
    runPhase(lateUpdates_, [](Behaviour& b) { b.lateUpdate(); });

    // 6. Render the active camera, then the canvases.
    for (auto& s : systems_) s->render(*this);

    // 7. End of frame: destructions, then a requested scene load.
    for (auto& s : systems_) s->endFrame(*this);
    applyDestructions();
    if (pendingScene_) applyPendingSceneLoad();

    ++time_.frameCount;
    inFrame_ = false;
}

template <class Phase>
void Engine::runPhase(PhaseList& list, Phase phase) {
    mergeNewBehaviours();
    if (list.version != runningVersion_ || list.idleFound) rebuild(list);
    // Index loops: behaviours created during the phase go to newBehaviours_, so
    // behaviours_ is never resized while walked, and a list is rebuilt only here.
    const std::uint64_t enables = enableCount_;
    size_t rest = behaviours_.size();
    for (const size_t i : list.indices) {
        runOne(i, list, phase);
        if (enableCount_ != enables) {
            rest = i + 1;
            break;
        }
    }
    for (size_t i = rest; i < behaviours_.size(); ++i) runOne(i, list, phase);
}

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

void Engine::runPendingStarts() {
    for (int pass = 0; pass < 4; ++pass) {
        mergeNewBehaviours();
        if (unstarted_ == 0 || !startsDue_) return;
        startsDue_ = false;
        bool startedAny = false;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!b || b->started_ || !b->activeAndEnabled_) continue;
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

void Engine::mergeNewBehaviours() {
    if (newBehaviours_.empty()) return;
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
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform_.setParent(&parent->transform_, false);
    return object;
}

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

void Engine::registerBehaviour(Behaviour& b) {
    b.sequence_ = nextSequence_++;
    b.order_ = b.executionOrder();
    b.registered_ = true;
    newBehaviours_.push_back(&b);
    ++unstarted_;
    if (!buildingScene_) refreshComponent(b);
}

void Engine::refreshActivation(GameObject& root) {
    if (buildingScene_) return;  // applied once the scene is built
    for (auto& c : root.components_) refreshComponent(*c);
    // Children may be added or removed by the hooks above: walk a copy.
    const std::vector<Transform*> children = root.transform_.children_;
    for (Transform* child : children) refreshActivation(child->gameObject());
}

void Engine::refreshComponent(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (b.destroyQueued_ || o.destroyQueued_) return;
    const bool objectActive = o.activeInHierarchy();
    if (objectActive && !b.awoken_) {
        b.awoken_ = true;
        b.awake();
    }
    const bool shouldRun = b.enabled_ && o.activeInHierarchy() && !b.destroyQueued_;
    if (shouldRun && !b.activeAndEnabled_) {
        b.activeAndEnabled_ = true;
        ++enableCount_;
        ++runningVersion_;
        if (!b.started_) startsDue_ = true;
        b.onEnable();
    } else if (!shouldRun && b.activeAndEnabled_) {
        b.activeAndEnabled_ = false;
        ++runningVersion_;
        scheduler_.stopAll(b);
        b.onDisable();
    }
}

void Engine::queueDestroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    for (Transform* child : object.transform_.children_) queueDestroy(child->gameObject());
    destroyObjects_.push_back(&object);
    if (!inFrame_) applyDestructions();
}

void Engine::queueDestroy(Behaviour& component) {
    if (component.destroyQueued_) return;
    if (component.activeAndEnabled_) {
        component.activeAndEnabled_ = false;
        ++runningVersion_;
        scheduler_.stopAll(component);
        component.onDisable();
    }
    component.destroyQueued_ = true;
    destroyComponents_.push_back(&component);
    if (!inFrame_) applyDestructions();
}

void Engine::applyDestructions() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Behaviour*> components;
        components.swap(destroyComponents_);
        std::unordered_set<Behaviour*> dying(components.begin(), components.end());
        for (Behaviour* c : components) c->onDestroy();

        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        std::unordered_set<GameObject*> dyingObjects;
        for (GameObject* o : objects) {
            if (!dyingObjects.insert(o).second) continue;
            for (auto& c : o->components_) {
                if (c->activeAndEnabled_) {
                    c->activeAndEnabled_ = false;
                    c->onDisable();
                }
                c->onDestroy();
                dying.insert(c.get());
            }
        }
        for (Behaviour* b : dying) {
            if (!b->started_) --unstarted_;
        }
        ++runningVersion_;
        auto isDying = [&](Behaviour* b) { return b && dying.count(b) > 0; };
        std::erase_if(behaviours_, isDying);
        std::erase_if(newBehaviours_, isDying);

        for (Behaviour* c : components) {
            GameObject& owner = c->gameObject();
            if (dyingObjects.count(&owner)) continue;
            std::erase_if(owner.components_, [&](const auto& p) { return p.get() == c; });
        }
        for (GameObject* o : objects) {
            Transform* parent = o->transform_.parent_;
            if (parent && !dyingObjects.count(&parent->gameObject())) parent->detachChild(&o->transform_);
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
        std::erase_if(objects_, [&](const auto& p) { return dyingObjects.count(p.get()) > 0; });
    }
}

// --- Scenes ---------------------------------------------------------------------------

void Engine::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    scenes_.push_back(SceneEntry{std::move(name), buildIndex, std::move(builder)});
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& s) { return s.name == name; });
}

bool Engine::loadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pendingScene_ = i;
            if (!inFrame_) applyPendingSceneLoad();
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
            if (!inFrame_) applyPendingSceneLoad();
            return true;
        }
    }
    logError("no scene with build index {}", buildIndex);
    return false;
}

void Engine::applyPendingSceneLoad() {
    if (!pendingScene_) return;
    const SceneEntry& scene = scenes_[*pendingScene_];
    pendingScene_.reset();

    // Queue first, destroy after: outside a frame queueDestroy would destroy at
    // once and change objects_ while it is walked.
    std::vector<GameObject*> leaving;
    for (auto& o : objects_) {
        if (!o->survivesLoad() && !o->destroyQueued_) leaving.push_back(o.get());
    }
    for (GameObject* o : leaving) {
        if (o->destroyQueued_) continue;
        o->destroyQueued_ = true;
        destroyObjects_.push_back(o);
    }
    applyDestructions();
    for (auto& s : systems_) s->sceneUnloaded(*this);
    fixedAccumulator_ = 0.0;

    logDebug("loading scene '{}'", scene.name);
    activeScene_ = scene.name;
    activeSceneIndex_ = scene.buildIndex;
    flushDeferredActivation();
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
    std::vector<GameObject*> all;
    all.reserve(objects_.size());
    for (auto& o : objects_) all.push_back(o.get());
    for (GameObject* o : all) {
        if (o->destroyQueued_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) refreshComponent(*o->components_[i]);
    }
}

}  // namespace sl
