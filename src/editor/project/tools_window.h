#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QToolButton;

namespace quorelle::editor {

/// The main tool window: the page-name box and the groups of commands from which the author
/// inserts objects and tests the project. Its keys reach the main window through the main
/// window's key filter.
///
/// Extension points for the commands of later windows and groups:
/// - `addGroup` makes a group box on `Panel1` in the order groups are added;
/// - `addCommandButton` puts a tool button with its handler into a group (named, so the
///   caption routine and the edit-mode shortcuts find it);
/// - `addMenuCommand` puts a named menu entry into a top-level menu of `MainMenu1`, made on
///   first use, with an optional shortcut;
/// - `captionTexts` / `TranslateTools1Form`: later groups add their texts to the tables.
class TTools1 : public QWidget
{
    Q_OBJECT

public:
    explicit TTools1(QWidget *parent = nullptr);
    ~TTools1() override;

    QMenuBar *MainMenu1 = nullptr;
    QWidget *ToolBar2 = nullptr;
    QLineEdit *edSideNavn = nullptr;
    QWidget *Panel1 = nullptr;
    QGroupBox *GroupBox2 = nullptr; ///< "Objekter"
    QGroupBox *GroupBox6 = nullptr; ///< "Test projektet - F6"
    QToolButton *btnImage = nullptr, *btnGif = nullptr, *btnMemo = nullptr, *btnTekstLabel = nullptr,
                *btnHotspot = nullptr, *btnShape = nullptr, *btnButton = nullptr, *btnVideo = nullptr,
                *btnFlash = nullptr, *btnSideListe = nullptr;
    QToolButton *btnTest = nullptr, *btnTestFirst = nullptr;
    QCheckBox *cbTestInViewer = nullptr, *cbTilpas = nullptr, *cb100pc = nullptr, *cb75pc = nullptr;
    QRadioButton *rbWindow = nullptr, *rbInframe = nullptr;
    QAction *Sideliste1 = nullptr;

    /// The page the copy list was taken on; the hotspot and shape inserts set it too.
    int CopyPage = 0;
    /// Pixels the copies of a paste on the copy page lie right of and below their sources;
    /// 0 after a copy, 20 more with every paste.
    int PasteOffset = 0;
    /// The object whose copy is being made.
    QString PasteSource;
    QToolButton *btnCopy = nullptr, *btnPaste = nullptr, *btnSlet = nullptr;
    QAction *copy1 = nullptr, *MultiPaste1 = nullptr;

    // ---- Extension points ----
    QGroupBox *addGroup(const QString &objectName, const QString &title);
    QToolButton *addCommandButton(QGroupBox *group, const QString &objectName, const QString &text,
                                  std::function<void()> handler);
    QAction *addMenuCommand(const QString &menuName, const QString &menuTitle, const QString &objectName,
                            const QString &text, std::function<void()> handler,
                            const QKeySequence &shortcut = QKeySequence());

    // ---- Insert commands ("Objekter"); each refuses outside edit mode ----
    void btnImageClick();
    void btnGifClick();
    void btnMemoClick();
    void btnTekstLabelClick();
    void btnHotspotClick();
    void btnShapeClick();
    void btnButtonClick();
    /// With a file (the main window's file drop) no dialog is shown.
    void btnVideoClick(const std::optional<QString> &file = std::nullopt);
    void btnFlashClick();

    // ---- Copy, paste and delete ----
    /// Remembers the selected objects of the page (or, with the cut frame shown, copies
    /// the marked area of the picture).
    void btnCopyClick();
    /// Makes an object of the clipboard's picture or text, else copies of the copied
    /// objects with their links pointed at each other.
    void btnPasteClick();
    /// Deletes the selected objects, or the page when only the page is selected.
    /// `askFirst` is false for the windows that delete objects they made themselves (the
    /// grid, puzzle, crossword and memory windows and the text field's conversion).
    void btnSletClick(bool askFirst = true);
    /// The multi-paste window in its objects mode.
    void MultiPaste1Click();

    // ---- Printing ----
    QToolButton *btnPrint = nullptr;
    QAction *Print21 = nullptr;
    /// Opens the print window on "Print denne side" with a white background.
    void btnPrintClick();

    // ---- Window commands ----
    QToolButton *btnSavedPages = nullptr;
    QAction *miGemteSider = nullptr;
    /// "Vis gemte sider" / "Gemte sider": the saved-pages window, made on first use.
    void btnSavedPagesClick();
    void miGemteSiderClick();
    void btnSideListeClick();
    /// The image browser, in edit mode.
    void btnBrowserClick();
    /// The image browser's photo-card import (hidden "Tøm fotochip", Ctrl+F).
    void Tmfotochip1Click();
    QToolButton *btnBrowser = nullptr;
    QAction *Tmfotochip1 = nullptr, *BilledBrowser1 = nullptr;
    void Sideliste1Click();
    /// The task-template window centred over the main window and shown.
    void btnAutomationClick();
    QToolButton *btnAutomation = nullptr;

    // ---- Object-making windows ----
    QToolButton *btnGrid = nullptr;
    QAction *Puzzle1 = nullptr;
    /// "Udfyld med felter": the button-grid window.
    void btnGridClick();
    /// "Puzzle": the puzzle window on the selected picture.
    void Puzzle1Click();

    // ---- Testing ("Test projektet - F6") ----
    /// Tests from the current page, or from the first page with `fromFirstPage`: in the
    /// editor (the mode switch) unless "Test i zereduvir" is checked, else in the Viewer.
    void btnTestClick(bool fromFirstPage = false);
    void btnTestFirstClick();
    void testmode1Click();
    void cbTestInViewerMouseUp();
    /// The three size boxes behave as one choice.
    void cbTilpasMouseUp(QCheckBox *clicked);
    void rbInframeMouseUp();
    /// "Stop lydoptageren" once per recording when the window is activated.
    void FormActivate();

    /// The project load's places: `rbInframe`/`rbWindow` from `FullScreenWithFrame`, and
    /// `ToolBar2` shown with the window placed above the main window.
    void PrimeClickDelays();
    void PrimeToolWindow();

    void TranslateTools1Form();

protected:
    bool event(QEvent *event) override;

private:
    QGroupBox *makeObjectsGroup();
    QGroupBox *makeTestGroup();
    bool refusedOutsideEditMode() const;
    void placeShape(QWidget *control);
    void makeClipboardCommands();
    void makePrintCommands();
    void makeSavedPagesCommands();
    void makeBrowserCommands();
    void makeAutomationCommands();
    void makeGridAndPuzzleCommands();
    void pasteClipboardPicture();
    void pasteClipboardText(const QString &text);
    void pasteCopyList();
    QWidget *pasteOneObject(const QString &source);

    bool m_recordingWarned = false;
};

/// The main tool window, made (hidden) and registered as "TTools1" when none exists.
TTools1 *Tools1();
/// The main tool window when it exists, else none.
TTools1 *existingTools1();
/// The main tool window shown and brought to the front.
void ShowMainToolWindow();

/// Gives (edit mode) or clears (test mode) the editing commands' shortcuts in the main
/// window, the tool windows, the action editor and the page list; entries of windows not
/// made yet are passed by.
void SetDesignShortcuts(bool on);

/// The Flash dialog's folder when none is stored: the Documents folder + "flash".
QString DefaultFlashFolder();

} // namespace quorelle::editor
