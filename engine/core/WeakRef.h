// Handles that outlive what they point at. Every GameObject and Behaviour carries a
// Lifetime; a WeakRef to it reads as empty once the object is destroyed, so delayed
// calls, routines and cross-scene references never touch freed memory.
#pragma once

#include <memory>

namespace sl {

// Base of everything a WeakRef can point at. Not copyable: identity matters.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { *alive_ = false; }

    std::shared_ptr<const bool> lifetimeToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : ptr_(object), alive_(object ? object->lifetimeToken() : nullptr) {}
    WeakRef(T& object) : WeakRef(&object) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : ptr_(other.get()), alive_(other.get() ? other.get()->lifetimeToken() : nullptr) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const { return (ptr_ && alive_ && *alive_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; alive_.reset(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace sl
