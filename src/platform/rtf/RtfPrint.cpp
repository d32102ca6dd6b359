#include "platform/rtf/RtfPrint.h"

#include "platform/rtf/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace platform {

int deviceToTwips(double pixels, int pixelsPerInch)
{
    const double twips = pixels * 1440.0 / pixelsPerInch;
    double whole = std::round(twips);
    if (std::fabs(twips - std::trunc(twips)) == 0.5)
        whole = 2.0 * std::round(twips / 2.0);
    return int(whole);
}

TwipRect drawingRect(int leftMargin, int topMargin, int rightMargin, int bottomMargin, int offsetX,
                     int offsetY, int paperWidth, int paperHeight)
{
    return {leftMargin - offsetX, topMargin - offsetY, (paperWidth - rightMargin) - offsetX,
            (paperHeight - bottomMargin) - offsetY};
}

namespace {

bool isEmptyParagraph(const QTextBlock& b, const QTextFrame* root)
{
    return b.isValid() && b.length() == 1 && QTextCursor(b).currentFrame() == root &&
           !(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

// Empty paragraphs that spill onto the next page just before a page break
// would print that page blank and the break's text a page later: the break
// already starts a new page. They are taken out of the printed copy.
void dropSpilledEmptyParagraphs(QTextDocument* copy, qreal pageHeight)
{
    if (pageHeight <= 0)
        return;
    QAbstractTextDocumentLayout* layout = copy->documentLayout();
    const QTextFrame* root = copy->rootFrame();
    const auto pageOf = [&](qreal y) { return int(std::floor(y / pageHeight)); };
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        if (!(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
            QTextCursor(b).currentFrame() != root)
            continue;
        QTextBlock firstEmpty;
        for (QTextBlock p = b.previous(); isEmptyParagraph(p, root); p = p.previous())
            firstEmpty = p;
        if (!firstEmpty.isValid() || !firstEmpty.previous().isValid())
            continue;
        // The content's last page, and the first empty paragraph that reaches
        // past it (the layout lets an empty line hang over a page's end, and
        // the break then counts from the page it hangs into).
        const QRectF content = layout->blockBoundingRect(firstEmpty.previous());
        const int contentPage = pageOf(content.bottom() - 0.5);
        QTextBlock spilled;
        for (QTextBlock p = firstEmpty; p != b; p = p.next())
            if (pageOf(layout->blockBoundingRect(p).bottom() - 0.5) > contentPage) {
                spilled = p;
                break;
            }
        if (!spilled.isValid())
            continue;
        QTextCursor c(copy);
        c.setPosition(spilled.position() - 1);
        c.setPosition(b.position() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        b = c.block();
    }
}

// The layout places text in 26.6 fixed-point device pixels: past 2^25
// pixels from the top its positions wrap, and pages print from the wrong
// text or blank (at 1,200 dots an inch, after some 2,500 pages). A document
// whose height, estimated high, comes near that is refused.
qreal heightLimitPoints(int dpi)
{
    return 0.9 * (1 << 25) / qMax(1, dpi) * 72.0;
}

// The document's height in points, estimated high: every character a full
// em wide (but at most a line of its own), lines of 1.2 times their size,
// each paragraph a line more, and the cells of a table, each an equal share
// of the width, one under another.
qreal highHeight(const QTextDocument* doc, qreal widthPoints)
{
    qreal height = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextTable* table = QTextCursor(b).currentTable();
        const qreal width = qMax<qreal>(1, widthPoints / (table ? qMax(1, table->columns()) : 1));
        height += 1.2 * qMax<qreal>(12, b.charFormat().fontPointSize());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const qreal size = qMax<qreal>(12, it.fragment().charFormat().fontPointSize());
            const qreal length = it.fragment().length();
            height += qMin(length, length * size / width) * 1.2 * size;
        }
    }
    return height;
}

} // namespace

int printDocument(const QTextDocument* doc, QPrinter* printer, int leftMargin, int topMargin, int rightMargin,
                  int bottomMargin)
{
    const qreal widthPoints = printer->paperRect(QPrinter::Point).width() - (leftMargin + rightMargin) / 20.0;
    if (highHeight(doc, widthPoints) > heightLimitPoints(printer->logicalDpiY()))
        throw std::runtime_error("The document is too long to print at this printer's resolution.");
    QPainter painter;
    if (!painter.begin(printer))
        throw std::runtime_error("The printer could not start the print job.");

    const int dpiX = printer->logicalDpiX();
    const int dpiY = printer->logicalDpiY();
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer->pageRect(QPrinter::DevicePixel);
    const TwipRect r = drawingRect(leftMargin, topMargin, rightMargin, bottomMargin,
                                   deviceToTwips(printable.left() - paper.left(), dpiX),
                                   deviceToTwips(printable.top() - paper.top(), dpiY),
                                   deviceToTwips(paper.width(), dpiX), deviceToTwips(paper.height(), dpiY));
    // The painter's origin is the printable area's corner, as the rectangle's.
    const QRectF area(r.left * dpiX / 1440.0, r.top * dpiY / 1440.0, (r.right - r.left) * dpiX / 1440.0,
                      (r.bottom - r.top) * dpiY / 1440.0);

    // A copy laid out for the printer: fonts at its resolution, pages of the area's size.
    std::unique_ptr<QTextDocument> copy(doc->clone());
    copy->setDefaultTextOption(doc->defaultTextOption());
    copy->documentLayout()->setPaintDevice(printer);
    copy->setDocumentMargin(0);
    copy->setPageSize(area.size());
    dropSpilledEmptyParagraphs(copy.get(), area.height());
    const int pages = qMax(1, copy->pageCount());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer->newPage();
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(area.left(), area.top() - view.top());
        painter.setClipRect(view);
        // A line that begins on the next page's first pixel (or ends on this
        // one's) touches the view; the layout would draw it on both pages.
        context.clip = view.adjusted(0, 0.5, 0, -0.5);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return pages;
}

int PrintRTF(const RichTextBox* box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
             QPrinter* printer)
{
    return printDocument(box->document(), printer, leftMargin, topMargin, rightMargin, bottomMargin);
}

} // namespace platform
