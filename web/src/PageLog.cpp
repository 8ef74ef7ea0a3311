/*
 * Makes a stdio stream whose output goes to the page through a write callback, with no file behind
 * it.
 */
#include "PageLog.h"

#include <emscripten.h>

#include <sys/types.h>

// clang-format off
EM_JS(void, pelvaro_log_append, (const char* text, size_t size), {
    pelvaroPage.appendLog(UTF8ToString(text, size));
});
// clang-format on

namespace web {
namespace {

ssize_t writeToPage(void*, const char* data, size_t size) {
    pelvaro_log_append(data, size);
    // Reporting the full size tells stdio that nothing remains to be written.
    return ssize_t(size);
}

}  // namespace

PageLog::PageLog() {
    cookie_io_functions_t functions{};
    functions.write = writeToPage;
    file_ = fopencookie(nullptr, "w", functions);
}

PageLog::~PageLog() {
    // Closing also flushes text still buffered.
    if (file_) std::fclose(file_);
}

}  // namespace web
