#pragma once

#include <QByteArrayView>

namespace quorelle::core {

/// The control words the RTF reader acts on; every other word is Unknown and ignored.
/// Words that start a destination of no use for a text field (style sheets, document
/// information, headers, bullet texts...) are SkipDestination; \page, \sect and \row are Par.
enum class RtfWord {
    Unknown,
    Ansi, Ansicpg, Mac, Pc, Pca, Deff,
    Fonttbl, Colortbl, F, Fcharset, Cpg, Red, Green, Blue,
    Fs, B, I, Ul, Ulnone, Strike, Cf, Cb, Highlight, Plain,
    Par, Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Tab, Line, Cell,
    U, Uc,
    Field, Fldinst, Fldrslt,
    PictureGroup, Nonshppict,
    SkipDestination,
    Pn,
    Emdash, Endash, Bullet, Lquote, Rquote, Ldblquote, Rdblquote, Emspace, Enspace, Qmspace,
    Zwj, Zwnj, Ltrmark, Rtlmark,
};

/// The word for a control word's name (without backslash and parameter).
RtfWord lookupRtfWord(QByteArrayView name);

} // namespace quorelle::core
