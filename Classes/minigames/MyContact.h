#pragma once

class b2Fixture;

/// One touching pair reported by the world: for a polygon and a circle the polygon (brick or
/// paddle) is always A and the ball B. The fixtures belong to the world.
struct MyContact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;

    bool operator==(const MyContact&) const = default;
};
