#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace platform {

// The largest RTF document the reader takes: well above a template with a
// letterhead picture (pictures are stored as hex, twice their size).
inline constexpr qsizetype kMaxRtfBytes = 16 * 1024 * 1024;
QString rtfTooLargeMessage();
// A document that holds more than the layout places in reasonable time
// (`what`: "more than 5,000 table rows") is refused with this message.
QString rtfTooComplexMessage(const QString& what);

// True when the data begins as an RTF document does ("{\rtf").
bool looksLikeRtf(const QByteArray& data);

// Reads an RTF document into `doc`, replacing its content. It takes what
// documents written by word processors hold for letters and agreements:
// fonts, colours, character and paragraph formats, tabs, line and page
// breaks, special characters and text in any single-byte or double-byte
// code page or Unicode (each font's text in its own character set), PNG and
// JPEG pictures, and tables (as text tables). Hidden text is dropped, and so
// are destinations that carry no body text (style sheet, document
// information, headers, footers and footnotes, field instructions, other
// pictures, unknown "\*" groups). Hostile input costs no more than its size:
// at most 64 tab stops a paragraph and 1,000 fonts, groups nested deeper
// than a few hundred are skipped, numbers are clamped. Throws FileError when
// the data is not RTF or is larger than kMaxRtfBytes (the document is then
// unchanged), and when it holds more than the layout places in reasonable
// time: more than 2,000,000 characters, 50,000 paragraphs, 5,000 table rows,
// 20,000 table cells, 1,000 paragraphs in a cell, a table row taller than
// some ten pages or 10,000 changes of format in a paragraph (the document is
// then left part-read: RichTextBox reads into a document of its own first).
void readRtf(const QByteArray& data, QTextDocument* doc);

} // namespace platform
