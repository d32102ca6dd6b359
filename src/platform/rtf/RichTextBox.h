#pragma once

#include <QByteArray>
#include <QTextEdit>

namespace platform {

// The rich text box: an editable document that loads and saves RTF, finds
// text and replaces the selection. Positions count characters of the
// document, a paragraph break counting one.
class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the content with the RTF file. Throws FileError when the file
    // cannot be read, is not RTF or is larger than kMaxRtfBytes; the content is then unchanged.
    void LoadFile(const QString& path);
    // Writes the content as RTF. The file is replaced only when the whole
    // document has been written; a failure throws FileError and leaves the
    // earlier file as it was.
    void SaveFile(const QString& path) const;

    QByteArray textRTF() const;
    // Throws FileError when the data is not RTF or is too large.
    void setTextRTF(const QByteArray& rtf);

    // The plain text and its length in positions.
    QString text() const;
    int textLength() const;

    // Finds the text from `start` on, without regard to letter case or whole
    // words. The match becomes the selection; -1 when there is none.
    int Find(const QString& what, int start = 0);

    int selStart() const;
    int selLength() const;
    // Selects `length` characters from `start`; clamped to the document.
    void setSelection(int start, int length);
    // Replaces the selection with the text, which takes the character format
    // of the first replaced character. A line feed (or CR LF) in the text
    // becomes one paragraph break; the new paragraph keeps the paragraph's format.
    void replaceSelection(const QString& text);
};

} // namespace platform
