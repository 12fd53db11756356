#include "editor/objects/object_deletion.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace quorelle::editor {

namespace {

QString objectDeletionPageSection(const MainWindowServices *w)
{
    return core::pageSection(w->CurrentPage());
}

/// Deletes one file of the data folder, made writable first; a missing file is no error,
/// and a path that would leave the data folder is refused.
void deleteDataFile(const MainWindowServices *w, const QString &folder, const QString &fileName)
{
    if (!core::isSafePathComponent(fileName))
        return;
    const auto path = core::resolveInsideFolder(w->DataFolder(), folder + QLatin1Char('/') + fileName);
    if (!path)
        return;
    // A write still pending for the file would bring it back once the drive takes it.
    core::ForgetPendingWrites(*path);
    if (!QFileInfo(*path).isFile())
        return;
    core::MakeFileWritable(*path);
    if (!core::ShellDeleteFiles(*path, w->DataFolder()))
        qWarning("Not deleted: %s", qPrintable(*path));
}

/// Deletes every file of a data sub-folder whose name begins with `prefix` (any letter
/// case), for families of files whose full names are not all listed anywhere.
void deleteDataFilesStartingWith(const MainWindowServices *w, const QString &folder, const QString &prefix)
{
    const auto dirPath = core::resolveInsideFolder(w->DataFolder(), folder);
    if (!dirPath)
        return;
    const QStringList files = QDir(*dirPath).entryList(QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        if (file.startsWith(prefix, Qt::CaseInsensitive))
            deleteDataFile(w, folder, file);
    }
}

const QStringList &objectDeletionSoundExtensions()
{
    static const QStringList list = {QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma"),
                                     QStringLiteral(".mid")};
    return list;
}

void freeWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Off the main window at once, so no look-up by name finds it; destroyed once the
    // event that may have led here (a click on the control itself) has finished.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

/// The shown page's name as the main tool window's page-name box holds it; before that
/// window exists, the page list's name of the page.
QString shownPageName(const MainWindowServices *w)
{
    if (QWidget *tools = toolWindow(QStringLiteral("TTools1"))) {
        // A box not filled by a project load yet names no page.
        const auto *box = tools->findChild<QLineEdit *>(QStringLiteral("edSideNavn"));
        if (box && !box->text().isEmpty())
            return box->text();
    }
    return GetPageCaption(w->CurrentPage());
}

} // namespace

void DeleteSelection()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QWidget *selected = w->SelectObject().Ctrl;
    if (selected && selected != w->Siden()) {
        DeleteSelectedObject();
    } else if (selected && selected == w->Siden()) {
        const QString text = core::TranslateText(QStringLiteral("Slet siden: ")) + shownPageName(w)
            + core::TranslateText(QStringLiteral(" ??  Det kan ikke fortrydes"));
        if (core::dialogs().question(text, core::TranslateText(QStringLiteral("Bekræft sletning!!")))) {
            factoryNeighbours().ForgetCurrentTimeline();
            factoryNeighbours().DeletePage(w->CurrentPage());
        }
    }
    ShowResizeGrips(false);
}

void DeleteSelectedObject()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const TSelectObject &selection = w->SelectObject();
    const QString controlName = selection.Ctrl ? selection.Ctrl->objectName() : QString();
    const QString name = selection.sTag.isEmpty() ? controlName : selection.sTag;
    if (name.isEmpty())
        return;

    if (RemoveSelectionFromScanList()) {
        QCoreApplication::processEvents();
        factoryNeighbours().SaveFreeStyleScanList();
    }

    QCoreApplication::processEvents();
    core::IniDocument &doc = w->ProjectIni();
    doc.deleteKey(name, QStringLiteral("LockedToObjekt"));
    if (callIfFilled(factoryRoutines().undoIdle))
        callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("SletObjekt"), name);
    DeleteObjectData(name);
    if (name == QLatin1String("Video"))
        doc.eraseSection(core::videoSection(w->CurrentPage()));
    RemovePageObject(name);
    WritePageObjectList();
    ClearSelection();
    WriteProjectFile();
}

void DeleteObjectData(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || name.isEmpty())
        return;
    // Nothing of the object may be open while its files go.
    w->CloseMediaPlayer1();
    factoryNeighbours().StopSoundRecorder();
    core::IniDocument &doc = w->ProjectIni();
    const bool filesAllowed = core::isSafePathComponent(name);

    if (filesAllowed) {
        static const char *const pictures[] = {".jpg", ".bmp", ".gif", ".wmf", ".png", ".tif"};
        for (const char *ext : pictures)
            deleteDataFile(w, QStringLiteral("billeder"), name + QLatin1String(ext));
        // Every event sound of the object, so that a later object of this name does not
        // inherit one.
        for (const QString &suffix : core::objectEventSoundSuffixes()) {
            for (const QString &ext : objectDeletionSoundExtensions())
                deleteDataFile(w, QStringLiteral("lyd"), name + suffix + ext);
        }
        static const char *const movies[] = {"_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif", ".mov", ".mp4", ".webm",
                                             ".mts", ".ogv", ".flv", ".avi", ".wmv", ".mpg", ".mpeg", ".swf"};
        for (const char *ext : movies)
            deleteDataFile(w, QStringLiteral("billeder"), name + QLatin1String(ext));
        // Drag-and-drop sounds of the listed targets, and any left by targets no longer
        // listed.
        const QStringList targets = doc.readString(name, QStringLiteral("DDTargets"), QString())
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString dragDrop = QStringLiteral("DragDrop");
        core::EventSoundPlace drop;
        for (const QString &target : targets) {
            drop.dropTarget = target;
            const QString stem = core::eventSoundStem(dragDrop, name, drop);
            if (stem.isEmpty())
                continue;
            for (const QString &ext : objectDeletionSoundExtensions())
                deleteDataFile(w, QStringLiteral("lyd"), stem + ext);
        }
        // The stem with no target is what every drop sound of the object begins with.
        const QString dropStems = core::eventSoundStem(dragDrop, name, {});
        if (!dropStems.isEmpty())
            deleteDataFilesStartingWith(w, QStringLiteral("lyd"), dropStems);
        // The sounds of the object's text links.
        deleteDataFilesStartingWith(w, QStringLiteral("lyd"), QLatin1Char('L') + name + QLatin1Char('_'));
        core::forgetMediaListing();
    }

    doc.eraseSection(name);
    const QString linkPrefix = QLatin1Char('L') + name + QLatin1Char('_');
    const QStringList sections = doc.readSections();
    for (const QString &section : sections) {
        if (section.startsWith(linkPrefix, Qt::CaseInsensitive))
            doc.eraseSection(section);
    }
    WriteProjectFile();

    if (filesAllowed)
        deleteDataFile(w, QStringLiteral("tekster"), name + QStringLiteral(".txt"));
    const QString page = objectDeletionPageSection(w);
    if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
        doc.deleteKey(page, QStringLiteral("TextTarget"));
    doc.eraseSection(QStringLiteral("TB") + name + QStringLiteral("MK"));
    doc.eraseSection(QStringLiteral("TB") + name + QStringLiteral("MI"));
    if (filesAllowed) {
        deleteDataFile(w, QStringLiteral("tekster"), QStringLiteral("TB") + name + QStringLiteral("MusKlik.txt"));
        deleteDataFile(w, QStringLiteral("tekster"), QStringLiteral("TB") + name + QStringLiteral("MusInd.txt"));
    }
    WriteProjectFile();
}

bool RemoveSelectionFromScanList()
{
    MainWindowServices *w = mainWindow();
    ScanningServices *scan = scanning();
    if (!w || !scan || scan->lbScanObject().isEmpty())
        return false;
    QStringList list = scan->lbScanObject();
    const QWidget *selected = w->SelectObject().Ctrl;
    if (selected && list.removeOne(selected->objectName())) {
        QCoreApplication::processEvents();
        scan->setLbScanObject(list);
    }
    return true;
}

void RemovePageObject(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Taken off the name list even without a node: the rebuild keeps unbuilt names whose
    // section is still there, and this one is leaving the page.
    QStringList names = w->meObject();
    if (names.removeAll(name) > 0)
        w->setMeObject(names);
    if (!w->FirstObject())
        return;
    QList<PMyObject> nodes;
    PMyObject found = nullptr;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (!found && node->Navn == name)
            found = node;
        else
            nodes << node;
    }
    if (found) {
        w->relinkObjects(nodes);
        FreeObjectNode(found);
    }
    RebuildObjectNameList();
}

void FreeObjectNode(PMyObject node)
{
    MainWindowServices *w = mainWindow();
    if (!node)
        return;
    // The mute setting is the user's; a page's player is only muted while edited.
    if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(node->AObject))
        player->setMute(false);
    // The main window must not keep pointing at a control that is gone: the next page load
    // would reach through the answer field's pointer.
    if (w && node->AObject) {
        QWidget *control = node->AObject;
        if (w->SelectObject().Ctrl == control)
            w->SelectObject().Ctrl = nullptr;
        if (w->AnswerField() == control)
            w->setAnswerField(nullptr);
        if (w->AnswerButtonsField() == control)
            w->setAnswerButtonsField(nullptr);
        if (w->spellButton() == control)
            w->setSpellButton(nullptr);
        if (w->PickedButton() == control)
            w->setPickedButton(nullptr);
    }
    freeWidget(node->AObject);
    freeWidget(node->MultiFunctionPanel); // holds ButtonGif
    freeWidget(node->SPointTextToSpeech);
    freeWidget(node->SPointDragDrop);
    freeWidget(node->SPointDownRight);
    freeWidget(node->SPointUpRight);
    freeWidget(node->SPointDownLeft);
    freeWidget(node->SPointUpLeft);
    *node = TMyObject();
    if (w)
        w->DisposeObjectNode(node);
}

void ClearPageObjects()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(node->AObject))
            player->close();
    }
    ClearSelection();
    factoryNeighbours().ForgetSingleLineDisplay();

    const QStringList names = w->meObject();
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        w->UserTempIni().deleteKey(*it, QStringLiteral("left"));
        w->UserTempIni().deleteKey(*it, QStringLiteral("top"));
        RemovePageObject(*it);
        RebuildObjectNameList();
    }
    // A list that had drifted from the name list must not leave controls on the page.
    while (PMyObject node = w->FirstObject())
        RemovePageObject(node->Navn);
    factoryNeighbours().CloseVideoWindow();
}

} // namespace quorelle::editor
