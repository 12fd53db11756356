#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace quorelle::core {

/// The fixed pictures every HTML package carries in `pages/data/`, by the pack window's
/// picture names: its logo, the return, plus, minus, speaker and erase buttons, the wait
/// picture and the video-service mark. The scripts of the package show them by file name.
struct WebPackPicture
{
    QString component; ///< the pack window's name of the picture (`imgLogo200`, ...)
    QString fileName;  ///< the file it is saved as (`logo200.png`, ...)
};
const QList<WebPackPicture> &WebPackPictures();

/// Draws one of them by its file name; `logo` is the program's logo picture (it may be null:
/// a plain mark is drawn then). A name not in the list gives a null picture.
QImage DrawWebPackPicture(const QString &fileName, const QImage &logo);

} // namespace quorelle::core
