/*
 * Takes the newest entry off the undo history and puts back what that change altered: project file
 * keys, files in the data folder and the controls that show them. RestoreLastUndoEntry removes the
 * entry, reads its type and name and hands them to runRestore, which picks the branch for the
 * type. An entry made of parts, sections or files goes to restoreStep, which calls runRestore
 * again for its parts. RestoreScope keeps the undo store busy meanwhile and tidies up on the way
 * out. UndoPossibleNow has to be asked beforehand, because an entry is consumed even when its
 * restore changes nothing.
 */
#include "editor/objects/undo/undo_restore.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/button_image.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_deleted_object.h"
#include "editor/objects/undo/undo_files.h"
#include "editor/objects/undo/undo_restore_objects.h"
#include "editor/objects/undo/undo_store.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTextEdit>

#include <cmath>

namespace quorelle::editor {

namespace {

/// Ends a restore however it ends: the entry's section goes, the selection is cleared, the
/// project file is written and object creation and deletion record again.
class RestoreScope
{
public:
    // The store is busy from here until the destructor ends, and RestoreLastUndoEntry refuses to
    // start while it is.
    RestoreScope() { undoStore().setUndoIdle(false); }
    ~RestoreScope()
    {
        if (!m_entry.isEmpty())
            undoStore().UndoIni().eraseSection(m_entry);
        if (m_entered)
            ClearSelection();
        // The write comes before setUndoIdle(true), so the whole restore, the file write included,
        // counts as busy.
        if (MainWindowServices *w = mainWindow()) {
            core::ReportWrite(w->ProjectIni().updateFile());
        }
        undoStore().setUndoIdle(true);
    }
    void setEntry(const QString &entry)
    {
        m_entry = entry;
        m_entered = true;
    }

private:
    QString m_entry;
    // Kept apart from m_entry because the history can yield a blank entry: then no section is
    // erased, but the selection is still cleared.
    bool m_entered = false;
};

/// What one restore works on.
struct Restore
{
    // Must not be null, as the helpers below use it unchecked; RestoreLastUndoEntry tests it
    // before it builds a Restore.
    MainWindowServices *w;
    QString entry;
    QString name;

    core::IniDocument &doc() const { return w->ProjectIni(); }
    core::IniDocument &undo() const { return undoStore().UndoIni(); }
    int page() const { return w->CurrentPage(); }
    // This is the entry's object only after select() has returned true; before that it is whatever
    // happens to be selected.
    QWidget *selected() const { return w->SelectObject().Ctrl; }

    QString entryString(const char *key, const QString &defaultValue) const
    {
        return undo().readString(entry, QLatin1String(key), defaultValue);
    }
    int entryInt(const char *key, int defaultValue) const
    {
        return undo().readInteger(entry, QLatin1String(key), defaultValue);
    }

    bool select() const { return SelectUndoObject(name); }

    /// Writes a key of [NAME] back from the entry, or deletes it when the entry holds the
    /// value that means the key was not set, so the section is as it was before the change.
    void putBackOrDelete(const QString &section, const char *key, const QString &value, const QString &unset) const
    {
        // A null and an empty QString compare equal, so an unset value of QString() also matches a
        // blank one.
        if (value == unset)
            doc().deleteKey(section, QLatin1String(key));
        else
            doc().writeString(section, QLatin1String(key), value);
    }
};

void soundSwap(const Restore &r, const QStringList &files, const QStringList &suffixes)
{
    // Player and recorder stop first, as either may hold open a file that is deleted below.
    r.w->CloseMediaPlayer1();
    editorWindowNeighbours().StopSoundRecorder();
    // The files of all listed formats go before a copy comes back: if the change replaced a .wav
    // with an .mp3, putting back the .wav alone would leave both.
    for (const QString &file : files)
        deleteUndoFile(dataFilePath(QStringLiteral("lyd"), file));
    for (int i = 0; i < files.size(); ++i) {
        const QString copy = undoCopyPath(r.entry, suffixes.at(i));
        copyUndoFile(copy, dataFilePath(QStringLiteral("lyd"), files.at(i)), false);
        deleteUndoFile(copy);
    }
}

QStringList withSuffixes(const QString &stem, const QStringList &suffixes)
{
    QStringList files;
    for (const QString &suffix : suffixes)
        files << stem + suffix;
    return files;
}

/// Puts a text field's text file back from the entry's copy and loads it into the field.
void restoreTextFile(const Restore &r, controls::TRichEditWithLinks *field)
{
    // Cleared first, so that a field with no kept copy, or with one that could not be put back,
    // ends up empty.
    field->clear();
    const QString copy = undoCopyPath(r.entry, QStringLiteral(".txt"));
    const QString file = dataFilePath(QStringLiteral("tekster"), r.name + QStringLiteral(".txt"));
    // The copy goes back as it was, byte for byte, rather than as the field would write it.
    if (QFileInfo(copy).isFile()) {
        // A text that could not be read leaves the field marked so: nothing saves it over
        // the file it was to show.
        if (copyUndoFile(copy, file, true)) {
            if (const core::Status loaded = LoadTextFieldContent(field); !loaded)
                qWarning("The text of %s was not read back: %s", qPrintable(r.name), qPrintable(loaded.details()));
        }
    } else {
        // The field had no text file before the change.
        deleteUndoFile(file);
    }
    deleteUndoFile(copy);
}

void restoreButtonPicture(const Restore &r, controls::TZelbutton *button)
{
    // The name goes in without an extension. When neither picture is there the answer is
    // "notfound" and the button is left as it is.
    const QString found = core::pictures::FindBmpOrPng(dataFilePath(QStringLiteral("billeder"), r.name));
    if (found != QLatin1String("notfound"))
        PlaceButtonImage(false, found, button, ButtonPictureMargin(button));
}

// Declared ahead because restoreStep undoes its parts through runRestore, which in turn sends
// entries of several changes to restoreStep.
void runRestore(const Restore &r, const QString &type);

/// Puts a kept section back key for key in its order, where it stands in the file.
void putBackKeptSection(core::IniDocument &doc, const core::IniDocument &undo, const QString &copy,
                        const QString &section, bool absent)
{
    // The second field is the reverse of absent; a section marked absent takes the same way with
    // the field false.
    UndoSection kept{section, !absent, {}};
    for (const QString &key : undo.readSection(copy))
        kept.keys.append({key, undo.readStringAsStored(copy, key, QString())});
    RestoreProjectSection(doc, kept);
}

/// A step of several changes: its parts undone newest first, then the sections it kept put
/// back as they were, and the objects' controls placed by them again.
void restoreStep(const Restore &r, const QString &type)
{
    core::IniDocument &undo = r.undo();
    // The lists are split at spaces, so a name in them cannot itself hold a space. A missing key
    // gives an empty list, and its loop does not run.
    const auto list = [&](const char *key) {
        return undo.readString(r.entry, QLatin1String(key), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QStringList parts = list("Parts");
    // Parts are listed oldest first: "A B" undoes B and then A, so that A meets the state it had
    // left behind.
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QString partType = undo.readString(*it, QStringLiteral("UndoType"), QString());
        if (!partType.isEmpty())
            runRestore(Restore{r.w, *it, undo.readString(*it, QStringLiteral("Name"), QString())}, partType);
        // RestoreScope erases only the step's own section, so a part's section has to go here,
        // even when the part had no type to restore.
        undo.eraseSection(*it);
        ClearSelection();
    }
    const QStringList sections = list("Sections");
    const QStringList absent = list("Absent");
    for (qsizetype i = 0; i < sections.size(); ++i) {
        // Copies are numbered by their place in Sections: with "A B", A is read from the entry's
        // .S0 and B from its .S1. Leaving a name out of the list would shift the ones after it.
        const QString copy = r.entry + QStringLiteral(".S") + QString::number(i);
        putBackKeptSection(r.doc(), undo, copy, sections.at(i), absent.contains(sections.at(i)));
        undo.eraseSection(copy);
    }
    for (PMyObject node = r.w->FirstObject(); node; node = node->PNext) {
        if (!node->AObject || !sections.contains(node->Navn))
            continue;
        const QString &name = node->Navn;
        // The present geometry is the default, so a side with no key stays put. If the section
        // holds only left=40, a control of 100 by 20 moves to x 40 and keeps its y and its size.
        const QRect now = node->AObject->geometry();
        node->AObject->setGeometry(r.doc().readInteger(name, QStringLiteral("left"), now.x()),
                                   r.doc().readInteger(name, QStringLiteral("top"), now.y()),
                                   r.doc().readInteger(name, QStringLiteral("width"), now.width()),
                                   r.doc().readInteger(name, QStringLiteral("height"), now.height()));
    }
    // The page shows its own design again at once.
    if (sections.contains(QStringLiteral("Side") + QString::number(r.page())))
        editorWindowNeighbours().ApplyPageDesign();
    // The kept files go back before the finish, which may read them (the page lists), and
    // again after it, which may draw one of them anew (the page's picture).
    const QStringList files = list("Files");
    const QStringList absentFiles = list("AbsentFiles");
    const auto putBackFiles = [&](bool last) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            // "billeder/a.bmp" splits into the folder "billeder" and the file "a.bmp". Without a
            // slash the target is empty, and nothing in the project is copied or deleted for it.
            const QString &path = files.at(i);
            const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
            const QString target = slash < 0 ? QString() : dataFilePath(path.left(slash), path.mid(slash + 1));
            const QString copy = undoCopyPath(r.entry, QStringLiteral(".F") + QString::number(i));
            if (absentFiles.contains(path))
                deleteUndoFile(target);
            else
                copyUndoFile(copy, target, true);
            // Both passes copy from the kept files, so only the second may delete them.
            if (last)
                deleteUndoFile(copy);
        }
    };
    putBackFiles(false);
    runUndoStepFinish(type);
    putBackFiles(true);
}

void runRestore(const Restore &r, const QString &type)
{
    // These keys decide before the type does: with one of them present the entry is undone as a
    // step, and its type is only passed on to runUndoStepFinish.
    if (r.undo().valueExists(r.entry, QStringLiteral("Parts")) || r.undo().valueExists(r.entry, QStringLiteral("Sections"))
        || r.undo().valueExists(r.entry, QStringLiteral("Files"))) {
        restoreStep(r, type);
        return;
    }
    const auto is = [&](const char *t) { return type == QLatin1String(t); };
    // Page sounds and page designs go back to the page now open, since their branches read no page
    // number from the entry.
    const QString page = QString::number(r.page());
    const QString pageSection = QStringLiteral("Side") + page;

    if (is("AddButtonImage")) {
        if (!r.select())
            return;
        // The picture the change laid on the button goes again, for this button alone.
        auto *button = qobject_cast<controls::TZelbutton *>(r.selected());
        if (!button)
            return;
        // The picture may lie there in either format; a missing file is passed over.
        deleteUndoFile(dataFilePath(QStringLiteral("billeder"), r.name + QStringLiteral(".bmp")));
        deleteUndoFile(dataFilePath(QStringLiteral("billeder"), r.name + QStringLiteral(".png")));
        button->setButtonPng(QImage());
        button->update();
    } else if (is("DeleteButtonImage")) {
        if (!r.select())
            return;
        // Without overwrite, a picture already lying under this name stays, and the button then
        // shows whichever file is found.
        for (const char *ext : {".bmp", ".png"}) {
            copyUndoFile(undoCopyPath(r.entry, QLatin1String(ext)),
                         dataFilePath(QStringLiteral("billeder"), r.name + QLatin1String(ext)), false);
        }
        if (auto *button = qobject_cast<controls::TZelbutton *>(r.selected()))
            restoreButtonPicture(r, button);
    } else if (is("ConvertLabelToImage")) {
        if (!r.select())
            return;
        copyUndoFile(undoCopyPath(r.entry, QStringLiteral(".txt")),
                     dataFilePath(QStringLiteral("tekster"), r.name + QStringLiteral(".txt")), true);
    } else if (is("SideLyd")) {
        soundSwap(r, withSuffixes(page, {QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")}),
                  {QStringLiteral("Sidelyd.wav"), QStringLiteral("Sidelyd.mp3"), QStringLiteral("Sidelyd.wma")});
    } else if (is("TilbageSkanLyd") || is("FremSkanLyd")) {
        const QString arrow = is("FremSkanLyd") ? QStringLiteral("Frem") : QStringLiteral("Tilbage");
        // FremSkanLyd on page 4 restores lyd/Frem4.wav from the entry's copy ending in Frem.wav:
        // the page number is in the project's file name but not in the copy's.
        const QStringList exts{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")};
        soundSwap(r, withSuffixes(arrow + page, exts), withSuffixes(arrow, exts));
    } else if (is("MusKlikLyd") || is("MusIndLyd") || is("MusUdLyd") || is("SkanneLyd")) {
        // The undo type is the event's kind word + "Lyd".
        const QString event = *core::eventSoundSuffix(type.chopped(3));
        // The event suffix and extension end both the object's file name and the copy's name, so
        // one list serves for both.
        const QStringList suffixes = withSuffixes(event, {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")});
        // With an empty name the files would be called by the bare suffixes, and the swap would
        // delete files that belong to no named object.
        if (!r.name.isEmpty())
            soundSwap(r, withSuffixes(r.name, suffixes), suffixes);
    } else if (is("SkiftSideSkift")) {
        // 1000000 is what the entry holds for a target that was not set: the target the
        // change added goes again.
        for (const char *key : {"SkiftTil", "MusIndSkiftTil", "MusUdSkiftTil"})
            r.putBackOrDelete(r.name, key, r.entryString(key, QStringLiteral("1000000")), QStringLiteral("1000000"));
    } else if (is("SkiftSkjulVis")) {
        // A key missing from the entry is written back as "0"; only a blank kept value deletes the
        // key.
        for (const char *key : {"MusKlikVis", "MusIndVis", "MusUdVis", "MusKlikSkjul", "MusIndSkjul", "MusUdSkjul"})
            r.putBackOrDelete(r.name, key, r.entryString(key, QStringLiteral("0")), QString());
    } else if (is("SkiftExecuteFile")) {
        // "xyz" is the default for an entry that kept no ExeFile, which tells "no link before"
        // from a kept link. ExecuteFromDest follows ExeFile both ways: written with it or deleted
        // with it.
        const QString exe = r.entryString("ExeFile", QStringLiteral("xyz"));
        if (exe != QLatin1String("xyz")) {
            r.doc().writeString(r.name, QStringLiteral("ExeFile"), exe);
            r.doc().writeBool(r.name, QStringLiteral("ExecuteFromDest"),
                              r.undo().readBool(r.entry, QStringLiteral("ExecuteFromDest"), true));
        } else if (!r.name.isEmpty()) {
            // The object had no link before the change.
            r.doc().deleteKey(r.name, QStringLiteral("ExeFile"));
            r.doc().deleteKey(r.name, QStringLiteral("ExecuteFromDest"));
        }
    } else if (is("SkiftSideDesign")) {
        const core::IniDocument &undo = r.undo();
        // Absent lists keys here, not sections as in restoreStep. A listed key is deleted, a kept
        // one is written back, and one found in neither place is left as it is now.
        const QStringList absent = r.entryString("Absent", QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const char *key : {"ForeColor", "GradientColor", "OneColor", "TwoColor", "Bricks", "GDFillDirection"}) {
            if (absent.contains(QLatin1String(key)))
                r.doc().deleteKey(pageSection, QLatin1String(key));
            else if (undo.valueExists(r.entry, QLatin1String(key)))
                r.doc().writeString(pageSection, QLatin1String(key), r.entryString(key, QString()));
        }
        // The page number stands in different places: for page 4 the copy is the entry +
        // "4backimage.bmp", while the project's file is "backImage4.bmp".
        const QString bmpCopy = undoCopyPath(r.entry, page + QStringLiteral("backimage.bmp"));
        const QString pngCopy = undoCopyPath(r.entry, page + QStringLiteral("backimage.png"));
        const QString bmp = dataFilePath(QStringLiteral("billeder"), QStringLiteral("backImage") + page + QStringLiteral(".bmp"));
        const QString png = dataFilePath(QStringLiteral("billeder"), QStringLiteral("backImage") + page + QStringLiteral(".png"));
        // Without a copy the page had no background picture before the change, so the one
        // the change added goes as well.
        deleteUndoFile(bmp);
        deleteUndoFile(png);
        // At most one format comes back, the .bmp before the .png.
        if (QFileInfo(bmpCopy).isFile())
            copyUndoFile(bmpCopy, bmp, true);
        else if (QFileInfo(pngCopy).isFile())
            copyUndoFile(pngCopy, png, true);
        deleteUndoFile(bmpCopy);
        deleteUndoFile(pngCopy);
        // Called after the keys and pictures are in place, so that the page is drawn from the
        // restored design.
        editorWindowNeighbours().ApplyPageDesign();
        editorWindowNeighbours().LoadPageDesignSettings();
    } else if (is("EditText") || is("LoadTextfile")) {
        if (!r.select())
            return;
        auto *field = qobject_cast<controls::TRichEditWithLinks *>(r.selected());
        // The entry may name an object that is no longer a text field; then its files and links
        // are left alone.
        if (!field || !IsTextFieldSelected())
            return;
        restoreTextFile(r, field);
        if (is("LoadTextfile"))
            RestoreLinkSectionsFromUndo(r.entry, r.name);
        r.putBackOrDelete(r.name, "Linkstr", r.entryString("Linkstr", QString()), QString());
        // The links are marked last, once the text, the link sections and Linkstr are all back.
        MarkTextFieldLinks(field, true);
    } else if (is("Transperant")) {
        if (!r.select())
            return;
        r.doc().writeInteger(r.name, QStringLiteral("TransperantColor"), r.entryInt("TransperantColor", 0xFF00FF));
        r.doc().writeBool(r.name, QStringLiteral("Transperant"),
                          r.undo().readBool(r.entry, QStringLiteral("Transperant"), false));
        // The keys above are written first because the picture is loaded with the project document
        // at hand. The result is dropped on purpose: a picture that fails to load does not stop
        // the undo.
        if (auto *image = qobject_cast<controls::TImage2 *>(r.selected()))
            (void)controls::LoadImageObjectPicture(*image, r.doc(), r.w->DataFolder());
    } else if (is("SletObjekt")) {
        // No select() here: the object was deleted, so there is nothing to find until it has been
        // made again.
        RestoreDeletedObject(r.entry);
    } else {
        RestoreObjectEntry(type, r.entry, r.name);
        // The kept section goes back after RestoreObjectEntry, so its values win over those
        // written there.
        const QString kept = r.entry + kKeptSectionMark;
        // The section must still exist in the project, or the undo would bring back the keys of an
        // object that is gone.
        if (KeepsObjectSection(type) && r.undo().sectionExists(kept) && r.doc().sectionExists(r.name))
            putBackKeptSection(r.doc(), r.undo(), kept, r.name, false);
    }
    // "LinkKlikLyd" and words without a restore consume the entry and change nothing.
}

} // namespace

// Branches that need a control call this first and stop on false. An empty name fails without a
// message, since there is no object to tell of.
bool SelectUndoObject(const QString &name)
{
    if (name.isEmpty())
        return false;
    if (SelectObjectByName(name))
        return true;
    // The entry is consumed all the same; the author learns why nothing changed.
    core::dialogs().information(objectGoneMessage());
    return false;
}

QString objectGoneMessage()
{
    return core::TranslateText(QStringLiteral("Objektet er ikke længere på siden, så ændringen kan ikke fortrydes."));
}

bool UndoPossibleNow()
{
    // With nothing to undo there is nothing to warn about, so the folder is not even looked at.
    if (undoStore().history().isEmpty())
        return true;
    const QString why = UnreachedDataFolderReason();
    if (why.isEmpty())
        return true;
    core::QueueWarning(core::TranslateText(QStringLiteral("Det kan ikke fortrydes nu, for projektets mappe kan ikke nås."))
                       + QStringLiteral("\n\n") + core::TranslateText(why) + QStringLiteral("\n\n")
                       + core::TranslateText(QStringLiteral("Vælg \"Fortryd\" igen, når drevet er sat i igen.")));
    // The history is untouched at this point, so the same entry can be undone once the folder is
    // back.
    return false;
}

void RestoreLastUndoEntry()
{
    MainWindowServices *w = mainWindow();
    UndoStore &store = undoStore();
    // The busy test also stops a second call that arrives while a restore is still running, for
    // instance from behind a message box.
    if (!w || !store.UndoIdle() || !QFileInfo::exists(UndoStore::historyFilePath(w->CurrentPage())))
        return;
    w->DeselectAllObjects();
    ClearSelection();
    editorWindowNeighbours().CloseLabelEditor();
    // Every return below passes through the destructor, so even an empty history ends with the
    // project file written and the store idle.
    RestoreScope scope;
    const QStringList history = store.history();
    if (history.isEmpty())
        return;
    const QString entry = history.last();
    // The entry leaves the history, and the shortened history is saved, before anything is
    // restored. A restore that gives up halfway is therefore not offered again.
    store.removeLastHistoryEntry();
    store.saveHistory(w->CurrentPage());
    // The entry's section is erased only when the scope ends, so the reads below and the whole of
    // runRestore can still use it.
    scope.setEntry(entry);
    const QString type = store.UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
    // An entry without a type cannot be restored, but it has been consumed and the scope still
    // erases its section.
    if (entry.isEmpty() || type.isEmpty())
        return;
    const Restore restore{w, entry, store.UndoIni().readString(entry, QStringLiteral("Name"), QString())};
    runRestore(restore, type);
}

void RefitTextLabel(int FontSize, int BoxWidth)
{
    MainWindowServices *w = mainWindow();
    QWidget *editor = toolWindow(QStringLiteral("TfmTekstLabel"));
    if (!w || !editor || !w->SelectObject().Ctrl)
        return;
    auto *panel = editor->findChild<QWidget *>(QStringLiteral("Panel1"));
    auto *text = editor->findChild<QTextEdit *>(QStringLiteral("meTekstLabel"));
    // The checks stand before suspendResize is set; a return after that would leave the editor's
    // resize handling switched off.
    if (!panel || !text)
        return;
    // The editor's own resize handling would undo the width set here.
    editor->setProperty("suspendResize", true);
    const int p = panel->width();
    editor->resize(BoxWidth < 220 - p ? p + 220 : p + BoxWidth, editor->height());

    const QString name = w->SelectObject().Ctrl->objectName();
    text->clear();
    const QString file = dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
    if (!file.isEmpty()) {
        if (const core::Status loaded = core::loadRichTextFile(file, text->document()); !loaded)
            qWarning("The text of %s was not read: %s", qPrintable(name), qPrintable(loaded.details()));
    }
    // Setting the text again from its plain form drops the character formats of the loaded file,
    // so the single font measured below holds for all of it.
    text->setPlainText(text->toPlainText());
    text->moveCursor(QTextCursor::End);

    QFont font = text->font();
    font.setPointSize(FontSize);
    QObject *balloon = nullptr;
    if (FindMainFormControl(QStringLiteral("lbBalloon"), &balloon)) {
        if (auto *label = qobject_cast<QLabel *>(balloon))
            label->setFont(font);
    }
    text->setFont(font);
    const QFontMetrics metrics(font);
    // Width follows the longest line, in pixels at the new font: a widest line of 180 gives an
    // editor 410 wide, and an empty text gives 230.
    int widest = 0;
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    editor->resize(widest + 230, editor->height());
    editor->setProperty("suspendResize", false);
    // Saved last, when the editor already has its new font and width.
    editorWindowNeighbours().SaveTextLabel(w->SelectObject().Ctrl);
}

} // namespace quorelle::editor
