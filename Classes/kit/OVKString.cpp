/*
 * Builds reference-counted texts that are already autoreleased, so a caller who keeps one must
 * retain it.
 */
#include "kit/OVKString.h"

#include <cstdarg>
#include <cstdio>

OVKString* OVKString::stringWithFormat(const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        va_list measure;
        // Measuring uses up an argument list, so it works on a copy and leaves args fresh for the
        // writing call.
        va_copy(measure, args);
        const int length = std::vsnprintf(nullptr, 0, format, measure);
        va_end(measure);
        if (length > 0) {
            // One extra byte holds the terminating null and is cut off below.
            text.resize(size_t(length) + 1);
            std::vsnprintf(text.data(), text.size(), format, args);
            text.resize(size_t(length));
        }
        va_end(args);
    }
    auto* string = new OVKString(std::move(text));
    string->autorelease();
    return string;
}

OVKString* OVKString::string(std::string_view text) {
    auto* string = new OVKString(std::string(text));
    string->autorelease();
    return string;
}
