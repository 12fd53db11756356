#include "core/text/rtf/rtf_code_page.h"

namespace quorelle::core {

int codePageForRtfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252; // ANSI
    case 77: return 10000; // Mac Roman
    case 128: return 932; // Shift JIS
    case 129: return 949; // Hangul
    case 130: return 1361; // Johab
    case 134: return 936; // GB2312
    case 136: return 950; // Big5
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874; // Thai
    case 238: return 1250; // Eastern Europe
    case 255: return 437; // OEM
    default: return 0; // 1 default and 2 symbol: the document's code page
    }
}

QByteArray decoderNameForCodePage(int codePage)
{
    switch (codePage) {
    case 437: return QByteArrayLiteral("IBM437");
    case 850: return QByteArrayLiteral("IBM850");
    case 932: return QByteArrayLiteral("Shift_JIS");
    case 936: return QByteArrayLiteral("GBK");
    case 950: return QByteArrayLiteral("Big5");
    case 10000: return QByteArrayLiteral("macintosh");
    case 65001: return QByteArrayLiteral("UTF-8");
    default: return QByteArrayLiteral("windows-") + QByteArray::number(codePage);
    }
}

bool isDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950
        || codePage == 1361 || codePage == 65001;
}

} // namespace quorelle::core
