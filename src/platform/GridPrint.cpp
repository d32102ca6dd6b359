// Printing a grid: its cells as shown (formats, alignments, bold), the
// hidden columns left out, as many pages as the rows take.
#include "platform/FileDialogs.h"
#include "platform/FileError.h"
#include "platform/Grid.h"
#include "platform/GridModel.h"
#include "platform/Printers.h"

#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

// Returns false and prints nothing when the chosen or default printer name is empty. Otherwise the
// page is set up and the grid printed, and a FileError from printTo reaches the caller.
bool Grid::PrintGrid(const QString& docName, bool showDialog, int orientation, double marginLeftRight,
                     double marginTopBottom)
{
    const QString choice = showDialog ? choosePrinter() : defaultPrinterName();
    if (choice.isEmpty())
        return false;
    std::unique_ptr<QPrinter> printer = printerForChoice(choice);
    preparePrint(*printer, docName, orientation, marginLeftRight, marginTopBottom);
    printTo(*printer);
    return true;
}

void Grid::preparePrint(QPrinter& printer, const QString& docName, int orientation, double marginLeftRight,
                        double marginTopBottom)
{
    printer.setDocName(docName);
    printer.setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Twips are twentieths of a point.
    const QMarginsF least = printer.pageLayout().minimumMargins();
    // The margins arrive in twips, so 1440 twips on a side becomes 72 points.
    const QMarginsF asked(marginLeftRight / 20, marginTopBottom / 20, marginLeftRight / 20,
                          marginTopBottom / 20);
    // Each side takes the larger of the asked margin and the printer's minimum, so a margin the
    // device cannot print is widened.
    const QMarginsF margins(std::max(least.left(), asked.left()), std::max(least.top(), asked.top()),
                            std::max(least.right(), asked.right()), std::max(least.bottom(), asked.bottom()));
    printer.setPageMargins(margins, QPageLayout::Point);
}

// Throws FileError when painting cannot begin on the printer. Fixed rows head every page, and
// hidden rows below them are skipped.
void Grid::printTo(QPrinter& printer) const
{
    std::vector<int> columns;
    // In the order shown, where the user has moved columns.
    for (int position = 0; position < cols(); ++position) {
        const int c = horizontalHeader()->logicalIndex(position);
        if (!colHidden(c) && columnWidth(c) > 0)
            columns.push_back(c);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw FileError(QStringLiteral("The printer %1 cannot print.").arg(printer.printerName()));
    const QRect page = painter.viewport();
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(normal);
    const QFontMetrics normalMetrics(normal, &printer);
    const QFontMetrics boldMetrics(bold, &printer);
    // Half an average character, at least one device unit. It pads both sides of each text and
    // adds to the row height.
    const int pad = std::max(1, normalMetrics.averageCharWidth() / 2);
    // Every row is as tall as the bold font, so bold and normal rows share one height.
    const int rowHeight = boldMetrics.height() + pad;
    // Clamped so a grid with fewer rows than its fixed count draws only the rows it has.
    const int fixed = std::min(fixedRows(), rows());
    // Each column as wide as its widest text prints; a grid wider than the
    // page is narrowed to fit, its longer texts cut short.
    std::vector<int> widths;
    int total = 0;
    for (int c : columns) {
        int widest = 0;
        for (int r = 0; r < rows(); ++r) {
            const QString text = m_model->data(m_model->index(r, c)).toString();
            // A cell is measured in bold when it lies in a fixed row or the model returns any font
            // for it, matching how drawRow prints it.
            const bool isBold = r < fixed || m_model->data(m_model->index(r, c), Qt::FontRole).isValid();
            widest = std::max(widest, (isBold ? boldMetrics : normalMetrics).horizontalAdvance(text));
        }
        // Two pads go to the sides of the text in drawRow, and the third leaves room beyond the
        // widest text.
        widths.push_back(widest + 3 * pad);
        total += widths.back();
    }
    // For example, widths totalling 1200 on a 1000-wide page are scaled by 1000/1200, so a 300
    // column becomes 250. Truncation can leave the sum slightly under the page width.
    if (total > page.width())
        for (int& w : widths)
            w = int(double(w) * page.width() / total);
    // A pen of width 0 draws a cosmetic one-pixel line on any device.
    const QPen line(QColor(160, 160, 160), 0);

    // Draws one row's cells left to right from top: a grey frame, then the display text, aligned
    // as the model asks and cut with an ellipsis to fit inside the padding.
    auto drawRow = [&](int row, int top) {
        int left = page.left();
        for (size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const int width = widths[i];
            const QRect cell(left, top, width, rowHeight);
            const QModelIndex at = m_model->index(row, c);
            const bool isBold = row < fixed || m_model->data(at, Qt::FontRole).isValid();
            painter.setFont(isBold ? bold : normal);
            painter.setPen(line);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            const auto align = Qt::Alignment(m_model->data(at, Qt::TextAlignmentRole).toInt());
            const QRect text = cell.adjusted(pad, 0, -pad, 0);
            painter.drawText(
                text, int(align),
                painter.fontMetrics().elidedText(m_model->data(at).toString(), Qt::ElideRight, text.width()));
            left += width;
        }
    };

    int top = page.top();
    // Fixed rows print first, whether or not they are hidden.
    for (int r = 0; r < fixed; ++r, top += rowHeight)
        drawRow(r, top);
    for (int r = fixed; r < rows(); ++r) {
        if (isRowHidden(r))
            continue;
        // A new page starts only when this row would pass the bottom and the page already holds a
        // data row, so a page too short for even one row still prints one.
        if (top + rowHeight > page.bottom() && top > page.top() + fixed * rowHeight) {
            printer.newPage();
            top = page.top();
            for (int f = 0; f < fixed; ++f, top += rowHeight)
                drawRow(f, top);
        }
        drawRow(r, top);
        top += rowHeight;
    }
    painter.end();
}

} // namespace platform
