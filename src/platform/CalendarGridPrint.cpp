// Printing a calendar grid: the visible layer at the columns' own widths, on
// as many pages across and down as it takes, each page repeating the fixed
// rows and the fixed columns, with back colours and merged cells drawn. Five
// months of day columns squeezed onto one page could not be read.
#include "platform/CalendarGrid.h"
#include "platform/FileDialogs.h"
#include "platform/FileError.h"
#include "platform/Grid.h"
#include "platform/Printers.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <functional>

namespace platform {

bool CalendarGrid::PrintGrid(const QString& docName, bool showDialog, int orientation, double marginLeftRight,
                             double marginTopBottom)
{
    const QString choice = showDialog ? choosePrinter() : defaultPrinterName();
    if (choice.isEmpty())
        return false;
    std::unique_ptr<QPrinter> printer = printerNamed(choice);
    if (!printer) {
        // Not a printer: the print dialog's "print to file".
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice);
    }
    Grid::preparePrint(*printer, docName, orientation, marginLeftRight, marginTopBottom);
    printTo(*printer);
    return true;
}

namespace {

// Slices [from, to) of widths into pages of at most `room`, each slice at
// least one item. With `keepTogether`, a slice that would end inside a run
// of equal keys ends before the run instead, when that still fills half.
std::vector<std::pair<int, int>> slices(const std::vector<int>& items, const std::vector<int>& size, int room,
                                        const std::function<bool(int, int)>& sameRun)
{
    std::vector<std::pair<int, int>> out;
    size_t i = 0;
    while (i < items.size()) {
        size_t j = i;
        int used = 0;
        while (j < items.size() && (j == i || used + size[j] <= room)) {
            used += size[j];
            ++j;
        }
        if (sameRun && j < items.size() && sameRun(items[j - 1], items[j])) {
            size_t k = j - 1;
            int back = used;
            while (k > i && sameRun(items[k - 1], items[k])) {
                back -= size[k];
                --k;
            }
            if (k > i && back - size[k] >= room / 2)
                j = k;
        }
        out.emplace_back(int(i), int(j));
        i = j;
    }
    return out;
}

} // namespace

void CalendarGrid::printTo(QPrinter& printer) const
{
    if (m_dirty)
        const_cast<CalendarGrid*>(this)->relayout();
    QPainter painter;
    if (!painter.begin(&printer))
        throw FileError(QStringLiteral("The printer %1 cannot print.").arg(printer.printerName()));
    const QRect page = painter.viewport();
    painter.setFont(font());
    const QFontMetrics fm(font(), &printer);
    const double perTwip = printer.resolution() / 1440.0;
    const int rowH = fm.height() + std::max(2, fm.height() / 4);
    const int pad = std::max(1, fm.averageCharWidth() / 3);
    const QColor highlight = palette().color(QPalette::Highlight);

    std::vector<int> width(size_t(cols()), 0);
    for (int c = 0; c < cols(); ++c)
        width[size_t(c)] = colHidden(c) ? 0 : std::max(1, int(colWidth(c) * perTwip));
    const int nfr = std::min(m_fixedRows, rows()), nfc = std::min(m_fixedCols, cols());
    std::vector<int> fixedCols, dayCols, dataRows;
    int fixedW = 0;
    for (int c = 0; c < nfc; ++c)
        if (width[size_t(c)] > 0) {
            fixedCols.push_back(c);
            fixedW += width[size_t(c)];
        }
    for (int c = nfc; c < cols(); ++c)
        if (width[size_t(c)] > 0)
            dayCols.push_back(c);
    for (int r = nfr; r < rows(); ++r)
        dataRows.push_back(r);
    std::vector<int> colSize(dayCols.size()), rowSize(dataRows.size(), rowH);
    for (size_t i = 0; i < dayCols.size(); ++i)
        colSize[i] = width[size_t(dayCols[i])];
    // Pages across end at a change of the first header row (a month) where they can.
    const auto sameMonth = [&](int a, int b) {
        return nfr > 0 && !textMatrix(0, a).isEmpty() && textMatrix(0, a) == textMatrix(0, b);
    };
    auto across = slices(dayCols, colSize, std::max(1, page.width() - fixedW), sameMonth);
    auto down = slices(dataRows, rowSize, std::max(rowH, page.height() - nfr * rowH), {});
    // A grid of header rows only still prints its one page.
    if (across.empty())
        across.emplace_back(0, 0);
    if (down.empty())
        down.emplace_back(0, 0);

    // Draws rows r1..r2 and the listed columns at (x0, y0); merged runs cut at the edges.
    const auto drawBlock = [&](int r1, int r2, const std::vector<int>& colsShown, int x0, int y0) {
        if (colsShown.empty() || r1 > r2)
            return;
        std::vector<int> x(colsShown.size() + 1, x0);
        for (size_t i = 0; i < colsShown.size(); ++i)
            x[i + 1] = x[i] + width[size_t(colsShown[i])];
        const int c1 = colsShown.front(), c2 = colsShown.back();
        const auto xOf = [&](int col, bool right) {
            const auto it = std::lower_bound(colsShown.begin(), colsShown.end(), col);
            const size_t i = size_t(it - colsShown.begin());
            return right ? x[std::min(i + 1, colsShown.size())] : x[i];
        };
        for (int r = r1; r <= r2; ++r)
            for (int c : colsShown) {
                const QRect range = mergedRange(r, c);
                const int top = std::max(range.top(), r1), left = std::max(range.left(), c1);
                // The first shown cell of the run draws it.
                if (r != top || c != *std::lower_bound(colsShown.begin(), colsShown.end(), left))
                    continue;
                const int right = std::min(range.right(), c2), bottom = std::min(range.bottom(), r2);
                const int lastShown = *(std::upper_bound(colsShown.begin(), colsShown.end(), right) - 1);
                const QRect cell(QPoint(xOf(c, false), y0 + (top - r1) * rowH),
                                 QPoint(xOf(lastShown, true) - 1, y0 + (bottom - r1 + 1) * rowH - 1));
                const bool fixed = r < m_fixedRows || c < m_fixedCols;
                QColor back = m_cells.back(r, c).resolve(highlight);
                if (!back.isValid() && fixed)
                    back = QColor(230, 230, 230);
                if (back.isValid())
                    painter.fillRect(cell, back);
                painter.setPen(QPen(QColor(150, 150, 150), 0));
                painter.drawRect(cell);
                const QString& text = m_cells.text(r, c);
                if (text.isEmpty())
                    continue;
                QColor fore = m_cells.fore(r, c).resolve(highlight);
                painter.setPen(fore.isValid() ? fore : QColor(Qt::black));
                Qt::Alignment align = fixed ? fixedAlignment(c) : colAlignment(c);
                if (!(align & Qt::AlignHorizontal_Mask))
                    align |= Qt::AlignLeft;
                if (!(align & Qt::AlignVertical_Mask))
                    align |= Qt::AlignVCenter;
                painter.save();
                painter.setClipRect(cell);
                painter.drawText(cell.adjusted(pad, 0, -pad, 0), int(align) | Qt::TextSingleLine, text);
                painter.restore();
            }
    };

    bool first = true;
    for (const auto& [d1, d2] : down) {
        for (const auto& [a1, a2] : across) {
            if (!first)
                printer.newPage();
            first = false;
            const std::vector<int> shown(dayCols.begin() + a1, dayCols.begin() + a2);
            const int top = page.top(), left = page.left();
            const int bodyTop = top + nfr * rowH;
            drawBlock(0, nfr - 1, fixedCols, left, top);
            drawBlock(0, nfr - 1, shown, left + fixedW, top);
            if (d1 < d2) {
                drawBlock(dataRows[size_t(d1)], dataRows[size_t(d2 - 1)], fixedCols, left, bodyTop);
                drawBlock(dataRows[size_t(d1)], dataRows[size_t(d2 - 1)], shown, left + fixedW, bodyTop);
            }
        }
    }
    painter.end();
}

} // namespace platform
