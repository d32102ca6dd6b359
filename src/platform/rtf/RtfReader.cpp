#include "platform/rtf/RtfReaderState.h"

namespace platform::rtf_detail {

void Reader::run()
{
    m_doc->clear();
    QTextOption o = m_doc->defaultTextOption();
    // 720 twips is half an inch.
    o.setTabStopDistance(twipsToLayoutUnits(720)); // unless \deftab says otherwise
    m_doc->setDefaultTextOption(o);
    // The old cursor pointed into the cleared content; a new one starts at the empty document's
    // beginning.
    m_cursor = QTextCursor(m_doc);
    // One edit for the whole document: the document then places its
    // tables' frames once, not again for each table, and keeps no undo
    // step for each insertion.
    const bool undo = m_doc->isUndoRedoEnabled();
    // Undo is restored to its earlier setting once the edit block closes.
    m_doc->setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    const qsizetype n = m_data.size();
    while (m_pos < n) {
        const char c = m_data.at(m_pos++);
        // The dropped group's opening brace was never pushed, so when its closing brace brings
        // m_deepSkip back to 0, m_g is still the enclosing group's state.
        if (m_deepSkip > 0) {
            skipDeep(c);
            continue;
        }
        // Line breaks in the file are no content: a "\*" after them still follows the brace.
        const bool afterBrace =
            std::exchange(m_afterBrace, c == '{' || (m_afterBrace && (c == '\r' || c == '\n')));
        // Any content byte cancels the pending skip of the word after a misplaced "\*".
        if (c != '\\' && c != '\r' && c != '\n')
            m_ignoreWord = false;
        switch (c) {
        case '{':
            flushBytes();
            m_skip = 0;
            m_starred = false;
            if (m_stack.size() >= kMaxDepth) {
                // Deeper groups are dropped whole, not saved.
                m_deepSkip = 1;
                break;
            }
            // The new group starts as a copy of the current state and inherits its formats and
            // destination.
            m_stack.push_back(m_g);
            break;
        case '}':
            flushBytes();
            m_skip = 0;
            m_starred = false;
            // A font entry still pending when the table's group closes is stored too.
            if (m_g.dest == Dest::FontTable && !m_fontName.isEmpty())
                storeFont();
            // Groups nested inside \pict share its destination; only the outermost one's closing
            // brace finishes the picture.
            if (m_g.dest == Dest::Pict && (m_stack.empty() || m_stack.back().dest != Dest::Pict))
                finishPicture();
            if (m_stack.empty()) {
                // With the stack empty, this brace closes the group readRtf opened, so anything
                // after it is ignored.
                m_pos = n; // the document's closing brace
                break;
            }
            m_g = m_stack.back();
            m_stack.pop_back();
            break;
        case '\\':
            controlSymbolOrWord(afterBrace);
            break;
        case '\r':
        case '\n':
            break;
        case '\t':
            // A tab in the file is a character of a \uN fallback, as in other readers.
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            flushBytes();
            special(QStringLiteral("\t"));
            break;
        default:
            textByte(c);
            break;
        }
    }
    // Text after the last \par becomes a closing paragraph in the format that was in force when
    // its text came.
    flushBytes();
    if (!m_runs.empty() || !m_row.empty() || !m_cell.empty())
        endParagraph(m_paraAtText);
    // A table still being read goes into the document here.
    closeTable();
    m_cursor.endEditBlock();
    m_doc->setUndoRedoEnabled(undo);
    m_cursor.setPosition(0);
}

void Reader::skipDeep(char c)
{
    switch (c) {
    case '{':
        ++m_deepSkip;
        return;
    case '}':
        --m_deepSkip;
        return;
    case '\\':
        // A control symbol is stepped over whole, so "\{" or "\}" do not change the depth.
        if (m_pos < m_data.size() && !std::isalpha(static_cast<unsigned char>(m_data.at(m_pos))))
            ++m_pos;
        else
            readControlWord(); // \binN skips its data
        return;
    default:
        return;
    }
}

Reader::ControlWord Reader::readControlWord()
{
    ControlWord w;
    const qsizetype start = m_pos;
    // A word's letters.
    while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data.at(m_pos))))
        ++m_pos;
    w.word = m_data.mid(start, m_pos - start);
    const qsizetype numStart = m_pos;
    const bool negative = m_pos < m_data.size() && m_data.at(m_pos) == '-';
    if (negative)
        ++m_pos;
    qint64 value = 0;
    const qsizetype digitsStart = m_pos;
    while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data.at(m_pos)))) {
        // Saturates at INT_MAX; negating that gives -INT_MAX, so the lowest int never occurs.
        // Example: "\fs99999999999" yields 2147483647.
        value = qMin<qint64>(value * 10 + (m_data.at(m_pos) - '0'), std::numeric_limits<int>::max());
        ++m_pos;
    }
    if (m_pos > digitsStart) {
        w.hasParam = true;
        w.param = int(negative ? -value : value);
    } else {
        // With no digits, a lone '-' is given back as text.
        m_pos = numStart;
    }
    // One space only delimits the word; further spaces are text.
    if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
        ++m_pos;
    if (w.word == "bin") {
        // Binary data: its bytes are no text, whatever they look like.
        flushBytes();
        // The length is held between 0 and the bytes left, so a negative or missing parameter
        // steps over nothing.
        const qsizetype length = qMin<qsizetype>(qMax(0, w.param), m_data.size() - m_pos);
        if (m_deepSkip == 0 && m_g.dest == Dest::Pict)
            m_pict.binary += m_data.mid(m_pos, length);
        m_pos += length;
        // An empty word tells callers there is nothing left to act on.
        w.word.clear();
    }
    return w;
}

void Reader::controlSymbolOrWord(bool afterBrace)
{
    // A backslash at the end of the data is ignored.
    if (m_pos >= m_data.size())
        return;
    const char c = m_data.at(m_pos);
    if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++m_pos;
        controlSymbol(c, afterBrace);
        return;
    }
    const ControlWord w = readControlWord();
    if (w.word.isEmpty())
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (std::exchange(m_ignoreWord, false))
        return;
    flushBytes();
    // Words not in the table become Word::None and are ignored.
    const Word word = words().value(w.word, Word::None);
    if (m_starred) {
        // "\*" marks a destination to skip unless it is known; of those,
        // only the picture destination holds body content.
        m_starred = false;
        // For "{\*\shppict ...}" inside body text the group goes back to Text so its \pict is
        // read. Any other starred group stays Skip.
        if (word == Word::ShpPict && m_stack.size() > 0 && m_stack.back().dest == Dest::Text)
            m_g.dest = Dest::Text;
        return;
    }
    controlWord(word, w.hasParam, w.param);
}

void Reader::controlSymbol(char c, bool afterBrace)
{
    m_ignoreWord = false;
    if (c == '\'') {
        // Takes at most two hex digits after "\'".
        qsizetype digits = 0;
        while (digits < 2 && m_pos + digits < m_data.size() &&
               std::isxdigit(static_cast<unsigned char>(m_data.at(m_pos + digits))))
            ++digits;
        const QByteArray hex = m_data.mid(m_pos, digits);
        m_pos += digits;
        bool ok = false;
        const int byte = hex.toInt(&ok, 16);
        // The whole "\'hh" is one fallback character.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // An escape with fewer than two hex digits yields no byte.
        if (ok && hex.size() == 2)
            textByte(char(byte));
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        textByte(c);
        return;
    case '*':
        // Only right after a group's brace does it mark a destination; elsewhere
        // (as some writers put it among formatting words) it and the word after
        // it are passed over, and the text around them stays.
        if (!afterBrace)
            m_ignoreWord = true;
        else if (m_g.dest != Dest::Skip) {
            // When the group is already skipped, m_starred stays false and the next word is not
            // checked for a picture.
            m_g.dest = Dest::Skip;
            m_starred = true;
        }
        return;
    // A backslash before a line break acts as \par.
    case '\r':
    case '\n':
        flushBytes();
        controlWord(Word::Par, false, 0);
        return;
    case '~':
        flushBytes();
        special(QString(QChar(0x00A0)));
        return;
    case '-':
        flushBytes();
        special(QString(QChar(0x00AD)));
        return;
    case '_':
        flushBytes();
        special(QString(QChar(0x2011)));
        return;
    default:
        return;
    }
}

void Reader::controlWord(Word w, bool hasParam, int param)
{
    // Inside a skipped destination every word is ignored, including nested destinations.
    if (m_g.dest == Dest::Skip)
        return;
    // "\b" and "\b1" turn a format on, "\b0" turns it off.
    const bool on = !hasParam || param != 0;
    CharState& ch = m_g.chr;
    ParaState& p = m_g.para;
    switch (w) {
    case Word::None:
        return;
    case Word::FontTable:
        m_g.dest = Dest::FontTable;
        return;
    case Word::ColorTable:
        m_g.dest = Dest::ColorTable;
        m_colors.clear();
        // Cached character formats depend on colour indices, so a new colour table invalidates
        // them.
        m_charFormats.clear();
        // -1 marks a component the next entry has not given.
        m_red = m_green = m_blue = -1;
        return;
    case Word::SkipDest:
        m_g.dest = Dest::Skip;
        return;
    case Word::Deff:
        m_defaultFont = param;
        return;
    case Word::AnsiCpg:
        if (knownCodePage(param))
            m_codePage = windowsCodePageOf(param);
        return;
    case Word::Ansi:
        m_codePage = 1252;
        return;
    case Word::Mac:
        m_codePage = 10000;
        return;
    case Word::Pc:
        m_codePage = 437;
        return;
    case Word::Pca:
        m_codePage = 850;
        return;
    case Word::Uc:
        m_g.uc = qBound(0, param, 255);
        return;
    case Word::U:
        if (!hasParam || param < -32768 || param > 65535)
            return;
        if (param != 0)
            special(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
        m_skip = m_g.uc;
        return;
    case Word::DefTab:
        if (param > 0)
            m_doc->setDefaultTextOption([&] {
                QTextOption o = m_doc->defaultTextOption();
                o.setTabStopDistance(twipsToLayoutUnits(twipsParam(param)));
                return o;
            }());
        return;
    case Word::Bin:
        return;
    case Word::F:
        // Within the font table, \f starts a new entry with the document's code page until
        // \fcharset says otherwise.
        if (m_g.dest == Dest::FontTable) {
            m_fontNumber = param;
            m_fontCodePage = 0;
        } else {
            ch.font = param;
        }
        return;
    case Word::FCharset:
        m_fontCodePage = codePageOfCharset(param);
        return;
    case Word::Red:
        m_red = param;
        return;
    case Word::Green:
        m_green = param;
        return;
    case Word::Blue:
        m_blue = param;
        return;
    case Word::Plain:
        // \plain resets every character format but keeps the document's default font.
        ch = CharState{};
        ch.font = m_defaultFont;
        return;
    case Word::B:
        ch.bold = on;
        return;
    case Word::I:
        ch.italic = on;
        return;
    case Word::Ul:
        ch.underline = on;
        return;
    case Word::UlNone:
        ch.underline = false;
        return;
    case Word::Strike:
        ch.strike = on;
        return;
    case Word::Hidden:
        ch.hidden = on;
        return;
    case Word::Fs:
        // Word processors take sizes up to 1638 points.
        ch.halfPoints = param > 0 ? qMin(param, 3276) : 24;
        return;
    case Word::Cf:
        ch.color = param;
        return;
    case Word::Highlight:
        ch.highlight = param;
        return;
    case Word::Super:
        // Superscript and subscript exclude each other; turning either off sets normal.
        ch.vertical = on ? 1 : 0;
        return;
    case Word::Sub:
        ch.vertical = on ? 2 : 0;
        return;
    case Word::NoSuperSub:
        ch.vertical = 0;
        return;
    case Word::Pard:
        p = ParaState{};
        return;
    case Word::Ql:
        p.align = Qt::AlignLeft;
        return;
    case Word::Qc:
        p.align = Qt::AlignHCenter;
        return;
    case Word::Qr:
        p.align = Qt::AlignRight;
        return;
    case Word::Qj:
        p.align = Qt::AlignJustify;
        return;
    case Word::Li:
        p.left = twipsParam(param);
        return;
    case Word::Ri:
        p.right = twipsParam(param);
        return;
    case Word::Fi:
        p.first = twipsParam(param);
        return;
    case Word::Sb:
        p.before = twipsParam(param);
        return;
    case Word::Sa:
        p.after = twipsParam(param);
        return;
    case Word::Sl:
        p.lineSpacing = twipsParam(param);
        return;
    case Word::SlMult:
        p.lineMultiple = on;
        return;
    case Word::Tx: {
        // Stops beyond a paragraph's limit are dropped, as word processors do.
        if (p.tabs.size() < kMaxTabs) {
            // The stop's kind comes from a \tqr, \tqc or \tqdec before it and resets to left after
            // each stop.
            QTextOption::Tab tab(twipsToLayoutUnits(qBound(0, param, kMaxTwips)), p.nextTabType);
            if (p.nextTabType == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            p.tabs.append(tab);
        }
        p.nextTabType = QTextOption::LeftTab;
        return;
    }
    case Word::Tqr:
        p.nextTabType = QTextOption::RightTab;
        return;
    case Word::Tqc:
        p.nextTabType = QTextOption::CenterTab;
        return;
    case Word::Tqdec:
        p.nextTabType = QTextOption::DelimiterTab;
        return;
    case Word::Par:
        if (m_g.dest == Dest::Text)
            endParagraph(p);
        return;
    case Word::Sect:
        // Only pending text is ended, so a \sect right after \par adds no empty paragraph.
        if (m_g.dest == Dest::Text && !m_runs.empty())
            endParagraph(p);
        return;
    case Word::InTable:
        p.inTable = true;
        return;
    case Word::Itap:
        // "\itap0" leaves the table, any higher level stays in it.
        p.inTable = param > 0;
        return;
    case Word::TRowD:
        // A row definition starts anew: its cell edges and border flags.
        m_cellX.clear();
        m_rowBorders = false;
        m_borderTarget = false;
        return;
    case Word::TrGaph:
        m_cellGap = qBound(0, param, 1440);
        return;
    case Word::CellX:
        if (m_cellX.size() < kMaxCells)
            m_cellX.push_back(twipsParam(param));
        return;
    case Word::CellBorder:
        // A border style word right after a cell border word marks the row as bordered; any other
        // border word ends the expectation.
        m_borderTarget = true;
        return;
    case Word::BorderStyle:
        if (m_borderTarget)
            m_rowBorders = true;
        m_borderTarget = false;
        return;
    case Word::BorderNone:
        m_borderTarget = false;
        return;
    case Word::Cell:
        if (m_g.dest == Dest::Text)
            endCell(p);
        return;
    case Word::NestCell:
        // A table inside a cell: its cells become paragraphs of the outer cell.
        if (m_g.dest == Dest::Text && (!m_runs.empty() || p.inTable))
            endParagraph(p);
        return;
    case Word::Row:
        if (m_g.dest == Dest::Text)
            endRow(p);
        return;
    case Word::Page:
        if (m_g.dest != Dest::Text)
            return;
        if (!m_runs.empty())
            endParagraph(p);
        // The break goes before the next paragraph.
        m_pageBreakNext = true;
        return;
    case Word::Line:
        special(QString(QChar::LineSeparator));
        return;
    case Word::Tab:
        special(QStringLiteral("\t"));
        return;
    case Word::LQuote:
        special(QString(QChar(0x2018)));
        return;
    case Word::RQuote:
        special(QString(QChar(0x2019)));
        return;
    case Word::LDblQuote:
        special(QString(QChar(0x201C)));
        return;
    case Word::RDblQuote:
        special(QString(QChar(0x201D)));
        return;
    case Word::EmDash:
        special(QString(QChar(0x2014)));
        return;
    case Word::EnDash:
        special(QString(QChar(0x2013)));
        return;
    case Word::Bullet:
        special(QString(QChar(0x2022)));
        return;
    case Word::EmSpace:
        special(QString(QChar(0x2003)));
        return;
    case Word::EnSpace:
        special(QString(QChar(0x2002)));
        return;
    case Word::Pict:
        // Pictures are read only in body text; the character state is kept for the picture's run.
        if (m_g.dest == Dest::Text) {
            m_g.dest = Dest::Pict;
            m_pict = Picture{};
            m_pictChr = ch;
        }
        return;
    case Word::ShpPict:
        return;
    case Word::PngBlip:
        m_pict.format = "PNG";
        return;
    case Word::JpegBlip:
        m_pict.format = "JPEG";
        return;
    case Word::PicW:
        m_pict.picw = qBound(0, param, 100000);
        return;
    case Word::PicH:
        m_pict.pich = qBound(0, param, 100000);
        return;
    case Word::PicWGoal:
        m_pict.goalW = qBound(0, param, kMaxTwips);
        return;
    case Word::PicHGoal:
        m_pict.goalH = qBound(0, param, kMaxTwips);
        return;
    case Word::PicScaleX:
        // Scales stay at least 1 percent.
        m_pict.scaleX = qBound(1, param, 1000);
        return;
    case Word::PicScaleY:
        m_pict.scaleY = qBound(1, param, 1000);
        return;
    }
}

} // namespace platform::rtf_detail

namespace platform {

using rtf_detail::Reader;

bool looksLikeRtf(const QByteArray& data)
{
    qsizetype i = 0;
    // A byte-order mark or blank lines before the header are harmless.
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    // Leading whitespace is skipped after the byte-order mark.
    while (i < data.size() && std::isspace(static_cast<unsigned char>(data.at(i))))
        ++i;
    // mid returns fewer bytes past the end, so data shorter than the header compares unequal.
    return data.mid(i, 5) == "{\\rtf";
}

QString rtfTooLargeMessage()
{
    // With kMaxRtfBytes at 16 MB the message names 16.
    return QStringLiteral("The document is larger than %1 MB, more than the program opens.")
        .arg(kMaxRtfBytes / (1024 * 1024));
}

QString rtfTooComplexMessage(const QString& what)
{
    return QStringLiteral("The document holds %1, more than the program lays out and prints.").arg(what);
}

void readRtf(const QByteArray& data, QTextDocument* doc)
{
    if (!looksLikeRtf(data))
        throw FileError(QStringLiteral("The file is not a Rich Text Format document."));
    // The size is checked only after the header, so data that is not RTF gets the format message.
    if (data.size() > kMaxRtfBytes)
        throw FileError(rtfTooLargeMessage());
    // looksLikeRtf guarantees a '{' is present.
    qsizetype start = data.indexOf('{');
    // Without its opening brace, the document's top group is the Reader's m_g with an empty stack.
    Reader reader(data.mid(start + 1), doc);
    reader.run();
}

} // namespace platform
