#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One value of a property list: a dictionary (keys kept in file order), an array, or a
/// scalar (string, integer, real, bool; dates and data are kept as their text). A value owns
/// its children. Lookups on the wrong type or a missing key give the fallback, never throw.
class PlistValue {
public:
    enum class Type : uint8_t { Null, String, Integer, Real, Bool, Date, Data, Array, Dict };

    /// A null value (what a failed parse leaves and a missing element reads as).
    PlistValue() = default;
    /// A text value: a string, or a date or data element kept as text.
    static PlistValue text(std::string value, Type type = Type::String);
    /// An integer value.
    static PlistValue integer(int64_t value);
    /// A real value.
    static PlistValue real(double value);
    /// A bool value.
    static PlistValue boolean(bool value);
    /// An empty array.
    static PlistValue array();
    /// An empty dictionary.
    static PlistValue dict();

    /// The kind of value.
    Type type() const { return type_; }
    /// True for a dictionary.
    bool isDict() const { return type_ == Type::Dict; }
    /// True for an array.
    bool isArray() const { return type_ == Type::Array; }

    /// Integer, real or bool as a number; a string that is wholly a number too; else `fallback`.
    double asNumber(double fallback = 0) const;
    /// Bool, or a number compared with zero, or a string "true"/"false"; else `fallback`.
    bool asBool(bool fallback = false) const;
    /// The text of a string, date or data value; empty for other kinds.
    const std::string& asString() const;

    /// Elements of an array or entries of a dictionary; 0 for scalars.
    size_t size() const { return children_.size(); }
    /// The element (or dictionary value) at `index`; a null value when out of range.
    const PlistValue& at(size_t index) const;
    /// The key of dictionary entry `index`; empty when out of range or not a dictionary.
    const std::string& keyAt(size_t index) const;

    /// The dictionary value under `key`; null when absent or this is not a dictionary.
    /// The pointer stays valid while this value lives unchanged.
    const PlistValue* find(std::string_view key) const;
    /// The value under `key` as a number (see asNumber); `fallback` when absent.
    double number(std::string_view key, double fallback = 0) const;
    /// The value under `key` as text; empty when absent or not text.
    const std::string& string(std::string_view key) const;
    /// The value under `key` as a bool (see asBool); `fallback` when absent.
    bool flag(std::string_view key, bool fallback = false) const;
    /// The dictionary under `key`; null when absent or of another kind.
    const PlistValue* dict(std::string_view key) const;
    /// The array under `key`; null when absent or of another kind.
    const PlistValue* array(std::string_view key) const;

    /// Appends to an array; returns the stored element.
    PlistValue& append(PlistValue value);
    /// Sets a dictionary entry (replacing one with the same key, keeping its place). Constant
    /// time on average, however many entries the dictionary has.
    PlistValue& insert(std::string key, PlistValue value);

private:
    size_t slotOf(std::string_view key) const;
    void rebuildIndex(size_t slotCount);

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<std::string> keys_;  // dictionaries: keys_[i] names children_[i]
    std::vector<PlistValue> children_;
    // Large dictionaries: an open-addressing table of entry index + 1 (0: free), sized a power
    // of two at least twice the entries; empty while a plain scan is as quick.
    std::vector<uint32_t> slots_;
};

}  // namespace engine
