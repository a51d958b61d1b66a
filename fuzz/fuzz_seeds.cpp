// Writes valid tables of every shape the writer makes into a directory: the seeds of the
// table fuzzer. Encrypted ones use the password the fuzzer tries first.

#include "paradox/Error.h"
#include "paradox/Writer.h"
#include "schema/WriterSchema.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Shape
{
    const char* name;
    paradox::WriterOptions options;
    int records;
};

paradox::WriterField Alpha(const std::string& name, std::uint8_t size)
{
    return {name, paradox::kAlpha, size};
}

paradox::WriterOptions Options(std::vector<paradox::WriterField> fields, std::uint16_t codePage,
                               std::uint8_t version, const std::string& password = {})
{
    paradox::WriterOptions o;
    o.fields = std::move(fields);
    o.codePage = codePage;
    o.version = version;
    o.password = password;
    return o;
}

std::string Value(int record, int field, std::size_t width)
{
    static const char* const words[] = {"kot", "w", "worku", "\xBF\xF3\xB3w", "ANI", "be,", "me", "pies"};
    std::string v;
    for (int i = 0; v.size() < width && i < 1 + (record + field) % 5; ++i) {
        if (!v.empty())
            v += (record % 3 == 0 ? '\t' : ' ');
        v += words[(record * 7 + field * 3 + i) % 8];
    }
    if (record % 4 == 1) // a value that fills its field, with no terminator
        v.resize(width, 'x');
    v.resize(std::min(v.size(), width));
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    const auto idiom = schema::WriterFields();
    std::vector<Shape> shapes = {
        {"plain-1250-v7", Options(idiom, 1250, 0x0C), 12},
        {"crypt-1250-v7", Options(idiom, 1250, 0x0C, "fuzz"), 12},
        {"plain-852-v4", Options(idiom, 852, 0x09), 7},
        {"crypt-437-v5", Options(idiom, 437, 0x0B, "fuzz"), 5},
        {"plain-v3", Options(idiom, 0, 0x03), 6},
        {"crypt-v35", Options(idiom, 0, 0x04, "fuzz"), 6},
        {"empty-v7", Options(idiom, 1250, 0x0C), 0},
        {"wide-1250", Options({Alpha("A", 255), Alpha("B", 255), Alpha("C", 1)}, 1250, 0x0C), 9},
        {"many-fields",
         Options(
             {Alpha("F1", 3), Alpha("F2", 1), Alpha("F3", 7), Alpha("F4", 2), Alpha("F5", 5), Alpha("F6", 1)},
             437, 0x09),
         20},
        {"mixed-types",
         Options({Alpha(schema::kIdiom.name, 20), {"N", paradox::kLong, 4}, {"D", paradox::kDate, 4}}, 1250,
                 0x0C),
         4},
    };
    Shape keyed{"keyed-1250", Options(idiom, 1250, 0x0C), 8};
    keyed.options.keyed = true;
    shapes.push_back(keyed);
    Shape chained{"chain-crypt-1k", Options({Alpha(schema::kIdiom.name, 30)}, 1250, 0x0C, "fuzz"), 40};
    chained.options.blockSize = 1024;
    chained.options.recordsPerBlockLimit = 3;
    shapes.push_back(chained);
    Shape big{"block16k", Options(idiom, 852, 0x0C), 30};
    big.options.blockSize = 16 * 1024;
    shapes.push_back(big);

    int failed = 0;
    for (const Shape& shape : shapes) {
        try {
            paradox::Writer writer(shape.options);
            for (int r = 0; r < shape.records; ++r) {
                std::vector<std::string> values;
                for (std::size_t f = 0; f < shape.options.fields.size(); ++f) {
                    const auto& field = shape.options.fields[f];
                    // Keyed tables need their records in key order: a leading number keeps it.
                    std::string v = field.type == paradox::kAlpha
                                        ? Value(r, static_cast<int>(f), field.size)
                                        : std::string(field.size, static_cast<char>(0x80 + r));
                    if (shape.options.keyed && f == 0)
                        v = std::string(1, static_cast<char>('A' + r)) + v.substr(0, field.size - 1);
                    values.push_back(v);
                }
                writer.Add(values);
            }
            writer.Save(dir / (std::string(shape.name) + ".db"));
        } catch (const paradox::Error& e) {
            std::fprintf(stderr, "%s: %s\n", shape.name, e.what());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
