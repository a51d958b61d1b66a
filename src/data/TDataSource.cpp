#include "TDataSource.h"

#include "TDataLink.h"
#include "TTable.h"

#include <algorithm>

TDataSource::TDataSource(TTable* dataSet)
{
    SetDataSet(dataSet);
}

TDataSource::~TDataSource()
{
    for (const Link& l : links_)
        if (l.owner)
            l.owner->SourceGone();
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TTable* dataSet)
{
    if (dataSet_)
        dataSet_->DetachDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AttachDataSource(this);
}

int TDataSource::AddLink(Listener listener, int rows, TDataLink* owner)
{
    links_.push_back({nextId_, std::move(listener), std::max(rows, 1), owner});
    if (dataSet_)
        dataSet_->RowsWantedChanged();
    return nextId_++;
}

void TDataSource::SetLinkRows(int link, int rows)
{
    for (auto& l : links_)
        if (l.id == link && l.rows != std::max(rows, 1)) {
            l.rows = std::max(rows, 1);
            if (dataSet_)
                dataSet_->RowsWantedChanged();
        }
}

void TDataSource::RemoveLink(int link)
{
    std::erase_if(links_, [link](const Link& l) { return l.id == link; });
}

int TDataSource::RowsWanted() const
{
    int rows = 1;
    for (const auto& l : links_)
        rows = std::max(rows, l.rows);
    return rows;
}

void TDataSource::Notify(TDataEvent event)
{
    // A listener may add or remove links while it redraws; walk a copy of the ids.
    std::vector<int> ids;
    for (const auto& l : links_)
        ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(links_.begin(), links_.end(), [id](const Link& l) { return l.id == id; });
        if (it != links_.end() && it->listener)
            it->listener(event);
    }
}
