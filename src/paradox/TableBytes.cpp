#include "TableBytes.h"

#include "Error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace paradox {

namespace {

// No genuine table can be larger: 65535 blocks of 32 KiB after a header of at most 64 KiB.
constexpr std::uint64_t kMaxFileSize = 0xFFFFull + 0xFFFFull * 32 * 1024;

// Large enough that the system call costs little per byte read, small enough to stay in the
// processor's cache while its records are decrypted. Windows start at multiples of it, so that
// reading backwards block by block reads each window once, as reading forwards does.
constexpr std::uint64_t kWindowBytes = std::uint64_t{256} << 10;

// The header's counts, block numbers, key and code page all lie in its first 128 bytes.
constexpr std::size_t kHeadBytes = 128;

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

} // namespace

// Read-only and without any lock, so that other programs keep full use of the file. Opened
// without blocking: a named pipe would otherwise hold the open until some writer came, and
// is refused below like any other file that is not a regular one.
TableBytes::TableBytes(const std::filesystem::path& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{
    if (fd_ < 0) {
        if (errno == ENOENT)
            throw Error(Fault::NoFile, "table file " + Quoted(path) + " does not exist", path.string());
        throw Error(Fault::Unreadable, "cannot open " + Quoted(path) + ": " + std::strerror(errno),
                    path.string());
    }
    try {
        struct stat info
        {
        };
        if (::fstat(fd_, &info) != 0)
            throw Error(Fault::Unreadable, "cannot read " + Quoted(path) + ": " + std::strerror(errno),
                        path.string());
        if (!S_ISREG(info.st_mode))
            throw Error(Fault::NotAFile, Quoted(path) + " is not a regular file", path.string());
        if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize)
            throw Error(Fault::NotATable, Quoted(path) + " is too large to be a Paradox table");
        size_ = static_cast<std::uint64_t>(info.st_size);
        identity_ = IdentityOf(info);
        head_ = Head();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

TableBytes::Identity TableBytes::IdentityOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::vector<std::uint8_t> TableBytes::Head() const
{
    std::vector<std::uint8_t> head(kHeadBytes);
    head.resize(Copy(0, head.size(), head.data()));
    return head;
}

bool TableBytes::Changed() const
{
    if (fd_ < 0)
        return false;
    struct stat info
    {
    };
    if (::stat(path_.c_str(), &info) != 0)
        return true;
    const Identity now = IdentityOf(info);
    if (now.device != identity_.device || now.inode != identity_.inode || now.size < identity_.size)
        return true;
    // A new version of the same size may differ only in its time; one of another size differs
    // in the counts and block numbers at the file's start, which bytes appended leave alone.
    const bool touched = now.modified.tv_sec != identity_.modified.tv_sec ||
                         now.modified.tv_nsec != identity_.modified.tv_nsec;
    if (Head() != head_)
        return true;
    if (!touched || now.size != identity_.size)
        return false;
    // A write sets the time before it sets the size, so an append caught between the two looks
    // like a rewrite of the same size; looked at again after reading the head, it has grown.
    struct stat again
    {
    };
    return ::stat(path_.c_str(), &again) != 0 || IdentityOf(again).size <= identity_.size;
}

TableBytes::TableBytes(std::vector<std::uint8_t> bytes) : size_(bytes.size()), memory_(std::move(bytes)) {}

TableBytes::~TableBytes()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t TableBytes::Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const
{
    if (offset >= size_)
        return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    if (fd_ < 0) {
        std::memcpy(out, memory_.data() + offset, count);
        return count;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Error(Fault::Unreadable, std::string("cannot read the table file: ") + std::strerror(errno),
                        path_.string());
        }
        if (got == 0)
            break; // the file shrank meanwhile; what was read is validated like any other
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::span<const std::uint8_t> TableBytes::Window(std::uint64_t offset, std::size_t count)
{
    if (offset >= size_)
        return {};
    if (fd_ < 0)
        return std::span<const std::uint8_t>(memory_).subspan(static_cast<std::size_t>(offset));
    const std::uint64_t end = std::min<std::uint64_t>(size_, offset + count);
    if (window_.empty() || offset < windowOffset_ || end > windowOffset_ + window_.size()) {
        const std::uint64_t start = offset & ~(kWindowBytes - 1);
        const std::uint64_t stop = std::min<std::uint64_t>(size_, std::max(start + kWindowBytes, end));
        window_.resize(static_cast<std::size_t>(stop - start));
        windowOffset_ = start;
        if (Copy(start, window_.size(), window_.data()) < window_.size()) {
            window_.clear(); // not the file: the next read reads it afresh
            throw Error(Fault::CutShort, "the table file was cut short while it was being read");
        }
    }
    return std::span<const std::uint8_t>(window_).subspan(static_cast<std::size_t>(offset - windowOffset_));
}

} // namespace paradox
