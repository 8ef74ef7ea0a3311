/*
 * Translates between JSON messages and the game's handler values, in both directions. An incoming
 * text is parsed and matched by name against the shared selector list; its parameters are
 * converted and the call is queued as an action on the target node. An outgoing name and value are
 * built into one JSON object, dumped to text and passed to the platform seam. A handler must be
 * added before its message arrives, since unmatched messages are not kept.
 */
#include "bridge/NDKHelper.h"

#include <jansson.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bridge/NDKCallAction.h"
#include "bridge/PlatformClasses.h"
#include "bridge/PlatformSeam.h"
#include "engine/core/Node.h"

std::vector<NDKHelperSelector> NDKHelper::selectorList;

namespace {

// JSON → handler values: containers stay containers, scalars become their text, null is
// nothing (the caller leaves it out).
NDKValue fromJson(const json_t* json) {
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            NDKValue dict = NDKValue::dict();
            const char* key;
            json_t* value;
            // The cast only satisfies the macro, which wants a non-const pointer; the object is
            // not changed.
            json_object_foreach(const_cast<json_t*>(json), key, value) {
                NDKValue converted = fromJson(value);
                if (!converted.isNull()) dict.insert(key, std::move(converted));
            }
            return dict;
        }
        case JSON_ARRAY: {
            NDKValue array = NDKValue::array();
            size_t index;
            json_t* value;
            json_array_foreach(json, index, value) {
                NDKValue converted = fromJson(value);
                if (!converted.isNull()) array.append(std::move(converted));
            }
            return array;
        }
        case JSON_STRING:
            return NDKValue::string(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER:
            return NDKValue::string(std::to_string(json_integer_value(json)));
        case JSON_REAL: {
            char buffer[32];
            // Without a format, to_chars writes the shortest text that reads back as the same
            // double, whatever the locale: 0.5 gives "0.5" and 2.0 gives "2". A double needs at
            // most 24 characters this way, so the buffer suffices.
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, json_real_value(json));
            return NDKValue::string(std::string(buffer, result.ptr));
        }
        case JSON_TRUE:
            return NDKValue::string("1");
        case JSON_FALSE:
            return NDKValue::string("0");
        case JSON_NULL:
            break;
    }
    return {};
}

// Handler values → JSON; null (nothing) gives null and is left out by the caller.
json_t* toJson(const NDKValue& value) {
    // Text stays text on the way out, so a number that came in as 5 leaves as "5".
    switch (value.kind()) {
        case NDKValue::Kind::Dict: {
            json_t* object = json_object();
            // The set and append calls take over the reference to `item`, so it must not be
            // released here.
            for (size_t i = 0; i < value.size(); ++i)
                if (json_t* item = toJson(value.at(i)))
                    json_object_set_new(object, value.keyAt(i).c_str(), item);
            return object;
        }
        case NDKValue::Kind::Array: {
            json_t* array = json_array();
            for (size_t i = 0; i < value.size(); ++i)
                if (json_t* item = toJson(value.at(i))) json_array_append_new(array, item);
            return array;
        }
        case NDKValue::Kind::String:
            // Gives null for text that is not valid UTF-8, so such an entry is left out like a
            // null one.
            return json_stringn(value.text().data(), value.text().size());
        case NDKValue::Kind::Null:
            break;
    }
    return nullptr;
}

}  // namespace

void NDKHelper::AddSelector(const char* groupName, const char* name,
                            engine::SEL_CallFuncND selector, engine::Node* target) {
    // Duplicates are kept. HandleMessage takes the first match, so an earlier record hides a later
    // one of the same name until its group is removed.
    selectorList.push_back({name ? name : "", groupName ? groupName : "", selector, target});
}

void NDKHelper::RemoveSelectorsInGroup(const char* groupName) {
    // A null group counts as the empty one, matching how AddSelector stores it.
    const std::string_view group = groupName ? groupName : "";
    std::erase_if(selectorList, [&](const NDKHelperSelector& s) { return s.group == group; });
}

void NDKHelper::HandleMessage(std::string_view text) {
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    // Both calls give null for a wrong type, so a root that is an array, or a name that is a
    // number, ends without effect. The name points into `root` and is valid until the release
    // below.
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    if (name) {
        auto it = std::find_if(selectorList.begin(), selectorList.end(),
                               [&](const NDKHelperSelector& s) { return s.name == name; });
        if (it != selectorList.end() && it->target) {
            std::unique_ptr<NDKValue> data;
            if (const json_t* params = json_object_get(root, "calling_method_params")) {
                NDKValue converted = fromJson(params);
                // The values are copied out of the JSON tree, so `root` can be released before the
                // action runs. With missing or null parameters the handler receives a null
                // pointer.
                if (!converted.isNull()) data = std::make_unique<NDKValue>(std::move(converted));
            }
            // The action carries its own selector, so removing the group afterwards does not
            // cancel a call already queued.
            it->target->runAction(NDKCallAction::create(it->selector, std::move(data)));
        }
    }
    json_decref(root);
}

void NDKHelper::SendMessageWithParams(std::string_view methodName, const NDKValue* params) {
    if (methodName.empty()) return;
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name",
                        json_stringn(methodName.data(), methodName.size()));
    if (params)
        if (json_t* converted = toJson(*params))
            json_object_set_new(message, "calling_method_params", converted);
    // For the name "save" and no parameters the text is {"calling_method_name":"save"}.
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    json_decref(message);
    if (!text) return;
    PlatformSeam::instance().callStaticVoid(platform::kAndroidNDKHelperClass, "RecieveCppMessage",
                                            platform::kSigString, {text});
    // Freed only after the call, whose argument is a view of this text.
    std::free(text);
}
