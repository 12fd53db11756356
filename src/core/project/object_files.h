#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace quorelle::core {

/// One file an object owns below the project's data folder: folder + "/" + object name +
/// ending ("billeder", ".mp4" → billeder/V1S2.mp4).
struct OwnedFile
{
    QString folder;
    QString ending;
};

/// The files an object of a kind (its name's first letter) owns besides its sounds: what a
/// copy of the object (saved pages, templates, copy and paste, packages) must carry for
/// the object to show as it did. Films keep every ending the object factory stores them
/// under. A letter no kind uses owns nothing.
QList<OwnedFile> ObjectOwnedFiles(QChar kind);

} // namespace quorelle::core
