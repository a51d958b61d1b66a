#pragma once

#include <QLayout>
#include <QList>

// Lays out widgets by the edge they are aligned to: those aligned to the top stack down from
// the top edge at their own heights, those aligned to the bottom stack up from the bottom
// edge, all across the full width, and the one aligned to the client area takes the height
// left between them, or none when nothing is left. It asks for no minimum size: a parent
// smaller than its widgets cuts them off.
class AlignLayout : public QLayout
{
public:
    enum class Align { Top, Bottom, Client };

    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    void AddWidget(QWidget* widget, Align align);

    // A widget added without an edge fills the client area.
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Item
    {
        QLayoutItem* item;
        Align align;
    };
    QList<Item> items_;
};
