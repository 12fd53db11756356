/*
 * Makes the pictures and videos of a web package: PNG drawings of text fields and shapes, and MP4
 * versions of a linked folder's videos. For a drawing, the element method reads the object's keys
 * from the package's webIni into a look struct, and a free function turns that struct into an
 * image without touching the package. A saved picture is registered with the page, while a failed
 * save is gathered in m_failedWrites until the packer takes it. The video part works on the
 * package's copies, reads from the source folder, and uses the pack window, when there is one, for
 * choices, progress and stopping.
 */
#include "editor/packaging/html_drawings.h"

#include "core/base/windows_color.h"
#include "core/files/media_probe.h"
#include "core/files/regular_file.h"
#include "core/files/replace_file.h"
#include "core/files/write_report.h"
#include "core/packaging/video_conversion.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "core/text/render_rich_text.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/rtf/rtf_font_sizes.h"
#include "core/text/rtf/rtf_reader.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/packaging/pak_form.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorelle::editor {

namespace {

/// The largest side of a drawing: a key of 10^5 must not ask for gigabytes.
constexpr int kWebDrawingMaxSide = 4096;
/// More text than a text field of a page can hold is not drawn.
constexpr qint64 kWebTextFieldMaxBytes = 16 * 1024 * 1024;

// Doubles a stored side for the picture. The doubling is done in 64 bits so that a huge key cannot
// overflow before the cap: 150 gives 300, 3000 gives 4096, and 0 or less gives 200, the double of
// the default 100.
int webDrawingSide(int stored)
{
    const qint64 side = stored > 0 ? qint64(stored) * 2 : 200;
    return int(std::min<qint64>(side, kWebDrawingMaxSide));
}

/// Fills the 4-connected area of exactly `from` that holds `start` with `to`.
void floodFillWebPicture(QImage &image, QPoint start, QRgb from, QRgb to)
{
    // The test from == to is needed for the loop to end: filled pixels would still match `from`
    // and be queued again without end.
    if (!image.rect().contains(start) || from == to || image.pixel(start) != from)
        return;
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // Pixels are compared as raw 32-bit values, so the image must have a 32-bit format whose
        // stored alpha agrees with `from`; Format_RGB32 and qRgb() both hold 0xFF there.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(p.y()));
        // A run can be queued from several neighbours, so a seed may already be filled when its
        // turn comes.
        if (line[p.x()] != from)
            continue;
        int left = p.x();
        while (left > 0 && line[left - 1] == from)
            --left;
        int right = p.x();
        while (right + 1 < image.width() && line[right + 1] == from)
            ++right;
        for (int x = left; x <= right; ++x)
            line[x] = to;
        // The rows above and below get one seed for each run of `from` pixels under the filled
        // span, not one per pixel. With a span of 3 to 9 and matches at 3, 4, 7 and 8, the seeds
        // are 3 and 7. A run that reaches past the span is widened when its seed is popped.
        for (int y : {p.y() - 1, p.y() + 1}) {
            if (y < 0 || y >= image.height())
                continue;
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = left; x <= right; ++x)
                if (row[x] == from && (x == left || row[x - 1] != from))
                    pending.emplace_back(x, y);
        }
    }
}

/// Text without a colour of its own takes the field's font colour.
void colourUncolouredText(QTextDocument &document, const QColor &colour)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only the presence of a foreground counts, so text that was explicitly made black
            // stays black even when the field's colour differs.
            if (!fragment.isValid() || fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The format holds nothing but the foreground, and merging leaves the fragment's font,
            // size and other properties as they were.
            QTextCharFormat format;
            format.setForeground(colour);
            cursor.mergeCharFormat(format);
        }
    }
}

} // namespace

QImage RenderWebTextField(const QByteArray &text, const WebTextFieldLook &look, int screenPpi)
{
    const int w = webDrawingSide(look.width);
    const int h = webDrawingSide(look.height);
    const QColor box = core::colorFromWindows(look.boxColour);
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(box);

    QTextDocument document;
    document.setDefaultFont(core::fontFromStored(look.fontName, look.fontSize, look.fontStyle));
    if (core::looksLikeRtf(text)) {
        const int ppi = look.ppi > 0 ? look.ppi : 96;
        // The factor 2.0 matches the doubled picture, and ppi / screenPpi carries sizes from the
        // text's resolution to the screen's. With both at 96 the factor is 1.94; text written at
        // 120 and drawn at 96 gets 2.425.
        const double factor = 2.0 * ppi / double(screenPpi > 0 ? screenPpi : 96) * 0.97;
        core::RtfReadReport report;
        // A failed read is only logged; the picture is still made, with whatever the document
        // holds by then.
        if (const core::Status read = core::readRtf(core::RescaleRtfFontSizes(text, factor), &document, {}, &report); !read)
            qWarning("A text field's text could not be read: %s", qUtf8Printable(read.details()));
    } else {
        // Plain text is shown as it stands, as the text box shows a file that is no RTF.
        QString plain = QString::fromLocal8Bit(text);
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        document.setPlainText(plain);
    }
    // Must come after the text is set, since it works on existing fragments, and before the
    // drawing.
    colourUncolouredText(document, core::colorFromWindows(look.fontColour));

    {
        // The inner scope ends the painter before the fill below writes to the image's scan lines
        // directly.
        QPainter painter(&picture);
        core::RenderRichEditToCanvas(document, painter, screenPpi > 0 ? screenPpi : 96);
    }
    // Only white joined to the bottom-left corner changes; white enclosed by other colours stays.
    // When that corner is not white, or the box itself is white, nothing happens.
    floodFillWebPicture(picture, QPoint(0, h - 1), qRgb(255, 255, 255), box.rgb());
    return picture;
}

QImage DrawWebShape(const WebShapeLook &look)
{
    const int w = webDrawingSide(look.width);
    const int h = webDrawingSide(look.height);
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const int penWidth = 2 * std::clamp(look.outlineWidth, 0, 200);
    // The pen is centred on the path, so the shape is moved in by half the pen's width to leave
    // room for the outer half. An outline of 3 gives a pen of 6 and r = 3, and in a picture 200
    // wide the polygons run from 3 to 197.
    const int r = penWidth / 2;
    QPainter painter(&picture);
    QPen pen(core::colorFromWindows(look.penColour));
    pen.setWidth(penWidth);
    // Qt draws a pen of width 0 as a one-pixel line, so no outline has to be asked for with NoPen.
    pen.setStyle(penWidth > 0 ? Qt::SolidLine : Qt::NoPen);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // Surface type 0 leaves the inside transparent, so the page shows through; other values fill
    // it.
    painter.setBrush(look.surfaceType != 0 ? QBrush(core::colorFromWindows(look.brushColour)) : QBrush(Qt::NoBrush));
    const QRect box(QPoint(r, r), QPoint(w - r, h - r));
    switch (look.shape) {
    case 1:
        painter.drawRect(box);
        break;
    case 2: {
        // The corner radius is an eighth of the longer side: a 200 by 100 picture gives c = 50 and
        // a radius of 25.
        const int c = int(0.25 * std::max(w, h));
        painter.drawRoundedRect(box, c / 2.0, c / 2.0);
        break;
    }
    case 3:
        painter.drawEllipse(box);
        break;
    case 4:
        // y grows downwards, so this triangle points down; the next three cases point up, left and
        // right.
        painter.drawPolygon(QPolygon({QPoint(r, r), QPoint(w - r, r), QPoint(w / 2, h - r)}));
        break;
    case 5:
        painter.drawPolygon(QPolygon({QPoint(w / 2, r), QPoint(w - r, h - r), QPoint(r, h - r)}));
        break;
    case 6:
        painter.drawPolygon(QPolygon({QPoint(r, h / 2), QPoint(w - r, r), QPoint(w - r, h - r)}));
        break;
    case 7:
        painter.drawPolygon(QPolygon({QPoint(r, r), QPoint(w - r, h / 2), QPoint(r, h - r)}));
        break;
    case 8:
        // The star keeps its few pixels at any size, as it always did.
        painter.drawPolygon(QPolygon({QPoint(40, 10), QPoint(20, 60), QPoint(70, 30), QPoint(10, 30), QPoint(60, 60),
                                      QPoint(40, 10)}));
        break;
    case 9:
        painter.drawPolygon(QPolygon({QPoint(w / 2, r), QPoint(w - r, h / 2), QPoint(w / 2, h - r), QPoint(r, h / 2)}));
        break;
    // An unknown shape number leaves the picture fully transparent, and drawShape() still saves
    // and registers it.
    default:
        break;
    }
    return picture;
}

void HtmlPackElements::renderTextField(core::HtmlPageInProgress &p, const QString &object)
{
    // A field without a text file gets no picture, and this is not counted as a failure.
    const QString file = core::textFieldFilePath(p.projectDataFolder, object);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QFile in;
    // The size is checked before opening, so that an oversized file is never read into memory.
    // This case is logged but not added to m_failedWrites.
    if (QFileInfo(file).size() > kWebTextFieldMaxBytes || !core::openRegularFile(in, file)) {
        qWarning("The text of %s is too large or cannot be read; it is not drawn", qUtf8Printable(object));
        return;
    }
    core::IniDocument &ini = p.context.webIni;
    WebTextFieldLook look;
    look.width = ini.readInteger(object, QStringLiteral("width"), 100);
    look.height = ini.readInteger(object, QStringLiteral("height"), 100);
    // The limit is half the largest side because the picture is doubled: 2048 still fits exactly,
    // 2049 would be cut.
    if (look.width <= 0 || look.height <= 0 || look.width > kWebDrawingMaxSide / 2 || look.height > kWebDrawingMaxSide / 2)
        qWarning("The size of %s is out of range; its picture is drawn at a size it can have", qUtf8Printable(object));
    look.ppi = ini.readInteger(object, QStringLiteral("ppi"), 96);
    look.boxColour = ini.readInteger(object, QStringLiteral("Color"), 0xFFFFFF);
    look.fontName = ini.readString(object, QStringLiteral("stFontName"), QStringLiteral("ariel"));
    look.fontSize = ini.readInteger(object, QStringLiteral("stFontSize"), 20);
    look.fontStyle = ini.readInteger(object, QStringLiteral("stFontStyle"), 0);
    look.fontColour = ini.readInteger(object, QStringLiteral("stFontColor"), 0);
    const MainWindowServices *w = mainWindow();
    const QImage picture = RenderWebTextField(in.readAll(), look, w ? w->PixelsPerInch() : 96);
    const QString target = object + QStringLiteral(".png");
    if (!picture.save(p.dataFolder + target, "PNG")) {
        pictureNotWritten(p.dataFolder + target);
        return;
    }
    p.dataFileAdded(target);
    // The height key is written back so that the page shows the picture in its own proportions. A
    // 300 by 120 field gives 600 by 240 and keeps 120; a 300 by 3000 field is cut to 600 by 4096,
    // and its height becomes 2048. A width of 0 or less counts as 100, as in the drawing.
    const int width = look.width > 0 ? look.width : 100;
    ini.writeInteger(object, QStringLiteral("height"),
                     int(std::lround(width / (double(picture.width()) / double(picture.height())))));
}

void HtmlPackElements::drawShape(core::HtmlPageInProgress &p, const QString &object)
{
    const core::IniDocument &ini = p.context.webIni;
    WebShapeLook look;
    look.width = ini.readInteger(object, QStringLiteral("width"), 100);
    look.height = ini.readInteger(object, QStringLiteral("height"), 100);
    look.outlineWidth = ini.readInteger(object, QStringLiteral("OLWidth"), 1);
    look.penColour = ini.readInteger(object, QStringLiteral("PColor"), 0);
    look.brushColour = ini.readInteger(object, QStringLiteral("BRColor"), 0xFFFFFF);
    look.surfaceType = ini.readInteger(object, QStringLiteral("SurfaceType"), 1);
    look.shape = ini.readInteger(object, QStringLiteral("SShape"), 1);
    const QString target = object + QStringLiteral(".png");
    if (!DrawWebShape(look).save(p.dataFolder + target, "PNG")) {
        pictureNotWritten(p.dataFolder + target);
        return;
    }
    p.dataFileAdded(target);
}

// Logs the failure and keeps it for takeFailedWrites(). The callers return right after it, so a
// picture that was not written is never registered as a data file.
void HtmlPackElements::pictureNotWritten(const QString &file)
{
    qWarning("The picture %s could not be written", qUtf8Printable(file));
    core::Status failed = core::Status::failure(core::WriteFailureReason(file, QString(), 0), file);
    m_failedWrites << failed.setFilePath(file);
}

void HtmlPackElements::folderProgress(const QString &label, qsizetype k, qsizetype count)
{
    TfmPak *pak = existingFmPak();
    if (!pak)
        return;
    // An empty label keeps the text already shown, so a caller can move the bar alone.
    if (!label.isEmpty())
        pak->lbPakningWeb->setText(core::TranslateText(label));
    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 turns into a busy
    // indicator.
    pak->ProgressBarWeb2->setRange(0, int(std::max<qsizetype>(count, 1)));
    pak->ProgressBarWeb2->setValue(int(k));
    // Lets the window repaint during the work; other pending events run here too, so slots may be
    // called before this returns.
    QApplication::processEvents();
}

// Both paths are joined directly to file names and must end with a separator. They must also be
// different folders: the files in `folder` are deleted first and then made again from `source`.
void HtmlPackElements::convertFolderVideos(core::HtmlPageInProgress &, const QString &folder, const QString &source)
{
    TfmPak *pak = existingFmPak();
    const bool reconvertMp4 = pak && pak->cbConvertMP4->isChecked();
    const QStringList videos = core::VideosToConvert(folder, reconvertMp4);
    if (videos.isEmpty())
        return;
    const QString converter = core::FindMediaConverter();
    // Checked before anything is removed, so that without a converter the package keeps its
    // copies.
    if (converter.isEmpty()) {
        qWarning("No video converter: the linked folder's videos stay as they are");
        return;
    }
    const QString textIni = folder + QStringLiteral("Quorelle/text.ini");
    core::IniDocument texts;
    // Captions that cannot be read are left as they are: none is moved to its video's new
    // name, and the file is not written over with the few this run would know.
    bool textsRead = true;
    if (QFileInfo(textIni).isFile()) {
        if (const core::Status read = texts.load(textIni); !read) {
            qWarning("The captions of %s could not be read and stay as they are: %s", qUtf8Printable(folder),
                     qUtf8Printable(read.details()));
            textsRead = false;
        }
    }
    for (const QString &file : videos)
        QFile::remove(folder + file);
    platform::WaitWithMessages(1000);
    // A hidden pack window means stop. Without a pack window the work cannot be stopped this way
    // and runs to its end.
    const auto stopped = [pak] { return pak && !pak->isVisible(); };
    const qsizetype count = videos.size();
    for (qsizetype v = 0; v < count; ++v) {
        // Looked at before each video, because events handled in the meantime can have hidden the
        // window.
        if (stopped())
            break;
        const QString &file = videos.at(v);
        const QString base = QFileInfo(file).completeBaseName();
        if (pak) {
            pak->ProgressBarWeb2->setRange(0, int(count));
            pak->ProgressBarWeb2->setValue(int(v + 1));
            pak->tiConvertVideo->start();
            pak->lbPakningWeb->setText(core::TranslateText("Konverterer videoer (") + QString::number(v + 1) + QLatin1Char('/') +
                                       QString::number(count) + core::TranslateText(") - det kan tage lidt tid!"));
            QApplication::processEvents();
        }
        const QString target = folder + base + QStringLiteral(".mp4");
        const core::MediaConversionOutcome done = core::ConvertMediaFile(converter, source + file, target, stopped);
        if (pak)
            pak->tiConvertVideo->stop();
        // A stop ends the whole loop, while a failed conversion below only puts that one video's
        // original back and goes on.
        if (done.stopped)
            break;
        if (!done.converted) {
            // The package keeps the video as it was.
            QFile::copy(source + file, folder + file);
            continue;
        }
        if (texts.valueExists(QStringLiteral("Captions"), file)) {
            const QString caption = texts.readString(QStringLiteral("Captions"), file, QString());
            // The old key goes before the new one is written: for a reconverted clip.mp4 both
            // names are the same, and the other order would delete the caption just moved.
            texts.deleteKey(QStringLiteral("Captions"), file);
            texts.writeString(QStringLiteral("Captions"), base + QStringLiteral(".mp4"), caption);
        }
        // The user's own file is replaced only when that is chosen and the new file exists and can
        // be probed for a duration.
        if (pak && pak->cbConvertOriginal->isChecked() && QFileInfo(target).isFile() &&
            core::ProbeMediaDurationMs(target)) {
            // The new file is written first and put in place by one rename; the old goes last.
            const bool isMp4 = QFileInfo(file).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
            const QString original = source + file;
            // An MP4 is replaced under its own name. Any other video, such as clip.avi, gets
            // clip.mp4 beside it and is then removed.
            const QString replaced = isMp4 ? original : source + base + QStringLiteral(".mp4");
            // Staged in the source folder itself, so that the final rename stays on one volume.
            const QString staging = source + QStringLiteral(".quorelle-converted.mp4");
            // QFile::copy() does not overwrite, so a leftover staging file would make the copy
            // fail.
            QFile::remove(staging);
            if (QFile::copy(target, staging) && core::ReplaceFile(staging, replaced)) {
                if (!isMp4)
                    QFile::remove(original);
            } else {
                QFile::remove(staging);
            }
        }
    }
    // Written only when a caption has moved to a new name, and once for the whole folder, also
    // after a stop.
    if (textsRead && texts.isModified())
        core::ReportWrite(texts.updateFile());
    if (pak) {
        pak->tiConvertVideo->stop();
        pak->ProgressBarWeb2->setValue(0);
    }
}

} // namespace quorelle::editor
