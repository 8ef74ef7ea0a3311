#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Why a file could not be replaced: the step that failed and its errno value.
struct WholeFileError {
    const char* step = "";  ///< "create", "write", "sync", "close" or "rename"
    int error = 0;          ///< the errno value of that step
};

/// Replaces the file at `path` with `bytes`, whole or not at all. The bytes go to a temporary
/// file beside it, named for this process (two processes never write the same one), which is
/// synced and then renamed over the file; the folder is synced so the rename lasts. On failure
/// the temporary file is removed, the old file is left as it was and `failure` (when given)
/// says why. The folder must exist. A file-size limit fails the write like a full disk: it
/// makes the process ignore SIGXFSZ first, unless a handler for it is installed.
bool replaceFileWhole(const std::string& path, std::string_view bytes,
                      WholeFileError* failure = nullptr);

/// The temporary name `replaceFileWhole` uses for `path` in this process.
std::string temporaryFileName(const std::string& path);

/// Whether `name` (a bare file name) is a temporary name `replaceFileWhole` gives the bare
/// file name `target` in some process; `pid` is that process.
bool isTemporaryFileName(std::string_view name, std::string_view target, long& pid);

/// Whether `name` (a bare file name) is a temporary name `replaceFileWhole` gives any file in
/// some process; `pid` is that process.
bool isTemporaryFileName(std::string_view name, long& pid);

/// Removes the temporary files of `replaceFileWhole` in `folder` (not below it) whose process
/// has ended, or that this process left: what a write cut short by a crash or a kill left.
/// @warning Only where no other thread of this process is replacing a file in `folder`.
void removeStaleTemporaryFiles(const std::string& folder);

}  // namespace engine
