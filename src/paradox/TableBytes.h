#pragma once

// The bytes of a table file, seen through a window: an aligned stretch of the file read into one
// buffer that is used again for the next, so that a search over a large table keeps little of it
// in memory and costs one system call per window rather than a page fault per page. The file is
// never written or locked. Bytes given to the constructor for memory (tests, fuzzing) are one
// window of their own.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <sys/stat.h>
#include <vector>

namespace paradox {

class TableBytes
{
public:
    // Opens a regular file shared and read-only; throws paradox::Error.
    explicit TableBytes(const std::filesystem::path& path);
    explicit TableBytes(std::vector<std::uint8_t> bytes);
    ~TableBytes();
    TableBytes(const TableBytes&) = delete;
    TableBytes& operator=(const TableBytes&) = delete;

    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }

    // Whether the file at the path it was opened from is no longer the one read: written over
    // in place, replaced by another, cut short or gone. Bytes appended after the table, which no
    // read reaches, leave it the same. Bytes given for memory never change.
    bool Changed() const;

    // Copies up to `count` bytes from `offset` into `out`, fewer when the file ends first.
    std::size_t Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const;

    // The bytes from `offset` on: at least `count` of them unless the file ends first, often
    // more; valid until the next call. Throws paradox::Error when another program has cut the
    // file short since it was opened and the bytes asked for are gone.
    std::span<const std::uint8_t> Window(std::uint64_t offset, std::size_t count);

private:
    // What tells one version of the file from the next without reading it all: the file at the
    // path, its size and time of change, and its first bytes, which hold the table's shape.
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
    };
    static Identity IdentityOf(const struct stat& info);
    std::vector<std::uint8_t> Head() const;

    std::filesystem::path path_;
    Identity identity_;
    std::vector<std::uint8_t> head_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> memory_; // the bytes of a table given in memory
    std::vector<std::uint8_t> window_; // the window of a file last read
    std::uint64_t windowOffset_ = 0;
};

} // namespace paradox
