#pragma once

#include <string_view>

namespace engine {

/// Writes one diagnostic line to standard error and to the trace sink. printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Reports a file that could not be loaded: logged and traced the first time its name is seen.
void reportMissingFile(std::string_view file);

/// Reports a file that was read but refused (a bad number, a size beyond the caps): one log
/// line with `why` and the file traced as missing, the first time its name is seen.
void reportRefusedFile(std::string_view file, std::string_view why);

/// Forgets which files were reported (for tests).
void resetMissingFileReports();

}  // namespace engine
