#pragma once

#include "core/project/ini_document.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::editor {

/// A section of the project file as it was before a command: whether it was there, and its
/// keys with their values in their order.
struct UndoSection
{
    QString name;
    bool existed = false;
    QList<QPair<QString, QString>> keys; // values as the file holds them (readStringAsStored)
};

/// The undo history of the open project: the undo document (`UndoIni`, one section per
/// entry, never written to disk), the shown page's history list (`lbUndo`, entry names
/// oldest first, kept in a history file per page in the undo folder) and the copies of
/// files that entries keep in the undo folder. Lives as long as the open project.
class UndoStore;
/// The program's one undo store.
UndoStore &undoStore();

class UndoStore : public QObject
{
    Q_OBJECT

public:
    UndoStore();

    /// Starts an empty store for a newly opened project: a fresh undo document bound to
    /// undo folder + "Undo.Ini", an empty history list and no remembered copies.
    void reset();

    core::IniDocument &UndoIni() { return m_undoIni; }

    /// The shown page's history list, oldest first.
    QStringList history() const { return m_history; }
    /// Empties the history list (a page change starts here).
    void clearHistory();
    /// Fills the history list from the page's history file when that file exists.
    void loadHistory(int page);
    /// Writes the history list to the page's history file; a failure is only logged.
    void saveHistory(int page) const;
    /// Drops the newest entry name from the history list (the restore calls this).
    void removeLastHistoryEntry();

    /// False while a restore runs, so that objects it creates or deletes record nothing.
    bool UndoIdle() const { return m_idle; }
    void setUndoIdle(bool idle) { m_idle = idle; }

    /// Records one entry; see AddUndoEntry().
    void addEntry(const QString &undoType, const QString &objectName);

    /// Between these two, the new objects ("NytObjekt") make one entry that names them all
    /// (its key "Names" after the first's "Name"), so one restore takes the whole set away
    /// and the history and project file are written once for it. Nested calls count.
    void beginNewObjectStep();
    void endNewObjectStep();
    /// Between these two every entry recorded is a part of one entry of `undoType` that the
    /// history shows once; its restore undoes the parts newest first, then puts back the
    /// sections kept with keepSections(). Nested calls join the outer step.
    void beginStep(const QString &undoType);
    void endStep();
    /// Keeps the project sections as they are now (an absent one as absent) in the open
    /// step, so that its restore gives them back key for key.
    void keepSections(const QStringList &sections);
    /// The same for sections as they were taken earlier (SnapshotProjectSection), before
    /// the command changed them.
    void keepSections(const QList<UndoSection> &sections);
    /// Keeps a copy of the data folder's file `folder`/`fileName` as it is now (an absent one
    /// as absent) in the open step, so that its restore gives the file back byte for byte.
    /// For files a command rewrites that no part of the step owns (the page's picture in the
    /// page list).
    void keepDataFile(const QString &folder, const QString &fileName);
    /// The same for a file as it was earlier: its bytes then, or none when it was absent.
    void keepDataFileAsItWas(const QString &folder, const QString &fileName, const std::optional<QByteArray> &bytes);
    /// The entry of the open step; empty when none is open.
    QString stepEntry() const { return m_stepEntry; }

    /// The deletion of `name` has been recorded already (the caller took the entry before it
    /// changed anything of the object); the next "SletObjekt" for that name records nothing.
    void noteDeletionRecorded(const QString &name) { m_recordedDeletion = name; }

    /// Notes a copy that an entry made in the undo folder outside addEntry's own copies, so
    /// that it goes when the entry name comes round again.
    void noteCopy(const QString &entry, const QString &path);

    /// Undo folder + page + ".txt".
    static QString historyFilePath(int page);

signals:
    void historyChanged();

private:
    void appendHistory(const QString &entry);
    void forgetEntry(const QString &entry);
    void copyFiles(const QString &entry, const QString &undoType, const QString &name, const QString &fileExt);

    core::IniDocument m_undoIni;
    QStringList m_history;
    /// The copies each entry made, so that an entry name that comes round again replaces them.
    QHash<QString, QStringList> m_copies;
    bool m_idle = true;
    int m_newObjectStepDepth = 0;
    /// The entry that gathers the step's new objects; empty until the step's first one.
    QString m_newObjectStepEntry;
    int m_stepDepth = 0;
    QString m_stepEntry;
    QString m_recordedDeletion;
};

/// Types whose entry keeps the object's whole section beside it (under entry +
/// kKeptSectionMark): their restore ends with the section exactly as it was.
bool KeepsObjectSection(const QString &undoType);
inline const QString kKeptSectionMark = QStringLiteral("|Sektion");

/// Makes everything recorded in its lifetime one undo step (UndoStore::beginStep); none
/// while a restore runs. A command that fails half-way calls rollBack(): what it had done
/// is restored at once and leaves no entry behind.
class UndoStep
{
public:
    explicit UndoStep(const QString &undoType, const QStringList &keptSections = {});
    ~UndoStep();
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;
    void rollBack();

private:
    bool m_open = false;
    /// False when the step joined an enclosing one.
    bool m_ownsEntry = false;
};

/// What a step of `undoType` does once its parts and sections are back (windows that show
/// what the step changed refresh themselves); one routine a type, a later one replaces it.
void registerUndoStepFinish(const QString &undoType, std::function<void()> finish);
void runUndoStepFinish(const QString &undoType);

/// Makes the new objects of its lifetime one undo step (UndoStore::beginNewObjectStep).
class NewObjectsUndoStep
{
public:
    NewObjectsUndoStep() { undoStore().beginNewObjectStep(); }
    ~NewObjectsUndoStep() { undoStore().endNewObjectStep(); }
    NewObjectsUndoStep(const NewObjectsUndoStep &) = delete;
    NewObjectsUndoStep &operator=(const NewObjectsUndoStep &) = delete;
};

/// The section as the project file holds it now.
UndoSection SnapshotProjectSection(const QString &name);

/// Gives a section back as the snapshot holds it: key for key in its order and at its place
/// in the file, or removed when it was not there.
void RestoreProjectSection(core::IniDocument &doc, const UndoSection &section);
/// The same in the open project's file.
void RestoreProjectSection(const UndoSection &section);

/// The undo document of the open project.
core::IniDocument &UndoIni();
/// True except while a restore runs.
bool UndoIdle();

/// Records one undo entry before a change: the entry's keys from the project document and
/// the controls, copies of the files the change may overwrite or delete, the history file
/// and a write of the project file. `objectName` may be empty for page-level types. Never
/// reports a failure.
void AddUndoEntry(const QString &undoType, const QString &objectName);

/// Copies every key of a project section, with its text value, into an undo entry.
void CopyProjectSectionToUndo(const QString &section, const QString &entry);
/// Copies every key of an undo entry, with its text value, into a project section.
void CopyUndoSectionToProject(const QString &entry, const QString &section);

/// Replaces the restore of the newest entry (tests of the history window); nullptr puts
/// back RestoreLastUndoEntry(), which UndoLast() runs by default. The history window's
/// "Fortryd" runs UndoLast().
void setUndoLast(std::function<void()> undoLast);
void UndoLast();

} // namespace quorelle::editor
