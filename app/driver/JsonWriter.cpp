/*
 * Writes JSON by appending to one string while a stack, hasMember_, remembers for each open
 * container whether it needs a comma before its next entry. Keys and values pass through
 * separate() before their own text, and begin and end calls push and pop the stack, so they must
 * pair up.
 */
#include "driver/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/JsonText.h"

namespace driver {

JsonWriter::JsonWriter() {
    out_.reserve(512);
    hasMember_.reserve(64);
}

void JsonWriter::clear() {
    out_.clear();
    // Containers still open are forgotten too, and a key left without its value must not swallow
    // the next comma.
    hasMember_.clear();
    afterKey_ = false;
}

// For {"a":1,"b":2}, key a finds false and sets it to true, the 1 uses up afterKey_, and key b
// finds true and writes the comma. Outside any container nothing is put between values.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) out_ += ',';
        hasMember_.back() = true;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    hasMember_.push_back(false);
}

void JsonWriter::endObject() {
    out_ += '}';
    hasMember_.pop_back();
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    hasMember_.push_back(false);
}

void JsonWriter::endArray() {
    out_ += ']';
    hasMember_.pop_back();
}

void JsonWriter::key(std::string_view name) {
    separate();
    appendString(out_, name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::string(std::string_view value) {
    separate();
    appendString(out_, value);
}

void JsonWriter::number(double value) {
    separate();
    appendNumber(out_, value);
}

void JsonWriter::integer(int64_t value) {
    separate();
    // The longest int64_t takes 20 characters, sign included; to_chars adds no terminator, hence
    // the append up to result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

// The text goes in unchecked, so a malformed piece spoils the whole line.
void JsonWriter::raw(std::string_view json) {
    separate();
    if (json.empty())
        out_ += "null";
    else
        out_ += json;
}

void JsonWriter::fixed3(double value) {
    separate();
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    if (value == 0) value = 0;  // no "-0.000"
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    out_.append(buffer, result.ptr);
}

void JsonWriter::appendString(std::string& out, std::string_view value) {
    engine::appendJsonString(out, value);
}

void JsonWriter::appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    std::to_chars_result result;
    // Below 1e15 the cast to int64_t is exact and turns -0.0 into 0. Other values take the
    // six-digit form: 1234567.5 becomes 1.23457e+06, and 1e15 becomes 1e+15.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
    } else {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
        // Six digits may round a fraction to a whole number or to "-0"; both read fine as JSON.
        if (std::string_view(buffer, size_t(result.ptr - buffer)) == "-0") {
            out += '0';
            return;
        }
    }
    out.append(buffer, result.ptr);
}

}  // namespace driver
