#include "TDBText.h"

#include "data/ErrorReport.h"
#include "data/TDataSource.h"
#include "data/TTable.h"
#include "text/QtCp1250.h"

#include <QEvent>

TDBText::TDBText(TDataSource* source, std::string fieldName, QWidget* parent)
    : QLabel(parent), fieldName_(std::move(fieldName))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    SetDataSource(source);
    DataChanged();
}

void TDBText::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    DataChanged();
}

void TDBText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Fit();
}

void TDBText::DataChanged()
{
    QString shown;
    TTable* table = link_.DataSet();
    if (table && table->Active() && !table->IsEmpty()) {
        if (const TStringField* field = table->FindField(fieldName_)) {
            try {
                shown = text::ToUnicode(field->AsString());
            } catch (...) {
                ReportCurrentException();
            }
        }
    }
    setText(shown);
    Fit();
}

void TDBText::Fit()
{
    resize(sizeHint());
}
