#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The JNI-shaped seam to the platform side: static methods found by class path, method name
/// and signature. A host registers a handler for each method it answers; a call to a method
/// nobody registered is skipped, as on a phone that lacks it. Every call, answered or not, is
/// traced with its arguments as a JSON array.
/// @warning Engine thread only.
class PlatformSeam {
public:
    /// What a handler receives: the call's string arguments in order.
    using Args = std::vector<std::string>;
    using Handler = std::function<void(const Args& args)>;

    /// The one seam of the process.
    static PlatformSeam& instance();

    /// Answers calls of that method (replacing any handler registered for it).
    void registerHandler(std::string_view classPath, std::string_view method,
                         std::string_view signature, Handler handler);
    /// Forgets every handler (tests, a new host).
    void clear();
    /// Whether someone answers that method (the lookup a JNI caller makes first).
    bool hasStaticMethod(std::string_view classPath, std::string_view method,
                         std::string_view signature) const;

    /// Calls a static void method; false when nobody answers it (the call is skipped).
    bool callStaticVoid(std::string_view classPath, std::string_view method,
                        std::string_view signature,
                        std::initializer_list<std::string_view> args = {});
    /// Calls a static method returning an object; the game never uses the object, so this
    /// only reports whether the method was found.
    bool callStaticObject(std::string_view classPath, std::string_view method,
                          std::string_view signature,
                          std::initializer_list<std::string_view> args = {});

    /// The JSON array text of a list of string arguments (as traced).
    static std::string argsJson(std::initializer_list<std::string_view> args);

private:
    PlatformSeam() = default;
    bool call(std::string_view classPath, std::string_view method, std::string_view signature,
              std::initializer_list<std::string_view> args);
    static std::string key(std::string_view classPath, std::string_view method,
                           std::string_view signature);

    std::map<std::string, Handler, std::less<>> handlers_;
};
