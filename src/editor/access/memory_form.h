#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace quorelle::core {
class IniDocument;
}
namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

class ActionButton;
class MainWindowServices;

/// The memory set-up window "Memory": turns the current page into a memory game (a grid
/// of paired cards), gives selected objects pair values, and sets what the game does on a
/// right pair, a wrong pair and when every pair is found, and the picture on the cards'
/// backs. Everything it sets lives in the page's keys and is written at once.
class TfmMemory : public QWidget
{
    Q_OBJECT

public:
    explicit TfmMemory(QWidget *parent = nullptr);
    ~TfmMemory() override;

    /// "Giv samme værdi": the selected cards (objects without a pair value are passed by)
    /// all get the pair value of the first of them; their halves stay as they are.
    void acChangeMemoryIDExecute();

    /// Runs while a chosen pair is shown; its handler only stops it, so page commands and
    /// card clicks wait for it.
    platform::Timer *tiMemory = nullptr;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *Indstillinger1 = nullptr, *Blandbrikker1 = nullptr, *Vendbrikkerefter1 = nullptr,
          *VisvalgtebrikkeiPopUpvindue1 = nullptr;
    QAction *bnekort1 = nullptr, *Afventlydpknap1 = nullptr, *Givsammevrdi1 = nullptr;
    /// The five shuffle modes, 0 to 4.
    QAction *Blandikke1 = nullptr, *BlandAlle1 = nullptr, *BlandAogB1 = nullptr, *BlandA1 = nullptr,
            *BlandB1 = nullptr;
    /// The delays 1 to 10 seconds (`N1sek1` ... `N10sek1`).
    QAction *DelayItems[10] = {};
    /// The pop-up choices: never, on a right pair, on a wrong pair, always.
    QAction *Visaldrig1 = nullptr, *Visvedrigtigt1 = nullptr, *Visvedforkert1 = nullptr, *Visaltid1 = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;

    // "Opret"
    QLabel *Label1 = nullptr, *Label2 = nullptr, *lbSpace = nullptr, *lbInfo = nullptr;
    QSpinBox *seRows = nullptr, *seCols = nullptr, *seSpace = nullptr;
    QPushButton *btnAdjust = nullptr;
    QCheckBox *cbLockObjects = nullptr;
    QGroupBox *EffectsGroupBox2 = nullptr;
    QPushButton *btnRemoveMemory = nullptr;

    // "Belønning": one row each for the finished game (MD), a right pair (MR) and a wrong
    // pair (MW). The show, hide, effect and timeline buttons carry the names the action
    // editor's handlers read their row from.
    QLabel *Label5 = nullptr, *lbAlleDone = nullptr, *lbRight = nullptr, *lbWrong = nullptr;
    ActionButton *btnVisMD = nullptr, *btnSkjulMD = nullptr;
    QToolButton *btnShowEffektMD = nullptr, *btnHideEffektMD = nullptr;
    ActionButton *btnSideskiftMD = nullptr, *btnSideskiftMR = nullptr, *btnSideskiftMW = nullptr;
    QToolButton *btnRandomPagesMD = nullptr, *btnRandomPagesMR = nullptr, *btnRandomPagesMW = nullptr;
    ActionButton *btnStartTimelineMD = nullptr, *btnStartTimelineMR = nullptr, *btnStartTimelineMW = nullptr;
    QToolButton *btnLydMD = nullptr, *btnLydMR = nullptr, *btnLydMW = nullptr;

    // The sound panel, over the window's top left while it shows.
    QFrame *Panel5 = nullptr;
    QLabel *Panel7 = nullptr;
    QPushButton *btnHentLyd = nullptr, *btnOptagLyd = nullptr, *btnSletLyd = nullptr, *imgCloseSound = nullptr;
    QCheckBox *cbMemoryDoneLydEx = nullptr, *cbMemoryRightLydEx = nullptr, *cbMemoryWrongLydEx = nullptr;

    // "Bagside"
    QLabel *lbMemoryBack = nullptr;
    QPushButton *btnChooseBack = nullptr, *btnDeleteBack = nullptr;
    /// The eight built-in backs, each in its own frame.
    QFrame *BackFrames[8] = {};
    QToolButton *BackButtons[8] = {};
    /// The page's card back as the cards show it.
    QLabel *epBack = nullptr;
    QPushButton *btnCancel = nullptr;

    void FormCreate();
    void FormShow();
    /// The caption routine (`TranslateMemoryForm`).
    void TranslateMemoryForm();

    /// Fills the window from the current page's keys: ticks, rewards, sounds, grid measures.
    void LoadMemorySettings();
    /// Shows the page's card back in `epBack` (nothing when the page has none).
    void ShowMemoryBack(int page);

    /// "Udfør": refuses a second game on the page and an odd number of cards, else builds.
    void btnAdjustClick();
    /// The card grid from the selection (or from a template button made for it).
    void BuildMemoryGrid();
    /// Shows the pair a button card belongs to on it, in edit mode only; nothing is stored.
    void LabelMemoryCard(const QString &name);

    /// "Fjern memory": after a Yes, every card of the page goes and the page is no memory game.
    void btnRemoveMemoryClick();
    void cbLockObjectsClick();

    void bnekort1Click();
    void BlendClick(int mode);
    void DelayClick(int seconds);
    /// `choice` 0 deletes `MemPopup`, 1 to 3 are written.
    void PopupClick(int choice);
    void Afventlydpknap1Click();

    /// A row's page change: "MD", "MR" or "MW".
    void btnSideskiftClick(const QString &row);
    void btnRandomPagesClick();
    /// A row's sound symbol: the sound panel for that row.
    void btnLydClick(const QString &row);
    void btnHentLydClick();
    void btnOptagLydClick();
    void btnSletLydClick();
    void imgCloseSoundClick();

    /// "Vælg bagside": a picture of the author's becomes the page's card back.
    void btnChooseBackClick();
    /// One of the built-in backs (0 to 7) becomes the page's card back.
    void BuiltInBackClick(int index);
    /// The page's card back is deleted.
    void btnDeleteBackClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void makeCreateTab();
    void makeRewardTab();
    void makeSoundPanel();
    void makeBackTab();
    void makeMenu();
    /// Runs a change of the memory settings on the current page, stores the project and shows
    /// the new state; nothing while the program closes.
    void changeMemorySetting(
        const std::function<void(MainWindowServices &, core::IniDocument &, const QString &page)> &change);
    /// The row of the open sound panel ("MD", "MR", "MW").
    QString m_soundRow;
    bool m_loading = false;
};

/// The memory set-up window, made (hidden) and registered as "TfmMemory" when none exists.
TfmMemory *fmMemory();
/// The window when it exists, else none.
TfmMemory *existingFmMemory();

/// The sound kind of a reward row: "MemoryDone", "MemoryRight", "MemoryWrong".
QString MemoryRowSoundKind(const QString &row);

} // namespace quorelle::editor
