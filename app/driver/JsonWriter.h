#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

/// Builds compact JSON text into a buffer it keeps between uses, so writing a line in a
/// steady run allocates nothing. Commas are placed by the writer; the caller only nests.
/// Numbers are written without the C locale and the same way on every run: whole numbers
/// below 1e15 in full, others with six significant digits; NaN and infinities as null.
class JsonWriter {
public:
    JsonWriter();

    /// Forgets the text written so far (the buffer's capacity stays).
    void clear();
    /// The text written so far.
    std::string_view text() const { return out_; }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The name of the next member of the current object.
    void key(std::string_view name);

    void string(std::string_view value);
    void number(double value);
    void integer(int64_t value);
    void boolean(bool value);
    void null();
    /// Text that already is JSON (a value the engine formatted); empty text writes null.
    void raw(std::string_view json);
    /// A number with exactly three decimals (virtual seconds).
    void fixed3(double value);

    /// Appends `value` as a JSON string literal, quotes included.
    static void appendString(std::string& out, std::string_view value);
    /// Appends `value` formatted as `number()` does.
    static void appendNumber(std::string& out, double value);

private:
    void separate();

    std::string out_;
    std::vector<bool> hasMember_;  // per open container: something written already
    bool afterKey_ = false;
};

}  // namespace driver
