/*
 * Reads a whole file into a text document and picks the route by its content, not by its name. RTF
 * bytes go undecoded to the RTF reader together with the font scale. Other bytes are decoded here
 * by their byte-order mark, and the font scale has no effect on them.
 */
#include "core/rtf/rich_text_file.h"

#include "core/rtf/rtf_reader.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

namespace quorelle::core {

namespace {

QString decodePlainText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder d("windows-1252");
    return d.decode(bytes);
}

} // namespace

Status loadRichTextFile(const QString &path, QTextDocument *doc, double fontScale)
{
    // Cleared before the open, so that the early return below leaves no old text behind.
    doc->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Tekstfilen kan ikke læses."),
                               path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    if (looksLikeRtf(bytes)) {
        RtfReadOptions options;
        options.fontScale = fontScale;
        return readRtf(bytes, doc, options);
    }
    QString text = decodePlainText(bytes);
    // CR LF goes first: with lone CR first, "a\r\nb" would become "a\n\nb", one paragraph too
    // many.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc->setPlainText(text);
    return Status::success();
}

} // namespace quorelle::core
