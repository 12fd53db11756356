// The main tool window's group "Interaktivt" (event sounds and links of the selected object
// or page) and the media utilities of "Diverse": video conversion, the sound of a video
// clip, joined click sounds, and the crash report handed to the author.

#include "editor/tools/tools_window.h"

#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/picture_file_names.h"
#include "core/help/crash_report_handover.h"
#include "core/packaging/video_conversion.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_press_fields.h"
#include "editor/common/object_selection.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/link_panel.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/subprojects.h"
#include "editor/events/select_folder_form.h"
#include "editor/media/convert_video_form.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/open_project.h"
#include "platform/crash_handler.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QToolButton>
#include <QUrl>

namespace quorelle::editor {

namespace {

// Adds a closing slash so that callers can append a file name directly: "/home/a/Desktop" becomes
// "/home/a/Desktop/", and a path that already ends in one is left as it is.
QString desktopFolderForTools()
{
    QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    // An empty folder stays empty; with a slash added it would turn into "/", the root of the file
    // system.
    if (!desktop.isEmpty() && !desktop.endsWith(QLatin1Char('/')))
        desktop += QLatin1Char('/');
    return desktop;
}

} // namespace

// Only the clip's file name counts, not its folder: "/film/ferie.mp4" with the desktop
// "/home/a/Desktop/" gives "/home/a/Desktop/ferie.mp3". Clips of the same base name, such as
// ferie.mp4 and ferie.avi, therefore share one target, and the caller has to check whether it is
// taken.
QString ExtractedSoundPath(const QString &clip, const QString &desktopFolder)
{
    return QDir(desktopFolder).filePath(core::pictures::StripExtension(QFileInfo(clip).fileName()) + QStringLiteral(".mp3"));
}

// Must run before SetObjectLinkButtons and SetPageLinkButtons, which use the buttons and labels
// made here without testing for null. The sounds fill column 0 of the group and the links column
// 1, each in a widget with a grid of its own.
void TTools1::makeInteractiveCommands()
{
    QGroupBox *group = addGroup(QStringLiteral("GroupBox4"), QStringLiteral("Interaktivt"));
    auto *sounds = new QWidget(group);
    auto *soundGrid = new QGridLayout(sounds);
    soundGrid->setContentsMargins(0, 0, 0, 0);
    // The caption and two rows of buttons fill the small layout's group only with no gaps.
    soundGrid->setVerticalSpacing(0);
    Label1 = new QLabel(QStringLiteral("optag     fra fil      slet"), sounds);
    Label1->setObjectName(QStringLiteral("Label1"));
    soundGrid->addWidget(Label1, 0, 0, 1, 3);
    // The columns follow the caption above them: 0 records, 1 takes a file, 2 deletes. Row 1
    // belongs to the selected object and row 2 to the page; column 3 is left for the event labels.
    const auto soundButton = [this, sounds, soundGrid](const char *name, const char *text, int row, int column,
                                                       void (TTools1::*handler)()) {
        auto *button = new QToolButton(sounds);
        button->setObjectName(QLatin1String(name));
        button->setText(QString::fromUtf8(text));
        connect(button, &QToolButton::clicked, this, handler);
        soundGrid->addWidget(button, row, column);
        return button;
    };
    btnRecObjectSound = soundButton("btnRecObjectSound", "Optag", 1, 0, &TTools1::btnRecObjectSoundClick);
    btnGetObjectSound = soundButton("btnGetObjectSound", "Fil", 1, 1, &TTools1::btnGetObjectSoundClick);
    btnDeleteObjectSound = soundButton("btnDeleteObjectSound", "Slet", 1, 2, &TTools1::btnDeleteObjectSoundClick);
    btnRecPageSound = soundButton("btnRecPageSound", "Optag", 2, 0, &TTools1::btnRecPageSoundClick);
    btnGetPageSound = soundButton("btnGetPageSound", "Fil", 2, 1, &TTools1::btnGetPageSoundClick);
    btnDeletePageSound = soundButton("btnDeletePageSound", "Slet", 2, 2, &TTools1::btnDeletePageSoundClick);
    // Each row says which sound it sets: the object's on a click, the page's when it is shown.
    const auto eventLabel = [sounds, soundGrid](const char *name, int row) {
        auto *label = new QLabel(sounds);
        label->setObjectName(QLatin1String(name));
        soundGrid->addWidget(label, row, 3);
        return label;
    };
    lbObjectSoundEvent = eventLabel("lbObjectSoundEvent", 1);
    lbPageSoundEvent = eventLabel("lbPageSoundEvent", 2);
    // The casts to QGridLayout are unchecked, so a layout the group already has must be a grid;
    // one is made only when there is none.
    if (!group->layout())
        new QGridLayout(group);
    static_cast<QGridLayout *>(group->layout())->addWidget(sounds, 0, 0, 2, 1, Qt::AlignTop);

    auto *links = new QWidget(group);
    auto *linkGrid = new QGridLayout(links);
    linkGrid->setContentsMargins(0, 0, 0, 0);
    // Numbers the link buttons in the order of the calls below, from 1 for btnAddNewPage to 10 for
    // btnMusicFolder. Moving a call changes the button's place in the rows. The lambda holds this
    // counter by reference, so it must not outlive this method.
    int placed = 0;
    const auto linkButton = [this, links, linkGrid, &placed](const char *name, const char *text, void (TTools1::*handler)()) {
        auto *button = new QToolButton(links);
        button->setObjectName(QLatin1String(name));
        // Captions are read as UTF-8 because some hold Danish letters: the "ø" of "Følg link" is
        // two bytes and would come out as two wrong characters if read as Latin-1. The object
        // names are plain ASCII.
        button->setText(QString::fromUtf8(text));
        connect(button, &QToolButton::clicked, this, handler);
        // Laid out in rows with the command buttons of the other groups.
        button->setProperty(kToolsButtonOrder, ++placed);
        // All of them go into the same cell at first and lie on top of each other until they are
        // spread out by their kToolsButtonOrder.
        linkGrid->addWidget(button, 0, 0);
        return button;
    };
    btnAddNewPage = linkButton("btnAddNewPage", "Ny side", &TTools1::btnAddNewPageClick);
    // Shares its handler with btnAddNewPage: both raise the same click event for the selected
    // object. SetObjectLinkButtons decides which of the two shows.
    btnFollowLink = linkButton("btnFollowLink", "Følg link", &TTools1::btnAddNewPageClick);
    btnGoToSubProject = linkButton("btnGoToSubProject", "Underprojekt", &TTools1::btnGoToSubProjectClick);
    btnAddSubProject = linkButton("btnAddSubProject", "Nyt underprojekt", &TTools1::btnADDSubProjectClick);
    btnGoBack = linkButton("btnGoBack", "Tilbage", &TTools1::btnGoBackClick);
    btnDeleteLink = linkButton("btnDeleteLink", "Slet link", &TTools1::btnDeleteLinkClick);
    btnVideoLink = linkButton("btnVideoLink", "Video", &TTools1::btnVideoLinkClick);
    btnYouTubeLink = linkButton("btnYouTubeLink", "Youtube", &TTools1::btnYouTubeLinkClick);
    btnImagefolder = linkButton("btnImagefolder", "Billedmappe", &TTools1::btnImagefolderClick);
    btnMusicFolder = linkButton("btnMusicFolder", "Lydmappe", &TTools1::btnMusicFolderClick);
    static_cast<QGridLayout *>(group->layout())->addWidget(links, 0, 1, 2, 1, Qt::AlignTop);
    // Until an object or the page is pressed the links follow nothing.
    btnFollowLink->hide();
    btnGoToSubProject->hide();

    // The small toolbar shows its own; here it only carries the command.
    btnOptagLyd = new QToolButton(this);
    btnOptagLyd->setObjectName(QStringLiteral("btnOptagLyd"));
    btnOptagLyd->hide();
    connect(btnOptagLyd, &QToolButton::clicked, this, &TTools1::btnOptagLydClick);

    // The same command as the menu entry ConvertVideoes1 below, so a change to the handler affects
    // both.
    btnConvertVideo = addCommandButton(addGroup(QStringLiteral("GroupBox7"), QStringLiteral("Funktioner")),
                                       QStringLiteral("btnConvertVideo"), QStringLiteral("MP4"), [] { ConvertVideoes1Click(); });

    // Adds an entry to the menu "Diverse1"; the key may be left out, and then the entry gets an
    // empty key sequence.
    const auto diverse = [this](const char *name, const char *text, std::function<void()> handler,
                                const QKeySequence &key = QKeySequence()) {
        return addMenuCommand(QStringLiteral("Diverse1"), QString(), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler), key);
    };
    ConvertVideoes1 = diverse("ConvertVideoes1", "Konverter videoer i projektet til MP4", [] { ConvertVideoes1Click(); });
    KonvertervideoerivalgtmappetilMP4 = diverse("KonvertervideoerivalgtmappetilMP4", "Konverter videoer i valgt mappe til MP4",
                                                [] { KonvertervideoerivalgtmappetilMP4Click(); });
    Konvertervideotilmp31 = diverse("Konvertervideotilmp31", "Udtræk lyd fra videoklip", [this] { Konvertervideotilmp31Click(); });
    Kombinerobjektlyde1 = diverse("Kombinerobjektlyde1", "Sæt flere objektlyde sammen til sidelyd.  NB! Kun wav-filer",
                                  [] { Kombinerobjektlyde1Click(); }, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_J));
    KombinerobjektlydeDesktop1 =
        diverse("KombinerobjektlydeDesktop1", "Sæt flere objektlyde sammen. Gem fil på skrivebord.   NB! Kun wav-filer",
                [] { KombinerobjektlydeDesktop1Click(); });
    SendfejllogtilTessarin1 = addMenuCommand(QStringLiteral("Hjlp1"), QString(), QStringLiteral("SendfejllogtilTessarin1"),
                                             QStringLiteral("Send fejl-rapport til Tessarin "), [this] { SenfFejlMail(); });
}

// ---- Event sounds --------------------------------------------------------------------------

void TTools1::btnRecObjectSoundClick()
{
    // Without a selected object the click does nothing. The three object handlers use the same
    // pair, the event "MusKlik" and the selected object's name, so they record, replace and delete
    // one and the same sound.
    if (IsAnyObjectSelected())
        RecordEventSound(QStringLiteral("MusKlik"), SelectedObjectName());
}

void TTools1::btnGetObjectSoundClick()
{
    if (IsAnyObjectSelected())
        AttachEventSound(QStringLiteral("MusKlik"), SelectedObjectName());
}

void TTools1::btnDeleteObjectSoundClick()
{
    if (IsAnyObjectSelected())
        DeleteEventSound(QStringLiteral("MusKlik"), SelectedObjectName());
}

void TTools1::btnRecPageSoundClick()
{
    // The page's sound is kept under the fixed name "Siden" and the event "SideVis", so no object
    // name is needed. The two page handlers below must keep using this pair to reach the same
    // sound.
    if (IsPageSelected())
        RecordEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

void TTools1::btnGetPageSoundClick()
{
    if (IsPageSelected())
        AttachEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

void TTools1::btnDeletePageSoundClick()
{
    if (IsPageSelected())
        DeleteEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

// Records the same page sound as btnRecPageSoundClick, but asks for edit mode instead of a
// selected page, so it also works while an object is selected.
void TTools1::btnOptagLydClick()
{
    if (refusedOutsideEditMode())
        return;
    RecordEventSound(QStringLiteral("SideVis"), QStringLiteral("Siden"));
}

// ---- Page links ----------------------------------------------------------------------------

void TTools1::btnAddNewPageClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsAnyObjectSelected())
        return;
    // A named local lives until the method returns and so covers the page change below; as an
    // unnamed temporary it would be gone before that call.
    const FollowingLinksWhileEditing following;
    w->setFollowLinkMode(true);
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
}

// Takes the same path as following a page link, with the same checks; what the click leads to is
// left to ChangePageOnEvent.
void TTools1::btnGoToSubProjectClick()
{
    btnAddNewPageClick();
}

// Needs only the main window, not a selected object, since going back does not depend on what is
// selected.
void TTools1::btnGoBackClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const FollowingLinksWhileEditing following;
    w->setFollowLinkMode(true);
    ChangePageOnEvent(QStringLiteral("GoBackPage"));
    // Cleared after the page change has returned, so that the mode set above does not stay on
    // after the jump.
    w->setFollowLinkMode(false);
}

void TTools1::btnADDSubProjectClick()
{
    if (!IsAnyObjectSelected())
        return;
    // The action editor's state is shared, so the key is set before the call for the subproject to
    // be made under "LinkMK".
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    btnCreateSubprojectClick();
}

// Removes the page change of the selected object after a question; a refusal leaves the project
// untouched. The object's name is the section in the project's ini, and only the two keys below
// are taken out of it.
void TTools1::btnDeleteLinkClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsAnyObjectSelected())
        return;
    if (!core::dialogs().question(core::TranslateText("Vil du fjerne eksisterende \"Sideskift\""),
                                  core::TranslateText("Bekræft!!")))
        return;
    const QString name = SelectedObjectName();
    // The undo entry is made while both keys are still in the ini; after the deletions the old
    // link could no longer be read from there.
    AddUndoEntry(QStringLiteral("SkiftSideSkift"), name);
    w->ProjectIni().deleteKey(name, QStringLiteral("SkiftTil"));
    w->ProjectIni().deleteKey(name, QStringLiteral("MK_2P"));
    // Written once, after both keys are gone, so the file does not get a state with only one of
    // them removed.
    WriteProjectFile();
    UpdateActionEditor(name);
    // There is no link left to delete. The next SetObjectLinkButtons sets the button again from
    // deleteLinkEnabled.
    btnDeleteLink->setEnabled(false);
}

void TTools1::btnVideoLinkClick()
{
    btnOpenToolsClick();
    // The prefix picks the function of the namespace; without it the name would first be looked up
    // in TTools1.
    editor::btnVideoClick();
}

// There is no selection check here, and the button stays enabled for a page as well as for an
// object, so the dialog can be opened with either selected.
void TTools1::btnYouTubeLinkClick()
{
    OpenVideoServiceLinkDialog();
}

void TTools1::btnImagefolderClick()
{
    OpenFolderLinkDialog();
}

void TTools1::btnMusicFolderClick()
{
    OpenJukeboxLinkDialog();
}

// Undoes what SetPageLinkButtons disabled and hid, then applies the flags. With addNewPageVisible
// false, followLinkVisible and followLinkEnabled true and goToSubProjectEnabled false, the two
// "new" buttons vanish, both follow buttons show, and only btnFollowLink can be clicked.
void TTools1::SetObjectLinkButtons(const ObjectLinkButtons &b)
{
    btnAddNewPage->setVisible(b.addNewPageVisible);
    btnAddSubProject->setVisible(b.addNewPageVisible);
    // Showing is not enough: SetPageLinkButtons disables these two without hiding them, so they
    // would come back greyed out.
    btnAddNewPage->setEnabled(b.addNewPageVisible);
    btnAddSubProject->setEnabled(b.addNewPageVisible);
    btnFollowLink->setVisible(b.followLinkVisible);
    btnGoToSubProject->setVisible(b.followLinkVisible);
    btnFollowLink->setEnabled(b.followLinkEnabled);
    btnGoToSubProject->setEnabled(b.goToSubProjectEnabled);
    btnDeleteLink->setEnabled(b.deleteLinkEnabled);
    // The list type is written out because buttons and a label are mixed, and the compiler cannot
    // deduce a common type from them.
    for (QWidget *object : std::initializer_list<QWidget *>{btnRecObjectSound, btnGetObjectSound, btnDeleteObjectSound,
                                                             lbObjectSoundEvent})
        object->show();
    for (QWidget *page : std::initializer_list<QWidget *>{btnRecPageSound, btnGetPageSound, btnDeletePageSound,
                                                           lbPageSoundEvent})
        page->hide();
    btnYouTubeLink->setEnabled(true);
    btnVideoLink->setEnabled(true);
}

// The counterpart of SetObjectLinkButtons for a pressed page. The link buttons are only disabled,
// not hidden, so those shown for the last object stay in view.
void TTools1::SetPageLinkButtons()
{
    for (QWidget *object : std::initializer_list<QWidget *>{btnRecObjectSound, btnGetObjectSound, btnDeleteObjectSound,
                                                             lbObjectSoundEvent})
        object->hide();
    for (QWidget *page : std::initializer_list<QWidget *>{btnRecPageSound, btnGetPageSound, btnDeletePageSound,
                                                           lbPageSoundEvent})
        page->show();
    for (QToolButton *link : {btnDeleteLink, btnAddNewPage, btnAddSubProject, btnFollowLink, btnGoToSubProject, btnVideoLink})
        link->setEnabled(false);
    btnYouTubeLink->setEnabled(true);
}

// ---- Media utilities -----------------------------------------------------------------------

void TTools1::Konvertervideotilmp31Click()
{
    // The main window may be missing; the file dialog then gets no start folder and the chosen one
    // is not remembered.
    MainWindowServices *w = mainWindow();
    const std::optional<QString> clip = core::dialogs().chooseOpenFile(
        QString(), w ? w->LastOpenFolder() : QString(),
        QStringLiteral("Video (*.avi *.mpg *.mpeg *.wmv *.mov *.mp4 *.mts *.webm *.flv *.ogv)"));
    // A cancelled dialog may come back as no value or as an empty string; both end the command.
    if (!clip || clip->isEmpty())
        return;
    // absolutePath gives no closing slash, so one is added: "/film/ferie.mp4" is remembered as
    // "/film/". This happens before the later checks, so the folder is kept even if no sound is
    // extracted.
    if (w)
        w->setLastOpenFolder(QFileInfo(*clip).absolutePath() + QLatin1Char('/'));
    const QString target = ExtractedSoundPath(*clip, desktopFolderForTools());
    // The converter is never asked to overwrite: an MP3 already on the desktop may be the
    // author's own work.
    if (QFileInfo::exists(target)) {
        core::dialogs().information(core::TranslateText("Filen findes allerede på skrivebordet: ") + target);
        return;
    }
    const QString program = core::FindMediaConverter();
    if (program.isEmpty()) {
        core::dialogs().warning(core::TranslateText("Programmet ffmpeg er ikke installeret"));
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The range 0 to 0 gives a busy bar without a percentage, as no progress figure is available.
    QProgressDialog progress(core::TranslateText("Udtræk lyd fra videoklip"), core::TranslateText("Annuller"), 0, 0, this);
    progress.setObjectName(QStringLiteral("ExtractSoundProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's waiting time, so that it can be cancelled
    // from the start.
    progress.setMinimumDuration(0);
    progress.show();
    // Override cursors are stacked, so this one needs its restore below, placed before the first
    // return that follows the conversion.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const core::MediaConversionOutcome outcome =
        core::ConvertMediaFile(program, *clip, target, [&progress] { return progress.wasCanceled(); });
    QApplication::restoreOverrideCursor();
    progress.close();
    // Tested before the failure, so that an author who cancelled is not also warned that the sound
    // could not be extracted.
    if (outcome.stopped)
        return;
    if (!outcome.converted)
        core::dialogs().warning(core::TranslateText("Lyden kunne ikke udtrækkes fra videoklippet"));
}

// Sends no mail itself: it tells the author what to do, copies the report to the desktop and opens
// that folder, and the author attaches the file to a mail.
void TTools1::SenfFejlMail()
{
    // The name is appended without a separator, so the application data folder has to end in a
    // slash.
    const QString report = core::GetAppDataFolder() + QLatin1String(platform::kEditorCrashReportName);
    if (!QFileInfo::exists(report)) {
        core::dialogs().information(core::TranslateText("Der er ikke dannet en fejlrapport"));
        return;
    }
    const QString message = core::TranslateText("Der kopieres en fejlrapport til skrivebordet.\r\nDet er en stor hjælp, "
                                                   "hvis du sender den til Tessarin.\r\nVedhæft den til en mail og send til ");
    // The message ends in "send til " with nothing after it, so the support address can follow
    // there.
    core::dialogs().information(core::CrashReportMessageWithSupportAddress(message));
    const core::CrashReportHandover handed = core::HandOverCrashReport(
        core::GetAppDataFolder(), QLatin1String(platform::kEditorCrashReportName), desktopFolderForTools(),
        QStringLiteral("Fejlrapport Quorelle 19.txt"));
    // Any result but Copied counts as a failure; the details are shown and the folder is not
    // opened, since there is no new copy to find in it.
    if (handed.result != core::CrashReportHandover::Result::Copied) {
        core::dialogs().warning(core::TranslateText("Fejlrapporten kunne ikke kopieres til skrivebordet") +
                                QStringLiteral("\n") + handed.details);
        return;
    }
    // There is no common way to show a file selected: the desktop folder is opened.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(handed.copyPath).absolutePath())))
        qWarning("The desktop folder could not be shown");
}

} // namespace quorelle::editor
