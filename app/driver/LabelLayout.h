#pragma once

#include <string>
#include <vector>

#include "driver/JsonValue.h"

namespace driver {

/// Checks the text layout of the screens a log's `dump` events show: no two visible labels
/// cover each other, and every visible label stays inside the picture it is written on (the
/// smallest visible picture drawn before it that holds the label's centre; the screen itself
/// when there is none). Sizes are the nodes' content sizes through every scale above them.
/// Given the asset folder, every label whose dump gives its colour must also stand out from
/// the pictures drawn under it (LabelLayoutContrast).
class LabelLayout {
public:
    /// Empty when every dump is laid out cleanly; otherwise one line per fault, with the
    /// log line of the dump and the rectangles in design units.
    static std::string check(const std::vector<JsonValue>& events,
                             const std::string& assetDir = {});
};

}  // namespace driver
