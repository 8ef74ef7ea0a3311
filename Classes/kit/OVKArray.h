#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

/// The kit's object list: holds (retains) what it is given, in order.
class OVKArray : public engine::Ref {
public:
    /// A new list of the given objects (null ones, such as a closing null, are left out);
    /// null when no object is left.
    template <class... Objects>
    static OVKArray* setObjects(Objects... objects) {
        auto* array = new OVKArray();
        (array->appendIfObject(objects), ...);
        if (array->objects_.empty()) {
            array->release();
            return nullptr;
        }
        array->autorelease();
        return array;
    }
    /// An empty list.
    static OVKArray* create();

    /// Appends an object (retained); null is ignored.
    void setObject(engine::Ref* object);
    size_t fetchObjectCount() const { return objects_.size(); }
    /// The object at `index` (owned by the list), or null when out of range.
    engine::Ref* fetchObject(size_t index) const;

protected:
    OVKArray() = default;

private:
    template <class T>
    void appendIfObject(T object) {
        if constexpr (!std::is_null_pointer_v<T>) setObject(object);
    }

    std::vector<engine::RefPtr<engine::Ref>> objects_;
};
