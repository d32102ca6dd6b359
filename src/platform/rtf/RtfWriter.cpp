/*
 * Turns a QTextDocument into RTF text. writeRtf builds a Writer, whose constructor first walks
 * every block and fragment to fill the font and colour tables. write() then renders the body
 * through writeFrame, which sends blocks to writeBlock and tables to writeTable. Only after the
 * body is done does write() put the header with both tables in front of it, so fonts met while
 * writing the body still reach the table. paragraph() and character() turn formats into control
 * words, escape() prepares text and picture() embeds images, and every length passes through
 * layoutUnitsToTwips and num.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RtfUnits.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace platform {

namespace {

// Lengths beyond any page are not written: the reader would clamp them anyway.
constexpr qreal kMaxTwips = 31680;

// Clamps to plus or minus kMaxTwips before rounding, so 40000.4 is written as 31680 and -12.6 as
// -13; used for twip counts and half-point sizes alike.
QByteArray num(qreal v)
{
    return QByteArray::number(qRound(qBound(-kMaxTwips, v, kMaxTwips)));
}

// Layout units to a twip count; where qt_defaultDpiY() gives 96, 12 units become 180 twips.
QByteArray twips(qreal layoutUnits)
{
    return num(layoutUnitsToTwips(layoutUnits));
}

// Holds one document and the font and colour tables built for it; writeRtf makes a new one for
// each call.
class Writer {
public:
    // The default font is added first so it gets index 0, the one \deff0 names. Colours must be
    // gathered here because character() looks them up without adding, so a colour first met there
    // would be written as 0, the automatic colour.
    explicit Writer(const QTextDocument* doc)
        : m_doc(doc)
    {
        fontIndex(m_doc->defaultFont().family());
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            collect(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                collect(it.fragment().charFormat());
        }
    }

    // The body is built before the header because character() can still add fonts while writing
    // it; both tables are complete only afterwards.
    QByteArray write()
    {
        QByteArray body;
        writeFrame(m_doc->rootFrame(), body);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
        // The default tab distance, also converted to twips.
        out += "\\deftab" + num(layoutUnitsToTwips(m_doc->defaultTextOption().tabStopDistance())) + '\n';
        out += "{\\fonttbl";
        // Entries are written in the order fontIndex handed out indexes, so \fN in the body names
        // the Nth entry.
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escape(m_fonts.at(i)) + ";}";
        // The lone ';' is colour 0, the automatic colour; stored colours follow from index 1, as
        // colorIndex numbers them.
        out += "}\n{\\colortbl;";
        for (const QColor& c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                   "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // Walks a frame's children in order; tables go to the row writer, and other frames are walked
    // recursively so their blocks come out as plain paragraphs.
    void writeFrame(const QTextFrame* frame, QByteArray& body)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child))
                    writeTable(table, body);
                else
                    writeFrame(child, body);
            } else if (it.currentBlock().isValid()) {
                writeBlock(it.currentBlock(), body);
            }
        }
    }

    // \pard and \plain reset paragraph and character formatting, so nothing carries over from the
    // paragraph before. The block's own char format is written just before \par, where it applies
    // to the paragraph mark.
    void writeBlock(const QTextBlock& b, QByteArray& body)
    {
        const QTextBlockFormat bf = b.blockFormat();
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            body += "\\page\n";
        body += "\\pard\\plain" + paragraph(bf) + text(b) + character(b.charFormat()) + "\\par\n";
        // A break after is written only when a next block exists and does not already ask for a
        // break before, so two adjacent break policies give one \page, not two.
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter && b.next().isValid() &&
            !(b.next().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            body += "\\page\n";
    }

    // A table row by row, each cell's paragraphs ending with \cell (the last)
    // or \par; a table inside a cell gives its paragraphs to the cell.
    void writeTable(const QTextTable* table, QByteArray& body)
    {
        const QTextTableFormat tf = table->format();
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        const int columns = table->columns();
        // The table's cell padding becomes the \trgaph value.
        QByteArray rowDef = "\\trowd\\trgaph" + twips(tf.cellPadding());
        int right = 0;
        // With three columns and no fixed widths, each is 3120 twips and the right edges come out
        // as 3120, 6240 and 9360.
        for (int c = 0; c < columns; ++c) {
            int width = 9360 / columns; // the text width of a letter page with one-inch margins
            // Only fixed widths are taken; percentage or variable constraints keep the even share.
            // A fixed width is held between 1 twip and kMaxTwips.
            if (c < widths.size() && widths.at(c).type() == QTextLength::FixedLength)
                width = qBound(1, qRound(layoutUnitsToTwips(widths.at(c).rawValue())), int(kMaxTwips));
            // \cellx takes the cell's right edge, a running total capped at kMaxTwips.
            right = qMin(right + width, int(kMaxTwips));
            // Any border width above zero gives every cell a single thin border on all four sides.
            if (tf.border() > 0)
                rowDef += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                          "\\clbrdrr\\brdrs\\brdrw10";
            rowDef += "\\cellx" + QByteArray::number(right);
        }
        rowDef += '\n';
        // The same row definition is written before every row.
        for (int r = 0; r < table->rows(); ++r) {
            body += rowDef;
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // A spanned cell answers cellAt for each position it covers. Its content is
                // written only at its top-left position, and the other positions get an empty
                // \cell, so every row still has one \cell per column.
                if (cell.row() == r && cell.column() == c) {
                    for (auto it = cell.begin(); !it.atEnd(); ++it) {
                        if (const QTextFrame* inner = it.currentFrame())
                            writeCellFrame(inner, body);
                        else if (it.currentBlock().isValid())
                            writeCellBlock(it.currentBlock(), body);
                    }
                }
                // The cell's last paragraph ends with the cell mark, not \par.
                if (body.endsWith("\\par\n"))
                    body.chop(5);
                body += "\\cell\n";
            }
            // The row definition is repeated without its newline, ahead of \row.
            body += rowDef.chopped(1) + "\\row\n";
        }
    }

    // Recurses through nested frames so every block inside them lands in the current cell.
    void writeCellFrame(const QTextFrame* frame, QByteArray& body)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* inner = it.currentFrame())
                writeCellFrame(inner, body);
            else if (it.currentBlock().isValid())
                writeCellBlock(it.currentBlock(), body);
        }
    }

    void writeCellBlock(const QTextBlock& b, QByteArray& body)
    {
        // \intbl marks the paragraph as part of the table row.
        body += "\\pard\\plain\\intbl" + paragraph(b.blockFormat()) + text(b) + character(b.charFormat()) +
                "\\par\n";
    }

    // Each fragment becomes its own group, so its formatting ends at the closing brace and the
    // next fragment starts over.
    QByteArray text(const QTextBlock& b)
    {
        QByteArray out;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat()) {
                // An image fragment holds one placeholder character per image, so a fragment of
                // two characters writes the picture twice.
                for (qsizetype i = 0; i < f.text().size(); ++i)
                    out += picture(f.charFormat().toImageFormat());
                continue;
            }
            out += '{' + character(f.charFormat()) + ' ' + escape(f.text()) + '}';
        }
        return out;
    }

    // A picture as PNG (or JPEG when it was read as one), at its shown size.
    QByteArray picture(const QTextImageFormat& f) const
    {
        // The image is looked up among the document's resources by its name. Byte-array, QImage
        // and QPixmap resources are taken; anything else, or bytes that do not load, yields no
        // picture.
        const QVariant resource = m_doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
        QByteArray data;
        QImage image;
        if (resource.userType() == QMetaType::QByteArray) {
            data = resource.toByteArray();
            image.loadFromData(data);
        } else if (resource.userType() == QMetaType::QImage) {
            image = resource.value<QImage>();
        } else if (resource.userType() == QMetaType::QPixmap) {
            image = resource.value<QPixmap>().toImage();
        }
        if (image.isNull())
            return {};
        // Only bytes read from a resource can pass through unchanged. A QImage or QPixmap leaves
        // data empty and is encoded as PNG, as is byte data that is neither JPEG nor PNG.
        const bool jpeg = data.startsWith("\xFF\xD8\xFF");
        if (!jpeg && !data.startsWith("\x89PNG")) {
            data.clear();
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // The shown size comes from the format when it is set, otherwise 15 twips per pixel; a 200
        // by 100 image with no size set gets \picwgoal3000\pichgoal1500.
        const qreal w = f.width() > 0 ? layoutUnitsToTwips(f.width()) : image.width() * 15.0;
        const qreal h = f.height() > 0 ? layoutUnitsToTwips(f.height()) : image.height() * 15.0;
        QByteArray out = "{\\pict" + QByteArray(jpeg ? "\\jpegblip" : "\\pngblip") + "\\picw" +
                         QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height()) +
                         "\\picwgoal" + num(w) + "\\pichgoal" + num(h) + '\n';
        // Hex is written 128 characters, that is 64 bytes, per line.
        const QByteArray hex = data.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + '\n';
        out += '}';
        return out;
    }

    // The first listed family, or the document's default font when the format names none or only
    // an empty one.
    QString family(const QTextCharFormat& f) const
    {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_doc->defaultFont().family();
    }

    // Adds the format's font and any set foreground or background colour; colours with NoBrush are
    // skipped because character() writes none for them.
    void collect(const QTextCharFormat& f)
    {
        fontIndex(family(f));
        if (f.foreground().style() != Qt::NoBrush)
            colorIndex(f.foreground().color(), true);
        if (f.background().style() != Qt::NoBrush)
            colorIndex(f.background().color(), true);
    }

    // Index in the font table, the font added when it is new. Looked up by
    // hash: a document may use thousands of fonts.
    int fontIndex(const QString& family)
    {
        const auto found = m_fontIndex.constFind(family);
        if (found != m_fontIndex.constEnd())
            return *found;
        m_fonts << family;
        m_fontIndex.insert(family, int(m_fonts.size()) - 1);
        return int(m_fonts.size()) - 1;
    }

    // Index in the colour table; entry 0 is the automatic colour.
    int colorIndex(const QColor& c, bool add = false)
    {
        // Keyed by RGB alone, so colours that differ only in alpha share one entry.
        const QRgb rgb = c.toRgb().rgb();
        const auto found = m_colorIndex.constFind(rgb);
        if (found != m_colorIndex.constEnd())
            return *found;
        if (!add)
            return 0;
        m_colors << QColor(rgb);
        // The stored index is the list size after appending, so the first colour gets 1 and lines
        // up with the table's empty entry 0.
        m_colorIndex.insert(rgb, int(m_colors.size()));
        return int(m_colors.size());
    }

    QByteArray character(const QTextCharFormat& f)
    {
        // Font size is in half-points, taken from the format, then the default font, then 12; a
        // 10.5 point size gives \fs21.
        QByteArray out = "\\f" + QByteArray::number(fontIndex(family(f)));
        qreal size = f.fontPointSize();
        if (size <= 0)
            size = m_doc->defaultFont().pointSizeF();
        if (size <= 0)
            size = 12;
        out += "\\fs" + num(size * 2);
        // Any weight above Medium, for example DemiBold, is written as bold.
        if (f.fontWeight() > QFont::Medium)
            out += "\\b";
        if (f.fontItalic())
            out += "\\i";
        if (f.fontUnderline())
            out += "\\ul";
        if (f.fontStrikeOut())
            out += "\\strike";
        if (f.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            out += "\\highlight" + QByteArray::number(colorIndex(f.background().color()));
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        return out;
    }

    // Horizontal alignment is tested as centre, then justify, then right; left, or no alignment,
    // gives \ql.
    static QByteArray paragraph(const QTextBlockFormat& b)
    {
        QByteArray out;
        const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            out += "\\qr";
        else
            out += "\\ql";
        // Zero lengths are left out and stay at the reader's default.
        if (b.leftMargin() != 0)
            out += "\\li" + twips(b.leftMargin());
        if (b.rightMargin() != 0)
            out += "\\ri" + twips(b.rightMargin());
        if (b.textIndent() != 0)
            out += "\\fi" + twips(b.textIndent());
        if (b.topMargin() != 0)
            out += "\\sb" + twips(b.topMargin());
        if (b.bottomMargin() != 0)
            out += "\\sa" + twips(b.bottomMargin());
        switch (b.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // Proportional height is a percentage of single spacing, which is 240 with \slmult1:
            // 150 percent becomes \sl360\slmult1. 100 percent is the default and is not written.
            if (b.lineHeight() != 100)
                out += "\\sl" + num(qMax<qreal>(1, b.lineHeight() * 240 / 100)) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            // An at-least height, written in twips.
            if (b.lineHeight() > 0)
                out += "\\sl" + twips(b.lineHeight()) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            // Negative means exactly this high; the number itself is never negative.
            out += "\\sl-" + num(qMax<qreal>(1, qAbs(layoutUnitsToTwips(b.lineHeight())))) + "\\slmult0";
            break;
        default:
            break;
        }
        // Left tabs carry no type word, only their \tx position.
        for (const QTextOption::Tab& t : b.tabPositions()) {
            if (t.type == QTextOption::RightTab)
                out += "\\tqr";
            else if (t.type == QTextOption::CenterTab)
                out += "\\tqc";
            else if (t.type == QTextOption::DelimiterTab)
                out += "\\tqdec";
            out += "\\tx" + twips(t.position);
        }
        return out;
    }

    static QByteArray escape(const QString& text)
    {
        QByteArray out;
        out.reserve(text.size());
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += char(c);
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c == QChar::LineSeparator) {
                out += "\\line ";
            } else if (c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator) {
                // Embedded objects are not part of the subset; a paragraph
                // separator never stands inside a block's text.
            } else if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else if (c < 0x20) {
                // Other control characters have no meaning in a document.
            } else {
                // RTF takes a signed 16-bit number; each half of a surrogate pair goes alone.
                out += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
            }
        }
        return out;
    }

    const QTextDocument* m_doc;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
};

} // namespace

// A fresh Writer for each call, so tables from one document never carry into another.
QByteArray writeRtf(const QTextDocument* doc)
{
    return Writer(doc).write();
}

} // namespace platform
