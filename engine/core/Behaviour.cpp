/*
 * Gives a component its way to the engine: the transform, time and scheduler are all reached
 * through the owning object, so these calls need gameObject_ set. Named operations live in a map
 * on the behaviour itself, while delayed calls and routines go to the engine's scheduler, passed
 * with this behaviour so they can be cancelled per owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sl {

Transform& Behaviour::transform() const { return gameObject_->transform(); }
Engine& Behaviour::engine() const { return gameObject_->engine(); }
Time& Behaviour::time() const { return gameObject_->engine().time(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before registration only the flag changes; the refresh that follows registration reads it.
    if (registered_) engine().refreshComponent(*this);
}

void Behaviour::registerOperation(std::string name, std::function<void()> operation) {
    // Registering a name again replaces its earlier operation.
    operations_[std::move(name)] = std::move(operation);
}

bool Behaviour::hasOperation(std::string_view name) const {
    return operations_.find(std::string(name)) != operations_.end();
}

void Behaviour::callOperation(std::string_view name) {
    auto it = operations_.find(std::string(name));
    if (it == operations_.end()) {
        logWarn("'{}' has no operation named '{}'", gameObject_->name(), name);
        return;
    }
    try {
        it->second();
    } catch (const std::exception& e) {
        logError("operation '{}' of '{}' failed: {}", name, gameObject_->name(), e.what());
    }
}

void Behaviour::invoke(std::string_view name, float delaySeconds) {
    if (!hasOperation(name)) {
        logWarn("'{}' cannot invoke unknown operation '{}'", gameObject_->name(), name);
        return;
    }
    // The scheduler takes an absolute due time in scaled seconds: at time 12.0 a delay of 1.5
    // passes 13.5.
    engine().scheduler().invoke(*this, name, time().time + delaySeconds, 0.0);
}

void Behaviour::invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
    if (!hasOperation(name)) {
        logWarn("'{}' cannot invoke unknown operation '{}'", gameObject_->name(), name);
        return;
    }
    // A zero or negative repeat passes 0.0, the same arguments invoke() gives.
    engine().scheduler().invoke(*this, name, time().time + delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0.0);
}

void Behaviour::cancelInvoke(std::string_view name) { engine().scheduler().cancel(*this, name); }
void Behaviour::cancelInvoke() { engine().scheduler().cancelAll(*this); }
bool Behaviour::isInvoking(std::string_view name) const { return engine().scheduler().isInvoking(*this, name); }

void Behaviour::startRoutine(Routine routine) {
    engine().scheduler().start(*this, std::move(routine), time().time, time().frameCount);
}

void Behaviour::stopAllRoutines() { engine().scheduler().stopAll(*this); }

}  // namespace sl
