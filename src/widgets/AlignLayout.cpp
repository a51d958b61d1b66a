#include "AlignLayout.h"

#include <QWidget>

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout()
{
    for (const Item& item : items_)
        delete item.item;
}

void AlignLayout::AddWidget(QWidget* widget, Align align)
{
    addChildWidget(widget);
    items_.append({new QWidgetItem(widget), align});
    invalidate();
}

void AlignLayout::addItem(QLayoutItem* item)
{
    items_.append({item, Align::Client});
}

int AlignLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index).item : nullptr;
}

QSize AlignLayout::sizeHint() const
{
    QSize hint(0, 0);
    for (const Item& item : items_) {
        const QSize size = item.item->sizeHint();
        hint = QSize(std::max(hint.width(), size.width()), hint.height() + size.height());
    }
    return hint;
}

QSize AlignLayout::minimumSize() const
{
    return {0, 0};
}

void AlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    int top = rect.top();
    int bottom = rect.bottom() + 1;
    for (const Item& item : items_) {
        const int height = item.item->sizeHint().height();
        if (item.align == Align::Top) {
            item.item->setGeometry(QRect(rect.left(), top, rect.width(), height));
            top += height;
        } else if (item.align == Align::Bottom) {
            bottom -= height;
            item.item->setGeometry(QRect(rect.left(), bottom, rect.width(), height));
        }
    }
    for (const Item& item : items_) {
        if (item.align == Align::Client)
            item.item->setGeometry(QRect(rect.left(), top, rect.width(), std::max(0, bottom - top)));
    }
}
