#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

/// The page order of a project as its two page-list files hold it: `tekster/sn.qtt` with
/// one page name a line and `tekster/st.qtt` with the page numbers in the same order (the
/// closing page "Slut", number 1000000, last). The editor writes them; the editor's page
/// list and the Viewer read them.
struct PageListFiles
{
    QStringList names;
    QStringList numbers;

    /// The number at a position as an integer; nothing when the position has no number
    /// (the files disagree in length) or the line is not a number.
    std::optional<int> numberAt(qsizetype index) const;
};

/// The page-list file names inside a project's data folder.
QString PageNamesFile(const QString &dataFolder);
QString PageNumbersFile(const QString &dataFolder);

/// Reads both files of the data folder (found without regard to letter case), one item a
/// line as the editor wrote them (CR LF or LF; the line break after the last line ends it).
/// Nothing when sn.qtt does not exist; a missing st.qtt gives no numbers. The two lists
/// are not repaired when their lengths differ: callers check numberAt().
std::optional<PageListFiles> ReadPageListFiles(const QString &dataFolder);

/// The lines of a text file as a list box loads them; an unreadable file gives nothing.
QStringList ReadTextLines(const QString &file);

} // namespace quorelle::core
