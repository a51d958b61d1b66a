#pragma once

#include <QLabel>

#include "data/TDataLink.h"

#include <string>

// A one-line label showing a field of the current record of a data source's table. The text
// is shown as it is ("&" included), the width follows it and nothing is elided: a parent
// narrower than the text cuts it. Empty while the table is closed or has no current record.
// The mouse selects its text and the context menu copies it; it never takes the focus, by
// click or by Tab.
class TDBText : public QLabel
{
    Q_OBJECT
public:
    TDBText(TDataSource* source, std::string fieldName, QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void DataChanged();
    void Fit();

    TDataLink link_{[this](TDataEvent) { DataChanged(); }};
    std::string fieldName_;
};
