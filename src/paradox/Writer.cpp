#include "Writer.h"

#include "Bytes.h"
#include "Cipher.h"
#include "Error.h"
#include "Layout.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paradox {

namespace {

constexpr std::uint32_t kAutoBlockSizesKib[] = {2, 4, 8, 16, 32};
constexpr std::size_t kMaxBlocks = 0xFFFF;
constexpr std::size_t kHeaderRounding = 2048; // headers from version 3.5 on fill whole 2 KiB units
constexpr char kSortOrderName[] = "ascii";

std::size_t RoundUp(std::size_t value, std::size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

struct Geometry
{
    std::uint32_t blockSize = 0;
    std::size_t recordsPerBlock = 0;
    std::size_t blocks = 0;
};

std::size_t RecordsPerBlock(std::uint32_t blockSize, std::uint32_t recordSize, std::uint32_t limit)
{
    const std::size_t fit = (blockSize - layout::kBlockHeaderSize) / recordSize;
    return limit != 0 && limit < fit ? limit : fit;
}

Geometry ChooseGeometry(const WriterOptions& options, std::uint32_t recordSize, std::size_t records)
{
    auto make = [&](std::uint32_t blockSize) {
        Geometry g;
        g.blockSize = blockSize;
        g.recordsPerBlock = RecordsPerBlock(blockSize, recordSize, options.recordsPerBlockLimit);
        g.blocks = g.recordsPerBlock == 0 ? 0 : (records + g.recordsPerBlock - 1) / g.recordsPerBlock;
        return g;
    };
    if (options.blockSize != 0) {
        const Geometry g = make(options.blockSize);
        if (g.blocks > kMaxBlocks)
            throw Error(Fault::TooManyRecords, std::to_string(records) + " records need more than " +
                                                   std::to_string(kMaxBlocks) + " blocks of " +
                                                   std::to_string(options.blockSize) + " bytes");
        return g;
    }
    for (std::uint32_t kib : kAutoBlockSizesKib) {
        const Geometry g = make(kib * 1024);
        if (g.recordsPerBlock > 0 && g.blocks <= kMaxBlocks)
            return g;
    }
    throw Error(Fault::TooManyRecords, std::to_string(records) + " records do not fit in one table");
}

std::size_t HeaderBytesUsed(const WriterOptions& o)
{
    const std::size_t n = o.fields.size();
    std::size_t size =
        layout::FixedPartSize(o.version) + 2 * n + 4 + 4 * n + layout::TableNameBytes(o.version);
    for (const WriterField& f : o.fields)
        size += f.name.size() + 1;
    if (o.version >= layout::kFirstExtendedVersion)
        size += 2 * n + sizeof kSortOrderName;
    return size;
}

void WriteHeader(std::uint8_t* h, const WriterOptions& o, std::uint32_t recordSize, std::size_t headerSize,
                 std::size_t used, const Geometry& g, std::uint32_t records)
{
    using bytes::PutU16;
    using bytes::PutU32;
    const bool extended = o.version >= layout::kFirstExtendedVersion;
    const std::uint32_t key = PasswordChecksum(o.password);
    const auto blocks = static_cast<std::uint16_t>(g.blocks);

    PutU16(h + layout::kRecordSize, static_cast<std::uint16_t>(recordSize));
    PutU16(h + layout::kHeaderSize, static_cast<std::uint16_t>(headerSize));
    h[layout::kFileType] = o.keyed ? layout::kKeyedFile : layout::kUnkeyedFile;
    h[layout::kBlockSizeKib] = static_cast<std::uint8_t>(g.blockSize / 1024);
    PutU32(h + layout::kRecordCount, records);
    PutU16(h + layout::kNextBlock, blocks);
    PutU16(h + layout::kFileBlocks, blocks);
    PutU16(h + layout::kFirstBlock, blocks == 0 ? 0 : 1);
    PutU16(h + layout::kLastBlock, blocks);
    PutU16(h + layout::kFieldCount, static_cast<std::uint16_t>(o.fields.size()));
    PutU16(h + layout::kKeyFieldCount, o.keyed ? 1 : 0);
    PutU32(h + layout::kOldKey, extended ? layout::kOldKeyMark : key);
    h[layout::kVersion] = o.version;
    if (key == 0) { // Paradox leaves these two bytes zero in encrypted tables
        h[layout::kCryptFlags] = 0x1F;
        h[layout::kCryptFlags + 1] = 0x0F;
    }
    if (o.version > layout::kMinVersion)
        PutU16(h + layout::kHeaderBytesUsed, static_cast<std::uint16_t>(used));
    if (extended) {
        PutU16(h + layout::kVersionWords, static_cast<std::uint16_t>(0x0100 | o.version));
        PutU16(h + layout::kVersionWords + 2, static_cast<std::uint16_t>(0x0100 | o.version));
        PutU32(h + layout::kKey, key);
        PutU16(h + layout::kCodePage, o.codePage);
    }

    std::size_t at = layout::FixedPartSize(o.version);
    for (const WriterField& f : o.fields) {
        h[at++] = f.type;
        h[at++] = f.size;
    }
    at += 4 + 4 * o.fields.size() + layout::TableNameBytes(o.version); // run-time pointers, empty name
    for (const WriterField& f : o.fields) {
        std::memcpy(h + at, f.name.data(), f.name.size());
        at += f.name.size() + 1;
    }
    if (extended) {
        for (std::size_t i = 0; i < o.fields.size(); ++i, at += 2)
            PutU16(h + at, static_cast<std::uint16_t>(i + 1));
        std::memcpy(h + at, kSortOrderName, sizeof kSortOrderName);
    }
}

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

} // namespace

Writer::Writer(WriterOptions options) : options_(std::move(options))
{
    const WriterOptions& o = options_;
    if (o.version < layout::kMinVersion || o.version > layout::kMaxVersion)
        throw Error(Fault::BadDefinition, "cannot write file version " + std::to_string(o.version));
    if (o.fields.empty() || o.fields.size() > layout::kMaxFields)
        throw Error(Fault::BadDefinition,
                    "a table needs 1 to " + std::to_string(layout::kMaxFields) + " fields");
    if (!text::IsKnownCodePage(o.codePage))
        throw Error(Fault::BadDefinition, "unknown code page " + std::to_string(o.codePage));
    if (o.blockSize != 0 &&
        (o.blockSize % 1024 != 0 || !IsAllowedBlockSizeCode(o.blockSize / 1024) || o.blockSize / 1024 > 0xFF))
        throw Error(Fault::BadDefinition, "block size " + std::to_string(o.blockSize) + " is not allowed");
    for (const WriterField& f : o.fields) {
        const std::uint32_t width = FieldWidth(f.type, f.size);
        if (width == 0)
            throw Error(Fault::BadDefinition, "field " + Quoted(f.name) + " has an invalid type or size");
        if (f.name.find('\0') != std::string::npos)
            throw Error(Fault::BadDefinition, "field name " + Quoted(f.name) + " holds a NUL byte");
        recordSize_ += width;
    }
    if (recordSize_ + layout::kBlockHeaderSize > 32 * 1024)
        throw Error(Fault::BadDefinition,
                    "records of " + std::to_string(recordSize_) + " bytes do not fit in a block");
    if (o.blockSize != 0 && recordSize_ + layout::kBlockHeaderSize > o.blockSize)
        throw Error(Fault::BadDefinition, "records of " + std::to_string(recordSize_) +
                                              " bytes do not fit in a block of " +
                                              std::to_string(o.blockSize));
    if (RoundUp(HeaderBytesUsed(o), kHeaderRounding) > 0xFFFF)
        throw Error(Fault::BadDefinition, "the field names do not fit in a header");
}

void Writer::Add(const std::vector<std::string>& values)
{
    if (values.size() != options_.fields.size())
        throw Error(Fault::BadDefinition, "expected " + std::to_string(options_.fields.size()) +
                                              " values, got " + std::to_string(values.size()));
    if (recordCount_ == UINT32_MAX)
        throw Error(Fault::TooManyRecords, "too many records");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const WriterField& f = options_.fields[i];
        const std::uint32_t width = FieldWidth(f.type, f.size);
        if (values[i].size() > width)
            throw Error(Fault::ValueTooLong,
                        "a value of " + std::to_string(values[i].size()) + " bytes does not fit field " +
                            Quoted(f.name) + " of " + std::to_string(width),
                        f.name);
    }
    const std::size_t start = records_.size();
    records_.resize(start + recordSize_);
    std::uint8_t* record = records_.data() + start;
    std::memset(record, 0, recordSize_); // the padding of every value
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::memcpy(record, values[i].data(), values[i].size());
        record += FieldWidth(options_.fields[i].type, options_.fields[i].size);
    }
    ++recordCount_;
}

void Writer::Produce(const Sink& sink) const
{
    const WriterOptions& o = options_;
    const Geometry g = ChooseGeometry(o, recordSize_, recordCount_);
    const std::size_t used = HeaderBytesUsed(o);
    const std::size_t headerSize = o.version > layout::kMinVersion ? RoundUp(used, kHeaderRounding) : used;

    std::vector<std::uint8_t> header(headerSize);
    WriteHeader(header.data(), o, recordSize_, headerSize, used, g, recordCount_);
    sink(header.data(), header.size(), g.blocks * g.blockSize);

    const std::uint32_t key = PasswordChecksum(o.password);
    std::vector<std::uint8_t> block(g.blockSize);
    std::size_t written = 0;
    for (std::size_t n = 1; n <= g.blocks; ++n) {
        const std::size_t count = std::min(g.recordsPerBlock, recordCount_ - written);
        std::fill(block.begin(), block.end(), 0);
        bytes::PutU16(block.data(), static_cast<std::uint16_t>(n < g.blocks ? n + 1 : 0));
        bytes::PutU16(block.data() + 2, static_cast<std::uint16_t>(n - 1));
        bytes::PutU16(block.data() + 4, static_cast<std::uint16_t>((count - 1) * recordSize_));
        std::memcpy(block.data() + layout::kBlockHeaderSize, records_.data() + written * recordSize_,
                    count * recordSize_);
        written += count;
        if (key != 0)
            EncryptBlock(block.data(), block.size(), key, static_cast<std::uint32_t>(n));
        sink(block.data(), block.size(), (g.blocks - n) * g.blockSize);
    }
}

std::vector<std::uint8_t> Writer::Finish() const
{
    std::vector<std::uint8_t> file;
    Produce([&](const std::uint8_t* data, std::size_t size, std::size_t remaining) {
        file.reserve(file.size() + size + remaining);
        file.insert(file.end(), data, data + size);
    });
    return file;
}

namespace {

// Writes a file through a staging buffer, so that a table of many small blocks costs few
// system calls and never a second copy of the whole table in memory.
class FileSink
{
public:
    FileSink(int fd) : fd_(fd) { staging_.reserve(kStagingSize); }

    // False, with errno set, when the system refused the data.
    bool Put(const std::uint8_t* data, std::size_t size)
    {
        if (staging_.size() + size > kStagingSize && !Flush())
            return false;
        if (size >= kStagingSize)
            return WriteAll(data, size);
        staging_.insert(staging_.end(), data, data + size);
        return true;
    }

    bool Flush()
    {
        const bool ok = WriteAll(staging_.data(), staging_.size());
        staging_.clear();
        return ok;
    }

private:
    static constexpr std::size_t kStagingSize = std::size_t{1} << 20;

    bool WriteAll(const std::uint8_t* data, std::size_t size) const
    {
        while (size > 0) {
            const ssize_t put = ::write(fd_, data, size);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            data += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }

    int fd_;
    std::vector<std::uint8_t> staging_;
};

} // namespace

void Writer::Save(const std::filesystem::path& path) const
{
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw Error(Fault::CannotWrite,
                    "cannot create a file beside \"" + path.string() + "\": " + std::strerror(errno),
                    path.string());

    bool ok = true;
    try {
        FileSink sink(fd);
        Produce([&](const std::uint8_t* data, std::size_t size, std::size_t) {
            ok = ok && sink.Put(data, size);
        });
        ok = ok && sink.Flush() && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error == 0)
        return;
    ::unlink(temp.c_str());
    throw Error(Fault::CannotWrite, "cannot write \"" + path.string() + "\": " + std::strerror(error),
                path.string());
}

} // namespace paradox
