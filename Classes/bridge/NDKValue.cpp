/*
 * Stores a tree of text, arrays and dictionaries for the message channel. A dictionary keeps keys
 * and values in two parallel vectors, and insert grows both together so that equal indexes stay
 * paired.
 */
#include "bridge/NDKValue.h"

namespace {
// Fallbacks for at and keyAt, which return references and so need an object that outlives the
// call.
const NDKValue kNull;
const std::string kEmpty;
}  // namespace

NDKValue NDKValue::string(std::string text) {
    NDKValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

NDKValue NDKValue::array() {
    NDKValue v;
    v.kind_ = Kind::Array;
    return v;
}

NDKValue NDKValue::dict() {
    NDKValue v;
    v.kind_ = Kind::Dict;
    return v;
}

const NDKValue& NDKValue::at(size_t index) const {
    return index < items_.size() ? items_[index] : kNull;
}

const std::string& NDKValue::keyAt(size_t index) const {
    return index < keys_.size() ? keys_[index] : kEmpty;
}

const NDKValue* NDKValue::find(std::string_view key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

// The returned reference holds until the next append, which may move the elements.
NDKValue& NDKValue::append(NDKValue value) {
    items_.push_back(std::move(value));
    return items_.back();
}

NDKValue& NDKValue::insert(std::string key, NDKValue value) {
    // An existing key keeps its position; only its value changes.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return items_[i] = std::move(value);
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
    return items_.back();
}
