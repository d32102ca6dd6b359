#pragma once

class QPrinter;
class QTextDocument;

namespace platform {

class RichTextBox;

// A rectangle in whole twips (1/1440 inch).
struct TwipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const TwipRect&) const = default;
};

// A length in device pixels as whole twips at the device's resolution:
// nearest, a half to the even number.
int deviceToTwips(double pixels, int pixelsPerInch);

// Where the text goes on a page, relative to the printable area, for margins
// measured from the paper's edges: each margin less the printable area's
// offset from the paper's top left corner. All values in twips.
TwipRect drawingRect(int leftMargin, int topMargin, int rightMargin, int bottomMargin, int offsetX,
                     int offsetY, int paperWidth, int paperHeight);

// Prints the whole document as one job, laid out for the printer's page
// inside the margins (twips from the paper's edges), page after page; an
// empty document prints one page. The document is not changed. Returns the
// number of pages. Throws std::runtime_error when the printer cannot start
// the job, or when the document may run longer than the layout places
// pages at the printer's resolution (some 2,500 pages at 1,200 dots an
// inch; what the reader loads stays far below).
int printDocument(const QTextDocument* doc, QPrinter* printer, int leftMargin, int topMargin, int rightMargin,
                  int bottomMargin);

// Prints the rich text box's content on the printer chosen for this job.
// The page count comes from the layout, so printing always ends.
int PrintRTF(const RichTextBox* box, int leftMargin, int topMargin, int rightMargin, int bottomMargin,
             QPrinter* printer);

} // namespace platform
