#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

/// A reference-counted text, as the kit's lists carry file names to frame animations.
class OVKString : public engine::Ref {
public:
    /// The printf-formatted text (e.g. "ph1_char%d_lips_%d.png").
    static OVKString* stringWithFormat(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    /// The text as given.
    static OVKString* string(std::string_view text);

    const char* fetchstring() const { return text_.c_str(); }
    const std::string& text() const { return text_; }
    void applystring(std::string_view text) { text_ = text; }

protected:
    explicit OVKString(std::string text) : text_(std::move(text)) {}

private:
    std::string text_;
};
