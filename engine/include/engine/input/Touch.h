#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

/// One finger. Locations are in design points (origin bottom-left, y up).
class Touch : public Ref {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    /// Where the touch is in view coordinates (y down, design points).
    Vec2 getLocationInView() const;
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

/// Accelerometer reading in g.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

}  // namespace engine
