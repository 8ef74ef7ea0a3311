/*
 * Mirrors the world's contact callbacks in one list: a begin appends the pair, and an end for an
 * unlisted pair changes nothing.
 */
#include "minigames/MyContactListener.h"

#include <algorithm>

void MyContactListener::BeginContact(b2Contact* contact) {
    _contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact record{contact->GetFixtureA(), contact->GetFixtureB()};
    const auto found = std::find(_contacts.begin(), _contacts.end(), record);
    if (found != _contacts.end()) _contacts.erase(found);
}
