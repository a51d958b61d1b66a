#pragma once

#include <QHeaderView>

// The grid's indicator column: a plain button-face section per row, with an arrow on the
// row that the model reports as current (Qt::UserRole of the vertical header data).
class TIndicatorHeader : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int Width = 11;

    explicit TIndicatorHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
