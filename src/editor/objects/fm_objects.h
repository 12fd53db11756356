#pragma once

#include "editor/common/language/caption_routines.h"

#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QScrollArea;

namespace quorelle::editor {

class ToolWindowList;

/// The objects-on-page window ("Objekter på siden (n)"): the current page's objects in
/// stacking order with the icons of their kinds. Choosing a row selects the object on the
/// page and shows its stored place and size; it is the way to reach objects hidden under
/// others. A tool window that stays on top; made once and hidden, never released, when it
/// closes.
class TfmObjects : public QWidget
{
    Q_OBJECT

public:
    explicit TfmObjects(QWidget *parent = nullptr);

    QListWidget *lwObjects() const { return m_list; }
    QScrollArea *ScrollBox2() const { return m_scroll; }
    QLabel *lbLeft() const { return m_left; }
    QLabel *lbTop() const { return m_top; }
    QLabel *lbWidth() const { return m_width; }
    QLabel *lbHeight() const { return m_height; }
    QAction *Visgemteobjekter1() const { return m_showTemplates; }
    QAction *Visfunktionsknapper1() const { return m_showFunctionButtons; }

    /// Rebuilds the rows from the page's object list; nothing while the window is hidden.
    void RefreshObjectList();
    /// Chooses the first row whose caption is exactly the name, as a user's choice does.
    void SelectObjectInList(const QString &name);
    /// Selects the row's object on the page (edit mode only) and shows its place and size.
    void lwObjectsSelectItem(QListWidgetItem *item);
    /// Opens the templates window with its list here and closes this window.
    void Visgemteobjekter1Click();
    /// The same, then switches the templates window to its function buttons.
    void Visfunktionsknapper1Click();

    /// The window's caption routine (`TranslateObjectsForm`).
    void TranslateObjectsForm();
    static const CaptionTexts &captionTexts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openTemplates(bool functionButtons);

    ToolWindowList *m_box = nullptr;
    QMenuBar *m_menu = nullptr;
    QAction *m_showTemplates = nullptr;
    QAction *m_showFunctionButtons = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_left = nullptr;
    QLabel *m_top = nullptr;
    QLabel *m_width = nullptr;
    QLabel *m_height = nullptr;
};

/// The objects window; made on first use, as the editor's start-up does with its tool
/// windows.
TfmObjects *fmObjects();

/// `RefreshObjectList` of the window when it exists (and is visible).
void RefreshObjectList();
/// `SelectObjectInList` of the window when it exists, shown or not.
void SelectObjectInList(const QString &name);

} // namespace quorelle::editor
