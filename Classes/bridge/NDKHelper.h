#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bridge/NDKValue.h"
#include "engine/core/Selectors.h"

namespace engine {
class Node;
}

/// A handler of messages from the platform side.
struct NDKHelperSelector {
    std::string name;
    std::string group;
    engine::SEL_CallFuncND selector = nullptr;
    engine::Node* target = nullptr;  // not owned: remove the group before the target goes
};

/// The JSON message channel to the platform side. Incoming messages name a handler in
/// "calling_method_name" and carry "calling_method_params"; outgoing ones go to the platform
/// side's "RecieveCppMessage".
/// @warning Engine thread only.
class NDKHelper {
public:
    /// Appends a handler record.
    static void AddSelector(const char* groupName, const char* name,
                            engine::SEL_CallFuncND selector, engine::Node* target);
    /// Removes every record of the group.
    static void RemoveSelectorsInGroup(const char* groupName);
    /// Parses an incoming message and hands it to the first handler of that name, through a
    /// one-step call-back action on the handler's target (so it runs at the next frame).
    /// A message that does not parse is reported on stderr and dropped; one no handler
    /// carries has no effect.
    static void HandleMessage(std::string_view json);
    /// Sends {"calling_method_name": name, "calling_method_params": params} to the platform
    /// side, compact and ASCII-only; nothing for an empty name. `params` may be null.
    static void SendMessageWithParams(std::string_view methodName, const NDKValue* params);

    /// The registered handlers, in the order added.
    static std::vector<NDKHelperSelector> selectorList;
};
