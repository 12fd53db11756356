/*
 * Reads the two page-list files of a data folder into parallel lists, one line an entry.
 * ReadPageListFiles has ReadTextLines decode and split each file; a line becomes a number only in
 * numberAt, so a bad line costs just its own position.
 */
#include "core/page_list.h"

#include "core/path_resolver.h"
#include "core/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace quorelle::core {

std::optional<int> PageListFiles::numberAt(qsizetype index) const
{
    if (index < 0 || index >= numbers.size())
        return std::nullopt;
    bool ok = false;
    const int number = numbers.at(index).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QString PageNamesFile(const QString &dataFolder)
{
    return resolvePath(dataFolder, QStringLiteral("tekster/sn.qtt"));
}

QString PageNumbersFile(const QString &dataFolder)
{
    return resolvePath(dataFolder, QStringLiteral("tekster/st.qtt"));
}

QStringList ReadTextLines(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = decodeText(in.readAll());
    // CR LF goes first: with lone CRs replaced before it, each CR LF would turn into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

std::optional<PageListFiles> ReadPageListFiles(const QString &dataFolder)
{
    const QString namesFile = PageNamesFile(dataFolder);
    if (!QFileInfo(namesFile).isFile())
        return std::nullopt;
    PageListFiles files;
    files.names = ReadTextLines(namesFile);
    files.numbers = ReadTextLines(PageNumbersFile(dataFolder));
    return files;
}

} // namespace quorelle::core
