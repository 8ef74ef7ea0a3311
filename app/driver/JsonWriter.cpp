#include "driver/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace driver {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t min = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    uint32_t code = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

JsonWriter::JsonWriter() {
    out_.reserve(512);
    hasMember_.reserve(64);
}

void JsonWriter::clear() {
    out_.clear();
    hasMember_.clear();
    afterKey_ = false;
}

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
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 would make the line unreadable as JSON.
            const size_t length = utf8Length(value, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(value.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += char(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    std::to_chars_result result;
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
