#pragma once

#include <string_view>

class OVKProgressTimerMulti;

namespace engine {
class Node;
}

/// Builds multi-state progress bars.
class OVKProgressBar {
public:
    /// A bar showing the file's picture at (x, y), added to the parent; null when the file
    /// cannot be loaded.
    static OVKProgressTimerMulti* addProgressBar(engine::Node* parent, std::string_view file,
                                                 float x, float y);
};
