#pragma once

#include "core/ini_document.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::editor {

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
    /// Between these two, every entry recorded is a part of one step (its key "Step" names
    /// the step's first entry), and one "Fortryd" restores the whole step, newest part first.
    /// Nested calls count.
    void beginStep();
    void endStep();
    /// The step an entry belongs to; empty for an entry of its own.
    QString stepOf(const QString &entry) const;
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
    int m_stepDepth = 0;
    /// The first entry of the step being recorded; empty until the step's first entry.
    QString m_step;
    /// The entry that gathers the step's new objects; empty until the step's first one.
    QString m_newObjectStepEntry;
};

/// Makes the new objects of its lifetime one undo step (UndoStore::beginNewObjectStep).
class NewObjectsUndoStep
{
public:
    NewObjectsUndoStep() { undoStore().beginNewObjectStep(); }
    ~NewObjectsUndoStep() { undoStore().endNewObjectStep(); }
    NewObjectsUndoStep(const NewObjectsUndoStep &) = delete;
    NewObjectsUndoStep &operator=(const NewObjectsUndoStep &) = delete;
};

/// Makes everything a command records during its lifetime one undo step (the new objects
/// among it one entry). A command that fails half-way calls rollBack(): what it had done is
/// restored at once and leaves no entry behind.
class UndoStep
{
public:
    UndoStep();
    ~UndoStep();
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;
    void rollBack();

private:
    int m_historyBefore = 0;
    bool m_open = true;
};

/// A section of the project file as it was before a command: whether it was there, and its
/// keys with their values in their order.
struct UndoSection
{
    QString name;
    bool existed = false;
    QList<QPair<QString, QString>> keys;
};

/// The section as the project file holds it now.
UndoSection SnapshotProjectSection(const QString &name);

/// Gives a section back as the snapshot holds it: key for key in its order and at its place
/// in the file, or removed when it was not there.
void RestoreProjectSection(const UndoSection &section);

/// Records, as one entry ("SkiftSektioner"), sections as they were before a command: the
/// restore gives each back key for key in its order and place in the file, or removes a
/// section that was not there.
void AddSectionsUndoEntry(const QList<UndoSection> &before);
/// The same for sections the command is about to change, taken now.
void AddSectionsUndoEntry(const QStringList &sections);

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
