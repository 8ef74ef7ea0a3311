/*
 * Holds one property list value under a type tag that says which field counts. Containers keep
 * their items in children_, and a dictionary keeps keys_ in step, so key i names child i in
 * insertion order. Small dictionaries are scanned; larger ones go through slots_, a hash table
 * that insert maintains and find reads. A missing or unsuitable value makes the getters yield a
 * fallback, a null pointer or a shared empty value.
 */
#include "engine/assets/PlistValue.h"

#include "engine/core/NumberText.h"

#include <functional>

namespace engine {
namespace {

const std::string kEmpty;
const PlistValue kNull;
// Below this many entries a dictionary is scanned: no table to build or keep.
constexpr size_t kIndexedFrom = 16;

}  // namespace

// String, date and data values all live in text_, told apart only by the tag passed here.
PlistValue PlistValue::text(std::string value, Type type) {
    PlistValue v;
    v.type_ = type;
    v.text_ = std::move(value);
    return v;
}

PlistValue PlistValue::integer(int64_t value) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = value;
    return v;
}

PlistValue PlistValue::array() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::dict() {
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

// Date and data text gives the fallback even when it looks like a number. Integers beyond 2^53 may
// be rounded.
double PlistValue::asNumber(double fallback) const {
    switch (type_) {
        case Type::Integer:
            return double(integer_);
        case Type::Real:
            return real_;
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::String: {
            double number = 0;
            return parseNumberText(text_, number) ? number : fallback;
        }
        default:
            return fallback;
    }
}

// Only the lower-case words match; other text is tried as a number, where nonzero means true.
bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String: {
            if (text_ == "true") return true;
            if (text_ == "false") return false;
            double number = 0;
            return parseNumberText(text_, number) ? number != 0 : fallback;
        }
        default:
            return fallback;
    }
}

// Numbers and bools are not turned into text: they give the empty string, as containers do.
const std::string& PlistValue::asString() const {
    const bool isText = type_ == Type::String || type_ == Type::Date || type_ == Type::Data;
    return isText ? text_ : kEmpty;
}

// Serves dictionaries too: at(i) belongs to keyAt(i).
const PlistValue& PlistValue::at(size_t index) const {
    return index < children_.size() ? children_[index] : kNull;
}

const std::string& PlistValue::keyAt(size_t index) const {
    return index < keys_.size() ? keys_[index] : kEmpty;
}

// The table slot holding `key`, or the free slot where it would go.
size_t PlistValue::slotOf(std::string_view key) const {
    // Needs a nonzero power of two: with 64 slots the mask is 63, and a probe past slot 63 wraps
    // to 0.
    const size_t mask = slots_.size() - 1;
    const size_t hash = std::hash<std::string_view>{}(key);
    // insert keeps at least half the slots free, so the probe ends even for an absent key.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = slots_[slot];
        // Entry numbers are stored plus one, leaving 0 to mean free: entry 5 is keys_[4].
        if (entry == 0 || keys_[entry - 1] == key) return slot;
    }
}

void PlistValue::rebuildIndex(size_t slotCount) {
    slots_.assign(slotCount, 0);
    for (size_t i = 0; i < keys_.size(); ++i) slots_[slotOf(keys_[i])] = uint32_t(i + 1);
}

const PlistValue* PlistValue::find(std::string_view key) const {
    if (!slots_.empty()) {
        const uint32_t entry = slots_[slotOf(key)];
        return entry == 0 ? nullptr : &children_[entry - 1];
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &children_[i];
    }
    return nullptr;
}

double PlistValue::number(std::string_view key, double fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asNumber(fallback) : fallback;
}

const std::string& PlistValue::string(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asString() : kEmpty;
}

bool PlistValue::flag(std::string_view key, bool fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asBool(fallback) : fallback;
}

// A value of another type counts as absent, so a non-null result is a dictionary.
const PlistValue* PlistValue::dict(std::string_view key) const {
    const PlistValue* value = find(key);
    return value && value->isDict() ? value : nullptr;
}

const PlistValue* PlistValue::array(std::string_view key) const {
    const PlistValue* value = find(key);
    return value && value->isArray() ? value : nullptr;
}

// For arrays: it adds no key, so on a dictionary it would put children_ out of step with keys_.
PlistValue& PlistValue::append(PlistValue value) {
    children_.push_back(std::move(value));
    return children_.back();
}

// A repeated key replaces the value but keeps its first position, so keys_ holds no duplicates.
PlistValue& PlistValue::insert(std::string key, PlistValue value) {
    if (slots_.empty()) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == key) return children_[i] = std::move(value);
        }
    } else if (const uint32_t entry = slots_[slotOf(key)]; entry != 0) {
        return children_[entry - 1] = std::move(value);
    }
    keys_.push_back(std::move(key));
    children_.push_back(std::move(value));
    const size_t count = keys_.size();
    // The 16th entry makes a table of 64 slots. The 33rd outgrows it (66 > 64), and doubling up to
    // at least 132 gives 256.
    if (count >= kIndexedFrom && count * 2 > slots_.size()) {
        size_t slotCount = 64;
        while (slotCount < count * 4) slotCount *= 2;
        rebuildIndex(slotCount);  // doubles at least, so a rebuild costs constant time per entry
    } else if (!slots_.empty()) {
        // `key` has been moved from, so the stored one is looked up; not being indexed yet, it
        // leads to a free slot.
        slots_[slotOf(keys_.back())] = uint32_t(count);
    }
    return children_.back();
}

}  // namespace engine
