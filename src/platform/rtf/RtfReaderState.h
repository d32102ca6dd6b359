#pragma once

// The RTF reader's state: the formats it tracks, the groups it keeps and the
// reader itself. Private to the reader: its parsing (RtfReader.cpp) and the
// building of the document (RtfDocumentBuilder.cpp).

#include "platform/rtf/RtfReader.h"

#include "platform/FileError.h"
#include "platform/rtf/RtfCodePages.h"
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfUnits.h"
#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImageReader>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <iconv.h>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace platform::rtf_detail {


enum class Dest { Text, Skip, FontTable, ColorTable, Pict };

// Bounds that keep a hostile file from costing more than its size: word
// processors keep no more tab stops or cells, nor lengths beyond a page.
constexpr size_t kMaxDepth = 300;
constexpr int kMaxTabs = 64;
constexpr size_t kMaxCells = 63;
constexpr int kMaxTwips = 31680; // 22 inches, the largest page
constexpr qint64 kMaxPicturePixels = 40'000'000;
constexpr int kMaxUnbroken = 64;
constexpr qsizetype kMaxFonts = 1000; // a font table's entries; real documents name a few dozen
// What the layout can still place and print in time linear in the file, well
// above a real lease (a few hundred paragraphs, tables of up to some 120
// rows): a document past one of these is refused at load.
constexpr qint64 kMaxCharacters = 2'000'000;
constexpr int kMaxParagraphs = 50'000;
constexpr int kMaxTableRows = 5'000;
constexpr int kMaxTableCells = 20'000;
constexpr size_t kMaxCellParagraphs = 1'000;
constexpr size_t kMaxParagraphRuns = 10'000; // changes of format within one paragraph
// A table row's height, estimated high: laying out a row costs the square
// of the pages it spans. Ten pages of nine inches, in points.
constexpr qreal kMaxRowPoints = 10 * 648;
constexpr QChar kZeroWidthSpace(0x200B);
constexpr int kFamilyKey = QTextFormat::UserProperty + 0x7A0;

inline int twipsParam(int v)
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

inline size_t qHash(const CharState& s, size_t seed = 0)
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

inline bool knownCodePage(int cp)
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
    case 10001:
    case 10002:
    case 10003:
    case 10008:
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

    void run();

private:
    // Inside a group past the depth limit: only braces, escapes and binary
    // data matter, to find where the group ends.
    void skipDeep(char c);

    struct ControlWord {
        QByteArray word;
        bool hasParam = false;
        int param = 0;
    };

    // Reads a control word after its backslash. The parameter saturates at
    // the bounds of a 32-bit number (never the lowest, which has no negation),
    // and binary data after \bin is stepped over.
    ControlWord readControlWord();

    // afterBrace: nothing but line breaks stands between the group's brace and the backslash.
    void controlSymbolOrWord(bool afterBrace);

    void controlSymbol(char c, bool afterBrace);

    void controlWord(Word w, bool hasParam, int param);

    void textByte(char c);

    void storeFont();

    // PNG and JPEG pictures join the text where they stand; other kinds
    // (metafiles, device-dependent bitmaps) and damaged data are dropped.
    void finishPicture();

    int codePageOf(const CharState& s) const;

    void flushBytes();

    // Text that a control word stands for.
    void special(const QString& text);

    // Characters a document's text cannot hold as such: control characters
    // (a line feed would split the paragraph), the object mark pictures
    // stand on, the paragraph separator.
    static bool dropped(QChar c);

    static bool breaksLine(QChar c);

    // The layout's time for a word it must break grows with the square of the
    // word's length (in a narrow table cell, minutes for a long number): a
    // word of more than 64 letters gets an invisible break opportunity every
    // 64 letters.
    QString breakLongWords(const QString& text);

    void append(QString text, const CharState& chr);

    QTextCharFormat charFormat(const CharState& s);

    // Built once for each change of the paragraph's properties, not for each
    // paragraph: a list of tab stops is copied only when it changed.
    const QTextBlockFormat& blockFormat(const ParaState& p);

    void insertRuns(QTextCursor& c, const std::vector<Run>& runs);

    Paragraph takeParagraph(const ParaState& p);

    void endParagraph(const ParaState& p);

    void endCell(const ParaState& p);

    // A finished row waits with the table's other rows: the table goes into
    // the document whole when it ends, as adding rows one by one costs the
    // size of the table each time.
    void endRow(const ParaState& p);

    // Text outside a table ends it; the paragraph after the table takes the
    // block the table leaves behind it.
    void closeTable();

    // Throws FileError naming what the document holds too much of.
    [[noreturn]] static void refuse(const QString& what);
    void countParagraph();
    void limitCell(const Cell& cell);
    void limitRowHeight(const std::vector<Cell>& row);
    void addRun(Run run);

    const QByteArray m_data;
    qsizetype m_pos = 0;
    QTextDocument* m_doc;
    QTextCursor m_cursor;
    Decoder m_decoder;

    Group m_g;
    std::vector<Group> m_stack;
    int m_deepSkip = 0; // depth inside a group past the limit
    bool m_starred = false;
    bool m_afterBrace = false;
    bool m_ignoreWord = false; // the word after a "\*" that marks no destination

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
    qint64 m_characters = 0;
    int m_paragraphs = 0;
    int m_tableRows = 0;
    int m_tableCells = 0;
};

} // namespace platform::rtf_detail
