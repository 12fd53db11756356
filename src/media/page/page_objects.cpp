/*
 * Builds the controls of a project page from the sections of its ini document, and answers two
 * questions about the controls that stand there. Each builder takes a parent from the host, lets
 * PlacePageObject name, register and move the new control, then sizes it and reports it through
 * host.madeObject. The object's name ties the steps together: it is the ini section, the Qt object
 * name and the stem of the media file. No state is kept here between calls, and the video and
 * Flash builders may return null.
 */
#include "media/page/page_objects.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/page_object_looks.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/picture_prefetch.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/play/page_object_rules.h"
#include "core/play/video_bookmarks.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "core/project/stored_sizes.h"
#include "core/text/font_substitution.h"
#include "media/page/button_picture.h"
#include "media/page/page_build_host.h"

#include <QStringList>
#include <QTextEdit>

namespace quorelle::media {

void PlacePageObject(PageBuildHost &host, QWidget *control, const QString &name)
{
    // An explicit hide also keeps Qt from showing the child along with its parent when that is
    // shown later.
    control->hide();
    // ApplyButtonLook, PageTextToSpeak and the warnings of StartFlashMovie read the section or
    // object back from this name, so it must be set before they run.
    control->setObjectName(name);
    control->setToolTip(QString());
    host.addObject(control, name);
    // Only the top left corner is used here; the size, with the defaults of its kind, is left to
    // each builder.
    const QRect stored = core::ReadObjectBounds(host.projectIni(), name, 100, 100);
    control->move(host.screenPlace(stored.topLeft()));
}

QRect ScreenBounds(PageBuildHost &host, const QString &name, int defaultWidth, int defaultHeight, bool roundUpSize)
{
    const QRect stored = core::ReadObjectBounds(host.projectIni(), name, defaultWidth, defaultHeight);
    return QRect(host.screenPlace(stored.topLeft()),
                 QSize(host.screenLength(stored.width(), roundUpSize), host.screenLength(stored.height(), roundUpSize)));
}

controls::TImage2 *BuildPictureObject(PageBuildHost &host, const QString &name)
{
    auto *image = new controls::TImage2(host.objectParent());
    PlacePageObject(host, image, name);
    // Kept in a variable because it is applied twice, before and after the picture or label is
    // set.
    const QSize size = ScreenBounds(host, name, 100, 100, true).size();
    image->resize(size);
    const std::optional<QImage> ahead = controls::TakePrefetchedPicture(name);
    // drawTextLabel comes first because it does the drawing as well as answering: when it returns
    // true, neither the ini key nor the picture file is consulted.
    if (!host.drawTextLabel(image) && !host.projectIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false))
        image->setPicture(ahead ? *ahead : host.objectPicture(name));
    // The stored box holds, also for a label drawn to the size of its text.
    image->resize(size);
    image->setStretch(true);
    host.madeObject(image, PageObjectKind::Picture);
    return image;
}

controls::TGif *BuildGifObject(PageBuildHost &host, const QString &name)
{
    auto *gif = new controls::TGif(host.objectParent());
    PlacePageObject(host, gif, name);
    const QRect bounds = ScreenBounds(host, name, 100, 100, false);
    // Loaded at its own size first, so the whole animation is read, then stretched to the box.
    gif->setAutoSize(true);
    const QString file = core::FindProjectDataFile(host.dataFolder(), QStringLiteral("billeder"), name + QStringLiteral(".gif"));
    // A missing or unreadable file only leaves a warning; the steps below still run, so the object
    // is registered and reported like any other.
    if (file.isEmpty())
        qWarning("GIF of %s not found; the object is built without it", qPrintable(name));
    else if (!gif->loadFromFile(file))
        qWarning("GIF of %s not readable: %s", qPrintable(name), qPrintable(file));
    // Autosizing goes off before the geometry is set, so that the stored box and not the
    // animation's own size decides.
    gif->setAutoSize(false);
    gif->setGeometry(bounds);
    gif->setStretch(true);
    gif->setAnimate(false);
    host.madeObject(gif, PageObjectKind::Gif);
    return gif;
}

controls::TManyShape *BuildShapeObject(PageBuildHost &host, const QString &name)
{
    auto *shape = new controls::TManyShape(host.objectParent());
    PlacePageObject(host, shape, name);
    shape->setGeometry(ScreenBounds(host, name, 100, 100, true));
    controls::ApplyStoredShapeLook(shape, host.projectIni(), !host.playing());
    host.madeObject(shape, PageObjectKind::Shape);
    return shape;
}

namespace {

/// billeder/<stem>.bmp, else billeder/<stem>.png; empty when there is neither.
QString bmpOrPng(PageBuildHost &host, const QString &stem)
{
    // The stem becomes part of a file path, so one that is no plain path component is answered
    // like a missing picture.
    if (!core::isSafePathComponent(stem))
        return QString();
    // The host reports a miss as the word "notfound"; it is turned into an empty string here so
    // that callers need only test isEmpty().
    const QString found = host.findBmpOrPng(host.dataFolder() + QStringLiteral("billeder"), stem);
    return found == QLatin1String("notfound") ? QString() : found;
}

} // namespace

controls::TWindowsMediaPlayer2 *BuildVideoObject(PageBuildHost &host, const QString &name)
{
    // Refused before anything is created or registered, so a null result leaves no trace in the
    // page's list.
    if (host.closing() || !core::isSafePathComponent(name))
        return nullptr;
    // A player of a page that was not cleared properly would answer look-ups by name first.
    if (QWidget *parent = host.objectParent()) {
        // findChildren returns a list of its own, so deleting the players while walking it is
        // sound. Only direct children of the page's parent are searched.
        for (auto *old : parent->findChildren<controls::TWindowsMediaPlayer2 *>(name, Qt::FindDirectChildrenOnly))
            delete old;
    }
    const QString file = core::pictures::FindObjectVideoFile(host.dataFolder(), name);
    // The search reports a missing film with this three-character text, not with an empty string.
    if (file == QLatin1String("n\\a")) {
        qWarning("Video object %s not built: no video file", qPrintable(name));
        return nullptr;
    }
    const core::IniDocument &doc = host.projectIni();
    const bool visible = doc.readBool(name, QStringLiteral("VisObjekt"), true);
    const bool autostart = doc.readBool(name, QStringLiteral("Autostart"), true);
    // While designing this is false whatever is stored, so the player gets the parent for ordinary
    // films and never reaches showVideoFullScreen.
    const bool fullScreen = host.playing() && doc.readBool(name, QStringLiteral("SFullscreen"), false);
    auto *player = new controls::TWindowsMediaPlayer2(host.videoParent(fullScreen));
    PlacePageObject(host, player, name);
    // The page goes on while the film opens on the player's own threads, so the learner's
    // keys are taken at once; a place asked before the film has opened is kept until then.
    player->setAutoStart(false);
    // Autostart is already off when the film is named, so only the play() calls below start it.
    player->setURL(file);
    const bool bar = doc.readBool(name, QStringLiteral("ShowControls"), true) || !host.playing();
    player->setUiMode(bar ? QStringLiteral("full") : QStringLiteral("none"));
    const QRect stored = core::ReadObjectBounds(doc, name, 100, 100);
    // The height goes through the host, which is given the player as well; a negative answer is
    // cut to 0.
    player->resize(host.screenLength(stored.width(), false), qMax(0, host.videoHeight(player, stored.height())));
    player->setStretchToFit(true);
    player->setContextMenuPolicy(Qt::NoContextMenu);
    host.madeObject(player, PageObjectKind::Video);
    // Closing is asked again after the host was told. The player is already registered by now, so
    // it is returned rather than null, but it is not started.
    if (host.closing())
        return player;
    if (!host.playing()) {
        // Muted before play(), so the short run that brings up the first frame makes no sound; the
        // pause then holds it at position 0.
        player->setMute(true);
        player->play();
        player->setCurrentPosition(0);
        player->pause();
        return player;
    }
    // A hidden film ends here even with Autostart set: the background sound keeps its level and no
    // start place is sought.
    if (!visible) {
        player->stop();
        return player;
    }
    if (autostart) {
        host.lowerBackgroundSound();
        player->play();
    } else {
        player->stop();
    }
    // A shown film stands at its start place whether it plays at once or waits for a click.
    player->setCurrentPosition(
        core::ReadVideoPosition(doc.readString(name, QStringLiteral("wStartPos"), QStringLiteral("0"))).value_or(0));
    if (fullScreen) {
        // Its first picture shows in the video window even when it waits for a click.
        if (!autostart) {
            // This follows the seek above, so the picture held by the pause is the one at the
            // start place.
            player->play();
            player->pause();
        }
        host.showVideoFullScreen(player);
    }
    return player;
}

controls::TFlashPlayerControl2 *BuildFlashObject(PageBuildHost &host, const QString &name)
{
    if (host.closing() || !core::isSafePathComponent(name))
        return nullptr;
    // When both files exist the .flv wins; the .swf is looked for only after the first search
    // comes back empty.
    QString movie = core::FindProjectDataFile(host.dataFolder(), QStringLiteral("billeder"), name + QStringLiteral(".flv"));
    if (movie.isEmpty())
        movie = core::FindProjectDataFile(host.dataFolder(), QStringLiteral("billeder"), name + QStringLiteral(".swf"));
    if (movie.isEmpty()) {
        qWarning("Flash object %s not built: no movie file", qPrintable(name));
        return nullptr;
    }
    auto *flash = new controls::TFlashPlayerControl2(host.objectParent());
    PlacePageObject(host, flash, name);
    flash->setGeometry(ScreenBounds(host, name, 100, 100, false));
    StartFlashMovie(host, flash, movie);
    return flash;
}

// Sets the data folder and menu first, then reports the control, and loads last, since the movie
// must find its limits and the host's part in place.
void StartFlashMovie(PageBuildHost &host, controls::TFlashPlayerControl2 *movie, const QString &file)
{
    if (!movie)
        return;
    // Only a warning: the control is still set up and reported, so the page keeps its object.
    if (!movie->IsFlashAviable())
        qWarning("Flash object %s stays inert: no movie engine", qPrintable(movie->objectName()));
    // A movie reads only inside its project's data.
    movie->SetDataFolder(host.dataFolder());
    movie->SetMenu(false);
    host.madeObject(movie, PageObjectKind::Flash);
    // Asked once more because the host has run its own code in madeObject since the caller
    // checked.
    if (!host.closing())
        movie->LoadMovie(0, file);
}

void ApplyButtonLook(PageBuildHost &host, controls::TZelbutton *button)
{
    if (!button)
        return;
    const core::IniDocument &doc = host.projectIni();
    // The section is found through the control's own name, so an unnamed button would read the
    // wrong one.
    const QString name = button->objectName();
    controls::ApplyStoredButtonFace(button, doc);
    const int size = host.screenLength(doc.readInteger(name, QStringLiteral("FontSize"), 14), false);
    const QWidget *parent = host.objectParent();
    // Without a stored style the button follows the font of the page's parent, or its own font
    // when there is no parent.
    const int style = doc.readInteger(name, QStringLiteral("FontStyle"),
                                      core::fontStyleBits(parent ? parent->font() : button->font()));
    button->setFont(core::fontFromStoredSize(doc.readString(name, QStringLiteral("FontName"), QStringLiteral("Ariel")), size,
                                             style, host.pixelsPerInch()));
}

int ButtonPictureMargin(PageBuildHost &host, const QString &name, int screenWidth)
{
    const core::IniDocument &doc = host.projectIni();
    // Existence is tested rather than the value, so a stored 0 stays a margin of 0 and does not
    // fall back to the default.
    if (!doc.valueExists(name, QStringLiteral("Margen")))
        return DefaultButtonPictureMargin(screenWidth);
    return host.screenLength(doc.readInteger(name, QStringLiteral("Margen"), 0), false);
}

controls::TZelbutton *BuildButtonObject(PageBuildHost &host, const QString &name)
{
    auto *button = new controls::TZelbutton(host.objectParent());
    PlacePageObject(host, button, name);
    // The geometry must be set before the picture is laid, as the default margin is worked out
    // from button->width().
    button->setGeometry(ScreenBounds(host, name, 50, 25, false));
    ApplyButtonLook(host, button);
    host.madeObject(button, PageObjectKind::Button);

    const core::IniDocument &doc = host.projectIni();
    const QString page = core::pageSection(host.currentPage());
    // Leaves before the caption and the card's own picture are read, so nothing of its face shows.
    // On page 7 the back is sought as MemoryBack7; without one the button stays blank.
    if (host.playing() && core::MemoryCardStartsFaceDown(doc, name, page)) {
        button->setCaption(QString());
        // The back covers the whole card.
        const QString back = bmpOrPng(host, QStringLiteral("MemoryBack") + QString::number(host.currentPage()));
        if (!back.isEmpty())
            host.layButtonPicture(button, back, 0, true);
        return button;
    }
    core::ButtonCaptionPlace place;
    place.pageSection = page;
    place.editMode = !host.playing();
    place.upperCaseKeys = host.upperCaseKeys();
    // The lambda holds the host by reference, which is enough because `place` lives only as long
    // as this call.
    place.translate = [&host](const QString &text) { return host.translate(text); };
    button->setCaption(core::ShownButtonCaption(doc, name, place));
    const QString picture = bmpOrPng(host, name);
    if (!picture.isEmpty())
        host.layButtonPicture(button, picture, ButtonPictureMargin(host, name, button->width()), false);
    return button;
}

bool IsNoVideoPlaying(PageBuildHost &host)
{
    for (QWidget *control : host.pageControls()) {
        const auto *player = qobject_cast<const controls::TWindowsMediaPlayer2 *>(control);
        // Only the playing state counts, so a paused or stopped film does not make the answer
        // false.
        if (player && player->playState() == controls::wmppsPlaying)
            return false;
    }
    return true;
}

QString PageTextToSpeak(PageBuildHost &host, bool onlyMarked)
{
    QStringList texts;
    for (QWidget *control : host.pageControls()) {
        const auto *field = qobject_cast<const QTextEdit *>(control);
        // The ini document is asked only when `onlyMarked` is set; a field without the key then
        // counts as unmarked.
        if (!field || (onlyMarked && !host.projectIni().readBool(field->objectName(), QStringLiteral("SpeechSV"), false)))
            continue;
        texts << field->toPlainText();
    }
    // Two empty fields join to a single blank, which would pass isEmpty(); trimming for the test
    // catches that, while real text is returned untrimmed.
    const QString joined = texts.join(QLatin1Char(' '));
    return joined.trimmed().isEmpty() ? QString() : joined;
}

} // namespace quorelle::media
