/*
 * Serves the shared line reader box as its host. The box asks for page objects, project, sizes and
 * settings, and sends back sounds, speech, page steps and menu choices; the host passes these on
 * to the Viewer's shared state and functions. The reader hangs on the main window under a fixed
 * object name, by which the page display's hooks find it again. User choices written by
 * StoreChoice are laid over the project's settings by ApplyOverrides.
 */
#include "viewer/media/viewer_line_reader.h"

#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/sound/event_sound_rule.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QMenu>
#include <QSize>

#include <algorithm>

namespace quorelle::viewer {

namespace {

const QString kReaderUserSection = QStringLiteral("QTB");
// The bounds the project's own `Speed` is read within.
constexpr int kReaderMaxSpeed = 3600;

// The prefix keeps the reader's entries apart from the others in the shared section: "Speed"
// becomes "SLineDSpeed".
QString readerUserKey(const QString &key)
{
    return QStringLiteral("SLineD") + key;
}

} // namespace

// The form is the QObject parent and deletes the reader with itself, which is why
// InstallViewerLineReader can drop the pointer.
ViewerLineReader::ViewerLineReader(TMainform &form)
    : QObject(&form)
    , m_form(form)
{
    // viewerLineReader() searches for exactly this name; with another one it would return null and
    // the hooks would do nothing.
    setObjectName(QStringLiteral("ViewerLineReader"));
    const media::LineReaderTimers timers{form.timer(QStringLiteral("tiSLineD")), form.timer(QStringLiteral("tiSLDPause")),
                                         form.timer(QStringLiteral("tiSLDNextPage")),
                                         form.timer(QStringLiteral("tiSLDSoundDelay"))};
    media::LineReaderBoxOptions options;
    options.largeButtonsItem = true;
    // The box gets this object as its host, so it is made last, after m_form is bound. m_box is
    // still null while the box is being constructed, so MenuOpening, which reads it, must not be
    // called from there.
    m_box = new media::LineReaderBox(form, *this, timers, options);
}

QList<media::LineReaderPageObject> ViewerLineReader::PageObjects() const
{
    // The list holds plain pointers as they are at this moment, so it should be asked for anew
    // after a page change and not kept.
    QList<media::LineReaderPageObject> objects;
    for (const TMyObject &node : viewerObjects())
        objects.append({node.Navn, node.AObject.data()});
    return objects;
}

core::IniDocument &ViewerLineReader::Project() const
{
    return viewerState().ProjectIni;
}

QString ViewerLineReader::DataFolder() const
{
    return viewerState().dataFolder();
}

QList<int> ViewerLineReader::ReaderPages() const
{
    QList<int> pages;
    // Without the page list window the result is empty. A row that has no page number is left out,
    // so a position in the result may differ from the row in the list.
    if (TfmSideliste *list = viewerWindows().fmSideliste) {
        for (int i = 0; i < list->pageCount(); ++i)
            if (const std::optional<int> page = list->pageNumberAt(i))
                pages.append(*page);
    }
    return pages;
}

QSize ViewerLineReader::WindowSize() const
{
    return m_form.size();
}

double ViewerLineReader::Scale() const
{
    return viewerState().ProjectScale;
}

void ViewerLineReader::ApplyOverrides(core::LineReaderSettings &settings) const
{
    const core::SettingsStore &store = core::SettingsIni();
    // Each read has the project's value as its default, so a user choice wins only where one is
    // stored. The clamp covers both sources: a speed of 0 becomes 1 and 5000 becomes 3600.
    settings.speed = std::clamp(store.readInteger(kReaderUserSection, readerUserKey(QStringLiteral("Speed")), settings.speed), 1,
                                kReaderMaxSpeed);
    settings.automatic = store.readBool(kReaderUserSection, readerUserKey(QStringLiteral("Auto")), settings.automatic);
    settings.playSound = store.readBool(kReaderUserSection, readerUserKey(QStringLiteral("PlayS")), settings.playSound);
    settings.playSpeech = store.readBool(kReaderUserSection, readerUserKey(QStringLiteral("PlayTTT")), settings.playSpeech);
    settings.largeButtons = store.readBool(kReaderUserSection, readerUserKey(QStringLiteral("LB")), settings.largeButtons);
}

// Speed is stored as a number and any other key as a switch, where 0 gives false and every other
// value true. The entry names are built as in ApplyOverrides, so a stored choice is found there
// again.
void ViewerLineReader::StoreChoice(const QString &key, int value)
{
    core::SettingsStore &store = core::SettingsIni();
    // A store that cannot be written leaves the choice for this run only.
    if (key == QLatin1String("Speed"))
        (void)store.writeInteger(kReaderUserSection, readerUserKey(key), value);
    else
        (void)store.writeBool(kReaderUserSection, readerUserKey(key), value != 0);
}

bool ViewerLineReader::SoundFree() const
{
    return ViewerSoundFlags().MouseSoundFree;
}

void ViewerLineReader::PlayLineSound()
{
    PlayViewerEventSound(QStringLiteral("SLineD"), QString());
}

void ViewerLineReader::SpeakLine(const QString &text)
{
    SpeakText(text);
}

void ViewerLineReader::PageForward()
{
    StepForward();
}

bool ViewerLineReader::Closing() const
{
    return viewerState().Closing;
}

void ViewerLineReader::RegisterGazeRegions()
{
    // The hook may be unset, and calling an empty std::function would throw.
    if (pageBehaviours().RegisterGazeRegions)
        pageBehaviours().RegisterGazeRegions();
}

void ViewerLineReader::UseInternalSpeech()
{
    miUseInternTTTClick();
}

void ViewerLineReader::UseExternalSpeech()
{
    miUseExternTTTClick();
}

void ViewerLineReader::IndexChanged(int index)
{
    // The event sound "SLineD" names its file by the window's index.
    m_form.SLDIndex = index;
}

void ViewerLineReader::MenuOpening()
{
    // The speech items share their captions with the window's speech menu, which the
    // language routine translates.
    const auto *speech = m_form.findChild<QMenu *>(QStringLiteral("PopUpMenuTextToSpeech"));
    // Without the speech menu the box's items keep the captions they have.
    if (!speech)
        return;
    // Items are paired by object name and not by position, so the two menus may differ in order
    // and length; an item without a partner keeps its text.
    for (QAction *mine : {m_box->miUseInternTTT, m_box->miUseExternTTT}) {
        for (QAction *theirs : speech->actions())
            if (theirs->objectName() == mine->objectName())
                mine->setText(theirs->text());
    }
}

void InstallViewerLineReader(TMainform &form)
{
    new ViewerLineReader(form);
    PageBehaviours &b = pageBehaviours();
    // The hooks look the reader up at each call and capture nothing, so without a main window or
    // reader they do nothing.
    b.PrepareLineReader = [] { SetupViewerLineReader(); };
    b.LineReaderCommand = [](const QString &command) {
        if (ViewerLineReader *reader = viewerLineReader())
            reader->box().RunCommand(command);
    };
}

ViewerLineReader *viewerLineReader()
{
    TMainform *w = viewerWindows().Mainform;
    return w ? w->findChild<ViewerLineReader *>(QStringLiteral("ViewerLineReader"), Qt::FindDirectChildrenOnly) : nullptr;
}

void SetupViewerLineReader()
{
    if (ViewerLineReader *reader = viewerLineReader())
        reader->box().SetupReader();
}

} // namespace quorelle::viewer
