/*
 * Fills the context menus of the page objects, the page list and the OK button with named items,
 * and ties those items and a set of main menu commands to their handlers. ConnectObjectMenus does
 * the wiring; afterwards everything runs from signals. When an object menu with a popup handler
 * opens, MenuObject finds the widget it belongs to, and the handler sets ticks and visibility from
 * that object's section of the project ini. A click looks the object up again and passes it to the
 * command. Commands share the form's selection list, its current object and the project ini, and
 * those that write to the ini flush it afterwards.
 */
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/properties/tekst_form.h"

#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/text/translate.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/mainwindow/testmode/page_arrows.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/page_object_controls.h"
#include "editor/project/page_lists.h"
#include "editor/project/saved_pages_form.h"
#include "editor/project/start_form.h"
#include "editor/tools/tools_window.h"
#include "media/sound/speaker_text.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTextEdit>

namespace quorelle::editor {

namespace {

// Lives as long as the program, so the reference objectMenuNeighbours() hands out stays valid for
// the connected lambdas, which fetch it at each click.
ObjectMenuNeighbours g_standIns;

const QString kObjectMenusProject = QStringLiteral("Project");
const QString kOkWidth = QStringLiteral("btnOkRightText.Width");
const QString kOkColour = QStringLiteral("btnOkRightText.Color");

/// The item of `menu` named `name`, made with its Danish caption (translated) when the menu
/// has none yet: other parts of the editor add items to the same menus the same way.
QAction *findOrCreateItem(QMenu *menu, const QString &name, const char *danish)
{
    // The Latin-1 copy is a temporary that lives until the end of this statement, so the pointer
    // is good for the call itself and no longer.
    return MenuItemByName(menu, name.toLatin1().constData(), QString::fromUtf8(danish));
}

/// Shows or hides, or ticks, the named item; nothing when no item has that name.
void setItemVisible(TMainForm &form, const char *name, bool visible)
{
    if (auto *item = form.findChild<QAction *>(QLatin1String(name)))
        item->setVisible(visible);
}

void setItemChecked(TMainForm &form, const char *name, bool checked)
{
    // An action shows a tick only once it is checkable, hence the order. setChecked emits toggled
    // but not triggered, so refreshing a tick does not start a command connected through
    // onTriggered.
    if (auto *item = form.findChild<QAction *>(QLatin1String(name))) {
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

bool objectKey(TMainForm &form, QWidget *object, const char *key)
{
    // Without an object the answer is false, and so it is when the object's section lacks the key;
    // popup handlers can therefore pass a null object on.
    return object && form.ProjectIni().readBool(object->objectName(), QLatin1String(key), false);
}

void objectMenusFlushProject(TMainForm &form)
{
    core::ReportWrite(form.ProjectIni().updateFile());
}

/// Runs a popup handler's work so that nothing it throws keeps the menu from opening.
template <typename Work>
void swallowErrors(Work work)
{
    // Whatever the work did before throwing stays done and the rest is skipped, so a menu may open
    // with some ticks still from its last opening.
    try {
        work();
    } catch (...) {
    }
}

/// The handler of the three checks every object menu shares but the Flash one.
void lockAndVideoLink(TMainForm &form, QWidget *object, const char *lockItem, const char *videoItem)
{
    // With no object the name passed is empty, the lock item loses its tick and the video item is
    // hidden.
    form.UpdateObjectMenuChecks(object ? object->objectName() : QString());
    setItemChecked(form, lockItem, objectKey(form, object, "Locked"));
    setItemVisible(form, videoItem, objectKey(form, object, "ExVideoIV"));
}

QWidget *progressBar(TMainForm &form)
{
    return form.ProgressBar1();
}

/// The OK button has no click of its own: a left release inside it is the click.
class OkButtonClicks : public QObject
{
public:
    // The filter is a child of the button, so Qt deletes it along with the button. The form is
    // held by reference and has to outlive both.
    OkButtonClicks(TMainForm &form, QWidget *button) : QObject(button), m_form(form) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event type makes the cast valid. Position and rect() both use the button's own
        // coordinates: on a button 80 wide, a release at x = 90 after dragging out does not count
        // as a click.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *release = static_cast<QMouseEvent *>(event);
            auto *button = static_cast<QWidget *>(watched);
            if (release->button() == Qt::LeftButton && button->isEnabled()
                && button->rect().contains(release->position().toPoint()))
                btnOkRightTextClick(m_form);
        }
        // False passes the event on, so the button still handles the release itself.
        return false;
    }

private:
    TMainForm &m_form;
};

/// After each change of the OK button its look is stored and the three buttons laid out again.
void storeOkButtonLook(TMainForm &form, const QColor &colour)
{
    // The width is read from the widget as it stands, so a caller has to resize before calling
    // this. The colour is passed in because the widget is not asked for it.
    QWidget *ok = form.btnOkRightText();
    if (!ok)
        return;
    form.ProjectIni().writeInteger(kObjectMenusProject, kOkWidth, ok->width());
    form.ProjectIni().writeInteger(kObjectMenusProject, kOkColour, core::colorToWindows(colour));
    objectMenusFlushProject(form);
    LayoutTextAnswerButtons();
}

QColor okButtonColour(TMainForm &form)
{
    // A project that has never stored a colour gets the system button face colour.
    const core::WinColor stored = form.ProjectIni().readInteger(kObjectMenusProject, kOkColour, core::clBtnFace);
    return core::colorFromWindows(stored);
}

// Accepts a missing item, so callers need not check theirs. The form is the connection's context:
// once it is destroyed the lambda, which usually holds a pointer to it, can no longer be called.
template <typename Run>
void onTriggered(TMainForm &form, QAction *item, Run run)
{
    if (item)
        QObject::connect(item, &QAction::triggered, &form, run);
}

/// Connects a menu's popup handler to its opening.
void onOpening(TMainForm &form, QMenu *menu, void (*handler)(TMainForm &, QWidget *))
{
    if (!menu)
        return;
    // The object is looked up at each opening, not when connecting, because one menu serves many
    // objects. The lookup sits inside swallowErrors too.
    QObject::connect(menu, &QMenu::aboutToShow, &form, [&form, menu, handler] {
        swallowErrors([&] { handler(form, MenuObject(form, menu)); });
    });
}

void connectObjectMenuItems(TMainForm &form)
{
    TMainForm *f = &form;
    QMenu *image = form.PopupMenuImage();
    QMenu *gif = form.PopupMenuGif();
    QMenu *text = form.PopupMenuText();
    QMenu *hotspot = form.PopupMenuHotSpot();
    QMenu *button = form.PopupMenuButton();
    QMenu *flash = form.PopupMenuFlash();
    QMenu *video = form.PopupMenuVideo();

    // The button menu's lock item is the hidden menu's, so its shortcut and its check are one.
    if (QAction *lock = MainMenuItem(f, "lockToPage5"); lock && button && !button->actions().contains(lock)) {
        // This item comes from the main menu, so only its caption and tick are prepared here and
        // no click handler is added, unlike the four lock items below.
        lock->setText(core::TranslateText(QStringLiteral("Lås objekt")));
        lock->setCheckable(true);
        button->addAction(lock);
    }
    const struct
    {
        QMenu *menu;
        const char *lock;
    } locks[] = {{image, "lockToPage1"}, {gif, "lockToPage2"}, {text, "lockToPage3"}, {hotspot, "lockToPage4"}};
    for (const auto &entry : locks) {
        // Has to be worked out before findOrCreateItem: after that call the item exists either
        // way, and a newly made one could not be told from an old one and would stay unconnected.
        const bool made = entry.menu && !entry.menu->findChild<QAction *>(QLatin1String(entry.lock));
        QAction *lock = findOrCreateItem(entry.menu, QLatin1String(entry.lock), "Lås objekt");
        if (!lock)
            continue;
        // Qt flips the tick before it emits triggered, so !checked below is the state before the
        // click: locking an unlocked object arrives as checked = true and passes false on.
        lock->setCheckable(true);
        // Items made before the window commands were connected are connected there.
        if (made)
            QObject::connect(lock, &QAction::triggered, f, [f, lock](bool checked) { f->lockToPage5Click(!checked); });
    }

    // A null name leaves that command out of the menu. The Flash row, for example, gives only the
    // video link, and the video row only "Sæt bagest".
    const struct
    {
        QMenu *menu;
        const char *front;
        const char *back;
        const char *videoLink;
        const char *copy;
    } items[] = {
        {image, "BringToFrontImage", "SendToBackImage", "OpenvideolinkImage", "Kopier1"},
        {gif, "BringToFrontGif", "SendToBackGif", "OpenvideolinkGif", "Kopier2"},
        {text, nullptr, "SendToBackText", "OpenvideolinkText", "Kopier3"},
        {hotspot, "BringToFrontHotSpot", "SendToBackHotspot", "OpenvideolinkShape", "Kopier4"},
        {button, "BringToFrontButton", "SendToBackButton", "OpenvideolinkButton", "Kopier6"},
        {flash, nullptr, nullptr, "OpenvideolinkFlash", nullptr},
        {video, nullptr, "SendToBackVideo", nullptr, nullptr},
    };
    for (const auto &entry : items) {
        QMenu *menu = entry.menu;
        if (entry.front)
            onTriggered(form, findOrCreateItem(menu, QLatin1String(entry.front), "Sæt forrest"),
                        [f, menu] { BringToFrontImageClick(*f, MenuObject(*f, menu)); });
        if (entry.back)
            onTriggered(form, findOrCreateItem(menu, QLatin1String(entry.back), "Sæt bagest"),
                        [f, menu] { SendToBackImageClick(*f, MenuObject(*f, menu)); });
        // The link starts hidden; the menu's popup handler shows it when the object's ExVideoIV
        // key is true.
        if (entry.videoLink) {
            QAction *link = findOrCreateItem(menu, QLatin1String(entry.videoLink), "Åben videolink");
            link->setVisible(false);
            onTriggered(form, link, [f, menu] { OpenvideolinkButtonClick(*f, MenuObject(*f, menu)); });
        }
        if (entry.copy)
            onTriggered(form, findOrCreateItem(menu, QLatin1String(entry.copy), "Kopier objekt"),
                        [] { windowCommandNeighbours().ToolsCopy(); });
    }
    if (QAction *followNew = findOrCreateItem(button, QStringLiteral("miFollowLinkInsNewPage"), "")) {
        followNew->setVisible(false);
        onTriggered(form, followNew, [f, button] { miFollowLinkInsNewPageClick(*f, MenuObject(*f, button)); });
    }

    // The video menu has no popup handler: the tables above give it neither a lock item nor a
    // video link, so nothing in it depends on the object when it opens.
    onOpening(form, image, &PopupMenuImagePopup);
    onOpening(form, text, &PopupMenuTextPopup);
    onOpening(form, gif, &PopupMenuGifPopup);
    onOpening(form, hotspot, &PopupMenuHotSpotPopup);
    onOpening(form, flash, &PopupMenuFlashPopup);
    onOpening(form, button, &PopupMenuButtonPopup);
}

void connectPageMenus(TMainForm &form)
{
    TMainForm *f = &form;
    QMenu *page = form.findChild<QMenu *>(QStringLiteral("PopUpSide"));
    onTriggered(form, findOrCreateItem(page, QStringLiteral("Indst1"), "Indsæt"), [] { windowCommandNeighbours().ToolsPaste(); });
    onTriggered(form, findOrCreateItem(page, QStringLiteral("IndstSide1"), "Indsæt Side"), [] { IndstSide2Click(); });
    onTriggered(form, findOrCreateItem(page, QStringLiteral("Gemside1"), "Gem aktuel side"),
                [] { objectMenuNeighbours().SaveCurrentPage(); });
    onTriggered(form, findOrCreateItem(page, QStringLiteral("Juster2"), "Juster"), [f] { Juster1Click(*f); });
    onTriggered(form, findOrCreateItem(form.findChild<QMenu *>(QStringLiteral("PopupMenuSPoints")), QStringLiteral("Juster3"), "Juster"),
                [f] { Juster1Click(*f); });

    QMenu *names = PopupMenuSidenavn(form);
    // Made without a caption because the text depends on the number of pages;
    // PopupMenuSidenavnPopup writes it each time the menu opens.
    onTriggered(form, findOrCreateItem(names, QStringLiteral("Navngivsiderinummerorden1"), ""), [] { RenumberPageNames(); });
    QObject::connect(names, &QMenu::aboutToShow, f, [f] { swallowErrors([f] { PopupMenuSidenavnPopup(*f); }); });
}

void connectOkButton(TMainForm &form)
{
    TMainForm *f = &form;
    QWidget *ok = form.btnOkRightText();
    if (!ok)
        return;
    // The search covers direct children only, which is where the menu is made below, so an
    // existing menu of that name is reused.
    auto *menu = form.findChild<QMenu *>(QStringLiteral("PopupMenuOkButton"), Qt::FindDirectChildrenOnly);
    if (!menu) {
        menu = new QMenu(&form);
        menu->setObjectName(QStringLiteral("PopupMenuOkButton"));
    }
    onTriggered(form, findOrCreateItem(menu, QStringLiteral("Strre2"), "Større"), [f] { ScaleOkButton(*f, 1.2); });
    onTriggered(form, findOrCreateItem(menu, QStringLiteral("Mindre2"), "Mindre"), [f] { ScaleOkButton(*f, 0.8); });
    onTriggered(form, findOrCreateItem(menu, QStringLiteral("OkButtonColorFarve1"), "Farve"), [f] { OkButtonColorFarve1Click(*f); });
    // This policy makes Qt emit the signal connected below instead of handling the right click
    // itself. The signal's point is relative to the button, hence mapToGlobal before the menu is
    // shown.
    ok->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(ok, &QWidget::customContextMenuRequested, f,
                     [ok, menu](const QPoint &at) { menu->popup(ok->mapToGlobal(at)); });
    new OkButtonClicks(form, ok);
}

void connectHiddenMenu(TMainForm &form)
{
    TMainForm *f = &form;
    // The lambdas capture nothing, so they convert to plain function pointers and can stand beside
    // the named handlers in one table.
    const struct
    {
        const char *name;
        void (*run)(TMainForm &);
    } commands[] = {
        {"InvertSelection1", &InvertSelection1Click},
        {"SameSize1", &SameSize1Click},
        {"StopScan", &StopScanClick},
        {"ManuelScan1", &ManuelScan1Click},
        {"Juster1", &Juster1Click},
        {"miFollowLink", &miFollowLinkClick},
        {"miGoBack", &miGoBackClick},
        {"Executetestmode", [](TMainForm &) { objectMenuNeighbours().TestProject(); }},
        {"VisMedViewer1", [](TMainForm &) { objectMenuNeighbours().TestProject(); }},
        {"defRightText", [](TMainForm &) { objectMenuNeighbours().DefineRightText(); }},
        {"gemteSider1", [](TMainForm &) { objectMenuNeighbours().SavedPages(); }},
        {"ObjektEgenskaber1", [](TMainForm &) { objectMenuNeighbours().ObjectProperties(); }},
    };
    for (const auto &command : commands) {
        // The pointer is copied out of the table because the lambda outlives this function, and a
        // reference to the entry would dangle.
        auto run = command.run;
        onTriggered(form, MainMenuItem(f, command.name), [f, run] { run(*f); });
    }
}

void connectFormControls(TMainForm &form)
{
    TMainForm *f = &form;
    if (auto *stop = form.findChild<QAbstractButton *>(QStringLiteral("btnStop2")))
        QObject::connect(stop, &QAbstractButton::clicked, f, [] { arrowNeighbours().btnStop2Click(); });
    if (QColorDialog *dialog = form.ColorDialog1())
        QObject::connect(dialog, &QDialog::finished, f, [dialog](int) { SetPickedColor(dialog->currentColor()); });
    // A video never keeps the keyboard: the focus goes on to the hidden focus panel.
    QObject::connect(qApp, &QApplication::focusChanged, f, [f](QWidget *, QWidget *now) {
        // Focus may land on a child inside the video, so the walk goes up through the parents
        // until it reaches the form. When the application loses focus, now is null and the loop
        // does not start.
        for (QWidget *w = now; w && w != f; w = w->parentWidget()) {
            // The first test is needed because a widget without a menu would otherwise equal a
            // video menu that is null.
            if (ObjectPopupMenu(w) && ObjectPopupMenu(w) == f->PopupMenuVideo()) {
                // Moving the focus runs this handler again. The panel is a direct child of the
                // form, so that nested run has only the panel to test before it stops.
                if (auto *sink = f->findChild<QWidget *>(QStringLiteral("btnSetFocus"), Qt::FindDirectChildrenOnly))
                    sink->setFocus();
                return;
            }
        }
    });
}

} // namespace

ObjectMenuNeighbours::~ObjectMenuNeighbours() = default;

// The base bodies of this class do real work: each forwards to the window or routine that owns the
// command. An override replaces that forwarding.
void ObjectMenuNeighbours::ObjectProperties()
{
    Tools1()->btnObjectPropertiesClick();
}

void ObjectMenuNeighbours::DefineRightText()
{
    FmTekst()->btnRightTextClick();
}

void ObjectMenuNeighbours::TestProject()
{
    Tools1()->testmode1Click();
}

void ObjectMenuNeighbours::SavedPages()
{
    Tools1()->miGemteSiderClick();
}

void ObjectMenuNeighbours::SaveCurrentPage()
{
    SaveCurrentPageToDepot();
}

ObjectMenuNeighbours &objectMenuNeighbours()
{
    return g_standIns;
}

QWidget *MenuObject(TMainForm &form, QMenu *menu)
{
    // The fallback can be null as well when nothing is selected, which is why the handlers and
    // commands test the object they are given.
    if (QWidget *object = PopupComponent(menu))
        return object;
    return form.SelectObject().Ctrl;
}

// The item names in these handlers have to match the tables in connectObjectMenuItems. They do not
// follow the handlers' order: gif is lockToPage2 and text lockToPage3. A wrong name goes
// unnoticed, since the setters ignore names they cannot find.
void PopupMenuImagePopup(TMainForm &form, QWidget *object)
{
    lockAndVideoLink(form, object, "lockToPage1", "OpenvideolinkImage");
}

void PopupMenuTextPopup(TMainForm &form, QWidget *object)
{
    lockAndVideoLink(form, object, "lockToPage3", "OpenvideolinkText");
}

void PopupMenuGifPopup(TMainForm &form, QWidget *object)
{
    lockAndVideoLink(form, object, "lockToPage2", "OpenvideolinkGif");
}

void PopupMenuHotSpotPopup(TMainForm &form, QWidget *object)
{
    lockAndVideoLink(form, object, "lockToPage4", "OpenvideolinkShape");
    // One of the two items is always shown and the other hidden. Without an object shape is false,
    // so the second one shows.
    const bool shape = objectKey(form, object, "AShape");
    setItemVisible(form, "miProperties", shape);
    setItemVisible(form, "Sthotspotsbagerst1", !shape);
}

void PopupMenuFlashPopup(TMainForm &form, QWidget *object)
{
    if (auto *item = form.findChild<QAction *>(QStringLiteral("Visstandardmenu1"))) {
        // Ticking the item here must not run its command.
        const QSignalBlocker quiet(item);
        item->setCheckable(true);
        item->setChecked(objectKey(form, object, "SHFlashMenu"));
    }
    // Set here directly because the Flash menu has no lock item and so does not go through
    // lockAndVideoLink.
    setItemVisible(form, "OpenvideolinkFlash", objectKey(form, object, "ExVideoIV"));
}

void PopupMenuButtonPopup(TMainForm &form, QWidget *object)
{
    // Lays the progress bar along the button's top edge, keeping its own height: a button at (40,
    // 60) and 200 wide gives a 12-high bar the geometry 40, 60, 200, 12. x() and y() count from
    // the button's parent, so the bar has to share that origin.
    if (object) {
        QWidget *bar = progressBar(form);
        bar->setGeometry(object->x(), object->y(), object->width(), bar->height());
    }
    lockAndVideoLink(form, object, "lockToPage5", "OpenvideolinkButton");
    SelectRightClickedButton(form, object);
}

void SelectRightClickedButton(TMainForm &form, QWidget *button)
{
    if (!button || !form.EditMode() || form.CutAreaMode)
        return;
    if (QWidget *picker = toolWindow(QStringLiteral("TfmSelect")); picker && picker->isVisible())
        return;
    const QString name = button->objectName();
    // A button that is already selected keeps the whole selection. With A and B selected, a right
    // click on B leaves both, while one on C leaves C alone.
    if (!form.IsObjectSelected(name)) {
        form.DeselectAllObjects();
        form.setMeSelectList({});
        form.CreateSelectionPoints(button);
        form.selectList().append(name);
    }
    // The menu's commands work on the current object: the button right-clicked is it, not a
    // text field that kept the keyboard. A pick of several keeps having none.
    if (form.meSelectList() == QStringList{name} && form.SelectObject().Ctrl != button) {
        ClearSelection();
        form.SelectObject().Ctrl = button;
    }
}

void BringToFrontImageClick(TMainForm &form, QWidget *object)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (object)
        BringObjectToFront(object->objectName());
}

void SendToBackImageClick(TMainForm &form, QWidget *object)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (object)
        SendObjectToBack(object->objectName());
}

void OpenvideolinkButtonClick(TMainForm &form, QWidget *object)
{
    // The selection comes first because the video is played from the current object, not from the
    // parameter. With a null object the existing selection is used.
    if (object)
        SelectObjectByName(object->objectName(), object);
    if (IsAnyObjectSelected())
        PlayVideoInWindow(form.SelectObject().Ctrl);
}

void InvertSelection1Click(TMainForm &form)
{
    if (!form.EditMode())
        return;
    // The old selection is copied before the list is replaced by all objects, then its names are
    // taken out. With A, B and C on the page and A selected, the list goes from A to A, B, C and
    // ends as B, C. DeselectAllObjects has to leave the list alone for this to work.
    const QStringList before = form.meSelectList();
    form.setMeSelectList(form.meObject());
    form.DeselectAllObjects();
    for (const QString &name : before)
        form.selectList().removeAll(name);
    for (const QString &name : form.meSelectList()) {
        // A name without a widget on the form stays in the list but gets no selection points.
        QObject *control = nullptr;
        if (FindMainFormControl(name, &control))
            if (auto *widget = qobject_cast<QWidget *>(control))
                form.CreateSelectionPoints(widget);
    }
}

void SameSize1Click(TMainForm &form)
{
    // Works on a copy, because the loop selects the objects one after another while it runs
    // through the names.
    const QStringList selected = form.meSelectList();
    if (selected.isEmpty())
        return;
    core::IniDocument &ini = form.ProjectIni();
    // The size comes from the project, not from the widget on screen. If the first object has no
    // stored size, everything selected, itself included, becomes 100 by 100.
    const int height = ini.readInteger(selected.first(), QStringLiteral("height"), 100);
    const int width = ini.readInteger(selected.first(), QStringLiteral("width"), 100);
    for (const QString &name : selected) {
        // An object that cannot be selected keeps its stored size. One that is selected but has no
        // widget still gets the new size stored.
        if (!SelectObjectByName(name))
            continue;
        if (QWidget *control = form.SelectObject().Ctrl)
            control->resize(width, height);
        ini.writeInteger(name, QStringLiteral("width"), width);
        ini.writeInteger(name, QStringLiteral("height"), height);
    }
    objectMenusFlushProject(form);
}

void btnZuzeRavaClick(TMainForm &form, QWidget *handle)
{
    // Each step may come up empty: no handle, no node, a node without its object, or no text to
    // speak. In all these cases nothing is read aloud.
    PMyObject node = handle ? ObjectNodeOf(handle) : nullptr;
    if (!node || !node->AObject)
        return;
    if (const std::optional<QString> text =
            media::SpeakerButtonText(node->Navn, node->AObject, form.DataFolder(), form.ProjectIni()))
        SpeakText(*text);
}

void btnOkRightTextClick(TMainForm &form)
{
    // OkButtonClicks reports clicks in every mode, so this is where those made while editing are
    // dropped.
    if (!form.EditMode() && form.AnswerField())
        CheckTextAnswer(form.AnswerField(), QStringLiteral("OkButton"));
}

void ScaleOkButton(TMainForm &form, double factor)
{
    QWidget *ok = form.btnOkRightText();
    if (!ok)
        return;
    // Only the width changes. The two factors do not cancel out: 100 grows to 120, and shrinking
    // that gives 96.
    ok->resize(core::roundHalfEven(ok->width() * factor), ok->height());
    // The stored colour is read and written back unchanged; a project without one gets the default
    // colour stored at the first scaling.
    storeOkButtonLook(form, okButtonColour(form));
}

void OkButtonColorFarve1Click(TMainForm &form)
{
    if (!form.btnOkRightText())
        return;
    // The dialog starts from the stored colour, and cancelling it changes neither the buttons nor
    // the project.
    const std::optional<QColor> chosen = ChooseColor(okButtonColour(form));
    if (!chosen)
        return;
    const QColor colour = *chosen;
    for (QWidget *button : {form.btnOkRightText(), form.btnSletTekst(), form.btnBackspace()}) {
        if (!button)
            continue;
        // Both roles are set because which one paints the background depends on the kind of
        // widget. Automatic filling is switched on below so that a plain widget paints its
        // background at all.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Button, colour);
        button->setPalette(palette);
        button->setAutoFillBackground(true);
    }
    storeOkButtonLook(form, colour);
}

QMenu *PopupMenuSidenavn(TMainForm &form)
{
    auto *menu = form.findChild<QMenu *>(QStringLiteral("PopupMenuSidenavn"), Qt::FindDirectChildrenOnly);
    if (!menu) {
        menu = new QMenu(&form);
        menu->setObjectName(QStringLiteral("PopupMenuSidenavn"));
    }
    return menu;
}

void PopupMenuSidenavnPopup(TMainForm &form)
{
    if (auto *item = PopupMenuSidenavn(form)->findChild<QAction *>(QStringLiteral("Navngivsiderinummerorden1")))
        item->setText(RenumberPagesCaption(int(pageList().lists.names.size())));
}

void StopScanClick(TMainForm &)
{
    ScanningServices *s = scanning();
    if (!s)
        return;
    s->StopScanning();
}

void ManuelScan1Click(TMainForm &)
{
    // A manual step is taken only while automatic scanning is off, so the two do not advance the
    // scan together.
    ScanningServices *s = scanning();
    // The run-time's own choice: [Project] AutoScan read with its default, true.
    if (!s || s->AutoScanOn())
        return;
    s->ManualScanStep();
}

void Juster1Click(TMainForm &)
{
    // The align window is not opened while the start form is showing.
    if (!StartFormVisible())
        ShowAlignWindow();
}

void miFollowLinkClick(TMainForm &form)
{
    if (!IsAnyObjectSelected())
        return;
    // Set before the event is raised, so the page change it starts already sees the mode.
    form.FollowLinkMode = true;
    ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
}

void miFollowLinkInsNewPageClick(TMainForm &form, QWidget *button)
{
    if (!form.EditMode() || !button)
        return;
    // The selection is emptied first so that the button is the only object selected when the page
    // change runs.
    form.DeselectAllObjects();
    form.setMeSelectList({});
    SelectObjectByName(button->objectName(), button);
    form.FollowLinkMode = true;
    ChangePageOnEvent(QStringLiteral("LinkKlikSideskift"));
}

void miGoBackClick(TMainForm &form)
{
    form.FollowLinkMode = true;
    ChangePageOnEvent(QStringLiteral("GoBackPage"));
    // Going back clears the mode itself once the call returns; the two link commands above do not.
    form.FollowLinkMode = false;
}

void epSPointDropMouseUp(TMainForm &form, QWidget *handle)
{
    // The name is a two-character prefix plus the object's name: "DDImage3" gives "Image3". A name
    // of two characters or fewer would leave no target.
    if (!handle || handle->objectName().size() <= 2)
        return;
    const QString target = handle->objectName().mid(2);
    form.HighlightDropTarget(target);
    SelectDropTarget(target);
}

void epSPointDragMouseUp(TMainForm &)
{
    TfmStatus *editor = fmStatus();
    editor->show();
    if (auto *group = editor->findChild<QWidget *>(QStringLiteral("gbDragDrop"))) {
        // rect() starts at 0, 0 in the parent's own coordinates, which is what a child's geometry
        // needs, so the group fills its parent. Raising it then puts it above its siblings.
        if (QWidget *parent = group->parentWidget())
            group->setGeometry(parent->rect());
        group->show();
        group->raise();
    }
}

void ConnectObjectMenus(TMainForm &form)
{
    // Meant to run once per form: the helpers reuse existing menus and items but do not look for
    // existing connections, so a second run would make commands fire twice per click.
    connectObjectMenuItems(form);
    connectPageMenus(form);
    connectOkButton(form);
    connectHiddenMenu(form);
    connectFormControls(form);
}

} // namespace quorelle::editor
