#include "Table.h"

#include "Bytes.h"
#include "Cipher.h"
#include "Error.h"
#include "Layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paradox {

namespace {

// No genuine table can be larger: 65535 blocks of 32 KiB after a header of at most 64 KiB.
constexpr std::uint64_t kMaxFileSize = 0xFFFFull + 0xFFFFull * 32 * 1024;

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

// Closes the descriptor on every way out.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Read-only and without any lock, so that other programs keep full use of the file. Opened
// without blocking: a named pipe would otherwise hold the open until some writer came, and
// is refused below like any other file that is not a regular one.
Buffer ReadFile(const std::filesystem::path& path)
{
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            throw Error("table file " + Quoted(path) + " does not exist");
        throw Error("cannot open " + Quoted(path) + ": " + std::strerror(errno));
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        throw Error("cannot read " + Quoted(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw Error(Quoted(path) + " is not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize)
        throw Error(Quoted(path) + " is too large to be a Paradox table");

    Buffer bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw Error("cannot read " + Quoted(path) + ": " + std::strerror(errno));
        }
        if (got == 0)
            break; // the file shrank meanwhile; what was read is validated like any other
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

unsigned char AsciiUpper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(static_cast<unsigned char>(x)) == AsciiUpper(static_cast<unsigned char>(y));
           });
}

} // namespace

Table::Table(const std::filesystem::path& path) : Table(ReadFile(path)) {}

Table::Table(std::vector<std::uint8_t> bytes) : Table(Buffer(bytes.begin(), bytes.end())) {}

Table::Table(Buffer bytes) : bytes_(std::move(bytes)), header_(ParseHeader(bytes_))
{
    recode_ = text::RecodeToCp1250(header_.codePage);
    // Block numbers are 16-bit: anything after block 65535 cannot be reached.
    wholeBlocks_ = std::min<std::size_t>((bytes_.size() - header_.headerSize) / header_.blockSize, 0xFFFF);
}

bool Table::Accepts(std::string_view password) const
{
    return !encrypted() || PasswordChecksum(password) == header_.encryptionKey;
}

void Table::Unlock(std::string_view password)
{
    if (!Accepts(password))
        throw Error("wrong password");
    if (unlocked_)
        return;
    if (encrypted() && !decrypted_) {
        DecryptBlocks();
        decrypted_ = true;
    }
    WalkChain();
    unlocked_ = true;
}

void Table::DecryptBlocks()
{
    std::uint8_t* block = bytes_.data() + header_.headerSize;
    for (std::size_t n = 1; n <= wholeBlocks_; ++n, block += header_.blockSize)
        DecryptBlock(block, header_.blockSize, header_.encryptionKey, static_cast<std::uint32_t>(n));
}

void Table::WalkChain()
{
    const bytes::Reader file(bytes_, "file");
    const std::size_t recordSize = header_.recordSize;
    const std::size_t perBlock = (header_.blockSize - layout::kBlockHeaderSize) / recordSize;
    std::vector<std::uint32_t> starts;
    starts.reserve(std::min<std::size_t>(header_.recordCount, wholeBlocks_ * perBlock));
    std::vector<bool> visited(wholeBlocks_ + 1);

    for (std::size_t n = header_.firstBlock; n != 0;) {
        const std::size_t start = header_.headerSize + (n - 1) * header_.blockSize;
        const auto name = [n] { return "block " + std::to_string(n); };
        if (n > wholeBlocks_)
            throw Error(name() + (start < bytes_.size() ? " is cut short by the end of the file"
                                                        : " lies past the end of the file"));
        if (visited[n])
            throw Error("block chain loops at " + name());
        visited[n] = true;

        const std::uint16_t next = file.U16(start);
        const std::int16_t lastOffset = file.I16(start + 4);
        if (lastOffset >= 0) { // negative: an empty block
            const auto last = static_cast<std::size_t>(lastOffset);
            if (last % recordSize != 0)
                throw Error(name() + ": last record offset " + std::to_string(last) +
                            " is not a multiple of the record size " + std::to_string(recordSize));
            if (last / recordSize >= perBlock)
                throw Error(name() + ": last record offset " + std::to_string(last) +
                            " lies past the block's end");
            for (std::size_t at = start + layout::kBlockHeaderSize;
                 at <= start + layout::kBlockHeaderSize + last; at += recordSize)
                starts.push_back(static_cast<std::uint32_t>(at));
        }
        n = next;
    }
    if (starts.size() != header_.recordCount)
        throw Error("record count " + std::to_string(header_.recordCount) +
                    " in the header does not match the blocks, which hold " + std::to_string(starts.size()));
    recordStarts_ = std::move(starts);
}

int Table::FieldIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < header_.fields.size(); ++i)
        if (SameName(header_.fields[i].name, name))
            return static_cast<int>(i);
    return -1;
}

namespace {
// A search reads a field of every record: the checks stay on that path, the building of their
// messages does not.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNoField(int field)
{
    throw Error("the table has no field number " + std::to_string(field));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotAlpha(const FieldDescriptor& f)
{
    throw Error("field \"" + f.name + "\" is not a character field");
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNoRecord(std::uint32_t record, std::size_t count)
{
    throw Error("record " + std::to_string(record) + " is beyond the last of " + std::to_string(count));
}
} // namespace

const FieldDescriptor& Table::AlphaField(int field) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= header_.fields.size())
        ThrowNoField(field);
    const FieldDescriptor& f = header_.fields[static_cast<std::size_t>(field)];
    if (f.type != kAlpha)
        ThrowNotAlpha(f);
    return f;
}

std::string_view Table::AlphaBytes(std::uint32_t record, int field) const
{
    const FieldDescriptor& f = AlphaField(field);
    if (record >= recordStarts_.size())
        ThrowNoRecord(record, recordStarts_.size());
    const char* value = reinterpret_cast<const char*>(bytes_.data()) + recordStarts_[record] + f.offset;
    const void* nul = std::memchr(value, 0, f.width);
    return {value, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - value) : f.width};
}

// Flattened: the window's search calls this for every record it reads.
[[gnu::flatten]] void Table::ReadAlpha(std::uint32_t record, int field, std::string& out) const
{
    const std::string_view stored = AlphaBytes(record, field);
    out.assign(stored);
    if (recode_)
        for (char& c : out)
            c = static_cast<char>((*recode_)[static_cast<unsigned char>(c)]);
}

} // namespace paradox
