// The settings file (UserDefault.xml in the data folder).
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "engine/storage/Settings.h"

namespace {

// A file that cannot be opened yields an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::Scratch scratch("settings");
    scratch.clear();
    const std::string path = scratch.write("UserDefault.xml", data, size);
    engine::Settings& settings = engine::Settings::instance();
    // The store is a singleton, so values from the previous input are dropped before this one
    // loads.
    settings.reset();
    settings.setFilePath(path);
    if (settings.load()) {
        // Whatever was read is written and read back unchanged.
        fuzzing::expect(settings.flush(), "a loaded store can be flushed");
        // The reference is the first flushed text, not the input, whose layout may differ from
        // what flush writes. The second round must reproduce it byte for byte.
        const std::string first = contents(path);
        fuzzing::expect(settings.load(), "a flushed store loads");
        fuzzing::expect(settings.flush(), "and flushes again");
        fuzzing::expect(contents(path) == first, "a load and flush changes nothing");
    }
    settings.reset();
    return 0;
}
