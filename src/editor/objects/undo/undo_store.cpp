/*
 * Keeps what a command is about to change, so that the newest change on a page can be taken back.
 * An entry name ties together a line in the page's history, sections in an undo document held in
 * memory and file copies in the undo folder. Single changes come in through AddUndoEntry. A larger
 * command opens an UndoStep and hands over sections and files before it alters them; entries added
 * meanwhile become parts of that step. Closing the outermost step saves the history, or first
 * drops the entry if it kept nothing. UndoLast starts the taking back.
 */
#include "editor/objects/undo/undo_store.h"

#include "core/files/folder_containment.h"
#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/project/page_design.h"
#include "core/undo/undo_entry.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_control_state.h"
#include "editor/objects/undo/undo_deleted_object.h"
#include "editor/objects/undo/undo_files.h"
#include "editor/objects/undo/undo_restore.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <utility>

namespace quorelle::editor {

namespace {

// Passed as the default when reading a key, to tell a missing key from one that is there with an
// empty value.
const QString kNotSet = QStringLiteral("xyz");

// A static inside the function is built at the first call, so a handler can be set at any point of
// the program's start.
std::function<void()> &undoLastHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

// This path only serves until reset() binds a fresh document to the undo folder.
UndoStore::UndoStore()
{
    m_undoIni.setFilePath(core::GetAppDataFolder() + QStringLiteral("Undo/Undo.Ini"));
}

void UndoStore::reset()
{
    // Bound to the path but never read from it: the document is never written, so a file of
    // that name can only be a stranger's.
    m_undoIni = core::IniDocument();
    m_undoIni.setFilePath(core::GetUndoFolder() + QStringLiteral("Undo.Ini"));
    // Only the record of the copies is dropped; the files themselves are not touched here.
    m_copies.clear();
    clearHistory();
}

// The history is kept per page: page 3 has "3.txt" in the undo folder.
QString UndoStore::historyFilePath(int page)
{
    return core::GetUndoFolder() + QString::number(page) + QStringLiteral(".txt");
}

void UndoStore::clearHistory()
{
    m_history.clear();
    emit historyChanged();
}

// The list is emptied before the file is read, so a missing, unreadable or oversized file leaves
// the page with no history. The signal is sent in each of these cases.
void UndoStore::loadHistory(int page)
{
    m_history.clear();
    // One line an undo step: a file of more than this was not written by the editor.
    constexpr qint64 kMaxHistoryBytes = 16LL * 1024 * 1024;
    if (const std::optional<QByteArray> bytes = core::readRegularFileUpTo(historyFilePath(page), kMaxHistoryBytes)) {
        const QString text = QString::fromUtf8(*bytes);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString line : lines) {
            // saveHistory ends lines with "\r\n" and the split is at "\n", so each line still
            // carries a "\r" that has to go before it can match an entry name. The empty piece
            // after the last line end is skipped.
            line = line.trimmed();
            if (!line.isEmpty())
                m_history.append(line);
        }
    }
    emit historyChanged();
}

// Writes the whole list each time; an empty history gives an empty file, which loads as no
// entries. A failed write is only logged, and the list in memory stays as it is.
void UndoStore::saveHistory(int page) const
{
    QByteArray bytes;
    for (const QString &entry : m_history)
        bytes += entry.toUtf8() + "\r\n";
    const core::Status status = core::SaveFile::writeFile(historyFilePath(page), bytes);
    if (!status)
        qWarning("Undo history not saved: %s", qPrintable(status.details()));
}

// Changes only the list in memory. The history file follows with the next saveHistory, and the
// entry's sections and copies stay until forgetEntry is called for its name.
void UndoStore::removeLastHistoryEntry()
{
    if (m_history.isEmpty())
        return;
    m_history.removeLast();
    emit historyChanged();
}

void UndoStore::appendHistory(const QString &entry)
{
    m_history.append(entry);
    emit historyChanged();
}

void UndoStore::forgetEntry(const QString &entry)
{
    // An entry name comes round again after an undo frees its number. Whatever the old entry
    // left (keys the new type does not write, copies of files that no longer exist) must not
    // be restored as if it belonged to the new one.
    m_undoIni.eraseSection(entry);
    // Sections an entry keeps beside its own (a deleted object's link sections) are named
    // entry + "|" + something.
    const QString kept = entry + QLatin1Char('|');
    const QStringList sections = m_undoIni.readSections();
    for (const QString &section : sections) {
        // The separator belongs to the prefix. Without it, forgetting an entry "X1" would also
        // wipe what belongs to "X10".
        if (section.startsWith(kept))
            m_undoIni.eraseSection(section);
    }
    // A step's parts and kept sections are named entry + "." + something.
    const QString part = entry + QLatin1Char('.');
    for (const QString &section : sections) {
        if (section.startsWith(part))
            m_undoIni.eraseSection(section);
    }
    // The owners are gathered first, because take() below removes from m_copies and must not do so
    // while the loop walks over it.
    QStringList owners{entry};
    for (auto it = m_copies.cbegin(); it != m_copies.cend(); ++it) {
        if (it.key().startsWith(part))
            owners << it.key();
    }
    for (const QString &owner : std::as_const(owners)) {
        const QStringList copies = m_copies.take(owner);
        for (const QString &copy : copies) {
            if (QFileInfo::exists(copy) && !QFile::remove(copy))
                qWarning("Old undo copy not removed: %s", qPrintable(copy));
        }
    }
}

// Records a copy so that forgetEntry can delete it when the entry's name is used again. A path is
// listed once per entry; an empty entry or path is ignored.
void UndoStore::noteCopy(const QString &entry, const QString &path)
{
    if (!entry.isEmpty() && !path.isEmpty() && !m_copies.value(entry).contains(path))
        m_copies[entry].append(path);
}

// Copies the files that the undo type calls for, as they are now, so it has to run before the
// command changes them. The main window must exist: addEntry has checked that, and it is not
// checked again here.
void UndoStore::copyFiles(const QString &entry, const QString &undoType, const QString &name,
                          const QString &fileExt)
{
    MainWindowServices *w = mainWindow();
    const int page = w->CurrentPage();
    if (core::UndoCopiesNeedObjectName(undoType) && !core::safePathComponent(name))
        return;
    const QString dataFolder = w->DataFolder();
    const QString undoFolder = core::GetUndoFolder();
    const QList<core::UndoFileCopy> copies = core::UndoFileCopies(undoType, name, page, fileExt);
    for (const core::UndoFileCopy &copy : copies) {
        // `fileext` comes from the project file: the file and its copy must each stay one name.
        const QString fileName = copy.source.mid(copy.source.indexOf(QLatin1Char('/')) + 1);
        // A source "billeder/a.png" gives "a.png". Without a slash indexOf returns -1, so mid
        // starts at 0 and the whole string is taken as the name.
        if (!core::isSafePathComponent(fileName) || !core::safePathComponent(entry + copy.suffix))
            continue;
        const QString source = core::resolvePath(dataFolder, copy.source);
        // A file whose write the drive has not taken yet is what the author sees: undo gives that back.
        const std::optional<QByteArray> pending = core::PendingContent(source);
        // An object without such a file is passed over silently, as is a source outside the data
        // folder. Content still waiting to be written counts even when there is no file on the
        // disk yet.
        if ((!pending && !QFileInfo(source).isFile()) || !core::isInsideFolder(source, dataFolder))
            continue;
        const QString target = undoFolder + entry + copy.suffix;
        // QFile::copy does not overwrite, so an old file of this name would make the copy fail and
        // stay in its place.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        if (pending ? core::SaveFile::writeFile(target, *pending).ok() : QFile::copy(source, target))
            m_copies[entry].append(target);
        else
            qWarning("Undo copy not made: %s", qPrintable(target));
    }
}

// Has to be called before the change, since it records the project's keys, the controls and the
// files as they are at that moment. The name is settled first, then whatever an older entry of
// that name left is cleared, then the type's own keys are written and last the files are copied.
void UndoStore::addEntry(const QString &undoType, const QString &objectName)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &doc = w->ProjectIni();
    const int page = w->CurrentPage();
    const bool newObject = undoType == QLatin1String("NytObjekt");
    // Inside a new-object step the first object makes the entry and later ones only join its
    // Names. This holds as long as that entry is still the newest in the history or is a part of
    // the open step; after that a new entry is begun.
    if (newObject && m_newObjectStepDepth > 0 && !m_newObjectStepEntry.isEmpty()
        && ((!m_history.isEmpty() && m_history.constLast() == m_newObjectStepEntry)
            || m_newObjectStepEntry.startsWith(m_stepEntry + QLatin1Char('.')))) {
        // Name keeps the first object and Names the rest: A, B and C made in one step give Name
        // "A" and Names "B C".
        const QString names = m_undoIni.readString(m_newObjectStepEntry, QStringLiteral("Names"), QString());
        m_undoIni.writeString(m_newObjectStepEntry, QStringLiteral("Names"),
                              names.isEmpty() ? objectName : names + QLatin1Char(' ') + objectName);
        return;
    }
    // A deletion that is already recorded must not get a second entry. The exchange clears the
    // mark whether or not the names agree, so it holds for the next SletObjekt only.
    if (undoType == QLatin1String("SletObjekt") && !m_recordedDeletion.isEmpty()
        && std::exchange(m_recordedDeletion, QString()) == objectName)
        return;
    // While beginStep makes the step's own entry the depth is already 1 but m_stepEntry is still
    // empty, so that entry goes to the history and not among the parts.
    const bool part = m_stepDepth > 0 && !m_stepEntry.isEmpty();
    QString entry;
    if (part) {
        QStringList parts = m_undoIni.readString(m_stepEntry, QStringLiteral("Parts"), QString())
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Parts are numbered by how many the step already has: for a step "E" the first becomes
        // "E.0-FarveButton" and the next "E.1-" with its type. The leading "E." is what lets
        // forgetEntry find them together with the step.
        entry = m_stepEntry + QLatin1Char('.') + QString::number(parts.size()) + QLatin1Char('-') + undoType;
        parts << entry;
        m_undoIni.writeString(m_stepEntry, QStringLiteral("Parts"), parts.join(QLatin1Char(' ')));
    } else {
        // The name is built from the history's length before the append. After an undo the length
        // falls again, which is how a name can come back.
        entry = core::UndoEntryName(int(m_history.size()), undoType, page);
        appendHistory(entry);
    }
    if (newObject && m_newObjectStepDepth > 0)
        m_newObjectStepEntry = entry;
    core::GetUndoFolder(); // made when missing
    // Must come before the first key is written, as it erases the whole section and deletes the
    // copies recorded for this name.
    forgetEntry(entry);

    core::IniDocument &undo = m_undoIni;
    undo.writeInteger(entry, QStringLiteral("sidetal"), page);
    undo.writeString(entry, QStringLiteral("UndoType"), undoType);

    QWidget *selected = w->SelectObject().Ctrl;
    // Without a selection the name is empty. An entry that stores it names no object, and the
    // restore then does nothing without telling the author.
    const QString selectedName = selected ? selected->objectName() : QString();
    const auto is = [&](const char *type) { return undoType == QLatin1String(type); };
    const auto writeName = [&](const QString &name) { undo.writeString(entry, QStringLiteral("Name"), name); };
    const auto copyInt = [&](const QString &section, const char *key, int defaultValue) {
        const QString k = QLatin1String(key);
        undo.writeInteger(entry, k, doc.readInteger(section, k, defaultValue));
    };
    const auto copyString = [&](const QString &section, const char *key, const QString &defaultValue) {
        const QString k = QLatin1String(key);
        undo.writeString(entry, k, doc.readString(section, k, defaultValue));
    };
    const auto writeGeometry = [&](QWidget *control) {
        undo.writeInteger(entry, QStringLiteral("width"), control->width());
        undo.writeInteger(entry, QStringLiteral("height"), control->height());
        undo.writeInteger(entry, QStringLiteral("top"), control->y());
        undo.writeInteger(entry, QStringLiteral("left"), control->x());
    };

    // The object whose files are copied at the end. Branches that work on the selection or need no
    // object files change it.
    QString copiesName = objectName;
    QString fileExt;

    if (is("AddButtonImage") || is("DeleteButtonImage") || is("ConvertLabelToImage") || is("NytObjekt")
        || is("MusKlikLyd") || is("MusIndLyd") || is("MusUdLyd") || is("SkanneLyd")) {
        // These kinds need only the name in their section; whatever files belong to the type are
        // copied further down.
        writeName(objectName);
    } else if (is("EditText") || is("LoadTextfile")) {
        const QString links = doc.readString(objectName, QStringLiteral("Linkstr"), QString());
        if (!links.isEmpty())
            undo.writeString(entry, QStringLiteral("Linkstr"), links);
        // A loaded text takes the field's links with their actions; undo gives them back.
        if (is("LoadTextfile"))
            SaveLinkSectionsToUndo(entry, objectName);
        writeName(objectName);
    } else if (is("SkiftSideSkift")) {
        writeName(objectName);
        copyInt(objectName, "SkiftTil", 1000000);
        copyInt(objectName, "MusIndSkiftTil", 1000000);
        copyInt(objectName, "MusUdSkiftTil", 1000000);
    } else if (is("SkiftSkjulVis")) {
        writeName(objectName);
        for (const char *key : {"MusKlikVis", "MusIndVis", "MusUdVis", "MusKlikSkjul", "MusIndSkjul", "MusUdSkjul"})
            copyString(objectName, key, QString());
    } else if (is("SkiftExecuteFile")) {
        writeName(objectName);
        // An object without an ExeFile leaves both keys out of the entry, so the absence itself is
        // what is recorded.
        if (doc.readString(objectName, QStringLiteral("ExeFile"), kNotSet) != kNotSet) {
            copyString(objectName, "ExeFile", QString());
            undo.writeBool(entry, QStringLiteral("ExecuteFromDest"),
                           doc.readBool(objectName, QStringLiteral("ExecuteFromDest"), true));
        }
    } else if (is("SkiftSideDesign")) {
        // The state comes from three places: the colours from the page shown, the fill choices
        // from the tool window and the fill direction from the project.
        if (const auto colors = undoPageColors(w->Siden())) {
            undo.writeInteger(entry, QStringLiteral("ForeColor"), colors->foreColor);
            undo.writeInteger(entry, QStringLiteral("GradientColor"), colors->gradientColor);
        }
        const UndoToolWindowState &design = undoToolWindowState();
        undo.writeBool(entry, QStringLiteral("OneColor"), design.pageDesignOneColor());
        undo.writeBool(entry, QStringLiteral("TwoColor"), design.pageDesignTwoColor());
        undo.writeBool(entry, QStringLiteral("Bricks"), design.pageDesignBricks());
        undo.writeInteger(entry, QStringLiteral("GDFillDirection"), core::ReadPageFillDirection(doc, page));
        // A key the page did not have is one it takes from "StandardSiden": the restore
        // removes it again rather than fixing today's standard on the page.
        QStringList absent;
        for (const char *key : {"ForeColor", "GradientColor", "OneColor", "TwoColor", "Bricks", "GDFillDirection"}) {
            if (!doc.valueExists(core::pageSection(page), QLatin1String(key)))
                absent << QLatin1String(key);
        }
        undo.writeString(entry, QStringLiteral("Absent"), absent.join(QLatin1Char(' ')));
    } else if (is("SkiftBillede")) {
        // Size and position are taken from the project's keys, not from the control, with 100 for
        // any that is missing. RestoreUndoGeometry reads them back under the same key names.
        writeName(objectName);
        copyInt(objectName, "width", 100);
        copyInt(objectName, "height", 100);
        copyInt(objectName, "top", 100);
        copyInt(objectName, "left", 100);
        copyString(objectName, "fileext", QStringLiteral(".bmp"));
    } else if (is("FarveTekstfelt")) {
        // The entry is named after the selected object here and not after objectName, because the
        // colour is read from the selected control.
        writeName(selectedName);
        if (const auto color = undoTextFieldBackColor(selected))
            undo.writeInteger(entry, QStringLiteral("BackColor"), *color);
        copyInt(selectedName, "FontColorOver", 0);
    } else if (is("FarveButton")) {
        writeName(selectedName);
        if (const auto button = undoButtonState(selected)) {
            undo.writeInteger(entry, QStringLiteral("BackColor"), button->color);
            undo.writeInteger(entry, QStringLiteral("FontColor"), button->fontColor);
            undo.writeInteger(entry, QStringLiteral("FontSize"), button->fontSize);
            undo.writeInteger(entry, QStringLiteral("FontCharset"), button->fontCharset);
            undo.writeString(entry, QStringLiteral("FontName"), button->fontName);
            undo.writeInteger(entry, QStringLiteral("FontStyle"), button->fontStyle);
            // A button without a MouseOverColor in the project is recorded with its own colour, so
            // the restore finds a value that looks the same.
            copyInt(selectedName, "MouseOverColor", button->color);
            undo.writeString(entry, QStringLiteral("Caption"), button->caption);
        }
    } else if (is("FarveShape")) {
        writeName(selectedName);
        if (const auto shape = undoShapeState(selected)) {
            undo.writeInteger(entry, QStringLiteral("BRColor"), shape->fillColor);
            undo.writeInteger(entry, QStringLiteral("PColor"), shape->outlineColor);
            undo.writeInteger(entry, QStringLiteral("SShape"), shape->shapeNumber);
        }
    } else if (is("ButtonCaption")) {
        writeName(selectedName);
        if (const auto button = undoButtonState(selected))
            undo.writeString(entry, QStringLiteral("Caption"), button->caption);
    } else if (is("Transperant")) {
        writeName(selectedName);
        copyInt(selectedName, "TransperantColor", 0xFF00FF);
        undo.writeBool(entry, QStringLiteral("Transperant"),
                       doc.readBool(selectedName, QStringLiteral("Transperant"), false));
    } else if (is("Cut") || is("CutGif")) {
        // The edited picture is the selected one; without a selection there is nothing to keep.
        copiesName = selectedName;
        // Geometry is taken from the control, as the restore has to give the picture its old size
        // along with the old file. The extension is passed on to copyFiles, which needs it to find
        // the file.
        if (selected) {
            writeGeometry(selected);
            writeName(selectedName);
            if (is("Cut")) {
                fileExt = doc.readString(selectedName, QStringLiteral("fileext"), QStringLiteral(".bmp"));
                undo.writeString(entry, QStringLiteral("fileext"), fileExt);
            }
        }
    } else if (is("SletObjekt")) {
        SaveDeletedObjectSection(entry, objectName);
    } else if (is("MoveSizeObject")) {
        copiesName = QString();
        // For a label picture the box width and font size are kept too, since the restore draws
        // the text again from them. The project's values come first; the label editor's serve when
        // the object has none.
        if (IsAnyObjectSelected()) {
            if (IsLabelImageSelected()) {
                const UndoToolWindowState &label = undoToolWindowState();
                copyInt(selectedName, "BoxSizeWidth", label.labelEditorWidth());
                copyInt(selectedName, "LabelFontSize", label.labelEditorFontSize());
            }
            writeGeometry(selected);
            writeName(selectedName);
        }
    }

    // A change of one object's keys: its section as it is now, so that the restore leaves
    // no key the change (or the restore's own writers) added.
    if (const QString name = undo.readString(entry, QStringLiteral("Name"), QString());
        !name.isEmpty() && KeepsObjectSection(undoType) && doc.sectionExists(name))
        CopyProjectSectionToUndo(name, entry + kKeptSectionMark);

    // An empty name stops the copying only for types whose files are named after an object. The
    // others are copied even for a step's own entry, which beginStep adds without a name.
    if (!is("SletObjekt") && (!copiesName.isEmpty() || !core::UndoCopiesNeedObjectName(undoType)))
        copyFiles(entry, undoType, copiesName, fileExt);

    // A part of a step leaves the history as it is (the step's end saves it), and a command
    // that holds the project file's writes writes it once at its end: a grid of 48 cards
    // wrote both files at each of its pastes, a hundred synced writes for one command.
    if (!part)
        saveHistory(page);
    if (ProjectFileWritesHeld())
        return;
    core::ReportWrite(doc.updateFile());
}

// addEntry asks this once the type's branch has written Name. NytObjekt is not listed although it
// names an object: its undo deletes the object, so there is no earlier section to return to.
bool KeepsObjectSection(const QString &undoType)
{
    static const QStringList types = {
        QStringLiteral("MoveSizeObject"), QStringLiteral("FarveButton"), QStringLiteral("FarveShape"),
        QStringLiteral("FarveTekstfelt"), QStringLiteral("ButtonCaption"), QStringLiteral("Transperant"),
        QStringLiteral("SkiftBillede"), QStringLiteral("Cut"), QStringLiteral("CutGif")};
    return types.contains(undoType);
}

// Steps nest by counting. Only the outermost call makes an entry, so the type given to an inner
// step is dropped and its changes become parts of the outer one.
void UndoStore::beginStep(const QString &undoType)
{
    if (m_stepDepth++ > 0)
        return;
    addEntry(undoType, QString());
    // Set only after addEntry has returned; from here on further entries are parts of this step.
    m_stepEntry = m_history.isEmpty() ? QString() : m_history.constLast();
}

// Only the call that brings the depth back to 0 closes the step; a call without an open step does
// nothing.
void UndoStore::endStep()
{
    if (m_stepDepth > 0 && --m_stepDepth == 0) {
        // A command that found nothing to do leaves no "Fortryd" that would do nothing.
        const auto none = [&](const char *key) {
            return m_undoIni.readString(m_stepEntry, QLatin1String(key), QString()).isEmpty();
        };
        // The entry counts as empty when it lists no parts, sections or files. It is removed only
        // while it is still the newest, because removeLastHistoryEntry takes whatever stands last.
        if (!m_stepEntry.isEmpty() && !m_history.isEmpty() && m_history.constLast() == m_stepEntry
            && none("Parts") && none("Sections") && none("Files")) {
            forgetEntry(m_stepEntry);
            removeLastHistoryEntry();
        }
        // Cleared so that the next entry stands on its own again. The save comes last, so that the
        // file also loses an entry dropped just above.
        m_stepEntry.clear();
        if (MainWindowServices *w = mainWindow())
            saveHistory(w->CurrentPage());
    }
}

// Takes the sections as they are at this moment, so it has to be called before the command writes
// to them. A command that has already written passes snapshots taken earlier to the other
// overload.
void UndoStore::keepSections(const QStringList &sections)
{
    QList<UndoSection> now;
    for (const QString &name : sections)
        now.append(SnapshotProjectSection(name));
    keepSections(now);
}

// Adds to the open step and may be called several times; without an open step nothing is kept. A
// section already listed is skipped, so the earliest state in the step is the one that counts.
void UndoStore::keepSections(const QList<UndoSection> &sections)
{
    if (!mainWindow() || m_stepEntry.isEmpty())
        return;
    QStringList kept = m_undoIni.readString(m_stepEntry, QStringLiteral("Sections"), QString())
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList absent = m_undoIni.readString(m_stepEntry, QStringLiteral("Absent"), QString())
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const UndoSection &section : sections) {
        // Section names are one word in the project file; one with a blank cannot be listed.
        if (section.name.isEmpty() || section.name.contains(QLatin1Char(' ')) || kept.contains(section.name))
            continue;
        // The number is the section's place in the Sections list. With "A" and "B" kept for a step
        // "E" the copies are "E.S0" and "E.S1", and a later call goes on with "E.S2".
        const QString copy = m_stepEntry + QStringLiteral(".S") + QString::number(kept.size());
        kept << section.name;
        m_undoIni.eraseSection(copy);
        // A section that did not exist still takes a place and a number, with no keys under its
        // copy. Absent marks it as one to remove, as against one that was there but empty.
        if (!section.existed)
            absent << section.name;
        for (const auto &[key, value] : section.keys)
            m_undoIni.writeStringAsStored(copy, key, value);
    }
    m_undoIni.writeString(m_stepEntry, QStringLiteral("Sections"), kept.join(QLatin1Char(' ')));
    m_undoIni.writeString(m_stepEntry, QStringLiteral("Absent"), absent.join(QLatin1Char(' ')));
}

// Records the file's present content, or that there is none, in the open step; call it before the
// file is changed.
void UndoStore::keepDataFile(const QString &folder, const QString &fileName)
{
    const QString source = dataFilePath(folder, fileName);
    if (source.isEmpty())
        return;
    QFile file(source);
    // No file and an empty file are different states: nullopt records the first, an empty byte
    // array the second. A file that is there but cannot be opened is not recorded, so it is not
    // taken for absent.
    if (!file.exists())
        keepDataFileAsItWas(folder, fileName, std::nullopt);
    else if (file.open(QIODevice::ReadOnly))
        keepDataFileAsItWas(folder, fileName, file.readAll());
}

// Files are kept like sections: by place in a blank-separated list, with the first state winning.
// Passing nullopt as bytes records that the file was not there.
void UndoStore::keepDataFileAsItWas(const QString &folder, const QString &fileName, const std::optional<QByteArray> &bytes)
{
    if (!mainWindow() || m_stepEntry.isEmpty() || dataFilePath(folder, fileName).isEmpty())
        return;
    const QString path = folder + QLatin1Char('/') + fileName;
    // Paths are listed blank-separated; a folder with a blank cannot be listed.
    if (path.contains(QLatin1Char(' ')))
        return;
    QStringList kept = m_undoIni.readString(m_stepEntry, QStringLiteral("Files"), QString())
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (kept.contains(path))
        return;
    QStringList absent = m_undoIni.readString(m_stepEntry, QStringLiteral("AbsentFiles"), QString())
                             .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An absent file takes a number as well. If the first file was missing and the second was
    // there, only ".F1" has a copy, and the places in Files still match the numbers.
    const QString copy = undoCopyPath(m_stepEntry, QStringLiteral(".F") + QString::number(kept.size()));
    if (copy.isEmpty())
        return;
    // Done for an absent file too, so that no older copy is left under its number.
    deleteUndoFile(copy);
    if (!bytes) {
        absent << path;
    } else {
        // Leaving before the lists are written keeps the path out of Files, so a listed file has
        // either a copy or a mark in AbsentFiles. The number is free for the next file.
        if (!core::SaveFile::writeFile(copy, *bytes))
            return;
        noteCopy(m_stepEntry, copy);
    }
    kept << path;
    m_undoIni.writeString(m_stepEntry, QStringLiteral("Files"), kept.join(QLatin1Char(' ')));
    m_undoIni.writeString(m_stepEntry, QStringLiteral("AbsentFiles"), absent.join(QLatin1Char(' ')));
}

// While a restore is running the step stays closed: nothing is recorded, and neither the
// destructor nor rollBack does anything.
UndoStep::UndoStep(const QString &undoType, const QStringList &keptSections)
{
    if (!UndoIdle())
        return;
    m_open = true;
    // Has to be asked before beginStep, which sets the step entry. An empty one means that this
    // object opens the step; otherwise it joins one already open.
    m_ownsEntry = undoStore().stepEntry().isEmpty();
    undoStore().beginStep(undoType);
    undoStore().keepSections(keptSections);
}

UndoStep::~UndoStep()
{
    if (m_open)
        undoStore().endStep();
}

// Ends the step early and takes back what it recorded, for a command that gives up halfway.
void UndoStep::rollBack()
{
    if (!m_open)
        return;
    // Keeps the destructor from ending the step a second time, which would close an enclosing step
    // too early.
    m_open = false;
    UndoStore &store = undoStore();
    // Read before endStep, which clears it. If the step kept nothing, endStep drops the entry; the
    // comparison with the newest one then fails, and an older change of the author's is not undone
    // by mistake.
    const QString entry = store.stepEntry();
    store.endStep();
    // A step joined into an enclosing one leaves the taking back to the command that opened it.
    if (m_ownsEntry && !entry.isEmpty() && !store.history().isEmpty() && store.history().constLast() == entry
        && UndoIdle())
        RestoreLastUndoEntry();
}

// Without a main window or without such a section the result has existed set to false and no keys,
// which RestoreProjectSection takes as an order to erase the section. Values are read as stored,
// so they can be written back unchanged.
UndoSection SnapshotProjectSection(const QString &name)
{
    UndoSection section{name, false, {}};
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectIni().sectionExists(name))
        return section;
    const core::IniDocument &doc = w->ProjectIni();
    section.existed = true;
    for (const QString &key : doc.readSection(name))
        section.keys.append({key, doc.readStringAsStored(name, key, QString())});
    return section;
}

// Brings the section back to exactly the snapshot: keys added since then go, and a section that
// did not exist is erased. A snapshot without a name is ignored.
void RestoreProjectSection(core::IniDocument &doc, const UndoSection &section)
{
    if (section.name.isEmpty())
        return;
    if (!section.existed) {
        doc.eraseSection(section.name);
        return;
    }
    // Emptied and filled again in place: the section keeps its place in the file.
    for (const QString &key : doc.readSection(section.name))
        doc.deleteKey(section.name, key);
    for (const auto &[key, value] : section.keys)
        doc.writeStringAsStored(section.name, key, value);
}

void RestoreProjectSection(const UndoSection &section)
{
    if (MainWindowServices *w = mainWindow())
        RestoreProjectSection(w->ProjectIni(), section);
}

namespace {

// One finisher per undo type. The table is built at first use, so registering works even while
// other static objects are being set up.
QHash<QString, std::function<void()>> &stepFinishers()
{
    static QHash<QString, std::function<void()>> finishers;
    return finishers;
}

} // namespace

// A second registration for the same type replaces the first.
void registerUndoStepFinish(const QString &undoType, std::function<void()> finish)
{
    stepFinishers().insert(undoType, std::move(finish));
}

// A type without a finisher gives an empty function, which tests false, so nothing runs. The
// function is copied out of the table, so it may itself register a new one while it runs.
void runUndoStepFinish(const QString &undoType)
{
    if (const auto finish = stepFinishers().value(undoType))
        finish();
}

// Makes no entry itself: the first NytObjekt added afterwards does, so a command that creates
// nothing leaves the history alone. Inner calls only count up and keep the entry found so far.
void UndoStore::beginNewObjectStep()
{
    if (m_newObjectStepDepth++ == 0)
        m_newObjectStepEntry.clear();
}

// Forgetting the entry at the outermost end makes the next new object start an entry of its own.
void UndoStore::endNewObjectStep()
{
    if (m_newObjectStepDepth > 0 && --m_newObjectStepDepth == 0)
        m_newObjectStepEntry.clear();
}

// The one store of the program, made at the first call; the free functions below work on it.
UndoStore &undoStore()
{
    static UndoStore store;
    return store;
}

core::IniDocument &UndoIni()
{
    return undoStore().UndoIni();
}

bool UndoIdle()
{
    return undoStore().UndoIdle();
}

void AddUndoEntry(const QString &undoType, const QString &objectName)
{
    // Every command passes here first: a write that failed earlier is made again now.
    core::RetryPendingWrites();
    undoStore().addEntry(undoType, objectName);
}

// Adds to the target section without emptying it first. addEntry has already cleared an entry's
// old sections through forgetEntry, so no stale keys mix in there.
void CopyProjectSectionToUndo(const QString &section, const QString &entry)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    const QStringList keys = doc.readSection(section);
    for (const QString &key : keys)
        undo.writeStringAsStored(entry, key, doc.readStringAsStored(section, key, QString()));
}

// Merges into the project: keys of the same name are overwritten, and those the undo section lacks
// stay. Where added keys have to go as well, RestoreProjectSection is the one that empties the
// section first.
void CopyUndoSectionToProject(const QString &entry, const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &doc = w->ProjectIni();
    const core::IniDocument &undo = UndoIni();
    const QStringList keys = undo.readSection(entry);
    for (const QString &key : keys)
        doc.writeStringAsStored(section, key, undo.readStringAsStored(entry, key, QString()));
}

// The handler takes the place of the whole default undo; an empty function brings the default
// back.
void setUndoLast(std::function<void()> undoLast)
{
    undoLastHandler() = std::move(undoLast);
}

// With a handler set, UndoPossibleNow is not asked here and the handler decides alone. Otherwise
// the check comes first, because the restore uses up the entry even if it can put nothing back.
void UndoLast()
{
    if (undoLastHandler())
        undoLastHandler()();
    else if (UndoPossibleNow())
        RestoreLastUndoEntry();
}

} // namespace quorelle::editor
