#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// Writes the document as RTF: the font and colour tables, the character and
// paragraph formats, tabs, line and page breaks that readRtf reads. Text
// other than printable ASCII is written as "\uN?".
QByteArray writeRtf(const QTextDocument* doc);

} // namespace platform
