#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A value carried by the JSON message channel, as the game's handlers see it: text, an
/// array or a dictionary (keys in message order). Numbers and flags arrive as their text;
/// a JSON null is nothing and is left out of the array or dictionary holding it.
class NDKValue {
public:
    enum class Kind { Null, String, Array, Dict };

    NDKValue() = default;
    /// A text value.
    static NDKValue string(std::string text);
    /// An empty array.
    static NDKValue array();
    /// An empty dictionary.
    static NDKValue dict();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    /// The text of a string value; empty for other kinds.
    const std::string& text() const { return text_; }

    /// Elements of an array or entries of a dictionary.
    size_t size() const { return items_.size(); }
    /// The element (or dictionary value) at `index`; a null value when out of range.
    const NDKValue& at(size_t index) const;
    /// The key of dictionary entry `index`; empty when out of range.
    const std::string& keyAt(size_t index) const;
    /// The dictionary value under `key`, or null when absent.
    const NDKValue* find(std::string_view key) const;

    /// Appends to an array.
    NDKValue& append(NDKValue value);
    /// Sets a dictionary entry (replacing one with the same key).
    NDKValue& insert(std::string key, NDKValue value);

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<std::string> keys_;  // dictionaries: keys_[i] names items_[i]
    std::vector<NDKValue> items_;
};
