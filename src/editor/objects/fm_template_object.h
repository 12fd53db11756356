#pragma once

#include "editor/common/language/caption_routines.h"
#include "editor/objects/template_store.h"

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QToolButton;

namespace quorelle::editor {

class ToolWindowList;

/// The templates window ("Gemte objekter"): the author's saved object templates, which a
/// double click inserts on the current page, and the ready-made function buttons (page
/// change, quit, video play, pause and stop). A tool window that stays on top; one at a
/// time, made when opened and released when closed, and with it its handle on the store.
class TfmTemplateObject : public QWidget
{
    Q_OBJECT

public:
    /// Opens the store in `storeFolder` (default the per-user templates folder); the
    /// function-button pictures come from `programData` + "data/billeder/" (default the
    /// installed program data, `ProgramDataFolder()`).
    explicit TfmTemplateObject(const QString &storeFolder = QString(), QWidget *parent = nullptr,
                               const QString &programData = QString());

    TemplateStore &store() { return *m_store; }
    QListWidget *lwSavedObj() const { return m_list; }
    QScrollArea *ScrollBox2() const { return m_scroll; }
    QWidget *pnlActionButton() const { return m_actionPanel; }
    QCheckBox *cbAddImages() const { return m_addImages; }
    QToolButton *btnSaveTemplate() const { return m_save; }
    QToolButton *btnDeleteTemplate() const { return m_delete; }
    QAction *Visobjekterpsiden1() const { return m_showObjects; }
    QAction *Funktionsknapper1() const { return m_functionButtons; }
    QAction *Gemteobjekter1() const { return m_templates; }
    /// The function-button picture by its name ("imgNext", "imgWPlay", ...).
    QToolButton *functionButton(const QString &name) const;

    /// Refills the list from the store (the window's showing).
    void fillList();

    /// Saves the named object of the page as a new template, asking for its name.
    void SaveObjectTemplate(const QString &objectName);
    void btnSaveTemplateClick();
    /// Deletes the selected template.
    void btnDeleteTemplateClick();
    /// Inserts the template of the row on the current page (edit mode only).
    void lbSavedObjDblClick(QListWidgetItem *item);
    /// Inserts a function button with its action (`WWButton`, `AfslutMusKlik`, `SkiftTil`).
    void InsertFunctionButton(const QString &key, const QString &action, const QString &pictureFile);

    void Funktionsknapper1Click();
    void Gemteobjekter1Click();
    void Visobjekterpsiden1Click();

    /// The caption routine (`TranslateTemplateObjectForm`).
    void TranslateTemplateObjectForm();
    static const CaptionTexts &captionTexts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// A picture of the program's data folder "data/billeder/".
    QString programPicture(const QString &file) const;
    void loadFunctionPictures();

    ToolWindowList *m_box = nullptr;
    std::unique_ptr<TemplateStore> m_store;
    QString m_storeFolder;
    QString m_programData;
    QToolButton *m_save = nullptr;
    QToolButton *m_delete = nullptr;
    QWidget *m_toolbar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_actionPanel = nullptr;
    QCheckBox *m_addImages = nullptr;
    QAction *m_showObjects = nullptr;
    QAction *m_functionButtons = nullptr;
    QAction *m_templates = nullptr;
};

/// The templates window while it is open, else none.
TfmTemplateObject *fmTemplateObject();
/// The open templates window, made (on the per-user store) when none is open.
TfmTemplateObject *openTemplateWindow();

} // namespace quorelle::editor
