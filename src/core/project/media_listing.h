#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace quorelle::core {

/// The names of the files in a project's `billeder` and `lyd` folders, each folder listed
/// once and then asked from memory: the page run-time asks a dozen questions per object
/// ("does lyd/NAME.wav exist?") and must not probe the disk for each. Names compare without
/// regard to case, as projects made on Windows need.
///
/// A listing is dropped when a new data folder or page is asked for, when forget() is
/// called (the editor calls it whenever it writes into `billeder` or `lyd`) and when the
/// folder's change time moves, so files that others add are seen too.
class MediaListing
{
public:
    /// Points the listing at a page of a project; a different folder or page drops it.
    void setPage(const QString &dataFolder, int page);

    /// True when `subFolder` ("billeder" or "lyd") of the data folder holds a file of that name.
    bool exists(const QString &subFolder, const QString &fileName);

    /// Drops every listing, so the next question lists the folders again.
    void forget();

    /// How often a folder was listed (tests count the disk reads).
    int listingsRead() const { return m_reads; }

private:
    struct Folder
    {
        QString path; // empty while the folder is missing
        qint64 changeTime = -1;
        QSet<QString> names; // case-folded
    };
    const Folder &folder(const QString &subFolder);

    QString m_dataFolder;
    int m_page = 0;
    QHash<QString, Folder> m_folders;
    int m_reads = 0;
};

/// The editor's listing; forgetMediaListing() drops it after a write into `billeder` or `lyd`.
MediaListing &mediaListing();
void forgetMediaListing();

} // namespace quorelle::core
