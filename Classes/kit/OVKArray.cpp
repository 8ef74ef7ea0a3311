/*
 * Appends retained objects and reads them back by index; a skipped null leaves no gap in the
 * numbering.
 */
#include "kit/OVKArray.h"

OVKArray* OVKArray::create() {
    auto* array = new OVKArray();
    array->autorelease();
    return array;
}

void OVKArray::setObject(engine::Ref* object) {
    if (object) objects_.emplace_back(object);
}

engine::Ref* OVKArray::fetchObject(size_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
}
