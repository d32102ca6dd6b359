#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// True when the data begins as an RTF document does ("{\rtf").
bool looksLikeRtf(const QByteArray& data);

// Reads an RTF document into `doc`, replacing its content. It takes what
// documents written by word processors hold for letters and agreements:
// fonts, colours, character and paragraph formats, tabs, line and page
// breaks, special characters and text in any single-byte or double-byte
// code page or Unicode. Destinations that carry no body text (style sheet,
// document information, headers and footers, field instructions, pictures,
// "\*" groups) are skipped; table rows become paragraphs with a tab between
// cells. Throws FileError when the data is not RTF.
void readRtf(const QByteArray& data, QTextDocument* doc);

} // namespace platform
