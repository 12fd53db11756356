#pragma once

#include "core/base/status.h"
#include "core/packaging/html_export/elements.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

namespace quorelle::editor {

/// What a text field's picture is made of, from its keys in the package's project file.
struct WebTextFieldLook
{
    int width = 100;
    int height = 100;
    /// [object] `ppi`: the resolution the text was written at.
    int ppi = 96;
    /// The box colour `Color` and the default font of text without one of its own.
    qint32 boxColour = 0xFFFFFF;
    QString fontName = QStringLiteral("ariel");
    int fontSize = 20;
    int fontStyle = 0;
    qint32 fontColour = 0;
};

/// A text field's rich text (or plain text) as the browser shows it: a picture of twice the
/// field's size in its box colour, the text drawn as a rich-edit control prints it with its
/// sizes scaled from the text's resolution to `screenPpi`, then the white area reaching
/// the bottom-left corner filled with the box colour. Sizes of 0 or less take 100; each
/// side is at most 4096 pixels.
QImage RenderWebTextField(const QByteArray &text, const WebTextFieldLook &look, int screenPpi);

/// A shape's drawing from its keys (`width`, `height`, `OLWidth`, `PColor`, `BRColor`,
/// `SurfaceType`, `SShape`), at twice its size on a transparent picture.
struct WebShapeLook
{
    int width = 100;
    int height = 100;
    int outlineWidth = 1;
    qint32 penColour = 0;
    qint32 brushColour = 0xFFFFFF;
    int surfaceType = 1;
    int shape = 1;
};
QImage DrawWebShape(const WebShapeLook &look);

/// The element writers of the pack window: the base's texts, with the text fields and
/// shapes drawn at this screen's resolution and a linked folder's videos converted with
/// the pack window's progress and choices.
class HtmlPackElements : public core::WebObjectElements
{
public:
    using core::WebObjectElements::WebObjectElements;
    void renderTextField(core::HtmlPageInProgress &page, const QString &object) override;

    /// The pictures this writer could not write since the last take, each with its file
    /// and reason: the packer makes no package of them.
    QList<core::Status> takeFailedWrites() { return std::exchange(m_failedWrites, {}); }

protected:
    void drawShape(core::HtmlPageInProgress &page, const QString &object) override;
    void convertFolderVideos(core::HtmlPageInProgress &page, const QString &folder, const QString &source) override;
    void folderProgress(const QString &label, qsizetype k, qsizetype count) override;

private:
    void pictureNotWritten(const QString &file);

    QList<core::Status> m_failedWrites;
};

} // namespace quorelle::editor
