#pragma once

#include <QHeaderView>

namespace platform {

class Grid;

// Takes the place of a Grid's header view and draws its fixed rows (the
// horizontal one) or fixed columns (the vertical one) there, so that they
// scroll along with the cells one way and stay in view the other way.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, Grid* grid);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Grid* m_grid;
};

} // namespace platform
