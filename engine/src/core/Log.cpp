/*
 * Writes messages to stderr and forwards them to the trace, with files that fail to load reported
 * once each. Missing and refused files share one set of names, so whichever report comes first
 * silences the other until the set is cleared.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Trace.h"

namespace engine {
namespace {
std::set<std::string, std::less<>>& reportedFiles() {
    static std::set<std::string, std::less<>> files;
    return files;
}
}  // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Output is cut at 1023 characters plus the terminator; longer messages lose their tail.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", buffer);
    trace().onLog(buffer);
}

void reportMissingFile(std::string_view file) {
    auto& files = reportedFiles();
    // The transparent comparator lets the view be looked up without building a string.
    if (files.find(file) != files.end()) return;
    files.emplace(file);
    std::fprintf(stderr, "cannot load \"%.*s\"\n", static_cast<int>(file.size()), file.data());
    trace().onMissing(file);
}

void reportRefusedFile(std::string_view file, std::string_view why) {
    auto& files = reportedFiles();
    if (files.find(file) != files.end()) return;
    files.emplace(file);
    // Goes through log(), so the trace gets the text as well as the file name.
    log("refused \"%.*s\": %.*s", static_cast<int>(file.size()), file.data(),
        static_cast<int>(why.size()), why.data());
    trace().onMissing(file);
}

void resetMissingFileReports() {
    reportedFiles().clear();
}

}  // namespace engine
