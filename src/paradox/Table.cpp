#include "Table.h"

#include "Bytes.h"
#include "Cipher.h"
#include "Error.h"
#include "Layout.h"
#include "TableBytes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace paradox {

namespace {

// Records added to the kept column at a time: enough that the work around a batch
// costs nothing per record, few enough that a search that stops early reads little beyond.
constexpr std::uint32_t kColumnBatch = 4096;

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

Header ReadHeader(const TableBytes& bytes)
{
    // The header's size is a 16-bit number: it lies within the first 64 KiB.
    std::vector<std::uint8_t> start(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), 0x10000)));
    start.resize(bytes.Copy(0, start.size(), start.data()));
    return ParseHeader(start);
}

// Anonymous memory that the system gives as it is first written. Huge pages are advised: a
// column of tens of MiB then costs a few page faults rather than one per 4 KiB page, which
// is dear where the system runs under a hypervisor.
class Reserved
{
public:
    explicit Reserved(std::size_t bytes) : size_(std::max<std::size_t>(bytes, 1))
    {
        void* map = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(map, size_, MADV_HUGEPAGE); // only advice: without huge pages it still works
        data_ = map;
    }
    ~Reserved() { ::munmap(data_, size_); }
    Reserved(const Reserved&) = delete;
    Reserved& operator=(const Reserved&) = delete;

    template <class T> T* As() const { return static_cast<T*>(data_); }

private:
    std::size_t size_;
    void* data_;
};

} // namespace

// The first field that a scan reads, one record after the other, kept dense: the bytes of every
// record up to its padding, end to end, and where each record's bytes end. Their room is
// reserved for the widest values at once.
struct Table::Column
{
    explicit Column(int field, std::size_t room, std::uint32_t records)
        : field(field), text(room), endsRoom(std::size_t{records} * sizeof(std::uint32_t)),
          bytes(text.As<std::uint8_t>()), ends(endsRoom.As<std::uint32_t>())
    {
    }

    std::string_view Value(std::uint32_t record) const
    {
        const std::uint32_t start = record == 0 ? 0 : ends[record - 1];
        return {reinterpret_cast<const char*>(bytes) + start, ends[record] - start};
    }

    int field;
    Reserved text;
    Reserved endsRoom;
    std::uint8_t* bytes;
    std::uint32_t* ends;
    std::uint32_t count = 0; // the records kept so far
};

Table::Table(const std::filesystem::path& path) : Table(std::make_unique<TableBytes>(path)) {}

Table::Table(std::vector<std::uint8_t> bytes) : Table(std::make_unique<TableBytes>(std::move(bytes))) {}

Table::Table(std::unique_ptr<TableBytes> bytes)
    : bytes_(std::move(bytes)), header_(ReadHeader(*bytes_)), decryptor_(header_.encryptionKey)
{
    recode_ = text::RecodeToCp1250(header_.codePage);
    // Block numbers are 16-bit: anything after block 65535 cannot be reached.
    wholeBlocks_ = static_cast<std::size_t>(
        std::min<std::uint64_t>((bytes_->size() - header_.headerSize) / header_.blockSize, 0xFFFF));
    fieldBytes_.resize(header_.fields.size());
}

Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

bool Table::FileChanged() const
{
    return bytes_->Changed();
}

bool Table::Accepts(std::string_view password) const
{
    return !encrypted() || PasswordChecksum(password) == header_.encryptionKey;
}

void Table::Unlock(std::string_view password)
{
    if (!Accepts(password))
        throw Error(Fault::WrongPassword, "wrong password");
    if (unlocked_)
        return;
    WalkChain();
    unlocked_ = true;
}

void Table::WalkChain()
{
    const std::size_t recordSize = header_.recordSize;
    const std::size_t perBlock = (header_.blockSize - layout::kBlockHeaderSize) / recordSize;
    std::vector<ChainBlock> chain;
    std::uint64_t records = 0;
    std::vector<bool> visited(wholeBlocks_ + 1);

    for (std::size_t n = header_.firstBlock; n != 0;) {
        const std::uint64_t start =
            header_.headerSize + static_cast<std::uint64_t>(n - 1) * header_.blockSize;
        const auto name = [n] { return "block " + std::to_string(n); };
        if (n > wholeBlocks_)
            throw Error(Fault::Damaged,
                        name() + (start < bytes_->size() ? " is cut short by the end of the file"
                                                         : " lies past the end of the file"));
        if (visited[n])
            throw Error(Fault::Damaged, "block chain loops at " + name());
        visited[n] = true;

        std::uint8_t plain[layout::kBlockHeaderSize];
        ReadBlockHeader(start, n, plain);
        const bytes::Reader blockHeader(plain, "block header");
        const std::uint16_t next = blockHeader.U16(0);
        const std::int16_t lastOffset = blockHeader.I16(4);
        if (lastOffset >= 0) { // negative: an empty block
            const auto last = static_cast<std::size_t>(lastOffset);
            if (last % recordSize != 0)
                throw Error(Fault::Damaged, name() + ": last record offset " + std::to_string(last) +
                                                " is not a multiple of the record size " +
                                                std::to_string(recordSize));
            if (last / recordSize >= perBlock)
                throw Error(Fault::Damaged, name() + ": last record offset " + std::to_string(last) +
                                                " lies past the block's end");
            chain.push_back({start, static_cast<std::uint32_t>(records), static_cast<std::uint32_t>(n)});
            records += last / recordSize + 1;
        }
        n = next;
    }
    if (records != header_.recordCount)
        throw Error(Fault::Damaged, "record count " + std::to_string(header_.recordCount) +
                                        " in the header does not match the blocks, which hold " +
                                        std::to_string(records));
    chain_ = std::move(chain);
    recordCount_ = static_cast<std::uint32_t>(records);
}

void Table::ReadBlockHeader(std::uint64_t start, std::size_t number, std::uint8_t* plain) const
{
    const std::uint8_t* block = bytes_->Window(start, kChunkSize).data();
    decryptor_.SetBlock(static_cast<std::uint32_t>(number));
    for (std::size_t i = 0; i < layout::kBlockHeaderSize; ++i)
        plain[i] = encrypted() ? decryptor_.At(block, i) : block[i];
}

std::size_t Table::ChainIndex(std::uint32_t record) const
{
    const auto holds = [this, record](std::size_t i) {
        return i < chain_.size() && chain_[i].firstRecord <= record &&
               (i + 1 == chain_.size() || record < chain_[i + 1].firstRecord);
    };
    // Reads go through the records in order, forward or back, far more often than they jump.
    for (const std::size_t guess : {lastChainIndex_, lastChainIndex_ + 1, lastChainIndex_ - 1})
        if (holds(guess))
            return lastChainIndex_ = guess;
    const auto after =
        std::upper_bound(chain_.begin(), chain_.end(), record,
                         [](std::uint32_t r, const ChainBlock& b) { return r < b.firstRecord; });
    return lastChainIndex_ = static_cast<std::size_t>(after - chain_.begin()) - 1;
}

std::size_t Table::Decrypt(const std::uint8_t* block, std::size_t at, std::size_t width, char* out) const
{
    auto* const text = reinterpret_cast<std::uint8_t*>(out);
    if (encrypted())
        return decryptor_.Text(block, at, width, text);
    const void* nul = std::memchr(block + at, 0, width);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - (block + at)) : width;
    std::memcpy(text, block + at, n);
    return n;
}

const std::uint8_t* Table::Block(std::size_t chainIndex) const
{
    const ChainBlock& block = chain_[chainIndex];
    decryptor_.SetBlock(block.number);
    return bytes_->Window(block.offset, header_.blockSize).data();
}

std::size_t Table::FieldAt(std::size_t chainIndex, std::uint32_t record, const FieldDescriptor& f) const
{
    return layout::kBlockHeaderSize +
           std::size_t{record - chain_[chainIndex].firstRecord} * header_.recordSize + f.offset;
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
    throw Error(Fault::NoSuchField, "the table has no field number " + std::to_string(field),
                std::to_string(field));
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotAlpha(const FieldDescriptor& f)
{
    throw Error(Fault::NotATextField, "field \"" + f.name + "\" is not a character field", f.name);
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNoRecord(std::uint32_t record, std::size_t count)
{
    throw Error(Fault::Damaged,
                "record " + std::to_string(record) + " is beyond the last of " + std::to_string(count));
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
    if (record >= recordCount_)
        ThrowNoRecord(record, recordCount_);
    if (column_ && column_->field == field && record < column_->count)
        return column_->Value(record);
    std::string& out = fieldBytes_[static_cast<std::size_t>(field)];
    out.resize(f.width);
    const std::size_t b = ChainIndex(record);
    const std::size_t n = Decrypt(Block(b), FieldAt(b, record, f), f.width, out.data());
    return {out.data(), n};
}

std::string_view Table::ScanAlpha(std::uint32_t record, int field) const
{
    if (column_ && column_->field == field) {
        if (record == column_->count && record < recordCount_)
            ExtendColumn();
        if (record < column_->count)
            return column_->Value(record);
    } else if (!column_ && keepScanned_ && record == 0 && recordCount_ > 0) {
        const FieldDescriptor& f = AlphaField(field);
        column_ = std::make_unique<Column>(field, std::size_t{recordCount_} * f.width, recordCount_);
        ExtendColumn();
        return column_->Value(record);
    }
    return AlphaBytes(record, field);
}

void Table::ExtendColumn() const
{
    Column& column = *column_;
    const FieldDescriptor& f = header_.fields[static_cast<std::size_t>(column.field)];
    // A batch that a cut in the file ends is not kept: the next read tries it again.
    const std::uint32_t kept = column.count;
    try {
        const std::uint32_t target = std::min(column.count + kColumnBatch, recordCount_);
        std::uint32_t used = column.count == 0 ? 0 : column.ends[column.count - 1];
        std::uint32_t r = column.count;
        for (std::size_t b = ChainIndex(r); r < target; ++b) {
            const std::uint32_t end = b + 1 < chain_.size() ? chain_[b + 1].firstRecord : recordCount_;
            const std::uint8_t* block = Block(b);
            // The cipher bytes of a text lie all over its chunks, too scattered for the processor
            // to foresee: ask for the next block while this one is decrypted.
            if (b + 1 < chain_.size() && chain_[b + 1].offset == chain_[b].offset + header_.blockSize)
                for (std::size_t line = 0; line < header_.blockSize; line += 64)
                    __builtin_prefetch(block + header_.blockSize + line);
            for (std::size_t at = FieldAt(b, r, f); r < end; ++r, at += header_.recordSize) {
                used += static_cast<std::uint32_t>(
                    Decrypt(block, at, f.width, reinterpret_cast<char*>(column.bytes) + used));
                column.ends[column.count++] = used;
            }
        }
    } catch (...) {
        column.count = kept;
        throw;
    }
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
