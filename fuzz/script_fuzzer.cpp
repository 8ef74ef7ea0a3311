// Play-driver scripts (`pelvaro --script`).
#include "FuzzSupport.h"
#include "driver/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = driver::ScriptParser::parse(fuzzing::asText(data, size), "fuzz.script");
    if (!result.ok()) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // name given to parse leads the message.
        fuzzing::expect(result.error.rfind("fuzz.script:", 0) == 0, "errors name file and line");
        return 0;
    }
    for (const driver::ScriptCommand& command : result.commands)
        fuzzing::expect(command.line >= 1, "every command knows its line");
    return 0;
}
