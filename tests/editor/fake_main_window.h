#pragma once

#include "core/ini_document.h"
#include "editor/common/main_window_services.h"
#include "support/test_project.h"

#include <QTimer>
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
    QWidget *MainForm() const override { return const_cast<QWidget *>(&m_window); }
    void setEditMode(bool editMode) override { m_editMode = editMode; }
    void setProjectPath(const QString &folder, const QString &name, const QString &ext) override;
    void CloseMediaPlayer1() override { ++closeMediaPlayerCalls; }
    void ShowAndCloseStartForm() override { ++startFormShown; }
    void LoadProjectIntoEditor() override;
    void FreeAllDragDropHandles() override { ++dragDropHandlesFreed; }
    QWidget *PickedButton() const override { return m_pickedButton; }
    void setPickedButton(QWidget *button) override { m_pickedButton = button; }
    bool LinkSelected() const override { return m_linkSelected; }
    void setLinkSelected(bool selected) override { m_linkSelected = selected; }
    QStringList meSelectList() const override { return selectList; }
    QStringList PointEventList() const override { return pointEvents; }

    /// Calls of the routines above, and the lists they answer from.
    int closeMediaPlayerCalls = 0;
    int startFormShown = 0;
    int projectsLoaded = 0;
    int dragDropHandlesFreed = 0;
    /// Edit mode as it was when LoadProjectIntoEditor() was called.
    bool editModeAtLoad = false;
    QStringList selectList;
    QStringList pointEvents;

    void setClosing(bool closing) { m_closing = closing; }
    void setCurrentPage(int page) { m_currentPage = page; }

    /// Makes a named child widget of the window and appends it to the page's object list.
    QWidget *addObject(const QString &name);
    /// Makes a named child widget that is not a page object (a tool control of the window).
    QWidget *addComponent(const QString &name);
    /// Removes an object from the page's list (its widget stays a component of the window).
    void removeObject(const QString &name);

    QWidget &widget() { return m_window; }
    /// The main window's `tiZuzerava` timer.
    QTimer *tiZuzerava() const { return m_tiZuzerava; }
    const TestProject &project() const { return m_project; }

private:
    TestProject m_project;
    core::IniDocument m_projectIni;
    QWidget m_window;
    QTimer *m_tiZuzerava = nullptr;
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
    int m_currentPage = 1;
    editor::MainWindowServices *m_previous = nullptr;
};

} // namespace quorelle::test
