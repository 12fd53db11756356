#pragma once

#include <QString>

namespace quorelle::viewer {

/// Whether a file of the project is there, as QFileInfo::exists says it (exact name, a
/// link followed), asked many times while a page is built: a dozen questions per object
/// ("is there lyd/K1S1MI.wav?"), some 1,500 on a page of 100 objects.
///
/// While a PageFileSnapshot is open on the GUI thread, the answers come from listings of
/// the folders asked about: each folder's change time is looked at once in the snapshot,
/// and it is listed again only when that time moved. A folder changed within a tick of its
/// listing (when the time could not show a further change) and a name that is a link are
/// asked of the disk. Without a snapshot every question goes to the disk.
bool ProjectFileExists(const QString &folder, const QString &fileName);

/// FindBmpOrPng of `folder` + `baseName`, answered "notfound" from the snapshot when the
/// folder holds no such name in any letter case.
QString FindProjectBmpOrPng(const QString &folder, const QString &baseName);

/// Opens a snapshot for the building of one page; snapshots nest, the outermost counts.
class PageFileSnapshot
{
public:
    PageFileSnapshot();
    ~PageFileSnapshot();
    PageFileSnapshot(const PageFileSnapshot &) = delete;
    PageFileSnapshot &operator=(const PageFileSnapshot &) = delete;

private:
    bool m_outermost = false;
};

} // namespace quorelle::viewer
