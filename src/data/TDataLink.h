#pragma once

#include "TDataSource.h"

// A bound control's link to a data source: registered while bound, removed when the control
// binds elsewhere or goes, and dropped when the data source goes first.
class TDataLink
{
public:
    explicit TDataLink(TDataSource::Listener listener) : listener_(std::move(listener)) {}
    ~TDataLink() { SetDataSource(nullptr); }
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    TTable* DataSet() const { return source_ ? source_->DataSet() : nullptr; }

    void SetDataSource(TDataSource* source, int rows = 1);
    // How many records the control shows at once.
    void SetRows(int rows);

private:
    friend class TDataSource;
    void SourceGone()
    {
        source_ = nullptr;
        id_ = 0;
    }

    TDataSource::Listener listener_;
    TDataSource* source_ = nullptr;
    int id_ = 0;
};
