// Opens arbitrary bytes as a Paradox table and reads everything the engine offers: each
// record forward and backward, every character field, directly and by a scan, with and
// without a password. Then
// the same file goes through the table layer, filtered by the matching rule, scrolled from
// end to end. Every way the bytes can fail must end in paradox::Error.

#include "data/ErrorReport.h"
#include "data/TDataSource.h"
#include "data/TSession.h"
#include "paradox/Cipher.h"
#include "paradox/Error.h"
#include "paradox/Layout.h"
#include "paradox/Table.h"
#include "search/IdiomDictionary.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The fixed password of the encrypted seeds, then those of the genuine samples.
constexpr const char* kPasswords[] = {"fuzz", "123", "deneme"};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void ReadRecord(const paradox::Table& table, std::uint32_t record, std::string& scratch)
{
    const auto& fields = table.header().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type != paradox::kAlpha)
            continue;
        const int field = static_cast<int>(i);
        const std::string_view stored = table.AlphaBytes(record, field);
        Check(stored.size() <= fields[i].width);
        Check(stored.find('\0') == std::string_view::npos);
        table.ReadAlpha(record, field, scratch);
        Check(scratch.size() == stored.size());
    }
}

void ReadAll(paradox::Table& table, std::string_view password)
{
    table.Unlock(password);
    Check(table.unlocked());
    std::string scratch;
    const std::uint32_t count = table.recordCount();
    for (std::uint32_t r = 0; r < count; ++r)
        ReadRecord(table, r, scratch);
    for (std::uint32_t r = count; r-- > 0;)
        ReadRecord(table, r, scratch);
    // A scan keeps the first field it reads from the first record on: every field scanned must
    // give what a direct read gives, the kept one too when it is scanned again.
    const auto& fields = table.header().fields;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].type != paradox::kAlpha)
                continue;
            const int field = static_cast<int>(i);
            for (std::uint32_t r = 0; r < count; ++r) {
                const std::string scanned(table.ScanAlpha(r, field));
                Check(scanned == table.AlphaBytes(r, field));
            }
        }
    for (const auto& f : table.header().fields)
        Check(table.FieldIndex(f.name) >= 0);
    try {
        if (!table.header().fields.empty())
            table.AlphaBytes(count, 0);
        Check(false); // a record past the last must be refused
    } catch (const paradox::Error&) {
    }
}

// Sets the key so that `password` opens the table: the decryption and the chain walk of an
// encrypted table are reached for any bytes, not only for those whose key a password fits.
void ForceKey(std::vector<std::uint8_t>& bytes, std::uint8_t version, std::string_view password)
{
    const std::size_t at =
        version >= paradox::layout::kFirstExtendedVersion ? paradox::layout::kKey : paradox::layout::kOldKey;
    const std::uint32_t key = paradox::PasswordChecksum(password);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(key >> (8 * i));
}

void ThroughEngine(const std::vector<std::uint8_t>& bytes)
{
    std::unique_ptr<paradox::Table> table;
    try {
        table = std::make_unique<paradox::Table>(bytes);
    } catch (const paradox::Error&) {
        return;
    }
    try {
        if (!table->encrypted()) {
            Check(table->Accepts("") && table->Accepts("fuzz"));
            ReadAll(*table, "");
            return;
        }
        Check(!table->Accepts(""));
        for (const char* password : kPasswords)
            if (table->Accepts(password)) {
                ReadAll(*table, password);
                return;
            }
        try {
            table->Unlock("not this one");
            Check(false);
        } catch (const paradox::Error&) {
        }
        Check(!table->unlocked());
    } catch (const paradox::Error&) {
        return;
    }

    std::vector<std::uint8_t> keyed = bytes;
    ForceKey(keyed, table->header().version, "fuzz");
    try {
        paradox::Table forced(std::move(keyed));
        ReadAll(forced, "fuzz");
    } catch (const paradox::Error&) {
    }
}

// The table layer opens by name, so the bytes go to a file first; done only for bytes the
// engine accepts, which keeps the file system out of most runs.
void ThroughTableLayer(const std::vector<std::uint8_t>& bytes)
{
    try {
        paradox::Table probe(bytes);
        if (!probe.encrypted())
            probe.Unlock("");
        else if (probe.Accepts("fuzz"))
            probe.Unlock("fuzz");
        else
            return;
    } catch (const paradox::Error&) {
        return;
    }

    static const std::string path = [] {
        char dir[] = "/tmp/fuzz_table.XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        return std::string(dir) + "/t.db";
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        std::abort();

    IdiomDictionary dictionary;
    TTable& table = dictionary.Wertal;
    table.TableName = path;
    TDataSource source(&table);
    source.AddLink([](TDataEvent) {}, 3);
    try {
        table.Open();
        for (int pass = 0; pass < 3; ++pass) {
            dictionary.StoreCriteria(pass == 1 ? "a b" : "a", pass == 1);
            table.SetFiltered(pass > 0);
            while (!table.Eof())
                table.Next();
            table.Last();
            while (!table.Bof())
                table.Prior();
            table.MoveBy(1000);
            table.MoveBy(-1000);
            for (int row = 0; row < table.RecordCount(); ++row)
                for (const TStringField* field : table.Fields())
                    table.FieldText(row, *field);
        }
    } catch (const paradox::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Session.AddPassword("fuzz");
    SetErrorReporter([](std::exception_ptr) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    ThroughEngine(bytes);
    ThroughTableLayer(bytes);
    return 0;
}
