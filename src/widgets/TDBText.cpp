#include "TDBText.h"

#include "data/ErrorReport.h"
#include "data/TDataSource.h"
#include "data/TTable.h"
#include "text/QtCp1250.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

TDBText::TDBText(TDataSource* source, std::string fieldName, QWidget* parent)
    : QLabel(parent), fieldName_(std::move(fieldName))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selectable, yet never a stop for the keyboard: a click leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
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

// The toolkit's own menu would speak English; this one copies the selection, or else the whole text.
void TDBText::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString copied = hasSelectedText() ? selectedText() : text();
    QAction* copy = menu->addAction(QStringLiteral("Kopiuj"));
    copy->setEnabled(!copied.isEmpty());
    connect(copy, &QAction::triggered, this, [copied] { QGuiApplication::clipboard()->setText(copied); });
    menu->popup(event->globalPos());
    event->accept();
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
