#pragma once

#include <QByteArray>
#include <QHash>

namespace platform::rtfwords {

// The control words the RTF reader acts on; every other word is None.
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
    // hidden text, pictures and tables
    Hidden,
    Pict,
    ShpPict,
    PngBlip,
    JpegBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    InTable,
    Itap,
    TRowD,
    TrGaph,
    CellX,
    CellBorder,
    BorderStyle,
    BorderNone,
    NestCell,
};

// The reader's control words by name, destinations without body text among them.
const QHash<QByteArray, Word>& words();

} // namespace platform::rtfwords
