#pragma once

#include <utility>
#include <vector>

namespace engine {

/// Intrusive reference count shared by nodes, actions and textures. A new object starts with
/// one reference held by its creator; `autorelease()` hands that reference to the pool, which
/// gives it up at the end of the frame, so an object nobody retained by then is destroyed.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    /// Drops one reference; destroys the object when none is left.
    void release() {
        if (--refCount_ == 0) destroy();
    }
    /// Hands the creator's reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    void destroy();
    unsigned refCount_ = 1;
};

/// The pool of references to give up at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

/// Owning smart pointer over a Ref (retains on copy, releases on destruction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) {  // NOLINT: implicit like a raw pointer
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    void reset() {
        if (ptr_) std::exchange(ptr_, nullptr)->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const RefPtr& other) const = default;

private:
    T* ptr_ = nullptr;
};

/// Creates an object with `new`, autoreleased: the usual way to make engine objects.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

}  // namespace engine
