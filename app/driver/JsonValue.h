#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace driver {

/// A parsed JSON value, for reading event logs back (the checker and tests). Members keep
/// their order, so a line's field order can be checked too.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    /// The value of a whole text; nothing when it is not exactly one JSON value.
    static std::optional<JsonValue> parse(std::string_view text);

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    const std::string& asString() const { return string_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
    /// The member of an object by name, or null.
    const JsonValue* find(std::string_view key) const;
    /// Compact JSON text of the value (numbers as the event log writes them).
    std::string compact() const;

private:
    friend class JsonReader;
    void appendTo(std::string& out) const;

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace driver
