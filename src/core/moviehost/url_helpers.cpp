#include "core/moviehost/url_helpers.h"

#include "core/files/path_resolver.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core {

namespace {

// Lower case, the escapes a movie's address may carry, and the query part cut off: what is
// left is what a file name can be compared with.
QString decodedUrlPath(const QString &text)
{
    QString s = text.toLower();
    static const struct { const char *escape; const char *plain; } escapes[] = {
        {"%3f", "?"}, {"%3d", "="}, {"%26", "&"}, {"%20", " "}, {"%2d", "-"}, {"%2f", "/"},
    };
    for (const auto &e : escapes)
        s.replace(QLatin1String(e.escape), QLatin1String(e.plain));
    return s;
}

QString cutQuery(QString s)
{
    const qsizetype amp = s.indexOf(QLatin1Char('&'));
    const qsizetype question = s.indexOf(QLatin1Char('?'));
    qsizetype cut = -1;
    if (amp >= 0)
        cut = amp;
    if (question >= 0 && (cut < 0 || question < cut))
        cut = question;
    if (cut >= 0)
        s.truncate(cut);
    return s;
}

} // namespace

bool LocalUrlFileExists(const QString &text)
{
    QString s = decodedUrlPath(text);
    if (s.startsWith(QLatin1String("file://")))
        s.remove(0, 7);
    s.replace(QLatin1Char('|'), QLatin1Char(':'));
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "file:///c:/x" names a drive after its slash; on this system a path from the root
    // keeps its slash.
    if (s.size() >= 3 && s.at(0) == QLatin1Char('/') && s.at(2) == QLatin1Char(':'))
        s.remove(0, 1);
    s = cutQuery(s);
    if (s.isEmpty())
        return false;
    // The text is in lower case now, so the disk is searched without regard to case.
    const QString found = resolvePath(QDir::currentPath(), s);
    return QFileInfo(found).isFile();
}

QString UrlFileName(const QString &text)
{
    const QString s = cutQuery(decodedUrlPath(text));
    qsizetype last = -1;
    for (const QChar c : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('|'), QLatin1Char('\\')})
        last = qMax(last, s.lastIndexOf(c));
    return s.mid(last + 1);
}

QString UrlStripExtension(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

bool IsFlvAddress(const QString &text)
{
    return text.contains(QLatin1String(".flv"), Qt::CaseInsensitive);
}

bool IsSwfAddress(const QString &text)
{
    return text.contains(QLatin1String(".swf"), Qt::CaseInsensitive);
}

} // namespace quorelle::core
