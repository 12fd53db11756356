/*
 * Shows the undo store's history in a small tool window and undoes the last entry from a menu
 * action. The list is only a mirror: the store's change signal refills it, so the undo command
 * does not touch it. The window also hosts the background sound, whose callbacks look up the main
 * window each time they run.
 */
#include "editor/objects/undo/fm_undo.h"
#include "controls/services/button_texts.h"

#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace quorelle::editor {

TfmUndo::TfmUndo(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmUndo"));
    setWindowTitle(QStringLiteral("Fortryd \"Historie\""));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menu = new QMenuBar(this);
    m_undo = new QAction(QStringLiteral("Fortryd"), this);
    m_undo->setObjectName(QStringLiteral("Fortryd1"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Ctrl+Z triggers this action only while this window is the active one.
    m_undo->setShortcutContext(Qt::WindowShortcut);
    connect(m_undo, &QAction::triggered, this, &TfmUndo::Fortryd1Click);
    m_menu->addAction(m_undo);
    addAction(m_undo);
    layout->setMenuBar(m_menu);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbUndo"));
    layout->addWidget(m_list);
    resize(260, 320);
    // Needs the size set just above: on a free area of 1920 by 1040 at the origin, (959, 519)
    // minus (129, 159) puts the corner at (830, 360).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    TranslateUndoForm();
    registerCaptionRoutine(QStringLiteral("TfmUndo"), this, [this] { TranslateUndoForm(); });
    connect(&undoStore(), &UndoStore::historyChanged, this, &TfmUndo::refreshList);
    // The signal reports only later changes, so entries already in the store are fetched once
    // here.
    refreshList();

    media::BackgroundSound::Host host;
    // Evaluated at each call, so a switch of mode or of BgLoop counts from the next question; a
    // missing key or main window means no loop.
    host.mayLoop = [] {
        MainWindowServices *w = mainWindow();
        return w && !w->EditMode() && !w->Closing()
               && w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("BgLoop"), false);
    };
    host.setCreated = [](bool created) {
        if (MainWindowServices *w = mainWindow())
            w->setBackgroundSoundOn(created);
    };
    m_background.setHost(std::move(host));
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

void TfmUndo::TranslateUndoForm()
{
    setWindowTitle(core::TranslateText(QStringLiteral("Fortryd \"Historie\"")));
    // "Fortryd" alone is the table's "Cancel"; here it undoes.
    m_undo->setText(core::UILanguage() == core::Language::English ? QStringLiteral("Undo") : QStringLiteral("Fortryd"));
    TranslateRemainingTexts(this);
}

void TfmUndo::refreshList()
{
    m_list->clear();
    m_list->addItems(undoStore().history());
}

void TfmUndo::Fortryd1Click()
{
    UndoLast();
}

TfmUndo *fmUndo()
{
    // The pointer clears itself if the window is deleted, and the next call then makes a new one.
    // A widget cannot be built without an application, hence the check.
    static QPointer<TfmUndo> window;
    if (!window && QApplication::instance())
        window = new TfmUndo;
    return window;
}

} // namespace quorelle::editor
