#include "platform/rtf/RtfPrint.h"

#include "platform/rtf/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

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

int printDocument(const QTextDocument* doc, QPrinter* printer, int leftMargin, int topMargin, int rightMargin,
                  int bottomMargin)
{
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
