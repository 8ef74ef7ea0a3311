#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlistValue;

/// Reads numbers from a property-list dictionary with each one checked, for files from
/// outside (particle definitions, atlases). A key that is present must hold a finite number
/// (a real, an integer, a bool or a string that is wholly a number) within the range the
/// caller gives; the first that does not is kept as the error, naming its key and value.
class PlistNumbers {
public:
    /// Reads from `dict`, which must outlive the reader.
    explicit PlistNumbers(const PlistValue& dict) : dict_(dict) {}

    /// The number under `key`, or `fallback` when the key is absent. A value that is not a
    /// number or lies outside `low` .. `high` sets the error and gives `fallback`.
    double read(std::string_view key, double fallback, double low, double high);
    /// True while every number read so far was good.
    bool ok() const { return error_.empty(); }
    /// The first bad key, e.g. "maxParticles=2e+09 is out of range (0 to 10000)"; empty when
    /// none.
    const std::string& error() const { return error_; }

private:
    const PlistValue& dict_;
    std::string error_;
};

}  // namespace engine
