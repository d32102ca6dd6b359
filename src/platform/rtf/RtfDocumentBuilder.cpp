/*
 * Builds a QTextDocument from RTF as the reader meets its bytes. textByte routes each byte by the
 * current destination: picture hex, colour or font table entries, or a buffer of body bytes that
 * all share one character state. flushBytes decodes that buffer in the state's code page, and
 * append merges the text into runs. endParagraph writes the runs as a block at m_cursor;
 * paragraphs inside a table collect into cells and rows, which closeTable inserts as one
 * QTextTable. Counters stop the build through refuse, which throws FileError.
 */
#include "platform/rtf/RtfReaderState.h"

namespace platform::rtf_detail {

namespace {
// The limits as the message shows them, whatever the system's locale: "5,000".
QString counted(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}
} // namespace

void Reader::textByte(char c)
{
    // Bytes counted in m_skip are swallowed before any destination sees them.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (m_g.dest) {
    case Dest::Skip:
        return;
    case Dest::Pict:
        if (std::isxdigit(static_cast<unsigned char>(c)))
            m_pict.hex += c;
        return;
    case Dest::ColorTable:
        // A semicolon closes one colour entry. An entry with no component becomes an invalid
        // QColor, which charFormat treats as no colour. Otherwise each component is clamped and a
        // missing one binds to 0: \green128; gives (0, 128, 0), and \red300; gives a red of 255.
        if (c == ';') {
            m_colors.append(
                m_red < 0 && m_green < 0 && m_blue < 0
                    ? QColor()
                    : QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Dest::FontTable:
        if (c == ';')
            storeFont();
        else
            m_fontName += c;
        return;
    case Dest::Text:
        if (m_g.chr.hidden)
            return;
        // A change of character state flushes the bytes buffered under the old state, so each
        // buffer decodes with one code page and takes one format.
        if (!m_bytes.isEmpty() && !(m_bytesState == m_g.chr))
            flushBytes();
        if (m_bytes.isEmpty())
            m_bytesState = m_g.chr;
        m_bytes += c;
        return;
    }
}

// Keeps an entry only when its font number is not negative, and at the cap only when it redefines
// a number already held. The name is decoded in the font's own code page, or in the document's
// when that is 0, then trimmed. Cached character formats are dropped because they carry family
// names from the earlier table. The name buffer is cleared whether or not the entry was kept.
void Reader::storeFont()
{
    // Fonts past the cap read as the default font: each font is a format of
    // its own, and formats are what a document's size grows with.
    if (m_fontNumber >= 0 && (m_fonts.size() < kMaxFonts || m_fonts.contains(m_fontNumber))) {
        Font f;
        f.name = m_decoder.decode(m_fontName, m_fontCodePage ? m_fontCodePage : m_codePage).trimmed();
        f.codePage = m_fontCodePage;
        m_fonts.insert(m_fontNumber, f);
        m_charFormats.clear();
    }
    m_fontName.clear();
}

void Reader::finishPicture()
{
    // The picture is moved out and m_pict reset first, so each early return below still leaves a
    // fresh picture for the next one.
    Picture pict = std::move(m_pict);
    m_pict = Picture{};
    if (!pict.format || m_pictChr.hidden)
        return;
    // A nibble too many (a writer's slip) would shift every byte: the whole bytes are kept.
    if (pict.hex.size() % 2 != 0)
        pict.hex.chop(1);
    QByteArray bytes = pict.binary.isEmpty() ? QByteArray::fromHex(pict.hex) : pict.binary;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, pict.format);
    const QSize pixels = reader.size();
    if (!pixels.isValid() || pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaxPicturePixels)
        return;
    // A picture that would not decode within the image allocation limit
    // would print as a broken-image sign: it is dropped as a larger one is.
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // At least four bytes per pixel are assumed. For example, 4000 by 3000 pixels counts
    // 48,000,000 bytes, about 46 MiB, against the limit in MiB. A limit of 0 means Qt sets none,
    // and the check is skipped.
    if (limit > 0 && qint64(pixels.width()) * pixels.height() * qMax(bits, 32) / 8 > limit)
        return;
    // The size it prints at: the goal in twips, else the pixels at 96 per inch.
    const qreal w = (pict.goalW > 0 ? pict.goalW : pixels.width() * 15) * pict.scaleX / 100.0;
    const qreal h = (pict.goalH > 0 ? pict.goalH : pixels.height() * 15) * pict.scaleY / 100.0;
    const QString name = QStringLiteral("rtf-picture-%1").arg(++m_pictures);
    m_doc->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(twipsToLayoutUnits(qBound<qreal>(1, w, kMaxTwips)));
    image.setHeight(twipsToLayoutUnits(qBound<qreal>(1, h, kMaxTwips)));
    // The image travels as a run holding one object replacement character, in the character state
    // saved for the picture. insertRuns recognizes that run by its image name.
    addRun({QString(QChar::ObjectReplacementCharacter), m_pictChr, image});
    m_paraAtText = m_g.para;
}

int Reader::codePageOf(const CharState& s) const
{
    const auto it = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
    if (it != m_fonts.constEnd() && it->codePage != 0)
        return it->codePage;
    return m_codePage;
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The whole buffer decodes at once, so a double-byte character whose bytes were buffered one
    // at a time still reads as one character.
    const QString text = m_decoder.decode(m_bytes, codePageOf(m_bytesState));
    m_bytes.clear();
    append(text, m_bytesState);
}

void Reader::special(const QString& text)
{
    if (m_g.dest == Dest::Text)
        append(text, m_g.chr);
}

bool Reader::dropped(QChar c)
{
    // Drops C0 controls other than tab, the object replacement character and the paragraph
    // separator. The document uses the last two for images and block ends, so only finishPicture
    // and block insertion produce them.
    const char16_t u = c.unicode();
    return (u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter ||
           u == QChar::ParagraphSeparator;
}

bool Reader::breaksLine(QChar c)
{
    return c.isSpace() || c == kZeroWidthSpace;
}

// m_unbroken carries over from earlier text in the same paragraph. When a character would make the
// unbroken stretch longer than kMaxUnbroken, a zero-width space goes before it and the count
// restarts at 1. With a limit of 3, abcdefg becomes abc, ZWSP, def, ZWSP, g. A low surrogate never
// gets a space before it, which keeps its pair whole. The copy is made only once a change is
// needed.
QString Reader::breakLongWords(const QString& text)
{
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (breaksLine(c)) {
            m_unbroken = 0;
        } else if (++m_unbroken > kMaxUnbroken && !c.isLowSurrogate()) {
            if (!changed) {
                out = text.left(i);
                changed = true;
            }
            out += kZeroWidthSpace;
            m_unbroken = 1;
        }
        if (changed)
            out += c;
    }
    return changed ? out : text;
}

void Reader::append(QString text, const CharState& chr)
{
    if (chr.hidden)
        return;
    if (std::any_of(text.cbegin(), text.cend(), dropped))
        text.removeIf(dropped);
    if (text.isEmpty())
        return;
    // Characters are counted before zero-width spaces are added, so only the document's own text
    // counts against kMaxCharacters.
    m_characters += text.size();
    if (m_characters > kMaxCharacters)
        refuse("more than " + counted(kMaxCharacters) + " characters");
    text = breakLongWords(text);
    // Text in the same character state as the last run joins that run, unless the run is an image;
    // each new run counts against addRun's cap.
    if (!m_runs.empty() && m_runs.back().chr == chr && m_runs.back().image.name().isEmpty())
        m_runs.back().text += text;
    else
        addRun({text, chr, {}});
    m_paraAtText = m_g.para;
}

QTextCharFormat Reader::charFormat(const CharState& s)
{
    const auto cached = m_charFormats.constFind(s);
    if (cached != m_charFormats.constEnd())
        return *cached;
    QTextCharFormat f;
    const auto font = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty()) {
        f.setFontFamilies(QStringList{font->name});
        // The document files each format under a hash that does not see a
        // list of families: formats differing in the family alone would all
        // share one, and each insertion would compare against every font
        // used so far. The family as text, which it does see, keeps them apart.
        f.setProperty(kFamilyKey, font->name);
    }
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    // Index 0 is never applied, nor is an index past the table or an empty entry; the colour then
    // stays the default.
    if (s.color > 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
        f.setForeground(m_colors.at(s.color));
    if (s.highlight > 0 && s.highlight < m_colors.size() && m_colors.at(s.highlight).isValid())
        f.setBackground(m_colors.at(s.highlight));
    if (s.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    m_charFormats.insert(s, f);
    return f;
}

const QTextBlockFormat& Reader::blockFormat(const ParaState& p)
{
    // Only the last state's format is kept. The returned reference is overwritten by the next call
    // with another state, so callers use or copy it before calling again.
    if (m_haveBlockFormat && p == m_blockFormatOf)
        return m_blockFormat;
    QTextBlockFormat b;
    b.setAlignment(p.align);
    b.setLeftMargin(twipsToLayoutUnits(p.left));
    b.setRightMargin(twipsToLayoutUnits(p.right));
    b.setTextIndent(twipsToLayoutUnits(p.first));
    b.setTopMargin(twipsToLayoutUnits(p.before));
    b.setBottomMargin(twipsToLayoutUnits(p.after));
    if (p.lineSpacing != 0) {
        // With \slmult the value counts 240 per single line, so 360 gives a proportional height of
        // 150%. A positive value alone is a minimum height; a negative one is an exact height of
        // its magnitude.
        if (p.lineMultiple && p.lineSpacing > 0)
            b.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            b.setLineHeight(twipsToLayoutUnits(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            b.setLineHeight(twipsToLayoutUnits(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty())
        b.setTabPositions(p.tabs);
    m_blockFormat = b;
    m_blockFormatOf = p;
    m_haveBlockFormat = true;
    return m_blockFormat;
}

void Reader::insertRuns(QTextCursor& c, const std::vector<Run>& runs)
{
    for (const Run& r : runs) {
        if (!r.image.name().isEmpty())
            c.insertImage(r.image);
        else
            c.insertText(r.text, charFormat(r.chr));
    }
}

void Reader::refuse(const QString& what)
{
    throw FileError(rtfTooComplexMessage(what));
}

void Reader::countParagraph()
{
    if (++m_paragraphs > kMaxParagraphs)
        refuse("more than " + counted(kMaxParagraphs) + " paragraphs");
}

void Reader::limitCell(const Cell& cell)
{
    if (cell.size() > kMaxCellParagraphs)
        refuse("a table cell of more than " + counted(kMaxCellParagraphs) + " paragraphs");
}

// The height of a cell's text in points, estimated high: each character a
// full em wide (but at most a line of its own), lines 1.2 times their size.
static qreal cellPoints(const Cell& cell, qreal widthPoints)
{
    // A worked example: 100 characters at 12 pt in a 100-point column count as min(100, 12) = 12
    // lines of 14.4 pt, which is 172.8 pt. A 12-point paragraph mark adds another 14.4 pt.
    const qreal width = qMax<qreal>(1, widthPoints);
    qreal height = 0;
    for (const Paragraph& para : cell) {
        height += 1.2 * para.mark.halfPoints / 2.0;
        for (const Run& r : para.runs) {
            const qreal size = r.chr.halfPoints / 2.0;
            const qreal length = r.text.size();
            height += qMin(length, length * size / width) * 1.2 * size;
        }
    }
    return height;
}

void Reader::limitRowHeight(const std::vector<Cell>& row)
{
    // Column widths from the row's cell edges less the padding; a 6.5-inch
    // text width shared alike where the row gives none.
    const bool edges = m_cellX.size() == row.size();
    qreal tallest = 0;
    int left = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        const qreal width = edges ? (m_cellX[i] - left - 2 * m_cellGap) / 20.0 : 468.0 / qreal(row.size());
        if (edges)
            left = m_cellX[i];
        tallest = qMax(tallest, cellPoints(row[i], width));
    }
    if (tallest > kMaxRowPoints)
        refuse(QStringLiteral("a table row of more than %1 pages").arg(int(kMaxRowPoints / 648)));
}

void Reader::addRun(Run run)
{
    if (m_runs.size() >= kMaxParagraphRuns)
        refuse("a paragraph of more than " + counted(kMaxParagraphRuns) + " changes of format");
    m_runs.push_back(std::move(run));
}

Paragraph Reader::takeParagraph(const ParaState& p)
{
    flushBytes();
    countParagraph();
    Paragraph para{std::move(m_runs), p, m_g.chr};
    m_runs.clear();
    m_unbroken = 0;
    return para;
}

void Reader::endParagraph(const ParaState& p)
{
    flushBytes();
    if (p.inTable) {
        m_cell.push_back(takeParagraph(p));
        limitCell(m_cell);
        return;
    }
    // Any open table is written first, so it lands in the document before this paragraph.
    closeTable();
    countParagraph();
    QTextBlockFormat bf = blockFormat(p);
    if (m_pageBreakNext) {
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakNext = false;
    }
    // The paragraph mark's own format: an empty paragraph takes its height from it.
    const QTextCharFormat cf = charFormat(m_g.chr);
    // The first paragraph, and the first one after a table, fill the empty block already at the
    // cursor instead of inserting a new one, so no stray empty paragraph comes before them.
    if (m_firstBlock) {
        m_cursor.setBlockFormat(bf);
        m_cursor.setBlockCharFormat(cf);
        m_firstBlock = false;
    } else {
        m_cursor.insertBlock(bf, cf);
    }
    insertRuns(m_cursor, m_runs);
    m_runs.clear();
    m_unbroken = 0;
}

void Reader::endCell(const ParaState& p)
{
    ParaState inCell = p;
    inCell.inTable = true;
    m_cell.push_back(takeParagraph(inCell));
    // Cells past kMaxCells add no column: their paragraphs join the row's last cell, which
    // limitCell then checks. Only new cells count towards kMaxTableCells.
    if (m_row.size() < kMaxCells) {
        if (++m_tableCells > kMaxTableCells)
            refuse("more than " + counted(kMaxTableCells) + " table cells");
        m_row.push_back(std::move(m_cell));
    } else {
        // Cells beyond the limit join the last one.
        for (Paragraph& para : m_cell)
            m_row.back().push_back(std::move(para));
        limitCell(m_row.back());
    }
    m_cell.clear();
}

void Reader::endRow(const ParaState& p)
{
    flushBytes();
    if (!m_runs.empty() || !m_cell.empty())
        endCell(p);
    if (m_row.empty())
        return;
    // The table's format comes from its first row alone: borders, padding from the cell gap, and
    // widths from the \cellx edges. For example, edges 1440 and 4320 give widths of 1440 and 2880
    // twips.
    if (m_rows.empty()) {
        QTextTableFormat& tf = m_tableFormat;
        tf = QTextTableFormat();
        tf.setBorder(m_rowBorders ? 1 : 0);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(twipsToLayoutUnits(m_cellGap));
        QList<QTextLength> widths;
        int left = 0;
        for (int x : m_cellX) {
            widths << QTextLength(QTextLength::FixedLength, twipsToLayoutUnits(qMax(0, x - left)));
            left = x;
        }
        if (widths.size() == qsizetype(m_row.size()))
            tf.setColumnWidthConstraints(widths);
        if (!m_firstBlock && m_pageBreakNext) {
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            m_pageBreakNext = false;
        }
    }
    if (++m_tableRows > kMaxTableRows)
        refuse("more than " + counted(kMaxTableRows) + " table rows");
    limitRowHeight(m_row);
    m_rows.push_back(std::move(m_row));
    m_row.clear();
}

void Reader::closeTable()
{
    if (!m_row.empty() || !m_cell.empty()) {
        ParaState p;
        p.inTable = true;
        endRow(p);
    }
    if (m_rows.empty())
        return;
    // The table is as wide as its widest row, and shorter rows leave their trailing cells empty.
    // First-row widths that don't match that column count are dropped.
    size_t columns = 0;
    for (const std::vector<Cell>& row : m_rows)
        columns = std::max(columns, row.size());
    QTextTableFormat tf = m_tableFormat;
    if (tf.columnWidthConstraints().size() != qsizetype(columns))
        tf.clearColumnWidthConstraints();
    QTextTable* table = m_cursor.insertTable(int(m_rows.size()), int(columns), tf);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t i = 0; i < m_rows[r].size(); ++i) {
            QTextCursor c = table->cellAt(int(r), int(i)).firstCursorPosition();
            bool first = true;
            for (const Paragraph& para : m_rows[r][i]) {
                const QTextBlockFormat& bf = blockFormat(para.para);
                const QTextCharFormat cf = charFormat(para.mark);
                if (first) {
                    c.setBlockFormat(bf);
                    c.setBlockCharFormat(cf);
                    first = false;
                } else {
                    c.insertBlock(bf, cf);
                }
                insertRuns(c, para.runs);
            }
        }
    }
    m_rows.clear();
    // The cursor moves to the block after the table, and m_firstBlock makes the next paragraph
    // fill that block rather than add another.
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_firstBlock = true;
}

} // namespace platform::rtf_detail
