#include "Header.h"

#include "Bytes.h"
#include "Error.h"
#include "Layout.h"
#include "text/CodePage.h"

#include <cstdio>
#include <cstring>

namespace paradox {

namespace {

std::string Hex(unsigned value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value);
    return buffer;
}

std::string FieldLabel(std::size_t index)
{
    return "field " + std::to_string(index + 1);
}

// A NUL-terminated string that starts at `offset` and must end before `limit`; moves
// `offset` past its terminator.
bool TakeString(std::span<const std::uint8_t> header, std::size_t& offset, std::size_t limit,
                std::string& out)
{
    if (offset >= limit)
        return false;
    const void* nul = std::memchr(header.data() + offset, 0, limit - offset);
    if (!nul)
        return false;
    const auto* end = static_cast<const std::uint8_t*>(nul);
    out.assign(reinterpret_cast<const char*>(header.data() + offset), end - (header.data() + offset));
    offset = static_cast<std::size_t>(end - header.data()) + 1;
    return true;
}

void CheckIdentity(const bytes::Reader& file)
{
    if (file.size() < layout::kFixedPart)
        throw Error(Fault::NotATable,
                    "not a Paradox table: the file has only " + std::to_string(file.size()) + " bytes");
    const std::uint8_t type = file.U8(layout::kFileType);
    if (type > layout::kLastIndexFileType)
        throw Error(Fault::NotATable, "not a Paradox table (file type byte " + Hex(type) + ")");
    if (type != layout::kKeyedFile && type != layout::kUnkeyedFile)
        throw Error(Fault::NotATable,
                    "not a Paradox data table: file type " + std::to_string(type) + " is an index");
    const std::uint8_t version = file.U8(layout::kVersion);
    if (version < layout::kMinVersion || version > layout::kMaxVersion)
        throw Error(Fault::Unsupported, "unsupported file version " + Hex(version));
}

void ReadFields(std::span<const std::uint8_t> bytes, Header& h)
{
    const bytes::Reader header(bytes, "header");
    const std::size_t count = header.U16(layout::kFieldCount);
    if (count == 0)
        throw Error(Fault::Damaged, "the table has no fields");
    if (count > layout::kMaxFields)
        throw Error(Fault::Damaged, "field count " + std::to_string(count) + " is beyond the limit of " +
                                        std::to_string(layout::kMaxFields));
    const std::size_t descriptors = layout::FixedPartSize(h.version);
    if (descriptors + 2 * count > bytes.size())
        throw Error(Fault::Damaged, "truncated header: " + std::to_string(count) +
                                        " field descriptors do not fit in " + std::to_string(bytes.size()) +
                                        " bytes");

    h.fields.resize(count);
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        FieldDescriptor& f = h.fields[i];
        f.type = header.U8(descriptors + 2 * i);
        f.size = header.U8(descriptors + 2 * i + 1);
        f.width = FieldWidth(f.type, f.size);
        if (f.width == 0)
            throw Error(Fault::Unsupported, FieldLabel(i) + " has type " + Hex(f.type) + " with size " +
                                                std::to_string(f.size) +
                                                ", which is not a known field type and size");
        f.offset = offset;
        offset += f.width;
    }
    if (offset != h.recordSize)
        throw Error(Fault::Damaged, "record size " + std::to_string(h.recordSize) +
                                        " does not match the fields, whose widths add up to " +
                                        std::to_string(offset));

    // Run-time pointers (one, then one per field) sit between the descriptors and the name.
    std::size_t at = descriptors + 2 * count + 4 + 4 * count;
    const std::size_t nameEnd = at + layout::TableNameBytes(h.version);
    if (nameEnd > bytes.size())
        throw Error(Fault::Damaged, "truncated header: the table name does not fit in " +
                                        std::to_string(bytes.size()) + " bytes");
    const void* nul = std::memchr(bytes.data() + at, 0, nameEnd - at);
    const std::size_t nameLength =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - (bytes.data() + at))
            : nameEnd - at;
    h.tableName.assign(reinterpret_cast<const char*>(bytes.data() + at), nameLength);

    at = nameEnd;
    for (std::size_t i = 0; i < count; ++i)
        if (!TakeString(bytes, at, bytes.size(), h.fields[i].name))
            throw Error(Fault::Damaged,
                        "truncated header: the name of " + FieldLabel(i) + " runs past its end");
}

} // namespace

std::uint32_t FieldWidth(std::uint8_t type, std::uint8_t size)
{
    auto exactly = [size](std::uint32_t width) { return size == width ? width : 0; };
    switch (type) {
    case kAlpha:
    case kBytes:
        return size;
    case kDate:
    case kLong:
    case kTime:
    case kAutoIncrement:
        return exactly(4);
    case kShort:
        return exactly(2);
    case kCurrency:
    case kNumber:
    case kTimestamp:
        return exactly(8);
    case kLogical:
        return exactly(1);
    case kBcd:
        return size <= 32 ? 17 : 0; // the size byte holds the decimals
    case kMemo:
    case kBlob:
    case kFormattedMemo:
    case kOle:
    case kGraphic:
        return size >= 10 ? size : 0; // a leader, then a 10-byte reference into the .MB file
    default:
        return 0;
    }
}

bool IsAllowedBlockSizeCode(std::uint8_t kib)
{
    switch (kib) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case 16:
    case 32:
        return true;
    default:
        return false;
    }
}

Header ParseHeader(std::span<const std::uint8_t> file)
{
    const bytes::Reader reader(file, "file");
    CheckIdentity(reader);

    Header h;
    h.version = reader.U8(layout::kVersion);
    h.fileType = reader.U8(layout::kFileType);
    h.recordSize = reader.U16(layout::kRecordSize);
    h.headerSize = reader.U16(layout::kHeaderSize);
    const std::size_t fixedPart = layout::FixedPartSize(h.version);
    if (h.headerSize < fixedPart)
        throw Error(Fault::NotATable, "not a Paradox table: header size " + std::to_string(h.headerSize) +
                                          " is smaller than its fixed part of " + std::to_string(fixedPart) +
                                          " bytes");
    if (h.headerSize > file.size())
        throw Error(Fault::Damaged, "truncated header: it should have " + std::to_string(h.headerSize) +
                                        " bytes, the file has " + std::to_string(file.size()));

    const std::uint8_t kib = reader.U8(layout::kBlockSizeKib);
    if (!IsAllowedBlockSizeCode(kib))
        throw Error(Fault::Damaged, "block size of " + std::to_string(kib) + " KiB is not allowed");
    h.blockSize = kib * 1024u;
    if (h.recordSize == 0)
        throw Error(Fault::Damaged, "record size is zero");
    if (h.recordSize > h.blockSize - layout::kBlockHeaderSize)
        throw Error(Fault::Damaged, "record size " + std::to_string(h.recordSize) +
                                        " does not fit in a block of " + std::to_string(h.blockSize) +
                                        " bytes");

    h.recordCount = reader.U32(layout::kRecordCount);
    h.fileBlocks = reader.U16(layout::kFileBlocks);
    h.firstBlock = reader.U16(layout::kFirstBlock);
    h.lastBlock = reader.U16(layout::kLastBlock);
    h.keyFieldCount = reader.U16(layout::kKeyFieldCount);

    if (h.version >= layout::kFirstExtendedVersion) {
        h.codePage = reader.U16(layout::kCodePage);
        h.encryptionKey = reader.U32(layout::kKey);
    } else {
        h.encryptionKey = reader.U32(layout::kOldKey);
    }
    if (!text::IsKnownCodePage(h.codePage))
        throw Error(Fault::Unsupported, "unknown code page " + std::to_string(h.codePage));

    ReadFields(file.first(h.headerSize), h);
    if (h.keyFieldCount > h.fields.size())
        throw Error(Fault::Damaged, "key field count " + std::to_string(h.keyFieldCount) +
                                        " exceeds the field count " + std::to_string(h.fields.size()));
    return h;
}

} // namespace paradox
