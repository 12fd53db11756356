/*
 * Default steps for building a page's objects, which turn stored names, files and sizes into
 * pictures and text fields. The picture steps check or load their source first and log a warning
 * when it cannot be used, so one bad picture does not stop the page. Project, data folder, scale
 * and parent widget come from the host's other methods.
 */
#include "media/page/page_build_host.h"

#include "controls/objects/legacy_font_fixup.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "media/page/button_picture.h"

#include <QImage>

namespace quorelle::media {

void PageBuildHost::layButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool tile)
{
    // Only a file of the project's own data is read.
    if (!button || file.isEmpty() || !core::IsProjectDataFile(dataFolder(), file))
        return;
    core::pictures::PngPicture png;
    // An unreadable picture leaves the button with whatever it showed before.
    if (!core::pictures::LoadPictureAsPng(file, png) || png.width() < 1 || png.height() < 1) {
        qWarning("Button picture not readable: %s", qPrintable(file));
        return;
    }
    // Uses the button's size at this moment, so the button must have its final size before this
    // call; a later resize needs the picture laid again.
    button->setButtonPng(LayButtonPicture(png, button->size(), margin, tile, scale()));
    button->update();
}

// Only the picture area is scaled, because the control bar keeps its height on screen. A stored
// height of 300 with a bar of 40 leaves 260; if screenLength doubles that, the result is 520 + 40
// = 560. Without a player the whole height is scaled.
int PageBuildHost::videoHeight(const controls::TWindowsMediaPlayer2 *player, int storedHeight) const
{
    const int bar = player ? player->controlBarHeight() : 0;
    return screenLength(storedHeight - bar, false) + bar;
}

// The stem comes without an extension, since the lookup tries the picture types itself.
QString PageBuildHost::findBmpOrPng(const QString &folder, const QString &stem) const
{
    return core::pictures::FindBmpOrPng(folder + QLatin1Char('/') + stem);
}

QImage PageBuildHost::objectPicture(const QString &name)
{
    controls::ImageObjectPictureJob job;
    QImage picture;
    core::Status status = controls::ImageObjectPictureJobFor(name, projectIni(), dataFolder(), job);
    // Rendering needs a completed job, so it is skipped when preparing the job failed, and status
    // then keeps that first error for the warning.
    if (status)
        status = controls::RenderImageObjectPicture(job, picture);
    // A render that reports success but delivers no image is treated as a failure too. The caller
    // gets a null image and has to cope with it.
    if (!status || picture.isNull())
        qWarning("Picture of %s not taken; the object is built without it: %s", qPrintable(name),
                 qPrintable(status.details()));
    return picture;
}

controls::TRichEditWithLinks *PageBuildHost::newTextField()
{
    return new controls::TRichEditWithLinks(objectParent());
}

void PageBuildHost::legacyTextFieldFont(controls::TRichEditWithLinks *field, bool textLoaded)
{
    Q_UNUSED(textLoaded);
    controls::ApplyLegacyTextFieldFont(field, projectIni(), field->objectName());
}

void PageBuildHost::madeAnswerField(controls::TRichEditWithLinks *field, bool frame)
{
    Q_UNUSED(frame);
    const QString rightText = projectIni().readString(field->objectName(), QStringLiteral("RightText"), QString());
    // A field that already shows its own solution is emptied, so the learner does not start with
    // the answer. simplified() ignores outer blanks and line ends: "  Paris " matches a RightText
    // of "Paris", while "paris" does not and stays. Fields without a RightText keep their text.
    if (!rightText.isEmpty() && field->toPlainText().simplified() == rightText)
        field->clear();
    // Applies to every field passed in, whether or not it was emptied, because the learner has to
    // type into it.
    field->setReadOnly(false);
}

} // namespace quorelle::media
