/*
 * Routes calls from the game to handlers kept in one map, whose key joins class path, method and
 * signature. Both public call methods end in the private call, which traces the request, looks up
 * the handler and runs it before returning. A missing handler is an ordinary outcome, reported as
 * false.
 */
#include "bridge/PlatformSeam.h"

#include <jansson.h>

#include <cstdlib>

#include "engine/core/Trace.h"

PlatformSeam& PlatformSeam::instance() {
    static PlatformSeam seam;
    return seam;
}

std::string PlatformSeam::key(std::string_view classPath, std::string_view method,
                              std::string_view signature) {
    // The newline keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would share a
    // key. The extra 2 in the reservation is for the two separators.
    std::string k;
    k.reserve(classPath.size() + method.size() + signature.size() + 2);
    k.append(classPath).append(1, '\n').append(method).append(1, '\n').append(signature);
    return k;
}

void PlatformSeam::registerHandler(std::string_view classPath, std::string_view method,
                                   std::string_view signature, Handler handler) {
    handlers_[key(classPath, method, signature)] = std::move(handler);
}

void PlatformSeam::clear() {
    handlers_.clear();
}

bool PlatformSeam::hasStaticMethod(std::string_view classPath, std::string_view method,
                                   std::string_view signature) const {
    return handlers_.find(key(classPath, method, signature)) != handlers_.end();
}

std::string PlatformSeam::argsJson(std::initializer_list<std::string_view> args) {
    json_t* array = json_array();
    for (std::string_view arg : args) {
        json_t* text = json_stringn(arg.data(), arg.size());
        // Text that is not UTF-8 cannot be a Java string either; it is traced as null.
        json_array_append_new(array, text ? text : json_null());
    }
    char* dumped = json_dumps(array, JSON_COMPACT | JSON_ENSURE_ASCII);
    // The text is copied before `dumped` is freed; free accepts null, so a failed dump needs no
    // branch of its own.
    std::string out = dumped ? dumped : "[]";
    std::free(dumped);
    json_decref(array);
    return out;
}

bool PlatformSeam::call(std::string_view classPath, std::string_view method,
                        std::string_view signature, std::initializer_list<std::string_view> args) {
    // Traced before the lookup, so that calls without a handler are recorded too.
    engine::trace().onPlatform(classPath, method, signature, argsJson(args));
    auto it = handlers_.find(key(classPath, method, signature));
    if (it == handlers_.end()) return false;
    // The arguments are views into the caller's memory; the handler gets strings of its own, which
    // last until it returns.
    Args copied(args.begin(), args.end());
    // A copy: the handler may register or clear handlers while it runs.
    Handler handler = it->second;
    handler(copied);
    return true;
}

bool PlatformSeam::callStaticVoid(std::string_view classPath, std::string_view method,
                                  std::string_view signature,
                                  std::initializer_list<std::string_view> args) {
    return call(classPath, method, signature, args);
}

// The handler type returns nothing, so there is no object to pass on; true says that a handler
// ran.
bool PlatformSeam::callStaticObject(std::string_view classPath, std::string_view method,
                                    std::string_view signature,
                                    std::initializer_list<std::string_view> args) {
    return call(classPath, method, signature, args);
}
