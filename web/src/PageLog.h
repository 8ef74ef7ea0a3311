#pragma once

#include <cstdio>

namespace web {

/// A stream whose every write is appended to the page's `<pre id="log">`: the event log of
/// a scripted run, line by line as the driver writes it.
class PageLog {
public:
    PageLog();
    ~PageLog();
    PageLog(const PageLog&) = delete;
    PageLog& operator=(const PageLog&) = delete;

    /// The stream (owned); null when it could not be made.
    std::FILE* file() const { return file_; }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace web
