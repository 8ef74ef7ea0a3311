/*
 * Appends a string to a buffer as a quoted JSON literal. The text is walked once: ASCII goes
 * through a switch that escapes what JSON forbids, and bytes from 0x80 up are measured by a UTF-8
 * check that decides whether they are copied or replaced. The output is therefore valid UTF-8
 * whatever bytes come in.
 */
#include "engine/core/JsonText.h"

#include <cstdint>

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at i, or 0 when it is not one.
size_t utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t min = 0;
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII;
    // continuation bytes cannot lead either.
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
    // The shift leaves just the payload bits of the lead byte. For 0xc3 0xa9 the mask is 0x1f,
    // giving 3, and the loop makes (3 << 6) | 0x29 = 0xe9.
    uint32_t code = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3f);
    }
    // Overlong forms fall below min: 0xe0 0x80 0x80 decodes to 0, under 0x800. Surrogates and
    // values past the Unicode range are refused as well.
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 would make the line unreadable as JSON.
            const size_t length = utf8Length(value, i);
            if (length == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so a valid character right after a broken one is still
                // found.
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

}  // namespace engine
