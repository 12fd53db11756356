#include "core/text/rtf/rich_text_file.h"

#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"
#include "core/text/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QVariant>

namespace quorelle::core {

namespace {

const char *const kCutProperty = "quorelleTextCut";
const char *const kUnreadProperty = "quorelleTextUnread";
const char *const kStoredProperty = "quorelleTextStored";

} // namespace

std::optional<QByteArray> readTextFieldBytes(const QString &path, bool *cut)
{
    if (cut)
        *cut = false;
    // A text whose write the drive has not taken yet is the text: the file still holds the
    // one before, and showing that would lose what was typed.
    QByteArray bytes;
    if (const std::optional<QByteArray> pending = PendingContent(path)) {
        bytes = pending->left(kLargestTextFieldBytes + 1);
    } else {
        QFile file;
        if (!openRegularFile(file, path))
            return std::nullopt;
        bytes = file.read(kLargestTextFieldBytes + 1);
    }
    if (bytes.size() <= kLargestTextFieldBytes)
        return bytes;
    bytes.truncate(kLargestTextFieldBytes);
    // A whole last line reads better than half a word; a file without line breaks near the
    // end is cut where the limit falls.
    const qsizetype lineEnd = bytes.lastIndexOf('\n');
    if (lineEnd >= kLargestTextFieldBytes / 2)
        bytes.truncate(lineEnd + 1);
    qWarning("Text file %s is larger than %lld bytes; only its first %lld bytes are loaded", qUtf8Printable(path),
             static_cast<long long>(kLargestTextFieldBytes), static_cast<long long>(bytes.size()));
    if (cut)
        *cut = true;
    return bytes;
}

void markCutText(QTextDocument *doc, bool cut)
{
    if (doc)
        doc->setProperty(kCutProperty, cut);
}

void markUnreadText(QTextDocument *doc, bool unread)
{
    if (doc)
        doc->setProperty(kUnreadProperty, unread);
}

bool isUnreadText(const QTextDocument *doc)
{
    return doc && doc->property(kUnreadProperty).toBool();
}

void markStoredText(QTextDocument *doc)
{
    if (doc)
        doc->setProperty(kStoredProperty, doc->toPlainText());
}

bool textDiffersFromStored(const QTextDocument *doc)
{
    if (!doc)
        return false;
    const QVariant stored = doc->property(kStoredProperty);
    return !stored.isValid() || stored.toString() != doc->toPlainText();
}

bool isCutText(const QTextDocument *doc)
{
    return isCutAtTheLimit(doc) || hasBrokenLines(doc);
}

bool isCutAtTheLimit(const QTextDocument *doc)
{
    return doc && doc->property(kCutProperty).toBool();
}

void logBrokenLines(const QTextDocument *doc, const QString &path)
{
    if (hasBrokenLines(doc))
        qWarning("Text file %s has lines longer than %lld characters, or %lld without a space; they are broken where "
                 "shown and the file is not written",
                 qUtf8Printable(path), static_cast<long long>(kLongestTextLine), static_cast<long long>(kLongestWord));
}

Status loadRichTextFile(const QString &path, QTextDocument *doc, double fontScale)
{
    doc->clear();
    bool cut = false;
    const std::optional<QByteArray> read = readTextFieldBytes(path, &cut);
    markCutText(doc, cut);
    markUnreadText(doc, !read);
    if (!read) {
        markStoredText(doc);
        return Status::failure(QStringLiteral("Tekstfilen kan ikke læses."), path);
    }
    const QByteArray &bytes = *read;
    if (looksLikeRtf(bytes)) {
        RtfReadOptions options;
        options.fontScale = fontScale;
        const Status status = readRtf(bytes, doc, options);
        logBrokenLines(doc, path);
        markStoredText(doc);
        return status;
    }
    QString text = decodeText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool broken = breakLongLines(text);
    doc->setPlainText(text);
    markBrokenLines(doc, broken);
    logBrokenLines(doc, path);
    markStoredText(doc);
    return Status::success();
}

bool isLoadableTextFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    const QByteArray head = file.read(4096);
    if (QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) != 0) {
        // A program or picture named ".txt" would fill the field with its raw bytes; text
        // holds no NUL byte, but in the two-byte encodings, which begin with their mark.
        const TextEncoding encoding = detectTextEncoding(head);
        return encoding == TextEncoding::Utf16LeBom || encoding == TextEncoding::Utf16BeBom
            || !head.contains('\0');
    }
    // The reader's own test, on the head of the file, where the RTF group begins.
    return looksLikeRtf(head.left(64));
}

QString textFieldFilePath(const QString &dataFolder, const QString &name)
{
    if (!isSafePathComponent(name))
        return QString();
    const QString path = resolvePath(dataFolder, QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
    return IsProjectDataTarget(dataFolder, path) ? path : QString();
}

Status saveRichTextFile(const QString &path, const QTextDocument *doc)
{
    // Nothing was tried: the refusal is told as itself, never as a failed write.
    if (isCutAtTheLimit(doc))
        return Status::failure(QStringLiteral("Teksten er ikke gemt, fordi tekstfilen er for stor til at blive vist helt."),
                               path);
    if (isUnreadText(doc))
        return Status::failure(QStringLiteral("Teksten er ikke gemt, fordi tekstfilen ikke kunne læses."), path);
    if (hasBrokenLines(doc))
        return Status::failure(QStringLiteral("Teksten er ikke gemt, fordi tekstfilen har linjer, der er for lange til at blive vist."),
                               path);
    return SaveFile::writeFile(path, writeRtf(doc));
}

} // namespace quorelle::core
