#include "platform/rtf/RtfReader.h"

#include "platform/FileError.h"
#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfUnits.h"

#include <QBuffer>
#include <QColor>
#include <QImageReader>
#include <QTextTable>
#include <QUrl>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable, Pict };

// Bounds that keep a hostile file from costing more than its size: word
// processors keep no more tab stops or cells, nor lengths beyond a page.
constexpr size_t kMaxDepth = 300;
constexpr int kMaxTabs = 64;
constexpr size_t kMaxCells = 63;
constexpr int kMaxTwips = 31680; // 22 inches, the largest page
constexpr qint64 kMaxPicturePixels = 40'000'000;
constexpr int kMaxUnbroken = 64;
constexpr QChar kZeroWidthSpace(0x200B);

int twipsParam(int v)
{
    return qBound(-kMaxTwips, v, kMaxTwips);
}

struct CharState {
    int font = -1;
    int halfPoints = 24; // RTF's default size: 12 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int color = 0;     // colour table index; 0 is the automatic colour
    int highlight = 0; // likewise, 0 is none
    int vertical = 0;  // 0 normal, 1 superscript, 2 subscript
    bool operator==(const CharState&) const = default;
};

size_t qHash(const CharState& s, size_t seed = 0)
{
    return qHashMulti(seed, s.font, s.halfPoints, s.bold, s.italic, s.underline, s.strike, s.color,
                      s.highlight, s.vertical);
}

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool operator==(const ParaState&) const = default;
};

struct Group {
    Dest dest = Dest::Text;
    CharState chr;
    ParaState para;
    int uc = 1;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Text in one format, or one picture (the object character) when `image` is set.
struct Run {
    QString text;
    CharState chr;
    QTextImageFormat image;
};

struct Paragraph {
    std::vector<Run> runs;
    ParaState para;
    CharState mark;
};

using Cell = std::vector<Paragraph>;

struct Picture {
    const char* format = nullptr; // "PNG" or "JPEG"; others are not kept
    int picw = 0;
    int pich = 0;
    int goalW = 0;
    int goalH = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray hex;
    QByteArray binary;
};

using namespace rtfcodepages;

using namespace rtfwords;

bool knownCodePage(int cp)
{
    switch (cp) {
    case 437:
    case 850:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
    case 10000:
    case 65001:
        return true;
    default:
        return false;
    }
}

class Reader {
public:
    Reader(QByteArray data, QTextDocument* doc)
        : m_data(std::move(data))
        , m_doc(doc)
        , m_cursor(doc)
    {}

    void run()
    {
        m_doc->clear();
        QTextOption o = m_doc->defaultTextOption();
        o.setTabStopDistance(twipsToLayoutUnits(720)); // unless \deftab says otherwise
        m_doc->setDefaultTextOption(o);
        m_cursor = QTextCursor(m_doc);
        // One edit for the whole document: the document then places its
        // tables' frames once, not again for each table, and keeps no undo
        // step for each insertion.
        const bool undo = m_doc->isUndoRedoEnabled();
        m_doc->setUndoRedoEnabled(false);
        m_cursor.beginEditBlock();
        const qsizetype n = m_data.size();
        while (m_pos < n) {
            const char c = m_data.at(m_pos++);
            if (m_deepSkip > 0) {
                skipDeep(c);
                continue;
            }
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
                m_stack.push_back(m_g);
                break;
            case '}':
                flushBytes();
                m_skip = 0;
                m_starred = false;
                if (m_g.dest == Dest::FontTable && !m_fontName.isEmpty())
                    storeFont();
                if (m_g.dest == Dest::Pict && (m_stack.empty() || m_stack.back().dest != Dest::Pict))
                    finishPicture();
                if (m_stack.empty()) {
                    m_pos = n; // the document's closing brace
                    break;
                }
                m_g = m_stack.back();
                m_stack.pop_back();
                break;
            case '\\':
                controlSymbolOrWord();
                break;
            case '\r':
            case '\n':
                break;
            case '\t':
                flushBytes();
                special(QStringLiteral("\t"));
                break;
            default:
                textByte(c);
                break;
            }
        }
        flushBytes();
        if (!m_runs.empty() || !m_row.empty() || !m_cell.empty())
            endParagraph(m_paraAtText);
        closeTable();
        m_cursor.endEditBlock();
        m_doc->setUndoRedoEnabled(undo);
        m_cursor.setPosition(0);
    }

private:
    // Inside a group past the depth limit: only braces, escapes and binary
    // data matter, to find where the group ends.
    void skipDeep(char c)
    {
        switch (c) {
        case '{':
            ++m_deepSkip;
            return;
        case '}':
            --m_deepSkip;
            return;
        case '\\':
            if (m_pos < m_data.size() && !std::isalpha(static_cast<unsigned char>(m_data.at(m_pos))))
                ++m_pos;
            else
                readControlWord(); // \binN skips its data
            return;
        default:
            return;
        }
    }

    struct ControlWord {
        QByteArray word;
        bool hasParam = false;
        int param = 0;
    };

    // Reads a control word after its backslash. The parameter saturates at
    // the bounds of a 32-bit number (never the lowest, which has no negation),
    // and binary data after \bin is stepped over.
    ControlWord readControlWord()
    {
        ControlWord w;
        const qsizetype start = m_pos;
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
            value = qMin<qint64>(value * 10 + (m_data.at(m_pos) - '0'), std::numeric_limits<int>::max());
            ++m_pos;
        }
        if (m_pos > digitsStart) {
            w.hasParam = true;
            w.param = int(negative ? -value : value);
        } else {
            m_pos = numStart;
        }
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
            ++m_pos;
        if (w.word == "bin") {
            // Binary data: its bytes are no text, whatever they look like.
            flushBytes();
            const qsizetype length = qMin<qsizetype>(qMax(0, w.param), m_data.size() - m_pos);
            if (m_deepSkip == 0 && m_g.dest == Dest::Pict)
                m_pict.binary += m_data.mid(m_pos, length);
            m_pos += length;
            w.word.clear();
        }
        return w;
    }

    void controlSymbolOrWord()
    {
        if (m_pos >= m_data.size())
            return;
        const char c = m_data.at(m_pos);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const ControlWord w = readControlWord();
        if (w.word.isEmpty())
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        flushBytes();
        const Word word = words().value(w.word, Word::None);
        if (m_starred) {
            // "\*" marks a destination to skip unless it is known; of those,
            // only the picture destination holds body content.
            m_starred = false;
            if (word == Word::ShpPict && m_stack.size() > 0 && m_stack.back().dest == Dest::Text)
                m_g.dest = Dest::Text;
            return;
        }
        controlWord(word, w.hasParam, w.param);
    }

    void controlSymbol(char c)
    {
        if (c == '\'') {
            qsizetype digits = 0;
            while (digits < 2 && m_pos + digits < m_data.size() &&
                   std::isxdigit(static_cast<unsigned char>(m_data.at(m_pos + digits))))
                ++digits;
            const QByteArray hex = m_data.mid(m_pos, digits);
            m_pos += digits;
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (m_skip > 0) {
                --m_skip;
                return;
            }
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
            if (m_g.dest != Dest::Skip) {
                m_g.dest = Dest::Skip;
                m_starred = true;
            }
            return;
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

    void controlWord(Word w, bool hasParam, int param)
    {
        if (m_g.dest == Dest::Skip)
            return;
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
            m_charFormats.clear();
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
                m_codePage = param;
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
            if (m_g.dest == Dest::Text && !m_runs.empty())
                endParagraph(p);
            return;
        case Word::InTable:
            p.inTable = true;
            return;
        case Word::Itap:
            p.inTable = param > 0;
            return;
        case Word::TRowD:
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
            m_pict.scaleX = qBound(1, param, 1000);
            return;
        case Word::PicScaleY:
            m_pict.scaleY = qBound(1, param, 1000);
            return;
        }
    }

    void textByte(char c)
    {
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
            if (!m_bytes.isEmpty() && !(m_bytesState == m_g.chr))
                flushBytes();
            if (m_bytes.isEmpty())
                m_bytesState = m_g.chr;
            m_bytes += c;
            return;
        }
    }

    void storeFont()
    {
        if (m_fontNumber >= 0) {
            Font f;
            f.name = m_decoder.decode(m_fontName, m_fontCodePage ? m_fontCodePage : m_codePage).trimmed();
            f.codePage = m_fontCodePage;
            m_fonts.insert(m_fontNumber, f);
            m_charFormats.clear();
        }
        m_fontName.clear();
    }

    // PNG and JPEG pictures join the text where they stand; other kinds
    // (metafiles, device-dependent bitmaps) and damaged data are dropped.
    void finishPicture()
    {
        Picture pict = std::move(m_pict);
        m_pict = Picture{};
        if (!pict.format || m_pictChr.hidden)
            return;
        QByteArray bytes = pict.binary.isEmpty() ? QByteArray::fromHex(pict.hex) : pict.binary;
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, pict.format);
        const QSize pixels = reader.size();
        if (!pixels.isValid() || pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaxPicturePixels)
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
        m_runs.push_back({QString(QChar::ObjectReplacementCharacter), m_pictChr, image});
        m_paraAtText = m_g.para;
    }

    int codePageOf(const CharState& s) const
    {
        const auto it = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
        if (it != m_fonts.constEnd() && it->codePage != 0)
            return it->codePage;
        return m_codePage;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = m_decoder.decode(m_bytes, codePageOf(m_bytesState));
        m_bytes.clear();
        append(text, m_bytesState);
    }

    // Text that a control word stands for.
    void special(const QString& text)
    {
        if (m_g.dest == Dest::Text)
            append(text, m_g.chr);
    }

    // Characters a document's text cannot hold as such: control characters
    // (a line feed would split the paragraph), the object mark pictures
    // stand on, the paragraph separator.
    static bool dropped(QChar c)
    {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter ||
               u == QChar::ParagraphSeparator;
    }

    static bool breaksLine(QChar c)
    {
        return c.isSpace() || c == kZeroWidthSpace;
    }

    // The layout's time for a word it must break grows with the square of the
    // word's length (in a narrow table cell, minutes for a long number): a
    // word of more than 64 letters gets an invisible break opportunity every
    // 64 letters.
    QString breakLongWords(const QString& text)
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

    void append(QString text, const CharState& chr)
    {
        if (chr.hidden)
            return;
        if (std::any_of(text.cbegin(), text.cend(), dropped))
            text.removeIf(dropped);
        if (text.isEmpty())
            return;
        text = breakLongWords(text);
        if (!m_runs.empty() && m_runs.back().chr == chr && m_runs.back().image.name().isEmpty())
            m_runs.back().text += text;
        else
            m_runs.push_back({text, chr, {}});
        m_paraAtText = m_g.para;
    }

    QTextCharFormat charFormat(const CharState& s)
    {
        const auto cached = m_charFormats.constFind(s);
        if (cached != m_charFormats.constEnd())
            return *cached;
        QTextCharFormat f;
        const auto font = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
        if (font != m_fonts.constEnd() && !font->name.isEmpty())
            f.setFontFamilies(QStringList{font->name});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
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

    // Built once for each change of the paragraph's properties, not for each
    // paragraph: a list of tab stops is copied only when it changed.
    const QTextBlockFormat& blockFormat(const ParaState& p)
    {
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

    void insertRuns(QTextCursor& c, const std::vector<Run>& runs)
    {
        for (const Run& r : runs) {
            if (!r.image.name().isEmpty())
                c.insertImage(r.image);
            else
                c.insertText(r.text, charFormat(r.chr));
        }
    }

    Paragraph takeParagraph(const ParaState& p)
    {
        flushBytes();
        Paragraph para{std::move(m_runs), p, m_g.chr};
        m_runs.clear();
        m_unbroken = 0;
        return para;
    }

    void endParagraph(const ParaState& p)
    {
        flushBytes();
        if (p.inTable) {
            m_cell.push_back(takeParagraph(p));
            return;
        }
        closeTable();
        QTextBlockFormat bf = blockFormat(p);
        if (m_pageBreakNext) {
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            m_pageBreakNext = false;
        }
        // The paragraph mark's own format: an empty paragraph takes its height from it.
        const QTextCharFormat cf = charFormat(m_g.chr);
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

    void endCell(const ParaState& p)
    {
        ParaState inCell = p;
        inCell.inTable = true;
        m_cell.push_back(takeParagraph(inCell));
        if (m_row.size() < kMaxCells) {
            m_row.push_back(std::move(m_cell));
        } else {
            // Cells beyond the limit join the last one.
            for (Paragraph& para : m_cell)
                m_row.back().push_back(std::move(para));
        }
        m_cell.clear();
    }

    // A finished row waits with the table's other rows: the table goes into
    // the document whole when it ends, as adding rows one by one costs the
    // size of the table each time.
    void endRow(const ParaState& p)
    {
        flushBytes();
        if (!m_runs.empty() || !m_cell.empty())
            endCell(p);
        if (m_row.empty())
            return;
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
        m_rows.push_back(std::move(m_row));
        m_row.clear();
    }

    // Text outside a table ends it; the paragraph after the table takes the
    // block the table leaves behind it.
    void closeTable()
    {
        if (!m_row.empty() || !m_cell.empty()) {
            ParaState p;
            p.inTable = true;
            endRow(p);
        }
        if (m_rows.empty())
            return;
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
        m_cursor = table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_firstBlock = true;
    }

    const QByteArray m_data;
    qsizetype m_pos = 0;
    QTextDocument* m_doc;
    QTextCursor m_cursor;
    Decoder m_decoder;

    Group m_g;
    std::vector<Group> m_stack;
    int m_deepSkip = 0; // depth inside a group past the limit
    bool m_starred = false;

    QHash<int, Font> m_fonts;
    QList<QColor> m_colors;
    int m_defaultFont = 0;
    int m_codePage = 1252;
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QHash<CharState, QTextCharFormat> m_charFormats;
    ParaState m_blockFormatOf;
    QTextBlockFormat m_blockFormat;
    bool m_haveBlockFormat = false;

    QByteArray m_bytes; // text bytes awaiting decoding, all in one format
    CharState m_bytesState;
    std::vector<Run> m_runs;
    ParaState m_paraAtText;
    int m_skip = 0; // fallback characters after \uN still to skip
    int m_unbroken = 0; // characters since the paragraph's last break opportunity
    bool m_firstBlock = true;
    bool m_pageBreakNext = false;

    Picture m_pict;
    CharState m_pictChr;
    int m_pictures = 0;

    // The table being read: its finished rows, the row's finished cells and
    // the cell's paragraphs.
    std::vector<std::vector<Cell>> m_rows;
    QTextTableFormat m_tableFormat;
    std::vector<Cell> m_row;
    Cell m_cell;
    std::vector<int> m_cellX;
    int m_cellGap = 108;
    bool m_rowBorders = false;
    bool m_borderTarget = false;
};

} // namespace

bool looksLikeRtf(const QByteArray& data)
{
    qsizetype i = 0;
    // A byte-order mark or blank lines before the header are harmless.
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && std::isspace(static_cast<unsigned char>(data.at(i))))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

QString rtfTooLargeMessage()
{
    return QStringLiteral("The document is larger than %1 MB, more than the program opens.")
        .arg(kMaxRtfBytes / (1024 * 1024));
}

void readRtf(const QByteArray& data, QTextDocument* doc)
{
    if (!looksLikeRtf(data))
        throw FileError(QStringLiteral("The file is not a Rich Text Format document."));
    if (data.size() > kMaxRtfBytes)
        throw FileError(rtfTooLargeMessage());
    qsizetype start = data.indexOf('{');
    Reader reader(data.mid(start + 1), doc);
    reader.run();
}

} // namespace platform
