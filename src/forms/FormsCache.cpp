#include "FormsCache.h"

#include "IrregularForms.h"
#include "WordForms.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr char kMagic[] = "WERTALFORMS2\n";
constexpr std::uint32_t kNone = 0xFFFFFFFF;

std::uint64_t Hash(std::string_view bytes, std::uint64_t h = 0xCBF29CE484222325u)
{
    for (char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    return h;
}

// Reads a regular file whole through `take`, a window at a time, as the table engine reads: a
// file that another program cuts short meanwhile then reads short, where a mapping of it would
// end the process. False when the file cannot be read.
template <class Take> bool ReadFile(const std::string& path, Take&& take)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::vector<char> window(std::size_t{256} << 10);
    while (ok) {
        const ssize_t got = ::read(fd, window.data(), window.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        take(std::string_view(window.data(), static_cast<std::size_t>(got)));
    }
    ::close(fd);
    return ok;
}

// A file as its path, size, time of change and inode tell it: enough for the dictionary's
// files, which only a package update changes.
std::optional<std::string> Identity(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return path + ' ' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec) + ' ' + std::to_string(st.st_ino) + '\n';
}

std::string CacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return std::string(cache) + "/wertal";
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.cache/wertal" : std::string();
}

void Put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void PutText(std::string& out, std::string_view text)
{
    Put(out, text.size(), 2);
    out += text;
}

// Reads what Put and PutText wrote, never past the end.
struct Reader
{
    std::string_view rest;
    bool ok = true;

    std::uint64_t Get(int bytes)
    {
        if (rest.size() < static_cast<std::size_t>(bytes)) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(rest[i])} << (8 * i);
        rest.remove_prefix(bytes);
        return value;
    }
    std::string_view GetText()
    {
        const std::size_t size = Get(2);
        if (!ok || rest.size() < size) {
            ok = false;
            return {};
        }
        const std::string_view text = rest.substr(0, size);
        rest.remove_prefix(size);
        return text;
    }
};
} // namespace

FormsCache::FormsCache(const std::string& table, const WordForms& forms)
{
    std::uint64_t tableSize = 0;
    std::uint64_t tableHash = Hash({});
    const bool tableRead = ReadFile(table, [&](std::string_view bytes) {
        tableSize += bytes.size();
        tableHash = Hash(bytes, tableHash);
    });
    const std::optional<std::string> aff = Identity(forms.AffFile());
    const std::optional<std::string> dic = Identity(forms.DicFile());
    const std::string folder = CacheFolder();
    if (!tableRead || !aff || !dic || folder.empty())
        return;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(table, error);
    if (error)
        return;
    char name[40];
    std::snprintf(name, sizeof name, "/forms-%016llx",
                  static_cast<unsigned long long>(Hash(absolute.lexically_normal().string())));
    path_ = folder + name;
    char tables[80];
    std::snprintf(tables, sizeof tables, "tables %016llx %016llx\n",
                  static_cast<unsigned long long>(Hash(kIrregularFormsText)),
                  static_cast<unsigned long long>(Hash(kFormExclusionsText)));
    key_ =
        "table " + std::to_string(tableSize) + ' ' + std::to_string(tableHash) + '\n' + *aff + *dic + tables;
}

bool FormsCache::ReadInto(WordForms& forms) const
{
    if (path_.empty())
        return false;
    std::string file;
    if (!ReadFile(path_, [&file](std::string_view bytes) { file += bytes; }))
        return false;
    Reader reader{file};
    if (!reader.rest.starts_with(kMagic))
        return false;
    reader.rest.remove_prefix(std::strlen(kMagic));
    const std::string_view key = reader.GetText();
    const std::uint64_t size = reader.Get(8);
    const std::uint64_t hash = reader.Get(8);
    if (!reader.ok || key != key_ || size != reader.rest.size() || hash != Hash(reader.rest))
        return false;
    // The whole file is walked before anything is given, so that a fault leaves `forms` as it
    // was; then it is walked again to give it.
    const Reader payload = reader;
    std::uint64_t wordCount = 0;
    for (const bool give : {false, true}) {
        reader = payload;
        std::vector<WordForms::StemId> ids(reader.Get(4));
        if (ids.size() > reader.rest.size())
            return false;
        if (give)
            forms.Reserve(forms.DistinctWords() + wordCount, forms.DistinctStems() + ids.size());
        for (WordForms::StemId& id : ids) {
            const std::string_view base = reader.GetText();
            if (give)
                id = forms.BaseForm(base);
        }
        const std::uint64_t words = reader.Get(4);
        if (words > reader.rest.size())
            return false;
        wordCount = words;
        std::vector<WordForms::StemId> stems;
        for (std::uint64_t w = 0; w < words && reader.ok; ++w) {
            const std::string_view spelling = reader.GetText();
            stems.resize(reader.Get(2));
            for (WordForms::StemId& stem : stems) {
                const std::uint64_t index = reader.Get(4);
                reader.ok = reader.ok && index < ids.size();
                stem = reader.ok ? ids[index] : 0;
            }
            if (give)
                forms.Remember(spelling, stems);
        }
        if (!reader.ok || !reader.rest.empty())
            return false;
    }
    return true;
}

bool FormsCache::Write(const WordForms& forms) const
{
    if (path_.empty())
        return false;
    // Only the base forms that words have, numbered afresh: the plain ones follow from them.
    std::vector<std::uint32_t> index(forms.DistinctStems(), kNone);
    std::vector<WordForms::StemId> used;
    for (WordForms::WordId id = 0; id < forms.DistinctWords(); ++id)
        for (const WordForms::StemId stem : forms.Stems(id, false))
            if (index[stem] == kNone) {
                index[stem] = static_cast<std::uint32_t>(used.size());
                used.push_back(stem);
            }
    std::string payload;
    Put(payload, used.size(), 4);
    for (const WordForms::StemId stem : used)
        PutText(payload, forms.BaseFormSpelling(stem));
    Put(payload, forms.DistinctWords(), 4);
    for (WordForms::WordId id = 0; id < forms.DistinctWords(); ++id) {
        PutText(payload, forms.Spelling(id));
        const auto stems = forms.Stems(id, false);
        Put(payload, stems.size(), 2);
        for (const WordForms::StemId stem : stems)
            Put(payload, index[stem], 4);
    }
    std::string file = kMagic;
    PutText(file, key_);
    Put(file, payload.size(), 8);
    Put(file, Hash(payload), 8);
    file += payload;

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    const std::string temporary = path_ + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < file.size()) {
        const ssize_t n = ::write(fd, file.data() + written, file.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool whole = written == file.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !whole || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
