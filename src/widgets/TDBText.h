#pragma once

#include <QLabel>

#include <string>

class TDataSource;

// A one-line label showing a field of the current record of a data source's table. The text
// is shown as it is ("&" included), the width follows it and nothing is elided: a parent
// narrower than the text cuts it. Empty while the table is closed or has no current record.
//
// Destroy the label, or bind it to nothing, before its data source goes.
class TDBText : public QLabel
{
    Q_OBJECT
public:
    TDBText(TDataSource* source, std::string fieldName, QWidget* parent = nullptr);
    ~TDBText() override;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    const std::string& DataField() const { return fieldName_; }
    void SetDataField(std::string fieldName);

protected:
    void changeEvent(QEvent* event) override;

private:
    void DataChanged();
    void Fit();

    TDataSource* source_ = nullptr;
    int link_ = 0;
    std::string fieldName_;
};
