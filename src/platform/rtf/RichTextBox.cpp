#include "platform/rtf/RichTextBox.h"

#include "platform/FileError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    // RTF's default tab stop is half an inch.
    QTextOption o = document()->defaultTextOption();
    o.setTabStopDistance(twipsToLayoutUnits(720));
    document()->setDefaultTextOption(o);
}

void RichTextBox::LoadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    // Refused before it is read: the box keeps its content.
    if (f.size() > kMaxRtfBytes)
        throw FileError(QStringLiteral("%1: %2").arg(path, rtfTooLargeMessage()));
    // No more than the limit is read, whatever the file has grown to since its size was taken.
    const QByteArray data = f.read(kMaxRtfBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (data.size() > kMaxRtfBytes)
        throw FileError(QStringLiteral("%1: %2").arg(path, rtfTooLargeMessage()));
    if (!looksLikeRtf(data))
        throw FileError(QStringLiteral("%1: the file is not a Rich Text Format document.").arg(path));
    try {
        setTextRTF(data);
    } catch (const FileError& e) {
        // A document the reader refuses: the message names the file too.
        throw FileError(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
}

void RichTextBox::SaveFile(const QString& path) const
{
    const QByteArray data = textRTF();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size() || !f.commit())
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

QByteArray RichTextBox::textRTF() const
{
    return writeRtf(document());
}

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
    // Checked first: the reader throws only for data that is not RTF, so the
    // box keeps its content on a failure.
    if (!looksLikeRtf(rtf))
        throw FileError(QStringLiteral("The text is not a Rich Text Format document."));
    if (rtf.size() > kMaxRtfBytes)
        throw FileError(rtfTooLargeMessage());
    // Read into a document of its own: one the reader refuses part-way leaves
    // the box as it was.
    auto* read = new QTextDocument(this);
    try {
        readRtf(rtf, read);
    } catch (...) {
        delete read;
        throw;
    }
    read->setModified(false);
    // The box's first document is its control's, which deletes it on replacement.
    const QPointer<QTextDocument> before = document();
    setDocument(read);
    if (before && before->parent() == this)
        delete before;
}

QString RichTextBox::text() const
{
    return toPlainText();
}

int RichTextBox::textLength() const
{
    return document()->characterCount() - 1;
}

int RichTextBox::Find(const QString& what, int start)
{
    if (what.isEmpty())
        return -1;
    const QTextCursor found = document()->find(what, qMax(0, start));
    if (found.isNull())
        return -1;
    setTextCursor(found);
    return found.selectionStart();
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelection(int start, int length)
{
    const int end = textLength();
    start = qBound(0, start, end);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(qBound(start, start + qMax(0, length), end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextBox::replaceSelection(const QString& text)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // The format of the first replaced character (charFormat gives the one before the position).
    QTextCursor first(document());
    first.setPosition(start);
    if (end > start)
        first.setPosition(start + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = first.charFormat();
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    c.beginEditBlock();
    c.insertText(t, format);
    c.endEditBlock();
    setTextCursor(c);
}

} // namespace platform
