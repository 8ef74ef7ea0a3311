/*
 * Turns JSON text into a tree of JsonValue nodes and back into compact text. parse() hands a fresh
 * value to a JsonReader, whose readValue() calls itself for nested items while one cursor, pos_,
 * moves forward through the text. A false from a helper is passed straight up, so a failed parse
 * drops the half-built tree and yields nothing. On the way back, compact() walks the tree through
 * appendTo(), leaving the format of strings and numbers to JsonWriter.
 */
#include "driver/JsonValue.h"

#include <charconv>
#include <cmath>

#include "driver/JsonWriter.h"

namespace driver {

// Recursive descent over the text; depth is bounded so hostile input cannot exhaust the stack.
class JsonReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader.
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool readDocument(JsonValue& out) {
        if (!readValue(out, 0)) return false;
        skipBlanks();
        // Only blanks may follow the value: "1 2" leaves the cursor on the 2 and fails.
        return pos_ == text_.size();
    }

private:
    // The outermost value has depth 0, so 513 nested arrays are read and a 514th is refused.
    static constexpr int kMaxDepth = 512;

    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Blanks stay skipped even when `c` is not there; callers ask only where JSON allows blanks.
    bool consume(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Skips no blanks, since readString() also uses it inside a string, for the second half of a
    // surrogate pair. Near the end substr() gives a shorter piece, which compares unequal.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // The lead byte tells the length, and the bytes after it carry six bits apiece: 0xe9 becomes
    // c3 a9.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xc0 | (code >> 6));
            out += char(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += char(0xe0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        } else {
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
            out += char(0x80 | (code & 0x3f));
        }
    }

    bool hex4(uint32_t& code) {
        if (pos_ + 4 > text_.size()) return false;
        const auto result = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        // from_chars stops at the first character that is not a hex digit, so "12g4" ends early
        // and is refused.
        if (result.ptr != text_.data() + pos_ + 4) return false;
        pos_ += 4;
        return true;
    }

    // Appends to `out`, so the caller passes an empty string. On failure `out` may hold the part
    // read so far.
    bool readString(std::string& out) {
        if (!consume('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t code = 0;
                    if (!hex4(code)) return false;
                    // Code points above 0xffff are escaped as two halves, high then low. A half
                    // without its partner is no character, so either one alone fails the string.
                    if (code >= 0xd800 && code <= 0xdbff) {
                        uint32_t low = 0;
                        if (!literal("\\u") || !hex4(low) || low < 0xdc00 || low > 0xdfff)
                            return false;
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    } else if (code >= 0xdc00 && code <= 0xdfff) {
                        return false;
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    // Walks the JSON number grammar by hand before converting, because from_chars alone also takes
    // forms JSON forbids, such as "inf", "nan" and "01".
    bool readNumber(double& out) {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const size_t digits = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        // Needs at least one digit, and a leading zero must stand alone: "0" and "0.5" pass, "-"
        // and "01" do not.
        if (pos_ == digits || (text_[digits] == '0' && pos_ - digits > 1)) return false;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            const size_t fraction = ++pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            if (pos_ == fraction) return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            const size_t exponent = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            if (pos_ == exponent) return false;
        }
        const auto result = std::from_chars(text_.data() + start, text_.data() + pos_, out);
        return result.ptr == text_.data() + pos_ && std::isfinite(out);
    }

    // Expects a freshly made `out`: the null and false branches rely on its defaults, and the
    // containers append to what is there.
    bool readValue(JsonValue& out, int depth) {
        if (depth > kMaxDepth) return false;
        skipBlanks();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            out.type_ = JsonValue::Type::Object;
            // The empty object is settled here, because the loop below demands a member after the
            // brace and after each comma; that also refuses a trailing comma.
            if (consume('}')) return true;
            do {
                std::pair<std::string, JsonValue> member;
                skipBlanks();
                if (!readString(member.first) || !consume(':') ||
                    !readValue(member.second, depth + 1))
                    return false;
                // Repeated names are kept side by side in text order; find() then returns the
                // first.
                out.members_.push_back(std::move(member));
            } while (consume(','));
            return consume('}');
        }
        if (c == '[') {
            ++pos_;
            out.type_ = JsonValue::Type::Array;
            if (consume(']')) return true;
            do {
                JsonValue item;
                if (!readValue(item, depth + 1)) return false;
                out.items_.push_back(std::move(item));
            } while (consume(','));
            return consume(']');
        }
        if (c == '"') {
            out.type_ = JsonValue::Type::String;
            return readString(out.string_);
        }
        if (literal("true")) {
            out.type_ = JsonValue::Type::Bool;
            out.bool_ = true;
            return true;
        }
        if (literal("false")) {
            out.type_ = JsonValue::Type::Bool;
            return true;
        }
        if (literal("null")) return true;
        // Whatever matched nothing above is tried as a number, so a stray character fails there
        // for want of a digit.
        out.type_ = JsonValue::Type::Number;
        return readNumber(out.number_);
    }

    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    JsonValue value;
    JsonReader reader(text);
    if (!reader.readDocument(value)) return std::nullopt;
    return value;
}

// A linear search in text order. A value that is not an object has no members and gives null; the
// pointer leads into this value, so it must not outlive it.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& member : members_)
        if (member.first == key) return &member.second;
    return nullptr;
}

void JsonValue::appendTo(std::string& out) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Type::Number:
            // Digits can be lost here: a parsed 0.1234567 is written as 0.123457.
            JsonWriter::appendNumber(out, number_);
            break;
        case Type::String:
            JsonWriter::appendString(out, string_);
            break;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].appendTo(out);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                JsonWriter::appendString(out, members_[i].first);
                out += ':';
                members_[i].second.appendTo(out);
            }
            out += '}';
            break;
    }
}

std::string JsonValue::compact() const {
    std::string out;
    appendTo(out);
    return out;
}

}  // namespace driver
