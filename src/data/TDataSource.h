#pragma once

#include <functional>
#include <vector>

class TDataLink;
class TTable;

enum class TDataEvent {
    Opened,         // the table opened
    DataSetChanged, // every held record may have changed: redraw all
    RecordMoved,    // the current record moved, the held records may have scrolled
};

// The only link between a table and the controls bound to it. Going, it unbinds the controls'
// links, so that controls and data sources may be destroyed in any order.
class TDataSource
{
public:
    using Listener = std::function<void(TDataEvent)>;

    explicit TDataSource(TTable* dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TTable* DataSet() const { return dataSet_; }
    void SetDataSet(TTable* dataSet);

    // A bound control registers here; `rows` is how many records it shows at once. `owner`,
    // when given, is told when the data source goes.
    int AddLink(Listener listener, int rows = 1, TDataLink* owner = nullptr);
    void SetLinkRows(int link, int rows);
    void RemoveLink(int link);
    int RowsWanted() const;

    // Called by the table.
    void Notify(TDataEvent event);

private:
    struct Link
    {
        int id;
        Listener listener;
        int rows;
        TDataLink* owner;
    };
    TTable* dataSet_ = nullptr;
    std::vector<Link> links_;
    int nextId_ = 1;
};
