#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct stat;

namespace engine {

/// One version of a file as the file system describes it, read without opening the file:
/// device, inode, size, and the times of the last write and of the last change of any kind.
/// File systems advance those times in ticks, so a file rewritten in the tick it was stamped
/// in can keep its stamp; a stamp proves the file unchanged only once it is `settled`.
class FileStamp {
public:
    /// The stamp of the regular file at `path`; false (and `out` untouched) when there is none.
    static bool read(const std::string& path, FileStamp& out);
    /// The stamp of the regular file open as `fd`; false (and `out` untouched) otherwise.
    static bool read(int fd, FileStamp& out);
    /// Whether the file was last written or changed so long ago that any later write shows
    /// in its stamp.
    bool settled() const;
    /// How old a stamp must be to be settled by default: more than the coarsest timestamp
    /// tick of the common file systems.
    static constexpr std::chrono::seconds kDefaultSettleTime{2};
    /// How old a stamp must be to be settled. Tests that write a file and want it trusted at
    /// once lower it (and rewrite it with another size, which shows in any stamp).
    static void setSettleTime(std::chrono::nanoseconds age);

    bool operator==(const FileStamp&) const = default;

private:
    static bool from(const struct stat& info, FileStamp& out);

    uint64_t device_ = 0, inode_ = 0, size_ = 0;
    int64_t writtenNs_ = 0, changedNs_ = 0;
};

}  // namespace engine
