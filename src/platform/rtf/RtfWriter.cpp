#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RtfUnits.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace platform {

namespace {

QByteArray num(qreal v)
{
    return QByteArray::number(qRound(v));
}

QByteArray twips(qreal layoutUnits)
{
    return num(layoutUnitsToTwips(layoutUnits));
}

class Writer {
public:
    explicit Writer(const QTextDocument* doc)
        : m_doc(doc)
    {
        m_fonts << m_doc->defaultFont().family();
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            collect(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                collect(it.fragment().charFormat());
        }
    }

    QByteArray write()
    {
        QByteArray body;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat bf = b.blockFormat();
            if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                body += "\\page\n";
            body += "\\pard\\plain" + paragraph(bf);
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                body += '{' + character(f.charFormat()) + ' ' + escape(f.text()) + '}';
            }
            body += character(b.charFormat()) + "\\par\n";
            if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter && b.next().isValid() &&
                !(b.next().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                body += "\\page\n";
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
        out += "\\deftab" + num(layoutUnitsToTwips(m_doc->defaultTextOption().tabStopDistance())) + '\n';
        out += "{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escape(m_fonts.at(i)) + ";}";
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
    QString family(const QTextCharFormat& f) const
    {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_doc->defaultFont().family();
    }

    void collect(const QTextCharFormat& f)
    {
        const QString fam = family(f);
        if (!m_fonts.contains(fam))
            m_fonts << fam;
        if (f.foreground().style() != Qt::NoBrush)
            colorIndex(f.foreground().color(), true);
        if (f.background().style() != Qt::NoBrush)
            colorIndex(f.background().color(), true);
    }

    // Index in the colour table; entry 0 is the automatic colour.
    int colorIndex(const QColor& c, bool add = false)
    {
        const QColor rgb = c.toRgb();
        for (int i = 0; i < m_colors.size(); ++i)
            if (m_colors.at(i).rgb() == rgb.rgb())
                return i + 1;
        if (!add)
            return 0;
        m_colors << rgb;
        return int(m_colors.size());
    }

    QByteArray character(const QTextCharFormat& f)
    {
        QByteArray out = "\\f" + QByteArray::number(m_fonts.indexOf(family(f)));
        qreal size = f.fontPointSize();
        if (size <= 0)
            size = m_doc->defaultFont().pointSizeF();
        if (size <= 0)
            size = 12;
        out += "\\fs" + num(size * 2);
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
            if (b.lineHeight() != 100)
                out += "\\sl" + num(b.lineHeight() * 240 / 100) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight:
            out += "\\sl" + twips(b.lineHeight()) + "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            out += "\\sl-" + twips(b.lineHeight()) + "\\slmult0";
            break;
        default:
            break;
        }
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
    QList<QColor> m_colors;
};

} // namespace

QByteArray writeRtf(const QTextDocument* doc)
{
    return Writer(doc).write();
}

} // namespace platform
