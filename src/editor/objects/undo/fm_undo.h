#pragma once

#include "media/sound/background_sound.h"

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

    /// Sets the window's texts in the interface language.
    void TranslateUndoForm();

    void Fortryd1Click();
    /// The editor's page background sound (its file is `bgFilename`): its players are
    /// children of this window, their coming and going sets the main window's
    /// `BackgroundSoundOn`, and an ended sound plays again in test mode while the project's
    /// `BgLoop` is on.
    media::BackgroundSound &backgroundSound() { return m_background; }

private:
    void refreshList();

    QMenuBar *m_menu = nullptr;
    QAction *m_undo = nullptr;
    QListWidget *m_list = nullptr;
    media::BackgroundSound m_background{this};
};

/// The one history window, made on first use; none once the application is gone.
TfmUndo *fmUndo();

} // namespace quorelle::editor
