/*
 * Stores, replaces and removes the link a page or object opens: a file, a typed path, a video
 * address, a video file, or a folder of pictures or sounds. The link is kept in the project's ini
 * under the owner's section, where `ExecuteFromDest` tells a target started in place from one
 * copied into the data folder. A new link usually takes one path: find the section, let
 * RemoveObjectLink clear the old link, obtain the target, copy it if wanted, write the keys, then
 * refresh the summary and save the project. `actionEditorState().ActionKey` is shared state that
 * decides between page and object, so it must be set before ownerSection is asked. Work needing a
 * later moment, such as a video frame or a chosen target object, runs from a timer or when a
 * prompt is hidden.
 */
#include "editor/events/link_panel.h"

#include "controls/objects/zel_button.h"
#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/download/download_url_to_file.h"
#include "core/files/linked_file_question.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/files/shell_link.h"
#include "core/pictures/png_picture.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/project_name.h"
#include "core/project/readable_file.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/pages/subprojects.h"
#include "editor/events/select_folder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/pstyle_form.h"
#include "media/video/video_window.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <functional>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

// Callers pass the untranslated text; the translation is done here, once.
void message(const QString &text)
{
    core::dialogs().information(core::TranslateText(text));
}

/// The section the link panel serves: the page's for "LinkSV", the object's otherwise.
QString ownerSection()
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return QString();
    if (actionEditorState().ActionKey == QLatin1String("LinkSV"))
        return core::pageSection(m->CurrentPage());
    // Any key other than "LinkSV" ends here, an unset one too. With nothing selected the name can
    // be empty, and RemoveObjectLink then refuses to go on.
    return SelectedObjectName();
}

// The panel is looked up by its object name, so closing works the same whether the panel was
// opened, was hidden already or does not exist.
void hidePanel()
{
    if (QWidget *link = fmStatus()->findChild<QWidget *>(QStringLiteral("gbLink")))
        link->hide();
}

void refreshSummary()
{
    UpdateActionEditor(SelectedObjectName());
}

/// A stored name that stays inside the data folder: no "..", no absolute part, no
/// control characters.
bool isPlainDataName(const QString &name)
{
    // The colon test keeps out drive letters and web addresses, and also the "shif:" and "play:"
    // values that LinkFolder stores. A link such as "play:Jazz" is therefore not a data folder
    // name.
    if (name.isEmpty() || name.size() > 1024 || QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char('"'))
            return false;
    // Backslashes become slashes before the split, so "a\..\b" yields the part ".." and is
    // refused. Whole parts are compared: "a..b" stays allowed.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral("..")) && !name.startsWith(QLatin1Char('/')) &&
           !name.startsWith(QLatin1Char('\\'));
}

/// True when `name` is one of the data folder's own entries: a link copied under such a name
/// would overwrite, and its removal delete, the project's pictures, sounds or texts.
bool isProjectOwnEntry(const QString &name)
{
    // The whole name is compared without regard to case: "LYD" is an own entry, "lyd.mp3" is not.
    static const char *const own[] = {"billeder", "lyd", "tekster", "video", "Userlogs", "Undo", "Templates"};
    for (const char *entry : own)
        if (name.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True for a file as well as for a folder, so a numbered copy name is free only when neither bears
// it.
bool existsInDataFolder(const QString &dataFolder, const QString &name)
{
    return QFileInfo::exists(core::resolvePath(dataFolder, name));
}

/// The name a linked file is copied under in the data folder: its own, unless that (or, for
/// a packed project, the folder of its data beside it) is one of the project's own entries
/// or a folder; then the first free "<name>_<n>". A packed project copied earlier under
/// the same name keeps its name, so two links share one copy.
QString copyNameInDataFolder(const QString &dataFolder, const QFileInfo &linked)
{
    const bool packed = linked.suffix().toLower() == QLatin1String("qtp");
    // A packed project is tested by its name without ending, because its data folder bears that
    // name: "game.qtp" gives "game" and ".qtp". For other files the whole file name is the base
    // and the ending stays empty.
    const QString base = packed ? linked.completeBaseName() : linked.fileName();
    const QString ending = packed ? QLatin1Char('.') + linked.suffix() : QString();
    // The rule differs between the file's own name and a numbered one. The own name may already be
    // in use by an earlier copy, which is then shared; a numbered name must be wholly free, for a
    // packed project its folder name as well.
    const auto usable = [&](const QString &b, bool first) {
        if (isProjectOwnEntry(b) || QFileInfo(core::resolvePath(dataFolder, b + ending)).isDir())
            return false;
        if (!first)
            return !existsInDataFolder(dataFolder, b + ending) && (!packed || !existsInDataFolder(dataFolder, b));
        // An existing file is the one linked before; a packed project's folder belongs to it
        // only when its packed file is there too.
        return !packed || !existsInDataFolder(dataFolder, b) || QFileInfo(core::resolvePath(dataFolder, b + ending)).isFile();
    };
    // The file's own name, with its ending spelled as it is on disk.
    if (usable(base, true))
        return linked.fileName();
    // Counts from 2 up to the first free name. A linked "lyd.qtp" has the base "lyd", an own
    // entry, so it becomes "lyd_2.qtp", or "lyd_3.qtp" when "lyd_2" is taken.
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char('_') + QString::number(n);
        if (usable(candidate, false))
            return candidate + ending;
    }
}

/// Copies `linked` into the data folder under `name` unless a copy is there already; false
/// after a warning when the copy fails.
bool copyIntoDataFolder(const QString &dataFolder, const QFileInfo &linked, const QString &name)
{
    // The name is appended directly, so `dataFolder` must end in a separator. A regular file
    // already at the target counts as the copy and is left as it is; QFile::copy would not
    // overwrite it either.
    const QString target = dataFolder + name;
    if (QFileInfo(target).isFile() || QFile::copy(linked.absoluteFilePath(), target))
        return true;
    core::dialogs().warning(core::TranslateText(QStringLiteral("Filen kunne ikke kopieres til projektmappen")));
    return false;
}

/// Runs `then` once when `widget` is hidden.
void whenHidden(QWidget *widget, std::function<void()> then)
{
    // A one-shot event filter that owns itself and the callback. It has no parent; it ends itself
    // once the hide event has come.
    struct Watcher : QObject
    {
        std::function<void()> then;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Hide) {
                // The filter is taken off before the callback runs, so a callback that shows and
                // hides the widget again does not run twice.
                watched->removeEventFilter(this);
                // The callback is moved into a local variable, so it no longer depends on the
                // watcher. The watcher goes by deleteLater because its own member function is
                // still on the stack here.
                auto run = std::move(then);
                deleteLater();
                run();
            }
            // The event is passed on, so the widget still handles its own hiding.
            return false;
        }
    };
    auto *watcher = new Watcher;
    watcher->then = std::move(then);
    widget->installEventFilter(watcher);
}

/// Shows the transmit prompt under `caption` and runs `copy` with the chosen object once
/// the prompt closes with one.
void askTargetObject(const QString &caption, std::function<void(const QString &)> copy)
{
    // Returns as soon as the prompt is shown; `copy` runs later, when the prompt is hidden.
    // Whatever `copy` needs must therefore be captured by value.
    TfmTransmitEvent *prompt = fmTransmitEvent();
    prompt->setDanishCaption(caption);
    // The target is shared with the prompt and may hold the choice of an earlier use. Resetting it
    // before the prompt opens makes "Unassigned" mean that nothing was chosen this time.
    TransmitTarget() = QStringLiteral("Unassigned");
    whenHidden(prompt, [copy = std::move(copy)] {
        const QString target = TransmitTarget();
        if (target != QLatin1String("Unassigned") && !target.isEmpty())
            copy(target);
    });
    prompt->show();
}

/// The last folder chosen in any picker of the panel, the start of the next one.
QString &lastFolder()
{
    // Empty until the first choice and kept while the program runs. The video picker and the
    // folder pickers share it, and callers assign through the returned reference.
    static QString folder;
    return folder;
}

// The order matters to btnCopyPagesoundClick, which takes the first ending that exists: a ".wav"
// comes before an ".mp3" of the same page.
const char *const kSoundEndings[] = {".wav", ".mp3", ".wma"};

/// Copies `from` to `to` unless `to` exists; a failed copy is let pass.
void copyKeeping(const QString &from, const QString &to)
{
    // A sound linked out of the project is the user's own: it is not copied into the project,
    // which would carry it along into every package.
    MainWindowServices *m = mainWindow();
    // Both ends are checked: the source must be a data file of the project and the target a place
    // the project may write to. A target that exists is kept, so an object with a sound of its own
    // does not lose it.
    if (m && core::IsProjectDataFile(m->DataFolder(), from) && !QFile::exists(to)
        && core::IsProjectDataTarget(m->DataFolder(), to))
        QFile::copy(from, to);
}

} // namespace

namespace {
// The default neighbours, in use as long as no others are installed.
LinkPanelNeighbours linkPanelStandIns;
// Null means that the defaults answer.
LinkPanelNeighbours *installedLinkPanelNeighbours = nullptr;
} // namespace

LinkPanelNeighbours::~LinkPanelNeighbours() = default;

void LinkPanelNeighbours::ChooseEffect(const QString &target, const QString &effectActionKey)
{
    // The effect key comes first in the structure and the target second, the reverse of this
    // method's parameters.
    TransitionUse use{effectActionKey, target};
    // The field holds seconds; the chooser takes milliseconds.
    use.delay = fmStatus()->seDelay->value() * 1000;
    ChooseTransition(use);
}

// The panel code picks the dialog: "FV" for a picture folder, "JB" for a sound folder, "YT" for a
// video address. Another code opens nothing.
void LinkPanelNeighbours::OpenLinkDialog(const QString &panel)
{
    if (panel == QLatin1String("FV"))
        OpenFolderLinkDialog();
    else if (panel == QLatin1String("JB"))
        OpenJukeboxLinkDialog();
    else if (panel == QLatin1String("YT"))
        OpenVideoServiceLinkDialog();
}

QImage LinkPanelNeighbours::LinkDialogPicture(const QString &panel)
{
    // The qualifier is needed: without it the name would find this method itself and the call
    // would never end.
    return editor::LinkDialogPicture(panel);
}

// Without a video window the image stays null, which btnVideoClick reads as "keep the button's
// present picture".
QImage LinkPanelNeighbours::VideoFrame()
{
    QImage frame;
    if (media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay())
        window->GetVideoScreenShot(frame);
    return frame;
}

void LinkPanelNeighbours::CopyVideoFrameToPage()
{
    if (media::TfmWindowsVideoDisplay *window = media::fmWindowsVideoDisplay())
        window->KopierbilledetilSideClick();
}

namespace {

/// Gives the button `picture` as its own, with its undo entry.
bool layImageOnButton(QWidget *button, const QImage &picture)
{
    // A null picture is turned away before the button is touched, so its present picture stays.
    if (picture.isNull())
        return false;
    // A picture with an alpha channel takes the conversion that carries it; other pictures go
    // through the plain bitmap one.
    return AddButtonImageFromPng(button, picture.hasAlphaChannel() ? core::pictures::PngPicture::fromImageWithAlpha(picture)
                                                                    : core::pictures::PngPicture::fromBitmap(picture));
}

} // namespace

void LinkPanelNeighbours::AddButtonImageFromFile(QWidget *button, const QString &file)
{
    // Qualified for the same reason as in LinkDialogPicture: the free function has this method's
    // name.
    editor::AddButtonImageFromFile(button, file);
}

LinkPanelNeighbours &linkPanelNeighbours()
{
    // Looked up anew at each call, so a callback that fires later uses the neighbours installed by
    // then.
    return installedLinkPanelNeighbours ? *installedLinkPanelNeighbours : linkPanelStandIns;
}

// The pointer is kept but not owned: the object must outlive its use here, and passing null brings
// the defaults back.
void setLinkPanelNeighbours(LinkPanelNeighbours *neighbours)
{
    installedLinkPanelNeighbours = neighbours;
}

// Index 0 gives "3x2", 1 "3x3" and 2 "3x4". The last layout also serves any index outside the
// list, so -1 gives "3x5".
QString GetLayout(int layoutIndex)
{
    switch (layoutIndex) {
    case 0:
        return QStringLiteral("3x2");
    case 1:
        return QStringLiteral("3x3");
    case 2:
        return QStringLiteral("3x4");
    default:
        return QStringLiteral("3x5");
    }
}

// Counts how often the name stands as a whole part between "=" signs on the lines of the project
// file and answers true from the second hit on. The file on disk is read, not the ini in memory,
// so only links already written there count.
bool IsLinkFileShared(const QString &fileName)
{
    MainWindowServices *m = mainWindow();
    if (!m || fileName.isEmpty())
        return false;
    // Compared as bytes in both of the project file's possible encodings, so the 4 MB of a
    // large project are not decoded line by line.
    const std::optional<QByteArray> read =
        core::readRegularFileUpTo(m->ProjectFolder() + m->ProjectName() + m->ProjectExt(), core::kMaxIniFileBytes);
    if (!read)
        return false;
    const QByteArray &bytes = *read;
    int count = 0;
    // The name is looked for in UTF-8 and then in Latin-1. The two passes are counted separately:
    // a plain ASCII name has the same bytes in both, and one use would otherwise count as two.
    for (const QByteArray &needle : {fileName.toUtf8().toLower(), fileName.toLatin1().toLower()}) {
        count = 0;
        qsizetype lineStart = 0;
        // The bound includes the end of the data, so a last line without a newline is looked at
        // too. When the data ends in a newline this gives one empty line, which matches nothing
        // because the name is not empty.
        while (lineStart <= bytes.size()) {
            qsizetype lineEnd = bytes.indexOf('\n', lineStart);
            if (lineEnd < 0)
                lineEnd = bytes.size();
            qsizetype partStart = lineStart;
            // Walks the parts of one line: "key=a.pdf" is compared as "key" and then as "a.pdf".
            // "old_a.pdf" is no hit for "a.pdf", since lengths must agree.
            while (partStart <= lineEnd) {
                qsizetype partEnd = bytes.indexOf('=', partStart);
                if (partEnd < 0 || partEnd > lineEnd)
                    partEnd = lineEnd;
                qsizetype end = partEnd;
                // A Windows line end leaves a "\r" on the last part, which would spoil the length
                // comparison. The first condition keeps an empty part from being read one byte
                // before its start.
                if (end > partStart && end == lineEnd && bytes.at(end - 1) == '\r')
                    --end;
                // The length is compared first, which rules out most parts cheaply. Case is
                // ignored for ASCII letters; other bytes must agree exactly.
                if (end - partStart == needle.size() &&
                    QByteArrayView(bytes.constData() + partStart, end - partStart).compare(needle, Qt::CaseInsensitive) == 0)
                    ++count;
                partStart = partEnd + 1;
            }
            lineStart = lineEnd + 1;
        }
        // One hit is the link being asked about; a second means something else uses the same copy.
        if (count > 1)
            return true;
    }
    return false;
}

// Must run while the section still holds its link, because both the name and the copied mark are
// read from the ini. RemoveObjectLink therefore calls it before deleting the keys.
void DeleteCopiedLinkFile(const QString &section)
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return;
    core::IniDocument &ini = m->ProjectIni();
    // A missing `ExecuteFromDest` reads as true in the test below, that is, as a target outside
    // the project, and nothing is deleted.
    const QString link = ini.readString(section, k::ExeFile, QString());
    // Only what the link copied goes: a file straight in the data folder, never one of the
    // project's own folders, and a packed project's data folder with its packed file alone,
    // so that another link to the same copy keeps both.
    if (ini.readBool(section, k::ExecuteFromDest, true) || !isPlainDataName(link) ||
        link.contains(QLatin1Char('/')) || link.contains(QLatin1Char('\\')) || isProjectOwnEntry(link))
        return;
    const QString dataFolder = m->DataFolder();
    const QString path = core::resolvePath(dataFolder, link);
    // A folder, or a file already gone, ends here, and so does a copy that another link still
    // names.
    if (!QFileInfo(path).isFile() || IsLinkFileShared(link))
        return;
    core::ShellDeleteFiles(path, dataFolder);
    // Cuts the four characters of ".qtp", so "game.qtp" leaves "game", the folder of its data. The
    // result is used only when the link has that ending. A link of just ".qtp" leaves no folder
    // name, and "lyd.qtp" leaves an own folder of the project; both stop the second deletion.
    const QString packedData = link.left(link.size() - 4);
    if (link.endsWith(QLatin1String(".qtp"), Qt::CaseInsensitive) && !packedData.isEmpty() &&
        !isProjectOwnEntry(packedData))
        core::ShellDeleteFiles(core::resolvePath(dataFolder, packedData), dataFolder);
}

// True means the section is free for a new link: there was none, or the user agreed to delete it.
// False means stop: no main window, no section, or the user declined. Callers that go on to write
// a link return at once on false.
bool RemoveObjectLink(const QString &section)
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return false;
    if (section.isEmpty()) {
        message(QStringLiteral("Select the page or an object"));
        return false;
    }
    core::IniDocument &ini = m->ProjectIni();
    // Nothing to delete, so there is no question and no undo entry.
    if (!ini.valueExists(section, k::ExeFile))
        return true;
    const QString link = ini.readString(section, k::ExeFile, QString());
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Slet linket til: ")) + link +
                                      core::TranslateText(QStringLiteral(" ??  Det kan ikke fortrydes")),
                                  QStringLiteral("Bekræft sletning!!")))
        return false;
    // The order counts: the undo entry is made while the old values are still there, then the
    // copied file goes, which needs the keys, and only then the keys themselves.
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    DeleteCopiedLinkFile(section);
    ini.deleteKey(section, k::ExeFile);
    ini.deleteKey(section, k::ExecuteFromDest);
    // The mark that btnVideoClick sets goes with the link, so that a later link of another kind
    // does not inherit it.
    ini.deleteKey(section, QStringLiteral("ExVideoIV"));
    UpdateActionEditor(section);
    // The removal is saved here and does not wait for the caller's new link. If the user cancels
    // the following file choice, the section stays without a link.
    WriteProjectFile();
    return true;
}

// Opens the panel for the page or for the object, depending on the row of the button that was
// clicked. Without a selected control or a sender nothing opens.
void btnLinkMKClick(QObject *sender)
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl || !sender)
        return;
    // Set before ownerSection is called below, since that reads this key. The panel's file and
    // path buttons rely on it later too.
    actionEditorState().ActionKey = ActionRowOf(sender) == QLatin1String("SV") ? QStringLiteral("LinkSV")
                                                                                      : QStringLiteral("LinkMK");
    // A link to a packed project can be edited as a subproject; with any other link, or none, the
    // panel offers to create one.
    const bool packed =
        m->ProjectIni().readString(ownerSection(), k::ExeFile, QString()).endsWith(QLatin1String(".qtp"), Qt::CaseInsensitive);
    QWidget *link = fmStatus()->findChild<QWidget *>(QStringLiteral("gbLink"));
    if (!link)
        return;
    if (auto *edit = link->findChild<QWidget *>(QStringLiteral("btnEditSubProject")))
        edit->setVisible(packed);
    if (auto *make = link->findChild<QWidget *>(QStringLiteral("btnCreateSubProject")))
        make->setVisible(!packed);
    // The panel lies over the overview outside its layout: it takes the size its buttons need.
    link->setAutoFillBackground(true);
    // Comes after the two buttons were shown or hidden, so the size fits those now visible.
    link->adjustSize();
    link->show();
    link->raise();
}

// Gives a linked project's picture to a selected button that has none yet. "folder.jpg" is
// preferred and "T_icon.jpg" is the second choice.
void SetButtonPictureFromLinkedFolder(const QString &folder)
{
    MainWindowServices *m = mainWindow();
    if (!m || !IsButtonSelected())
        return;
    QString picture = folder + QStringLiteral("/billeder/folder.jpg");
    if (!QFile::exists(picture))
        picture = folder + QStringLiteral("/billeder/T_icon.jpg");
    // The button's own picture bears the object's name in the picture folder. If a ".bmp" or a
    // ".png" of it exists, that picture is kept.
    const QString own = core::resolvePath(m->DataFolder(), QStringLiteral("billeder")) + QLatin1Char('/') + SelectedObjectName();
    if (!QFile::exists(picture) || QFile::exists(own + QStringLiteral(".bmp")) || QFile::exists(own + QStringLiteral(".png")))
        return;
    linkPanelNeighbours().AddButtonImageFromFile(m->SelectObject().Ctrl, picture);
}

// Links a file, either the one passed in or, when the name is empty, one the user picks. A
// shortcut is followed to its target first; the result is then either started where it lies or
// copied into the data folder.
void btnFindFileClick(const QString &chosenFile)
{
    MainWindowServices *m = mainWindow();
    if (!m || (!IsAnyObjectSelected() && !IsPageSelected())) {
        message(QStringLiteral("Select the page or an object"));
        return;
    }
    const QString section = ownerSection();
    if (!RemoveObjectLink(section))
        return;
    QString file = chosenFile;
    if (file.isEmpty()) {
        const std::optional<QString> chosen = core::dialogs().chooseOpenFile(
            core::TranslateText(QStringLiteral("Link til dokument, program eller  quorelleprojekt")), QString());
        if (!chosen || chosen->isEmpty())
            return;
        file = *chosen;
    }
    // A shortcut is replaced by what it points at, so that the suffix checks and the copy below
    // deal with the real file.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("desktop") || suffix == QLatin1String("lnk")) {
        core::TShellLinkInfo info;
        info.LinkFile = core::ShellLinkFileName(file);
        core::ReadShellLink(info);
        QString arguments = info.Arguments.trimmed();
        // Removes one pair of enclosing quotes. The length check keeps a lone quote from counting
        // as both the opening and the closing one.
        if (arguments.size() >= 2 && arguments.startsWith(QLatin1Char('"')) && arguments.endsWith(QLatin1Char('"')))
            arguments = arguments.mid(1, arguments.size() - 2);
        // A packed project in the arguments wins over the program: a shortcut that starts a reader
        // with "story.qtp" links the story, not the reader. When no target results, the shortcut
        // itself stays the linked file.
        const QString target = arguments.endsWith(QLatin1String(".qtp"), Qt::CaseInsensitive) ? arguments : info.Path;
        // The reading program is started through its own shortcut.
        if (!target.isEmpty() && QFileInfo(target).fileName().toLower() != QLatin1String("vo8zazi.exe"))
            file = target;
    }
    const QFileInfo linked(file);
    if (linked.suffix().toLower() == QLatin1String("qtb")) {
        message(QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!"));
        return;
    }
    const bool page = actionEditorState().ActionKey == QLatin1String("LinkSV");
    core::IniDocument &ini = m->ProjectIni();
    // The place of a packed project's data: "/x/game.qtp" gives "/x/game". Only the last ending is
    // cut, so "a.b.qtp" gives "/x/a.b".
    const QString besideFolder = linked.absolutePath() + QLatin1Char('/') + linked.completeBaseName();
    if (core::AskStartLinkedFileInPlace(linked.absoluteFilePath())) {
        AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
        // The full path goes together with `ExecuteFromDest` true; the other branch stores a bare
        // name with false. The two keys must agree, because DeleteCopiedLinkFile goes by the flag
        // when it decides whether a file is the project's copy.
        ini.writeString(section, k::ExeFile, linked.absoluteFilePath());
        ini.writeBool(section, k::ExecuteFromDest, true);
        if (!page)
            SetButtonPictureFromLinkedFolder(besideFolder);
    } else {
        const QString name = copyNameInDataFolder(m->DataFolder(), linked);
        // A failed copy ends here, before a key is written, so no link names a file that is not
        // there.
        if (!copyIntoDataFolder(m->DataFolder(), linked, name))
            return;
        if (linked.suffix().toLower() == QLatin1String("qtp")) {
            // The packed project's data folder goes beside its copy, under the copy's name.
            const QString copiedData = m->DataFolder() + QFileInfo(name).completeBaseName();
            // The pattern hands over the contents of the folder, which land directly in
            // `copiedData`; LinkFolder passes the folder itself instead.
            if (QFileInfo(besideFolder).isDir() && QDir().mkpath(copiedData))
                core::ShellCopyFiles(besideFolder + QLatin1String("/*.*"), copiedData, true);
            if (!page)
                SetButtonPictureFromLinkedFolder(besideFolder);
        }
        AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
        ini.writeString(section, k::ExeFile, name);
        ini.writeBool(section, k::ExecuteFromDest, false);
    }
    // RemoveObjectLink returns early when no link is stored and then leaves a video mark standing;
    // here it is cleared for an object.
    if (!page)
        ini.deleteKey(section, QStringLiteral("ExVideoIV"));
    refreshSummary();
    WriteProjectFile();
    hidePanel();
}

// Takes typed text as the link. Only text naming an existing file can lead to a copy; anything
// else, a web address for instance, is stored exactly as typed.
void btnWritePathClick()
{
    MainWindowServices *m = mainWindow();
    if (!m || (!IsAnyObjectSelected() && !IsPageSelected())) {
        message(QStringLiteral("Select the page or an object"));
        return;
    }
    const QString section = ownerSection();
    if (!RemoveObjectLink(section))
        return;
    const std::optional<QString> typed =
        core::dialogs().input(core::TranslateText(QStringLiteral("Indtast sti")),
                              core::TranslateText(QStringLiteral("Indtast sti til dokument, program eller \"Link\"")));
    if (!typed || typed->isEmpty())
        return;
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    core::IniDocument &ini = m->ProjectIni();
    const QFileInfo file(*typed);
    // The order of the conditions matters: the question whether to start in place is asked only
    // for a real file.
    if (!file.isFile() || core::AskStartLinkedFileInPlace(file.absoluteFilePath())) {
        ini.writeString(section, k::ExeFile, *typed);
        ini.writeBool(section, k::ExecuteFromDest, true);
    } else {
        const QString name = copyNameInDataFolder(m->DataFolder(), file);
        if (!copyIntoDataFolder(m->DataFolder(), file, name))
            return;
        ini.writeString(section, k::ExeFile, name);
        ini.writeBool(section, k::ExecuteFromDest, false);
    }
    refreshSummary();
    WriteProjectFile();
    hidePanel();
}

namespace {

/// Lays the video's thumbnail on the selected button. The download goes to a file of its
/// own in the temporary folder, gone afterwards; a failed or stopped download changes nothing.
void placeVideoThumbnail(QWidget *button, const QString &id, const std::function<bool()> &closing)
{
    // The X's are replaced by a unique part, while ".jpg" stays at the end for code that goes by
    // the ending.
    QTemporaryFile thumb(QDir::tempPath() + QStringLiteral("/quorelle_thumb_XXXXXX.jpg"));
    if (!thumb.open())
        return;
    // Opening was needed to create the file under its unique name. It is closed so the download
    // can write to it by name; the object still removes it when it goes out of scope.
    thumb.close();
    const QString address = VideoServiceThumbnailAddress() + QStringLiteral("/vi/") + id + QStringLiteral("/0.jpg");
    // Events flow while the picture comes: the author may delete the button (or leave the
    // page) meanwhile, and then the picture has no button to go on.
    const QPointer<QWidget> target(button);
    // The button is checked after the download, because the conditions run from left to right. An
    // empty file is not laid on the button.
    if (core::DownloadUrlToFile(address, thumb.fileName(), true, core::kPictureDownload, closing) && target
        && QFileInfo(thumb.fileName()).size() > 0)
        linkPanelNeighbours().AddButtonImageFromFile(target, thumb.fileName());
}

} // namespace

// Stores a video of the video service as the link, with the display choices, and then fetches its
// thumbnail for a button. The same video may be linked again to change only the choices.
void btnYoutubeClick(const QString &address, const VideoServiceChoice &choice, const std::function<bool()> &closing)
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl) {
        message(QStringLiteral("Select the page or an object"));
        return;
    }
    const bool page = m->SelectObject().Ctrl == m->Siden();
    // Set here because this function is also reached from the clipboard button and goes by the
    // selected control, not by the row clicked earlier. ownerSection below reads it.
    actionEditorState().ActionKey = page ? QStringLiteral("LinkSV") : QStringLiteral("LinkMK");
    const QString id = VideoIdFromAddress(address);
    // Checked before the old link is removed, so an address without a valid id costs nothing.
    if (id.isEmpty()) {
        message(QStringLiteral("Videoens id er ikke gyldigt"));
        return;
    }
    const QString section = ownerSection();
    core::IniDocument &ini = m->ProjectIni();
    const QString embed = VideoServiceEmbedAddress();
    const QString stored = ini.readString(section, k::ExeFile, QString());
    // The stored link is the embed address followed by the id. When an object already has this
    // video, the question about deleting is skipped and the keys are simply rewritten. The page
    // does not get this shortcut, and the id is compared with its exact case.
    const bool same = !page && stored.startsWith(embed, Qt::CaseInsensitive) && stored.mid(embed.size()) == id;
    if (!same && !RemoveObjectLink(section))
        return;
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    // Nothing is copied into the project for a web video, so the link counts as started in place
    // and DeleteCopiedLinkFile leaves it alone.
    ini.writeBool(section, k::ExecuteFromDest, true);
    ini.deleteKey(section, QStringLiteral("ExVideoIV"));
    ini.writeString(section, k::ExeFile, embed + id);
    ini.writeBool(section, k::KISFav, choice.favourites);
    ini.writeString(section, k::KISLayout, GetLayout(choice.layoutIndex));
    // The one choice of a simple layout sets both this key and the next.
    ini.writeBool(section, k::KIS, choice.simpleLayout);
    ini.writeBool(section, k::HideYTSearch, choice.simpleLayout);
    // This key belongs to picture folder links, see LinkFolder, and has no use with a video.
    ini.deleteKey(section, QStringLiteral("DisplayOrder"));
    refreshSummary();
    WriteProjectFile();
    hidePanel();
    // Comes last because events are handled during the download: by then the link is stored and
    // saved, whatever the user does meanwhile.
    if (!page && IsButtonSelected())
        placeVideoThumbnail(m->SelectObject().Ctrl, id, closing);
}

namespace {

/// Runs `then` once, a second from now, on the program's clock: the video window needs
/// that long before its frame can be copied.
void afterVideoStarted(std::function<void()> then)
{
    // The timer has no parent and deletes itself after firing. Single shot is needed so that
    // `then` does not come again each second.
    auto *timer = new platform::Timer;
    timer->setSingleShot(true);
    QObject::connect(timer, &platform::Timer::timeout, timer, [timer, then = std::move(then)] {
        timer->deleteLater();
        then();
    });
    timer->start(1000);
}

// A missing check box counts as checked, so the frame is then inserted.
bool insertPictureChecked()
{
    auto *box = fmStatus()->findChild<QCheckBox *>(QStringLiteral("cbInsertPicture"));
    return !box || box->isChecked();
}

} // namespace

// Copies a video into the picture folder, links it and starts playing it. A frame taken a second
// later becomes the picture of the page or of the selected button.
void btnVideoClick(const QString &chosenFile)
{
    MainWindowServices *m = mainWindow();
    // Page or object is decided by the selected control, not by `ActionKey`, since a dropped file
    // need not come through the panel.
    const bool page = m && m->SelectObject().Ctrl && m->SelectObject().Ctrl == m->Siden();
    if (!m || (!page && !IsAnyObjectSelected())) {
        message(QStringLiteral("Select the page or an object"));
        return;
    }
    const QString section = page ? core::pageSection(m->CurrentPage()) : SelectedObjectName();
    // The question about the old link comes for the page and for the panel's "LinkMK". In other
    // cases an object's link is overwritten without asking.
    if ((page || actionEditorState().ActionKey == QLatin1String("LinkMK")) && !RemoveObjectLink(section))
        return;
    // Files dropped on an object arrive named; the page always asks.
    QString file = page ? QString() : chosenFile;
    if (file.isEmpty()) {
        const std::optional<QString> chosen = core::dialogs().chooseOpenFile(
            core::TranslateText(QStringLiteral("Indsæt Video")), lastFolder(),
            QStringLiteral("Video (*.avi *.mpg *.mpeg *.wmv *.mov *.mp4 *.mts *.webm *.flv *.ogv)"));
        if (!chosen || chosen->isEmpty())
            return;
        file = *chosen;
    }
    const QFileInfo source(file);
    lastFolder() = source.absolutePath();
    const QString cleaned = core::ValidateFilename(source.fileName(), true);
    // An empty name would point at the folder itself, and one starting with a dot could be "..".
    // Both end here, before anything is copied or written.
    if (cleaned.isEmpty() || cleaned.startsWith(QLatin1Char('.')))
        return;
    // The project's existing picture folder, whatever the case of its name.
    const QString pictures = core::resolvePath(m->DataFolder(), QStringLiteral("billeder"));
    QDir().mkpath(pictures);
    const QString target = pictures + QLatin1Char('/') + cleaned;
    // A file already there under this name is used as it is; the chosen one is not copied over it.
    if (!QFile::exists(target) && !QFile::copy(source.absoluteFilePath(), target)) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Filen kunne ikke kopieres til projektmappen")));
        return;
    }
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    core::IniDocument &ini = m->ProjectIni();
    // Only the cleaned file name is stored. The mark beside it goes with a name that lies in the
    // picture folder, not straight in the data folder.
    ini.writeString(section, k::ExeFile, cleaned);
    ini.writeBool(section, QStringLiteral("ExVideoIV"), true);
    if (page) {
        PlayVideoInWindow(m->Form());
        // The frame is asked for after the delay, when the window has had time to start.
        afterVideoStarted([] { linkPanelNeighbours().CopyVideoFrameToPage(); });
    } else {
        QWidget *control = m->SelectObject().Ctrl;
        PlayVideoInWindow(control);
        if (IsButtonSelected() && insertPictureChecked()) {
            // The old picture and its files go only when a frame takes their place: a video
            // window that has no frame yet must not leave the button without any picture.
            QPointer<QWidget> button(control);
            afterVideoStarted([button] {
                // The button can be deleted during the second of waiting; the guarded pointer is
                // then null and the frame is dropped.
                if (!button)
                    return;
                const QImage frame = linkPanelNeighbours().VideoFrame();
                if (!frame.isNull())
                    layImageOnButton(button, frame);
            });
        }
    }
    // The link is saved right away and does not wait for the frame.
    WriteProjectFile();
    refreshSummary();
}

namespace {

/// A new folder's name asked for and cleaned; empty (after a message) when it is unusable
/// or the question is cancelled.
QString askNewFolderName()
{
    const std::optional<QString> typed = core::dialogs().input(core::TranslateText(QStringLiteral("Opret ny mappe")),
                                                               core::TranslateText(QStringLiteral("Skriv mappenavn")));
    // Cancelling ends without a message; only an unusable name gets one.
    if (!typed)
        return QString();
    // After cleaning, ".." has 2 dots in 2 characters and is refused below, while "v1.2" has 1 dot
    // in 4 and passes.
    QString name = core::ValidateFilename(*typed, true).trimmed();
    // Only dots would name this folder or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size()) {
        message(QStringLiteral("Mappenavnet er ikke gyldigt"));
        return QString();
    }
    return name;
}

/// Makes `folder` + `name`; false (after a message) when it exists already.
bool makeNewFolder(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // A file of that name blocks the folder as well. It also means that true is returned only for
    // a folder that was not there before.
    if (QFileInfo::exists(path)) {
        message(QStringLiteral("Der eksisterer allerede en mappe med det navn!"));
        return false;
    }
    return QDir().mkpath(path);
}

} // namespace

// Links a folder of pictures or sounds. Depending on the choices the folder is made new inside the
// project, made new elsewhere, or picked and perhaps copied. Each way ends with a `value`: the
// bare folder name when it lies in the project, the full path otherwise.
void LinkFolder(const FolderLink &link)
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl) {
        message(QStringLiteral("Select the page or an object"));
        return;
    }
    const bool page = m->SelectObject().Ctrl == m->Siden();
    // Must come before ownerSection, which reads the key to tell page from object.
    actionEditorState().ActionKey = page ? QStringLiteral("LinkSV") : QStringLiteral("LinkMK");
    const QString section = ownerSection();
    if (!RemoveObjectLink(section))
        return;
    const bool pictures = link.kind == FolderLink::Pictures;
    const QString projectFolder =
        core::resolvePath(m->DataFolder(), pictures ? QStringLiteral("billeder") : QStringLiteral("lyd"));
    // Only picture folders are made new; a sound folder is always chosen.
    const bool createNew = link.createNew && pictures;
    QString value;
    if (link.copy && createNew) {
        const QString name = askNewFolderName();
        if (name.isEmpty() || !makeNewFolder(projectFolder, name))
            return;
        lastFolder() = projectFolder + QLatin1Char('/') + name;
        value = name;
    } else if (createNew) {
        const QString name = askNewFolderName();
        if (name.isEmpty())
            return;
        QString where = lastFolder();
        // `where` starts at the last folder and is changed to the chosen one. The new folder is
        // made only after a choice, as the conditions run in order.
        if (!core::ChooseFolder(core::TranslateText(QStringLiteral("Vælg placering af ny mappe")), QString(), where,
                                true, false, true) ||
            !makeNewFolder(where, name))
            return;
        lastFolder() = where + QLatin1Char('/') + name;
        value = lastFolder();
    } else {
        QString chosen = lastFolder();
        if (!core::ChooseFolder(core::TranslateText(pictures ? QStringLiteral("Vælg en mappe med billeder (jpg, jpeg, png)")
                                                             : QStringLiteral("Vælg en mappe med lydfiler (wav,mp3,wma)")),
                                QString(), chosen, true, false, true))
            return;
        lastFolder() = chosen;
        const QString name = QFileInfo(chosen).fileName();
        value = chosen;
        if (link.copy) {
            // A folder that already lies in the project is not copied onto itself: with
            // "billeder/Ferie" chosen, both paths agree, and only the name "Ferie" is stored.
            if (QDir::cleanPath(chosen).toLower() != QDir::cleanPath(projectFolder + QLatin1Char('/') + name).toLower()) {
                message(pictures ? QStringLiteral("Billedmappen kopieres til projektmappen")
                                 : QStringLiteral("Lydfilerne kopieres til projektmappen"));
                // The folder is passed as a whole, so it arrives under its own name in the project
                // folder. Zero means success; on anything else no key is written.
                if (core::ShellCopyFiles(chosen, projectFolder, true) != 0) {
                    core::dialogs().warning(core::TranslateText(QStringLiteral("Filen kunne ikke kopieres til projektmappen")));
                    return;
                }
            }
            value = name;
        }
    }
    core::IniDocument &ini = m->ProjectIni();
    if (page)
        AddUndoEntry(QStringLiteral("SkiftExecuteFile"), section);
    // True for a folder used where it lies, false for one inside the project. In one case, a
    // copied sound folder on the page, the key is not written.
    if (pictures || !link.copy || !page)
        ini.writeBool(section, k::ExecuteFromDest, !link.copy);
    // The prefix tells the two kinds of folder link apart, for example "shif:Ferie". Its colon
    // also makes isPlainDataName refuse the value, so removing the link later does not delete the
    // folder.
    ini.writeString(section, k::ExeFile, (pictures ? QStringLiteral("shif:") : QStringLiteral("play:")) + value);
    if (pictures) {
        ini.writeInteger(section, QStringLiteral("DisplayOrder"), link.displayOrder);
        ini.writeInteger(section, QStringLiteral("ShowThumbs"), link.showThumbs);
    }
    // The section becomes part of a file name here, so it must be a safe path component. A button
    // that has its own ".png" keeps it.
    if (!page && IsButtonSelected() && core::isSafePathComponent(section) &&
        !QFile::exists(core::resolvePath(m->DataFolder(), QStringLiteral("billeder")) + QLatin1Char('/') + section +
                       QStringLiteral(".png"))) {
        QWidget *button = m->SelectObject().Ctrl;
        // A copied sound folder is the one inside lyd/, not the link value itself.
        const QString cover = (link.copy ? projectFolder + QLatin1Char('/') + value : value) + QStringLiteral("/folder.jpg");
        // Only a sound folder uses its "folder.jpg". A picture folder, or a sound folder without
        // that file, gets the picture of its link dialog.
        if (!pictures && QFile::exists(cover))
            linkPanelNeighbours().AddButtonImageFromFile(button, cover);
        else
            layImageOnButton(button, linkPanelNeighbours().LinkDialogPicture(pictures ? QStringLiteral("FV")
                                                                                     : QStringLiteral("JB")));
    }
    UpdateActionEditor(page ? QStringLiteral("Siden") : section);
    hidePanel();
    WriteProjectFile();
}

void btnSletLinkClick()
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl)
        return;
    // The answer is not needed, as nothing follows: the question, the undo entry and the saving
    // are done inside.
    RemoveObjectLink(ownerSection());
}

// Copies what one object does on its events to another: targets, link, flags, video starts and
// sounds. The kinds of key differ in what a missing source value does to the target, see the
// groups below.
void CopyObjectEvents(const QString &fromObj, const QString &toObj)
{
    MainWindowServices *m = mainWindow();
    if (!m || fromObj.isEmpty() || toObj.isEmpty())
        return;
    namespace k = core::keys;
    core::IniDocument &ini = m->ProjectIni();
    // An empty source value is skipped, so the target keeps its own value for that key.
    auto copyText = [&](QLatin1String key) {
        const QString value = ini.readString(fromObj, key, QString());
        if (!value.isEmpty())
            ini.writeString(toObj, key, value);
    };
    for (QLatin1String key : {k::SuccesVis, k::MusIndVis, k::MusUdVis, k::MusKlikVis, k::ErrorVis, k::SuccesSkjul,
                              k::MusIndSkjul, k::MusUdSkjul, k::MusKlikSkjul, k::ErrorSkjul, k::StartTimelineMusUd,
                              k::StartTimelineMusInd, k::StartTimelineMusKlik, k::StartTimelineLinkKlik,
                              k::StartTimelineError, k::StartTimelineSucces, k::StopTimelineMusUd, k::StopTimelineMusInd,
                              k::StopTimelineMusKlik, k::StopTimelineLinkKlik, k::StopTimelineError, k::StopTimelineSucces})
        copyText(key);
    for (QLatin1String key : {k::MusIndSkiftTil, k::MusUdSkiftTil, k::SkiftTil, k::GoToRigthTextPage, k::GoToWrongTextPage}) {
        // `kNoTarget` stands for a missing page number and is not copied; the target then keeps
        // its own.
        const int value = ini.readInteger(fromObj, key, core::kNoTarget);
        if (value != core::kNoTarget)
            ini.writeInteger(toObj, key, value);
    }
    // Only the link's text is copied, not the file. Both objects then name the same copy, which
    // IsLinkFileShared protects until one link is left.
    copyText(k::ExeFile);
    for (QLatin1String key : {k::ExecuteFromDest, k::AfslutMusInd, k::AfslutMusUd, k::AfslutMusKlik})
        ini.writeBool(toObj, key, ini.readBool(fromObj, key, false));
    const QLatin1String videoStarts[] = {k::StartVideoMusKlik, k::StartVideoLinkKlik, k::StartVideoMusUd,
                                         k::StartVideoMusInd};
    // Here the target follows the source fully. A missing source value is written as "0", and the
    // next loop deletes the keys holding "0": a target with "5" ends without the key, while a
    // source value "3" arrives as "3".
    for (QLatin1String key : videoStarts)
        ini.writeString(toObj, key, ini.readString(fromObj, key, QStringLiteral("0")));
    for (QLatin1String key : videoStarts)
        if (ini.readString(toObj, key, QString()) == QLatin1String("0"))
            ini.deleteKey(toObj, key);
    WriteProjectFile();
    const QString sounds = m->DataFolder() + QStringLiteral("lyd/");
    // Three suffixes and three endings give nine possible files, for instance the object's name
    // with "MI" and ".mp3". Those missing at the source, or present at the target, are passed
    // over.
    for (const char *suffix : {"", "MI", "MU"})
        for (const char *ending : kSoundEndings)
            copyKeeping(sounds + fromObj + QLatin1String(suffix) + QLatin1String(ending),
                        sounds + toObj + QLatin1String(suffix) + QLatin1String(ending));
}

void btnCopyEventsClick()
{
    if (!IsAnyObjectSelected()) {
        message(QStringLiteral("Klik først på et objekt"));
        return;
    }
    // The name is taken now and captured by value, because the selection can change while the
    // prompt is open.
    const QString source = SelectedObjectName();
    askTargetObject(QStringLiteral("Kopier handlinger til objekt"),
                    [source](const QString &target) { CopyObjectEvents(source, target); });
}

void btnCopyPagesoundClick()
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return;
    const QString sounds = m->DataFolder() + QStringLiteral("lyd/");
    // A page's sound is named by its number, so page 4 may have "lyd/4.mp3".
    const QString page = QString::number(m->CurrentPage());
    QString ending;
    // Once an ending is found the others are skipped, so only one file is copied even when several
    // exist.
    for (const char *e : kSoundEndings)
        if (ending.isEmpty() && QFile::exists(sounds + page + QLatin1String(e)))
            ending = QLatin1String(e);
    if (ending.isEmpty()) {
        message(QStringLiteral("Der er ingen lyd knyttet til denne Side"));
        return;
    }
    // Page and ending are captured by value, so turning the page while the prompt is open does not
    // change which sound is copied.
    askTargetObject(QStringLiteral("Kopier sidelyd til objekt"), [sounds, page, ending](const QString &target) {
        copyKeeping(sounds + page + ending, sounds + target + ending);
    });
}

// Fills the group box with its buttons. The object names given here are the ones other functions
// search for, such as "btnEditSubProject", "btnCreateSubProject" and "cbInsertPicture", so they
// must be changed together.
void BuildLinkPanel(QWidget *gbLink)
{
    // The delete button serves as the sign that the panel is built, so a second call does not add
    // the buttons twice.
    if (!gbLink || gbLink->findChild<QPushButton *>(QStringLiteral("btnSletLink")))
        return;
    auto *layout = new QVBoxLayout(gbLink);
    auto add = [&](const char *name, const char *caption, std::function<void()> handler) {
        auto *button = new QPushButton(core::TranslateText(QString::fromUtf8(caption)), gbLink);
        button->setObjectName(QLatin1String(name));
        layout->addWidget(button);
        // The group box is the context of the connection, so the handler is dropped when the box
        // is destroyed.
        QObject::connect(button, &QPushButton::clicked, gbLink, std::move(handler));
        return button;
    };
    add("btnFindFile", "Link til dokument, program eller  quorelleprojekt", [] { btnFindFileClick(); });
    add("btnWritePath", "Web-adresse", [] { btnWritePathClick(); });
    add("btnYoutube", "YouTube link", [] { linkPanelNeighbours().OpenLinkDialog(QStringLiteral("YT")); });
    // The clipboard text goes straight in as the address, with the default choices and no dialog.
    add("btnPasteYoutube", "Indsæt", [] { btnYoutubeClick(QGuiApplication::clipboard()->text()); });
    add("btnImagefolder", "Vis billedmappe", [] { linkPanelNeighbours().OpenLinkDialog(QStringLiteral("FV")); });
    add("btnJukebox", "Afspil mappe med lydfiler", [] { linkPanelNeighbours().OpenLinkDialog(QStringLiteral("JB")); });
    add("btnVideo", "Video link", [] { btnVideoClick(); })->setToolTip(core::TranslateText(QStringLiteral("Indsæt Video")));
    auto *insertPicture = new QCheckBox(core::TranslateText(QStringLiteral("Indsæt billede")), gbLink);
    insertPicture->setObjectName(QStringLiteral("cbInsertPicture"));
    // Checked from the start, in line with insertPictureChecked, which also takes a missing box as
    // yes.
    insertPicture->setChecked(true);
    layout->addWidget(insertPicture);
    add("btnSletLink", "Slet link", [] { btnSletLinkClick(); });
    // Hidden until btnLinkMKClick finds a link to a packed project.
    add("btnEditSubProject", "Rediger underprojekt", [] { btnEditSubprojectClick(); })->hide();
    add("btnCreateSubProject", "Opret underprojekt", [] { btnCreateSubprojectClick(); });
    add("btnLukLink", "&Luk", [gbLink] { gbLink->hide(); });
}

} // namespace quorelle::editor
