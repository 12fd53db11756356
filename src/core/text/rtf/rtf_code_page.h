#pragma once

#include <QByteArray>
#include <QString>

namespace quorelle::core {

/// Windows code page of an RTF font's \fcharset; 0 when the charset names none (the document's
/// code page applies then).
int codePageForRtfCharset(int charset);

/// Decoder name of a Windows code page for QStringDecoder.
QByteArray decoderNameForCodePage(int codePage);

/// True for the code pages whose characters take one or two bytes.
bool isDoubleByteCodePage(int codePage);

} // namespace quorelle::core
