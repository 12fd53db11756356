#pragma once

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/page_object_handlers.h"
#include "platform/timer.h"
#include "support/test_project.h"

#include <QCursor>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorelle::test {

/// A stand-in for the editor's main window: a plain widget that owns named child widgets
/// (the page `Siden`, the arrows `Frem` and `Tilbage`, and the page objects added by tests),
/// a real project document on a TestProject, and the page's object list and selection.
/// It makes itself the editor's main window for its lifetime.
class FakeMainWindow : public editor::MainWindowServices
{
public:
    explicit FakeMainWindow(const QString &projectIniText = QString());
    ~FakeMainWindow() override;

    core::IniDocument &ProjectIni() override { return m_projectIni; }
    bool Closing() const override { return m_closing; }
    bool EditMode() const override { return m_editMode; }
    int CurrentPage() const override { return m_currentPage; }
    QString ProjectFolder() const override { return m_pathSet ? m_folder : m_project.folder(); }
    QString ProjectName() const override { return m_pathSet ? m_name : m_project.name(); }
    QString ProjectExt() const override { return m_pathSet ? m_ext : QStringLiteral(".qtb"); }
    editor::PMyObject FirstObject() const override;
    QStringList meObject() const override;
    editor::TSelectObject &SelectObject() override { return m_selection; }
    QWidget *Siden() const override { return m_siden; }
    QWidget *Frem() const override { return m_frem; }
    QWidget *Tilbage() const override { return m_tilbage; }
    QList<QObject *> components() const override;
    void setEditMode(bool editMode) override { m_editMode = editMode; }
    bool followLinkMode() const override { return m_followLink; }
    void setFollowLinkMode(bool on) override { m_followLink = on; }
    void setProjectPath(const QString &folder, const QString &name, const QString &ext) override;
    void CloseMediaPlayer1() override { ++closeMediaPlayerCalls; }
    QWidget *Form() const override { return const_cast<QWidget *>(&m_window); }
    void ShowAndCloseStartForm() override { ++startFormShown; }
    void LoadProjectIntoEditor() override;
    void FreeAllDragDropHandles() override { ++dragDropHandlesFreed; }
    QWidget *PickedButton() const override { return m_pickedButton; }
    void setPickedButton(QWidget *button) override { m_pickedButton = button; }
    bool LinkSelected() const override { return m_linkSelected; }
    void setLinkSelected(bool selected) override { m_linkSelected = selected; }
    QStringList meSelectList() const override { return selectList; }
    QStringList PointEventList() const override { return pointEvents; }
    bool MultiPasteRunning() const override { return multiPasteRunning; }
    QWidget *btnBackspace() const override { return m_btnBackspace; }

    /// Calls of the routines above, and the lists they answer from.
    int closeMediaPlayerCalls = 0;
    int startFormShown = 0;
    int projectsLoaded = 0;
    int dragDropHandlesFreed = 0;
    /// Edit mode as it was when LoadProjectIntoEditor() was called.
    bool editModeAtLoad = false;
    QStringList selectList;
    QStringList pointEvents;
    bool multiPasteRunning = false;

    // ---- Copy, paste and delete ----
    QStringList meCopyList() const override { return copyList; }
    void setMeCopyList(const QStringList &names) override { copyList = names; }
    QStringList mePasteList() const override { return pasteList; }
    void setPasteInProgress(bool running) override { pasteInProgress = running; }
    void setMultiPasteRunning(bool running) override { multiPasteRunning = running; }
    QStringList copyList;
    QStringList pasteList;
    bool pasteInProgress = false;
    // ---- end of the copy, paste and delete block ----

    // ---- Undo store, object builders and page loader ----
    bool BackgroundSoundOn() const override { return m_backgroundSoundOn; }
    void setBackgroundSoundOn(bool on) override { m_backgroundSoundOn = on; }
    editor::PMyObject AppendObject(const QString &name) override;
    void setMeObject(const QStringList &names) override;
    core::IniDocument &UserTempIni() override { return m_userTempIni; }
    editor::PageObjectHandlers &ObjectHandlers() override { return m_handlers; }
    QMenu *PopupMenuImage() const override { return m_menus[0]; }
    QMenu *PopupMenuGif() const override { return m_menus[1]; }
    QMenu *PopupMenuVideo() const override { return m_menus[2]; }
    QMenu *PopupMenuFlash() const override { return m_menus[3]; }
    QMenu *PopupMenuButton() const override { return m_menus[4]; }
    QMenu *PopupMenuText() const override { return m_menus[5]; }
    QMenu *PopupMenuHotSpot() const override { return m_menus[6]; }
    int CursorStyle() const override { return m_cursorStyle; }
    QCursor ObjectCursor() const override { return QCursor(Qt::CrossCursor); }
    bool UpperCaseKeys() const override { return m_upperCaseKeys; }
    QWidget *AnswerField() const override { return m_answerField; }
    void setAnswerField(QWidget *field) override { m_answerField = field; }
    QWidget *AnswerButtonsField() const override { return m_answerButtonsField; }
    void setAnswerButtonsField(QWidget *field) override { m_answerButtonsField = field; }
    QWidget *pnlSletTekst() const override { return m_pnlSletTekst; }
    QWidget *btnOkRightText() const override { return m_btnOkRightText; }
    QWidget *btnSletTekst() const override { return m_btnSletTekst; }
    QWidget *epTransition() const override { return m_epTransition; }
    QWidget *btnTools() const override { return m_btnTools; }
    platform::Timer *tiSpeekTextboxes() const override { return m_timers[0]; }
    platform::Timer *tiAnimateGif() const override { return m_timers[1]; }
    QWidget *spellButton() const override { return m_spellButton; }
    void setSpellButton(QWidget *button) override { m_spellButton = button; }
    int PixelsPerInch() const override { return m_pixelsPerInch; }
    QPixmap imgBopup() const override { return iconPicture(Qt::red); }
    QPixmap imgPicture() const override { return iconPicture(Qt::green); }
    QPixmap imgbookmark() const override { return iconPicture(Qt::blue); }
    QPixmap fullscreenIcon() const override { return iconPicture(Qt::yellow); }

    void setCursorStyle(int style) { m_cursorStyle = style; }
    void setUpperCaseKeys(bool upper) override { m_upperCaseKeys = upper; }
    void setPixelsPerInch(int ppi) { m_pixelsPerInch = ppi; }
    /// The handlers the controls reached, in order, as "Handler:ObjectName".
    const QStringList &handlerCalls() const { return m_handlers.calls; }
    void clearHandlerCalls() { m_handlers.calls.clear(); }
    /// The page's nodes in list order.
    QList<editor::PMyObject> objectNodes() const;
    /// Removes the page's objects and their controls, as clearing a page does.
    void clearPage();
    // ---- end of the undo store, object builders and page loader block ----

    // ---- Window routines, page-turn arrows, page run-time and undo restore ----
    bool BatchUpdate() const override { return batchUpdate; }
    int CurrentPageIndex() const override { return currentPageIndex; }
    double ProjectScale() const override { return projectScale; }
    void setProjectScale(double scale) override { projectScale = scale; }
    void setObjectCursorNumber(int number) override { objectCursorNumber = number; }
    void DeselectAllObjects() override { ++deselectAllCalls; }
    void CreateSelectionPoints(QWidget *control) override;
    void FreeSelectionPoints(QWidget *control) override;

    bool batchUpdate = false;
    int currentPageIndex = 0;
    double projectScale = 1.0;
    int objectCursorNumber = 0;
    int deselectAllCalls = 0;
    /// "Create:NAME" and "Free:NAME", in order.
    QStringList selectionPointCalls;
    // ---- end of the window routines, arrows, page run-time and undo restore block ----

    // ---- Object factory and deletion ----
    void relinkObjects(const QList<editor::PMyObject> &order) override;
    void DisposeObjectNode(editor::PMyObject node) override;
    /// Nodes taken off the list and not yet disposed of.
    int detachedNodes() const { return int(m_detached.size()); }
    // ---- end of the object factory and deletion block ----

    // ---- Objects window, templates window and picture optimisation ----
    void setMeSelectList(const QStringList &names) override { selectList = names; }
    void PlaceResizeGrips(QWidget *control) override { gripsPlacedAround = control; }
    void FormKeyDown(QKeyEvent *event) override;
    void FormKeyUp(QKeyEvent *event) override;
    void ShowPage() override { ++pagesShown; }
    QWidget *gripsPlacedAround = nullptr;
    int pagesShown = 0;
    /// The keys the window's key handlers received, as "down:KEY" and "up:KEY".
    QStringList keysReceived;
    // ---- end of the objects, templates and optimisation block ----

    bool SkipShowHideEffects() const override { return skipShowHideEffects; }

    // ---- Action editor ----
    QString SelectedLinkText() const override { return selectedLinkText; }
    QString selectedLinkText;
    // ---- end of the action editor block ----

    bool skipShowHideEffects = false;

    void setClosing(bool closing) { m_closing = closing; }
    void setCurrentPage(int page) override { m_currentPage = page; }
    void setCurrentPageIndex(int index) override { currentPageIndex = index; }

    /// Makes a named child widget of the window and appends it to the page's object list.
    QWidget *addObject(const QString &name);
    /// The same with a control of the test's choosing; the window takes it over.
    QWidget *addObject(const QString &name, QWidget *control);
    /// Makes a named child widget that is not a page object (a tool control of the window).
    QWidget *addComponent(const QString &name);
    /// Removes an object from the page's list (its widget stays a component of the window).
    void removeObject(const QString &name);

    QWidget &widget() { return m_window; }
    /// The main window's `tiZuzerava` timer.
    platform::Timer *tiZuzerava() const { return m_tiZuzerava; }
    const TestProject &project() const { return m_project; }

private:
    TestProject m_project;
    core::IniDocument m_projectIni;
    QWidget m_window;
    platform::Timer *m_tiZuzerava = nullptr;
    QWidget *m_siden = nullptr;
    QWidget *m_frem = nullptr;
    QWidget *m_tilbage = nullptr;
    std::vector<std::unique_ptr<editor::TMyObject>> m_objects;
    editor::TSelectObject m_selection;
    bool m_pathSet = false;
    QString m_folder;
    QString m_name;
    QString m_ext;
    QWidget *m_pickedButton = nullptr;
    bool m_linkSelected = false;
    bool m_closing = false;
    bool m_editMode = true;
    bool m_followLink = false;
    int m_currentPage = 1;
    editor::MainWindowServices *m_previous = nullptr;

    // ---- Undo store, object builders and page loader ----
    bool m_backgroundSoundOn = false;

    struct RecordingHandlers : editor::PageObjectHandlers
    {
        void handled(const char *handler, QWidget *sender) override;
        QStringList calls;
    };
    static QPixmap iconPicture(Qt::GlobalColor color);

    bool m_namesSet = false;
    QStringList m_names;
    core::IniDocument m_userTempIni;
    RecordingHandlers m_handlers;
    QMenu *m_menus[7] = {};
    platform::Timer *m_timers[2] = {};
    int m_cursorStyle = 0;
    bool m_upperCaseKeys = true;
    QWidget *m_answerField = nullptr;
    QWidget *m_answerButtonsField = nullptr;
    QWidget *m_pnlSletTekst = nullptr;
    QWidget *m_btnOkRightText = nullptr;
    QWidget *m_btnSletTekst = nullptr;
    QWidget *m_btnBackspace = nullptr;
    QWidget *m_epTransition = nullptr;
    QWidget *m_btnTools = nullptr;
    QWidget *m_spellButton = nullptr;
    int m_pixelsPerInch = 96;

    // ---- Object factory and deletion ----
    std::vector<std::unique_ptr<editor::TMyObject>> m_detached;

public:
    // ---- Drag-and-drop panel ----
    void setPointEventList(const QStringList &events) override { pointEvents = events; }
    void CreateDragHandle(QWidget *control) override
    {
        dragDropCalls << QStringLiteral("drag:") + (control ? control->objectName() : QString());
    }
    void CreateDropTargetHandle(const QString &name) override { dragDropCalls << QStringLiteral("target:") + name; }
    void PlaceDragHandle(const QString &name, bool visible) override
    {
        dragDropCalls << QStringLiteral("place:%1:%2").arg(name).arg(visible);
    }
    void HighlightDropTarget(const QString &name) override { dragDropCalls << QStringLiteral("highlight:") + name; }
    /// The handle routines called, in order.
    QStringList dragDropCalls;
};

} // namespace quorelle::test
