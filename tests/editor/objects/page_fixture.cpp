/*
 * Makes the small picture, GIF and RTF samples that page tests feed to the loader, and logs one
 * neighbour call in the order it arrives.
 */
#include "page_fixture.h"

#include "editor/common/my_object.h"
#include "support/test_project.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace quorelle::test {

void writePicture(const TestProject &project, const QString &relativePath, const QColor &color, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = project.dataFolder() + relativePath;
    // QImage::save creates no folders, so a missing subfolder would leave the picture unwritten.
    QDir().mkpath(QFileInfo(path).path());
    picture.save(path);
}

QByteArray redGif()
{
    // GIF89a, 1 x 1, a global table of red and black, one pixel of colour 0.
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                          0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
                                          0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01,
                                          0x00, 0x3B};
    // The length is passed explicitly because the data holds zero bytes, at which a C-string
    // conversion would stop.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray rtfText(const QString &text, int halfPoints)
{
    // The space ends the \fs control word: without it, size 40 before the text "7" would read as
    // \fs407.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + QByteArray::number(halfPoints) + ' '
        + text.toLatin1() + "\\par}";
}

void RecordingNeighbours::CreateTextToSpeechHandle(editor::TMyObject *node)
{
    // A null node is still recorded, with an empty name after the space.
    calls << QStringLiteral("CreateTextToSpeechHandle ") + (node ? node->Navn : QString());
}

} // namespace quorelle::test
