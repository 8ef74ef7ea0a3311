#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "minigames/MyContact.h"

/// Keeps the pairs of fixtures that touch now, in the order they began touching: the world
/// appends at the start of a contact and removes the first equal record at its end
/// (destroying a body ends its contacts too).
/// Room for many more records than a ball can touch at once is made up front, so stepping
/// the world does not allocate.
class MyContactListener : public b2ContactListener {
public:
    static constexpr size_t kReserved = 64;

    MyContactListener() { _contacts.reserve(kReserved); }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    const std::vector<MyContact>& contacts() const { return _contacts; }

    std::vector<MyContact> _contacts;
};
