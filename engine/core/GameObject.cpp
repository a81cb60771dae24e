/*
 * Ties an object's activity, lifetime and place in the tree to its Transform and to the Engine.
 * The hierarchy lives in the transforms, so parents, children and inherited state are found by
 * walking those links and mapping each Transform back to its object. Changes to activity,
 * components and lifetime are handed to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace sl {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Written before the refresh, so that the engine already reads the new state.
    activeSelf_ = active;
    engine_.refreshActivation(*this);
}

bool GameObject::survivesLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts: one set on a child has no effect while the child has a parent.
    return t->gameObject().survivesLoad_;
}

void GameObject::destroy() { engine_.queueDestroy(*this); }

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
}

GameObject* GameObject::child(int index) const {
    Transform* t = transform_.child(index);
    return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    // An empty path yields this object, and "a/" finds the same child as "a".
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = current->transform_.find(part);
        if (!next) return nullptr;
        current = &next->gameObject();
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::attach(std::unique_ptr<Behaviour> component) {
    assert(!destroyQueued_ && "adding a component to a destroyed object");
    Behaviour& b = *component;
    // Set before registration, so the component knows its object when the engine receives it.
    b.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_.registerBehaviour(b);
}

void GameObject::destroyComponent(Behaviour& component) { engine_.queueDestroy(component); }

void GameObject::onParentChanged() { engine_.refreshActivation(*this); }

}  // namespace sl
