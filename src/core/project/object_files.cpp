#include "core/project/object_files.h"

namespace quorelle::core {

namespace {

struct KindFiles
{
    char kind;
    const char *folder;
    std::initializer_list<const char *> endings;
};

// One table for every copy of an object: a kind missing an ending here loses that file in
// each of them at once, and gains it in each at once when added.
const KindFiles kOwnedFiles[] = {
    {'V', "billeder", {".avi", ".wmv", ".mpg", ".mov", ".mp4", ".webm", ".mts", ".ogv", ".flv", ".mpeg"}},
    {'F', "billeder", {".swf", ".flv"}},
    {'B', "tekster", {".txt"}},
    {'B', "billeder", {".jpg", ".bmp", ".wmf", ".png", ".tif"}},
    {'K', "billeder", {".bmp", ".png", "_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"}},
    {'G', "billeder", {".gif"}},
    {'T', "tekster", {".txt"}},
};

} // namespace

QList<OwnedFile> ObjectOwnedFiles(QChar kind)
{
    QList<OwnedFile> files;
    for (const KindFiles &row : kOwnedFiles) {
        if (QLatin1Char(row.kind) != kind)
            continue;
        for (const char *ending : row.endings)
            files.append({QLatin1String(row.folder), QLatin1String(ending)});
    }
    return files;
}

} // namespace quorelle::core
