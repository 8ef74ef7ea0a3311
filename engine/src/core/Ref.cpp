/*
 * Deletes objects and delays releases: autoreleased objects wait in one shared pool until it is
 * drained, and each entry then gives up one reference.
 */
#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

void Ref::destroy() {
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Objects autoreleased by a destructor during the loop land in the other list and wait for the
    // next drain, so the list being walked does not change.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
