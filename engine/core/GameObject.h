// A named thing in the scene: a Transform, a tag, a layer, an active flag and a
// list of components. Objects are owned by the Engine and created through it;
// destruction is queued and happens at the end of the frame (see Engine::frame).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sl {

class Engine;

class GameObject : public Tracked {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = std::string(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Objects marked so (and their children) survive scene loads.
    void setSurvivesLoad(bool survives) { survivesLoad_ = survives; }
    bool survivesLoad() const;

    // Queues destruction of this object and its children at the end of the frame;
    // asked between frames, the next frame applies it before its first phase, or
    // Engine::flushDestructions() does. Until then find() and getComponent() skip
    // it, while its parent still lists it as a child.
    void destroy();
    bool destroyQueued() const { return destroyQueued_; }

    GameObject* parent() const;
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* child(int index) const;
    int childCount() const { return transform_.childCount(); }
    // Descendant by path "a/b/c" (each part a direct child's name), or nullptr.
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object included.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent()) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    void destroyComponent(Behaviour& component);

private:
    friend class Engine;
    friend class Transform;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Behaviour> component);
    void onParentChanged();

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesLoad_ = false;
    bool destroyQueued_ = false;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace sl
