#pragma once

// The dictionary table as the writer makes it, for the table builder, the benchmark and the
// test fixtures. Apart from Schema.h, so that what only reads the dictionary never compiles
// the writer.

#include "Schema.h"
#include "paradox/Writer.h"

#include <string>
#include <utility>
#include <vector>

namespace schema {

// The stored columns as the writer takes them.
inline std::vector<paradox::WriterField> WriterFields()
{
    std::vector<paradox::WriterField> fields;
    for (const Column& c : kStoredColumns)
        fields.push_back({c.name, paradox::kAlpha, c.size});
    return fields;
}

// The stored columns in Windows-1250, encrypted with `password` unless it is empty.
inline paradox::WriterOptions WriterOptions(std::string password = {})
{
    paradox::WriterOptions options;
    options.fields = WriterFields();
    options.codePage = 1250;
    options.password = std::move(password);
    return options;
}

} // namespace schema
