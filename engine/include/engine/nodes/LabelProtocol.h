#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What every kind of text node offers, so that a menu item can show either kind.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    /// Replaces the text; the content size follows.
    virtual void setString(std::string_view text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace engine
