#include "platform/rtf/RtfCodePages.h"

namespace platform::rtfcodepages {

// The Windows code page of a font character set; 0 for the document's own.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI: 1252 whatever the document's code page
    case 2: // symbol fonts: their bytes are glyph numbers
        return 1252;
    case 77:
        return 10000;
    // The Mac double-byte sets read as their Windows counterparts.
    case 78: // Mac Japanese
        return 932;
    case 79: // Mac Korean
        return 949;
    case 80: // Mac Simplified Chinese
        return 936;
    case 81: // Mac Traditional Chinese
        return 950;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

int windowsCodePageOf(int codePage)
{
    switch (codePage) {
    case 10001: // Mac Japanese
        return 932;
    case 10002: // Mac Traditional Chinese
        return 950;
    case 10003: // Mac Korean
        return 949;
    case 10008: // Mac Simplified Chinese
        return 936;
    default:
        return codePage;
    }
}

// Code page 1252 above 0x7F: C1 positions hold the typographic characters.
QChar cp1252(unsigned char c)
{
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (c >= 0x80 && c < 0xA0)
        return QChar(high[c - 0x80]);
    return QChar(c);
}

} // namespace platform::rtfcodepages
