/*
 * Maps RTF control-word names to the Word values the reader acts on, and builds the table once, on
 * first use. Several spellings share one value: strike and striked, cb and chcbpat with highlight,
 * lin with li, rin with ri, tb with tx, nestrow with nestcell. Every underline variant reads as
 * Ul. The cell and row border sides share CellBorder, the line styles share BorderStyle, and
 * destinations whose contents the reader ignores map to SkipDest.
 */
#include "platform/rtf/RtfControlWords.h"

namespace platform::rtfwords {

// Returns a reference to one table that every caller shares for the life of the program; nothing
// modifies it after it is built.
const QHash<QByteArray, Word>& words()
{
    // A function-local static initialized by a lambda that is called at once. C++ runs the
    // initializer exactly once, even when the first calls come from several threads together;
    // later calls only return it.
    static const QHash<QByteArray, Word> w = [] {
        // Keys are bare names compared as bytes, so a lookup matches exactly and is
        // case-sensitive.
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
            {"nestcell", Word::NestCell},
            {"row", Word::Row},
            {"nestrow", Word::NestCell},
            {"lquote", Word::LQuote},
            {"rquote", Word::RQuote},
            {"ldblquote", Word::LDblQuote},
            {"rdblquote", Word::RDblQuote},
            {"emdash", Word::EmDash},
            {"endash", Word::EnDash},
            {"bullet", Word::Bullet},
            {"emspace", Word::EmSpace},
            {"enspace", Word::EnSpace},
            {"v", Word::Hidden},
            {"pict", Word::Pict},
            {"shppict", Word::ShpPict},
            {"pngblip", Word::PngBlip},
            {"jpegblip", Word::JpegBlip},
            {"picw", Word::PicW},
            {"pich", Word::PicH},
            {"picwgoal", Word::PicWGoal},
            {"pichgoal", Word::PicHGoal},
            {"picscalex", Word::PicScaleX},
            {"picscaley", Word::PicScaleY},
            {"intbl", Word::InTable},
            {"itap", Word::Itap},
            {"trowd", Word::TRowD},
            {"trgaph", Word::TrGaph},
            {"cellx", Word::CellX},
            {"brdrnone", Word::BorderNone},
        };
        // These are added after construction with insert, which would overwrite an entry of the
        // same name; none of these names appears in the list above. All ten names read as one
        // CellBorder.
        for (const char* b : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "trbrdrt", "trbrdrl", "trbrdrb",
                              "trbrdrr", "trbrdrh", "trbrdrv"})
            h.insert(b, Word::CellBorder);
        // Seven line-style names share BorderStyle; brdrnone alone maps to BorderNone, through the
        // list above.
        for (const char* b : {"brdrs", "brdrth", "brdrdb", "brdrdot", "brdrdash", "brdrhair", "brdrsh"})
            h.insert(b, Word::BorderStyle);
        // Every underline style reads as underlined.
        for (const char* u :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            h.insert(u, Word::Ul);
        // Destinations that carry no body text.
        for (const char* d : {"stylesheet",   "info",      "header",
                              "headerl",      "headerr",   "headerf",
                              "footer",       "footerl",   "footerr",
                              "footerf",      "fldinst",
                              "object",       "nonshppict",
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
        // The lambda's local map becomes the static's value and is not used again.
        return h;
    }();
    return w;
}

} // namespace platform::rtfwords
