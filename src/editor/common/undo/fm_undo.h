#pragma once

#include <QWidget>

class QAction;
class QListWidget;
class QMenuBar;

namespace quorelle::editor {

/// The history window ("Fortryd \"Historie\""): the shown page's undo entries, oldest
/// first, and one menu command, "Fortryd" (Ctrl+Z), that undoes the newest. It stays on top
/// and lives until the editor ends. It is also the hidden parent of auxiliary controls that
/// other parts make and free, among them the player that loops the page background sound.
class TfmUndo : public QWidget
{
    Q_OBJECT

public:
    explicit TfmUndo(QWidget *parent = nullptr);

    /// The list of entry names (`lbUndo`), kept equal to the undo store's history.
    QListWidget *lbUndo() const { return m_list; }
    QAction *Fortryd1() const { return m_undo; }

    /// The background-sound file being looped.
    QString bgFilename;

    /// Sets the window's texts in the interface language.
    void TranslateUndoForm();

    void Fortryd1Click();
    /// The play-state handler of the background-sound player: when the sound has ended
    /// (state 8) in test mode with the project's `BgLoop` on, plays it again in a new player
    /// at the same volume.
    void bgWindowsMediaPlayerPlayStateChange(QWidget *sender, int newState);
    /// Makes a hidden background player on this window playing `bgFilename` at `volume`,
    /// makes it the main window's `BackgroundPlayer` and sets `BackgroundSoundOn`.
    QWidget *startBackgroundPlayer(int volume);

private:
    void refreshList();

    QMenuBar *m_menu = nullptr;
    QAction *m_undo = nullptr;
    QListWidget *m_list = nullptr;
};

/// The one history window, made on first use; none once the application is gone.
TfmUndo *fmUndo();

} // namespace quorelle::editor
