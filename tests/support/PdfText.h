#pragma once

#include <QString>

namespace testsupport {

// The text of a PDF file as pdftotext reads it (layout kept); empty when the
// file cannot be read.
QString pdfText(const QString& path);
// The number of pages pdfinfo counts; 0 when the file cannot be read.
int pdfPageCount(const QString& path);

} // namespace testsupport
