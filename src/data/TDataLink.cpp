#include "TDataLink.h"

void TDataLink::SetDataSource(TDataSource* source, int rows)
{
    if (source_)
        source_->RemoveLink(id_);
    source_ = source;
    id_ = source_ ? source_->AddLink(listener_, rows, this) : 0;
}

void TDataLink::SetRows(int rows)
{
    if (source_)
        source_->SetLinkRows(id_, rows);
}
