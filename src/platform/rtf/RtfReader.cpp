#include "platform/rtf/RtfReader.h"

#include "platform/FileError.h"
#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfUnits.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <iconv.h>

#include <cctype>

#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable };

struct CharState {
    int font = -1;
    int halfPoints = 24; // RTF's default size: 12 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;     // colour table index; 0 is the automatic colour
    int highlight = 0; // likewise, 0 is none
    int vertical = 0;  // 0 normal, 1 superscript, 2 subscript
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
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

struct Run {
    QString text;
    CharState chr;
};

using namespace rtfcodepages;

enum class Word {
    None,
    // destinations
    FontTable,
    ColorTable,
    SkipDest,
    // document
    Deff,
    AnsiCpg,
    Ansi,
    Mac,
    Pc,
    Pca,
    Uc,
    U,
    DefTab,
    Bin,
    // font and colour tables
    F,
    FCharset,
    Red,
    Green,
    Blue,
    // character
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Fs,
    Cf,
    Highlight,
    Super,
    Sub,
    NoSuperSub,
    // paragraph
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    Tx,
    Tqr,
    Tqc,
    Tqdec,
    // breaks and special characters
    Par,
    Line,
    Tab,
    Page,
    Sect,
    Cell,
    Row,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    EmDash,
    EnDash,
    Bullet,
    EmSpace,
    EnSpace,
};

const QHash<QByteArray, Word>& words()
{
    static const QHash<QByteArray, Word> w = [] {
        QHash<QByteArray, Word> h{
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColorTable},
            {"deff", Word::Deff},
            {"ansicpg", Word::AnsiCpg},
            {"ansi", Word::Ansi},
            {"mac", Word::Mac},
            {"pc", Word::Pc},
            {"pca", Word::Pca},
            {"uc", Word::Uc},
            {"u", Word::U},
            {"deftab", Word::DefTab},
            {"bin", Word::Bin},
            {"f", Word::F},
            {"fcharset", Word::FCharset},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"plain", Word::Plain},
            {"b", Word::B},
            {"i", Word::I},
            {"ul", Word::Ul},
            {"ulnone", Word::UlNone},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"fs", Word::Fs},
            {"cf", Word::Cf},
            {"highlight", Word::Highlight},
            {"cb", Word::Highlight},
            {"chcbpat", Word::Highlight},
            {"super", Word::Super},
            {"sub", Word::Sub},
            {"nosupersub", Word::NoSuperSub},
            {"pard", Word::Pard},
            {"ql", Word::Ql},
            {"qc", Word::Qc},
            {"qr", Word::Qr},
            {"qj", Word::Qj},
            {"li", Word::Li},
            {"lin", Word::Li},
            {"ri", Word::Ri},
            {"rin", Word::Ri},
            {"fi", Word::Fi},
            {"sb", Word::Sb},
            {"sa", Word::Sa},
            {"sl", Word::Sl},
            {"slmult", Word::SlMult},
            {"tx", Word::Tx},
            {"tb", Word::Tx},
            {"tqr", Word::Tqr},
            {"tqc", Word::Tqc},
            {"tqdec", Word::Tqdec},
            {"par", Word::Par},
            {"line", Word::Line},
            {"tab", Word::Tab},
            {"page", Word::Page},
            {"sect", Word::Sect},
            {"cell", Word::Cell},
            {"nestcell", Word::Cell},
            {"row", Word::Row},
            {"nestrow", Word::Row},
            {"lquote", Word::LQuote},
            {"rquote", Word::RQuote},
            {"ldblquote", Word::LDblQuote},
            {"rdblquote", Word::RDblQuote},
            {"emdash", Word::EmDash},
            {"endash", Word::EnDash},
            {"bullet", Word::Bullet},
            {"emspace", Word::EmSpace},
            {"enspace", Word::EnSpace},
        };
        // Every underline style reads as underlined.
        for (const char* u :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            h.insert(u, Word::Ul);
        // Destinations that carry no body text.
        for (const char* d : {"stylesheet",   "info",      "header",
                              "headerl",      "headerr",   "headerf",
                              "footer",       "footerl",   "footerr",
                              "footerf",      "fldinst",   "pict",
                              "object",       "shppict",   "nonshppict",
                              "shprslt",      "listtable", "listoverridetable",
                              "revtbl",       "rsidtbl",   "filetbl",
                              "generator",    "footnote",  "annotation",
                              "atnid",        "atnauthor", "template",
                              "userprops",    "docvar",    "xmlnstbl",
                              "pgdsctbl",     "themedata", "colorschememapping",
                              "latentstyles", "datastore", "private",
                              "bkmkstart",    "bkmkend",   "txe",
                              "xe",           "tc",        "pn"})
            h.insert(d, Word::SkipDest);
        return h;
    }();
    return w;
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
        const qsizetype n = m_data.size();
        while (m_pos < n) {
            const char c = m_data.at(m_pos++);
            switch (c) {
            case '{':
                flushBytes();
                m_skip = 0;
                m_stack.push_back(m_g);
                break;
            case '}':
                flushBytes();
                m_skip = 0;
                if (m_g.dest == Dest::FontTable && !m_fontName.isEmpty())
                    storeFont();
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
        if (!m_runs.empty())
            endParagraph(m_paraAtText);
        m_cursor.setPosition(0);
    }

private:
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
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_data.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numStart = m_pos;
        if (m_pos < m_data.size() && m_data.at(m_pos) == '-')
            ++m_pos;
        while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data.at(m_pos))))
            ++m_pos;
        if (m_pos > numStart && !(m_pos == numStart + 1 && m_data.at(numStart) == '-')) {
            hasParam = true;
            param = m_data.mid(numStart, m_pos - numStart).toInt();
        } else {
            m_pos = numStart;
        }
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
            ++m_pos;
        if (word == "bin") {
            // Binary data: its bytes are no text, whatever they look like.
            flushBytes();
            m_pos += qMax(0, param);
            return;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        flushBytes();
        controlWord(words().value(word, Word::None), hasParam, param);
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
            m_g.dest = Dest::Skip;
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
            m_red = m_green = m_blue = -1;
            return;
        case Word::SkipDest:
            m_g.dest = Dest::Skip;
            return;
        case Word::Deff:
            m_defaultFont = param;
            return;
        case Word::AnsiCpg:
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
            m_g.uc = qMax(0, param);
            return;
        case Word::U:
            if (!hasParam)
                return;
            if (param != 0)
                special(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            m_skip = m_g.uc;
            return;
        case Word::DefTab:
            if (param > 0)
                m_doc->setDefaultTextOption([&] {
                    QTextOption o = m_doc->defaultTextOption();
                    o.setTabStopDistance(twipsToLayoutUnits(param));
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
            p.left = param;
            return;
        case Word::Ri:
            p.right = param;
            return;
        case Word::Fi:
            p.first = param;
            return;
        case Word::Sb:
            p.before = param;
            return;
        case Word::Sa:
            p.after = param;
            return;
        case Word::Sl:
            p.lineSpacing = param;
            return;
        case Word::SlMult:
            p.lineMultiple = on;
            return;
        case Word::Tx: {
            QTextOption::Tab tab(twipsToLayoutUnits(param), p.nextTabType);
            if (p.nextTabType == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            p.tabs.append(tab);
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
        case Word::Row:
            if (m_g.dest == Dest::Text) {
                m_cellTabs = 0;
                endParagraph(p);
            }
            return;
        case Word::Cell:
            if (m_g.dest == Dest::Text)
                ++m_cellTabs;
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
            f.name = m_decoder.decode(m_fontName, m_codePage).trimmed();
            f.codePage = m_fontCodePage;
            m_fonts.insert(m_fontNumber, f);
        }
        m_fontName.clear();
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

    void append(const QString& text, const CharState& chr)
    {
        if (text.isEmpty())
            return;
        QString t = text;
        if (m_cellTabs > 0) {
            t.prepend(QString(m_cellTabs, QLatin1Char('\t')));
            m_cellTabs = 0;
        }
        if (!m_runs.empty() && m_runs.back().chr == chr)
            m_runs.back().text += t;
        else
            m_runs.push_back({t, chr});
        m_paraAtText = m_g.para;
    }

    QTextCharFormat charFormat(const CharState& s) const
    {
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
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaState& p)
    {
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
        return b;
    }

    void endParagraph(const ParaState& p)
    {
        flushBytes();
        m_cellTabs = 0;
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
        for (const Run& r : m_runs)
            m_cursor.insertText(r.text, charFormat(r.chr));
        m_runs.clear();
    }

    const QByteArray m_data;
    qsizetype m_pos = 0;
    QTextDocument* m_doc;
    QTextCursor m_cursor;
    Decoder m_decoder;

    Group m_g;
    std::vector<Group> m_stack;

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

    QByteArray m_bytes; // text bytes awaiting decoding, all in one format
    CharState m_bytesState;
    std::vector<Run> m_runs;
    ParaState m_paraAtText;
    int m_skip = 0; // fallback characters after \uN still to skip
    int m_cellTabs = 0;
    bool m_firstBlock = true;
    bool m_pageBreakNext = false;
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

void readRtf(const QByteArray& data, QTextDocument* doc)
{
    if (!looksLikeRtf(data))
        throw FileError(QStringLiteral("The file is not a Rich Text Format document."));
    qsizetype start = data.indexOf('{');
    Reader reader(data.mid(start + 1), doc);
    reader.run();
}

} // namespace platform
