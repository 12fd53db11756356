/*
 * Lists the objects of the current page in a tool window and keeps the list and the page selection
 * in step. Showing the window fills it: showEvent() resets the labels, applies the captions and
 * has RefreshObjectList() walk the main window's linked object list. Choosing a row, by hand or
 * through SelectObjectInList(), ends in lwObjectsSelectItem(), which makes that object the sole
 * selection and shows its stored position and size. Each row carries the bare object name, and
 * that name is the link back to the page object. The free functions at the end reach the single
 * window, and only fmObjects() creates it.
 */
#include "editor/objects/fm_objects.h"
#include "controls/services/button_texts.h"

#include "core/files/path_resolver.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/fm_template_object.h"
#include "editor/objects/kind_icons.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/tool_window_list.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Turns null by itself when the window is destroyed, so the next fmObjects() makes a new one
// instead of returning a dead pointer.
QPointer<TfmObjects> fmObjectsInstance;

QLabel *fmObjectsMakeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

/// True when the project's tekster folder holds a text file of the object's name: the
/// picture is a speech bubble.
bool pictureHasText(const QString &objectName)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    return QFileInfo::exists(core::resolvePath(
        w->DataFolder(), QStringLiteral("tekster/") + objectName + QStringLiteral(".txt")));
}

} // namespace

TfmObjects::TfmObjects(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmObjects"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_menu = new QMenuBar(this);
    m_showTemplates = new QAction(QStringLiteral("Vis gemte objekter"), this);
    m_showTemplates->setObjectName(QStringLiteral("Visgemteobjekter1"));
    m_showFunctionButtons = new QAction(QStringLiteral("Vis funktionsknapper"), this);
    m_showFunctionButtons->setObjectName(QStringLiteral("Visfunktionsknapper1"));
    m_menu->addAction(m_showTemplates);
    m_menu->addAction(m_showFunctionButtons);
    layout->setMenuBar(m_menu);
    connect(m_showTemplates, &QAction::triggered, this, &TfmObjects::Visgemteobjekter1Click);
    connect(m_showFunctionButtons, &QAction::triggered, this, &TfmObjects::Visfunktionsknapper1Click);

    m_box = new ToolWindowList(this, QStringLiteral("lwObjects"));
    m_scroll = m_box->scrollBox();
    m_list = m_box->list();
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#ScrollBox2 { background: white; }"));
    layout->addWidget(m_scroll, 1);
    // Reacts to a change of the current row, whether it comes from the mouse, the keyboard or
    // setCurrentItem(). Choosing the row that is already current emits nothing.
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { lwObjectsSelectItem(current); });

    m_left = fmObjectsMakeLabel(this, "lbLeft");
    m_top = fmObjectsMakeLabel(this, "lbTop");
    m_width = fmObjectsMakeLabel(this, "lbWidth");
    m_height = fmObjectsMakeLabel(this, "lbHeight");
    for (QLabel *label : {m_left, m_top, m_width, m_height})
        layout->addWidget(label);

    move(1, 114);
    resize(170, 349);
    TranslateObjectsForm();

    ToolWindowHooks hooks;
    // A plain show() is enough, because showEvent() fills the list.
    hooks.showFilled = [this] { show(); };
    registerToolWindow(QStringLiteral("TfmObjects"), this, hooks);
    registerCaptionRoutine(QStringLiteral("TfmObjects"), this, [this] { TranslateObjectsForm(); });
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}


// Danish texts come first, then English. An empty name stands for the window itself; the others
// repeat the object names set in the constructor, so a renamed action must be renamed in both
// lists too.
const CaptionTexts &TfmObjects::captionTexts()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Objekter på siden")},
            {QStringLiteral("Visgemteobjekter1"), P::Caption, QStringLiteral("Vis gemte objekter")},
            {QStringLiteral("Visfunktionsknapper1"), P::Caption, QStringLiteral("Vis funktionsknapper")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Objects on page")},
            {QStringLiteral("Visgemteobjekter1"), P::Caption, QStringLiteral("Show saved objects")},
            {QStringLiteral("Visfunktionsknapper1"), P::Caption, QStringLiteral("Show function buttons")},
        },
    };
    return texts;
}

void TfmObjects::TranslateObjectsForm()
{
    ApplyCaptionTexts(this, captionTexts());
}

void TfmObjects::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Bare letters, since no row is chosen yet; lwObjectsSelectItem() adds the values.
    m_left->setText(QStringLiteral("X:"));
    m_top->setText(QStringLiteral("Y:"));
    m_width->setText(QStringLiteral("B:"));
    m_height->setText(QStringLiteral("H:"));
    // The caption routine runs before the rows are counted, so that the window caption
    // keeps the number of objects.
    TranslateObjectsForm();
    RefreshObjectList();
}

void TfmObjects::RefreshObjectList()
{
    MainWindowServices *w = mainWindow();
    // A hidden window skips the work and loses nothing by it, as showEvent() refreshes again.
    if (!isVisible() || !w)
        return;
    // Clearing and refilling can change the current row; unblocked, that would run
    // lwObjectsSelectItem() and alter the selection on the page.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        const QString kind = core::ObjectKindFromName(node->Navn, w->ProjectIni());
        // The kind is tested first, so the disk is searched for a text file only for pictures.
        const bool bubble = kind == QLatin1String("billede") && pictureHasText(node->Navn);
        // The caption tells the author which object a row is; the bare name stays with the
        // row for the look-up.
        QListWidgetItem *row = m_box->addRow(ObjectLabel(node->Navn), KindIcon(KindIconIndexFor(kind, bubble)));
        row->setData(Qt::UserRole, node->Navn);
    }
    m_box->fit();
    // The opening bracket is part of the translated text, so only the count and the closing
    // bracket are added: 12 rows give "Objekter på siden (12)" in Danish.
    setWindowTitle(core::TranslateText(QStringLiteral("Objekter på siden ("))
                   + QString::number(m_list->count()) + QLatin1Char(')'));
}

// Finds the row by its stored object name, not by its visible caption. A name without a row leaves
// the list and the selection as they are.
void TfmObjects::SelectObjectInList(const QString &name)
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (item->data(Qt::UserRole).toString() != name)
            continue;
        // Setting the row that is already current emits no change, so the handler is called
        // directly; otherwise the object would not be selected again after the page selection had
        // moved elsewhere.
        if (m_list->currentItem() == item)
            lwObjectsSelectItem(item);
        else
            m_list->setCurrentItem(item);
        return;
    }
}

void TfmObjects::lwObjectsSelectItem(QListWidgetItem *item)
{
    MainWindowServices *w = mainWindow();
    // The item is null when the list loses its current row. Outside edit mode a row can be
    // highlighted, but nothing on the page is selected.
    if (!item || !w || !w->EditMode())
        return;
    const QString name = item->data(Qt::UserRole).toString();
    PMyObject node = w->FirstObject();
    // The row holds only a name, so the object is looked up afresh; one deleted since the last
    // refresh is simply not found, and no stale pointer is used.
    while (node && node->Navn != name)
        node = node->PNext;
    // Checked before ClearSelection(), so a row whose object is gone leaves the present selection
    // untouched.
    if (!node)
        return;
    // The old selection goes first. The selected control and the list of selected names are then
    // both set to this one object, and the grips are placed on it before they are shown.
    ClearSelection();
    w->SelectObject().Ctrl = node->AObject;
    w->SelectObject().sTag.clear();
    w->setMeSelectList({name});
    w->PlaceResizeGrips(node->AObject);
    ShowResizeGrips(true);
    // An open action editor follows the choice here as it follows a click on the page.
    if (QWidget *actions = toolWindow(QStringLiteral("TfmStatus")); actions && actions->isVisible())
        pageNeighbours().UpdateActionEditor(name);

    const core::IniDocument &ini = w->ProjectIni();
    // Reads the values stored in the project rather than the control's live geometry. A missing
    // key reads as 100, so an object without a stored "left" shows "X: 100".
    auto stored = [&](const char *key) {
        return ini.readString(name, QString::fromLatin1(key), QStringLiteral("100"));
    };
    m_left->setText(QStringLiteral("X: ") + stored("left"));
    m_top->setText(QStringLiteral("Y: ") + stored("top"));
    m_width->setText(core::TranslateText(QStringLiteral("B: ")) + stored("width"));
    m_height->setText(QStringLiteral("H: ") + stored("height"));
}

void TfmObjects::openTemplates(bool functionButtons)
{
    TfmTemplateObject *templates = openTemplateWindow();
    // The template window takes over this window's place and size, so it appears where the list
    // was.
    templates->setGeometry(geometry());
    // Runs for both menu choices; the function buttons are a further step on top of the saved
    // objects.
    templates->Gemteobjekter1Click();
    if (functionButtons)
        templates->Funktionsknapper1Click();
    hide();
}

void TfmObjects::Visgemteobjekter1Click()
{
    openTemplates(false);
}

void TfmObjects::Visfunktionsknapper1Click()
{
    openTemplates(true);
}

TfmObjects *fmObjects()
{
    // Made without a parent, so no other widget deletes it.
    if (!fmObjectsInstance)
        fmObjectsInstance = new TfmObjects;
    return fmObjectsInstance;
}

void RefreshObjectList()
{
    // Does not create the window: while none exists there is no list to update, and a later one
    // fills itself when shown.
    if (fmObjectsInstance)
        fmObjectsInstance->RefreshObjectList();
}

void SelectObjectInList(const QString &name)
{
    if (fmObjectsInstance)
        fmObjectsInstance->SelectObjectInList(name);
}

} // namespace quorelle::editor
