#include "IndicatorHeader.h"

#include <QPainter>
#include <QPolygon>

TIndicatorHeader::TIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setFixedWidth(Width);
}

QSize TIndicatorHeader::sizeHint() const
{
    return {Width, QHeaderView::sizeHint().height()};
}

void TIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The style may leave the painter clipped to nothing after drawing the section.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!model() || !model()->headerData(logicalIndex, Qt::Vertical, Qt::UserRole).toBool())
        return;
    // A small solid triangle pointing right, centred in the section.
    const QPoint centre = rect.center();
    const QPolygon arrow{
        {centre.x() - 2, centre.y() - 4}, {centre.x() + 2, centre.y()}, {centre.x() - 2, centre.y() + 4}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPolygon(arrow);
    painter->restore();
}
