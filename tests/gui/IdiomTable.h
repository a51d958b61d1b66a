#pragma once

// The program's idiom table over a table file written into a temporary folder: the fields
// Idiom, Znaczenie and the calculated Opis, a data source, and a record filter that rejects
// idioms starting with a chosen prefix.

#include "Fixtures.h"
#include "data/TDataSource.h"
#include "data/TStringField.h"
#include "data/TTable.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

struct IdiomTable
{
    QTemporaryDir dir;
    TTable table;
    TStringField idiom{table, "Idiom", 60};
    TStringField meaning{table, "Znaczenie", 100};
    TStringField opis{table, "Opis", 100, TFieldKind::Calculated};
    TDataSource source{&table};
    std::string rejectPrefix;

    explicit IdiomTable(const std::vector<fixtures::Record>& records)
    {
        fixtures::WriteTable(dir, "Plinor.db", fixtures::IdiomOptions(), records);
        table.TableName = "Plinor.db";
        table.DatabaseName = dir.path().toStdString();
        table.OnCalcFields = [this](TTable&) { opis.SetAsString(meaning.AsString()); };
        table.OnFilterRecord = [this](TTable&, bool& Accept) {
            Accept = rejectPrefix.empty() || idiom.AsString().rfind(rejectPrefix, 0) != 0;
        };
    }

    // Switches the filter on with a new prefix, the way a search does.
    void Search(std::string prefix)
    {
        rejectPrefix = std::move(prefix);
        table.DisableControls();
        table.SetFiltered(true);
        table.First();
        table.EnableControls();
    }

    static std::vector<fixtures::Record> Numbered(int count)
    {
        std::vector<fixtures::Record> records;
        for (int i = 0; i < count; ++i)
            records.push_back({"idiom " + std::to_string(i), "meaning " + std::to_string(i)});
        return records;
    }
};
