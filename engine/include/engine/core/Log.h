#pragma once

#include <string_view>

namespace engine {

/// Writes one diagnostic line to standard error and to the trace sink. printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Reports a file that could not be loaded: logged and traced the first time its name is seen.
void reportMissingFile(std::string_view file);

/// Forgets which files were reported (for tests).
void resetMissingFileReports();

}  // namespace engine
