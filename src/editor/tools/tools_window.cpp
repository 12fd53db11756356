/*
 * Builds the editor's main tool window and carries out the commands on its buttons and menus. The
 * constructor lays down named groups and menus first; the command makers then find them by object
 * name and add to them, and reflowing and fitting turn the buttons into rows that suit the screen.
 * A click that inserts an object checks for edit mode, asks for a file where one is needed, and
 * hands over to the object factory. One lazily made instance is shared, and it registers itself
 * for language changes, for project loading and as the target of the routines other windows call.
 */
#include "editor/tools/tools_window.h"

#include "core/base/dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/common/windows/window_captions.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/media/convert_video_form.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/tekst_label_form.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is destroyed, so the registered routines can test it and
// Tools1() can make a new window.
QPointer<TTools1> toolsInstance;

// The settings section for what this window remembers between runs, such as the last folders used.
const QString kQtb = QStringLiteral("QTB");
/// The system button-face colour as the project file stores colour constants.
constexpr int kButtonFaceColor = -16777201;

const QString kPictureFilter = QStringLiteral(
    "All (*.jpg *.jpeg *.bmp *.wmf *.gif *.ico *.png *.tif);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
    "Bitmaps (*.bmp);;Gif (*.gif);;Metafiles (*.wmf);;Ikons (*.ico);;PNG (*.png);;Tiff (*.tif)");
const QString kGifFilter = QStringLiteral("GifImages (*.gif)");
const QString kVideoFilter =
    QStringLiteral("Video (*.avi *.mpg *.mpeg *.wmv *.mov *.mp4 *.mts *.webm *.flv *.ogv)");
const QString kFlashFilter = QStringLiteral("Flash (*.swf *.flv)");

/// The folder of a chosen file with its trailing separator, as the last-used folder is kept.
QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}

/// A stored folder that no longer exists gives the dialog no start place rather than a
/// wrong one.
QString existingFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Empty without a main window; existingFolder then also gives an empty string, and the dialog
// opens without a start place.
QString lastOpenFolder()
{
    MainWindowServices *w = mainWindow();
    return w ? w->LastOpenFolder() : QString();
}

void setLastOpenFolder(const QString &folder)
{
    if (MainWindowServices *w = mainWindow())
        w->setLastOpenFolder(folder);
}

// One menu entry and its key. The entry is found by object name within its window, so renaming the
// action elsewhere silently drops it from the switching.
struct DesignShortcut
{
    const char *window; ///< class name; "" for the main window
    const char *entry;
    Qt::Key key;
    bool keptInTestMode;
};

/// The point size of the bar's texts.
constexpr qreal kToolsBarPointSize = 8.0;
/// Group property: the first grid row of the group's command buttons.
constexpr const char *kToolsFirstButtonRow = "quorelleFirstButtonRow";

// The same key may stand for several windows, as F8 does, because each window has an entry of its
// own. Only the page properties on F10 keep their key in test mode.
const DesignShortcut kDesignShortcuts[] = {
    {"", "VisStatus1", Qt::Key_F8, false},
    {"", "VisSidedesign1", Qt::Key_F10, false},
    {"", "SaveAs1", Qt::Key_F12, false},
    {"", "IndstSide2", Qt::Key_Insert, false},
    {"", "flytvardi1", Qt::Key_F3, false},
    {"TTools1", "IndstSide1", Qt::Key_Insert, false},
    {"TTools1", "VisStatuspanel1", Qt::Key_F8, false},
    {"TTools1", "miPageProperties", Qt::Key_F10, true},
    {"TTools1", "Flytvrdi1", Qt::Key_F3, false},
    {"TTools1", "GemSom1", Qt::Key_F12, false},
    {"TTools2", "VisStatus1", Qt::Key_F8, false},
    {"TTools2", "VisSideDesign1", Qt::Key_F10, false},
    {"TTools2", "GemSom1", Qt::Key_F12, false},
    {"TfmStatus", "Skjulstatus1", Qt::Key_F8, false},
    {"TfmSideliste", "Indstside2", Qt::Key_Insert, false},
};

} // namespace

// The separator is added only to a folder that was found: "/home/x/Documents" gives
// "/home/x/Documents/flash", while an unknown documents folder gives the bare relative name
// "flash".
QString DefaultFlashFolder()
{
    QString documents = core::GetSpecialFolder(QStringLiteral("PERSONAL"));
    if (!documents.isEmpty() && !documents.endsWith(QLatin1Char('/')))
        documents += QLatin1Char('/');
    return documents + QStringLiteral("flash");
}

// Gives the listed entries their keys in edit mode and takes them away in test mode, where the
// keys would otherwise still change the project. Windows and entries that do not exist at the time
// of the call are passed over.
void SetDesignShortcuts(bool on)
{
    MainWindowServices *w = mainWindow();
    for (const DesignShortcut &s : kDesignShortcuts) {
        QWidget *window = *s.window ? toolWindow(QLatin1String(s.window)) : (w ? w->Form() : nullptr);
        QAction *entry = window ? window->findChild<QAction *>(QLatin1String(s.entry)) : nullptr;
        if (!entry)
            continue;
        // The condition reads as (on or kept) before the question mark. An empty key sequence
        // removes the shortcut but leaves the entry usable from its menu.
        entry->setShortcut(on || s.keptInTestMode ? QKeySequence(s.key) : QKeySequence());
    }
}

// The order of the steps matters: the frame comes first because later makers look up its groups
// and menus, the fonts are shrunk when all the controls exist, and the translation comes last
// because it ends by measuring the finished bar.
TTools1::TTools1(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Tools1"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu inside the tool window on platforms that would move it to a shared bar at the
    // top of the screen.
    MainMenu1->setNativeMenuBar(false);
    outer->setMenuBar(MainMenu1);

    // Shown and hidden by "+" and "-"; nothing of the page's own commands lives on it, so
    // hiding it never takes the page name away.
    ToolBar2 = new QWidget(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto *bar = new QHBoxLayout(ToolBar2);
    bar->setContentsMargins(0, 0, 0, 0);
    ToolBar2->setMinimumHeight(8);
    ToolBar2->hide();
    outer->addWidget(ToolBar2);

    // The groups are wider than a small screen: there they scroll sideways, so that every
    // group can still be reached with the mouse.
    m_groupsScroll = new QScrollArea(this);
    m_groupsScroll->setObjectName(QStringLiteral("GroupsScroll"));
    m_groupsScroll->setFrameShape(QFrame::NoFrame);
    m_groupsScroll->setWidgetResizable(true);
    m_groupsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_groupsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *groups = new QHBoxLayout(Panel1);
    groups->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item and pushes the groups to the left; addGroup counts on it
    // being there.
    groups->addStretch(1);
    m_groupsScroll->setWidget(Panel1);
    outer->addWidget(m_groupsScroll);

    makeToolsFrame();
    makePageNameBox();
    GroupBox2 = makeObjectsGroup();
    GroupBox6 = makeTestGroup();
    makeClipboardCommands();
    makePrintCommands();
    makeSavedPagesCommands();
    makeBrowserCommands();
    makeAutomationCommands();
    makeGridAndPuzzleCommands();
    makeProjectCommands();

    Sideliste1 = addMenuCommand(QStringLiteral("Vis1"), QStringLiteral("Vis"), QStringLiteral("Sideliste1"),
                                QStringLiteral("Sideliste"), [this] { Sideliste1Click(); }, QKeySequence(Qt::Key_F9));
    makeShuffleCommands();
    makeInteractiveCommands();
    makeWindowCommands();
    // The bar's texts are small, as in a toolbar: three rows of buttons fit the small layout.
    // Buttons take their font from the platform's per-kind fonts, not from their parent.
    for (QWidget *control : Panel1->findChildren<QWidget *>()) {
        QFont font = control->font();
        // Fonts are only made smaller. A font sized in pixels reports -1 points and is therefore
        // left as it is.
        if (font.pointSizeF() > kToolsBarPointSize) {
            font.setPointSizeF(kToolsBarPointSize);
            control->setFont(font);
        }
    }
    // The layout is chosen once all the buttons exist and before the translation, whose last step
    // fits the bar by the height of a group row.
    SetToolsLayout(true);

    TranslateTools1Form();
}

TTools1::~TTools1() = default;

// Creates empty groups and menus with the names that the command makers search for. A name changed
// here must be changed in those makers too, or their commands land in a new menu or group at the
// end.
void TTools1::makeToolsFrame()
{
    // The groups and the top-level menus stand in this order whichever command adds to
    // them first.
    static const char *const groups[][2] = {
        {"GroupBox1", "Program og projekt"}, {"GroupBox5", "Sider"},   {"GroupBox2", "Objekter"},
        {"GroupBox7", "Funktioner"},         {"GroupBox3", "Indstil"}, {"GroupBox6", "Test projektet - F6"},
        {"GroupBox4", "Interaktivt"},
    };
    for (const auto &group : groups)
        addGroup(QLatin1String(group[0]), QString::fromUtf8(group[1]));
    static const char *const menus[][2] = {
        {"Filer1", "&Filer"}, {"Indstillinger1", "Indstil&linger"}, {"Diverse1", "Diverse"}, {"Vis1", "Vis"},
        {"Specialfunktioner1", "Specialfunktioner"}, {"Skjult1", "Skjult"}, {"Hjlp1", "Hjælp"},
    };
    for (const auto &menu : menus) {
        QMenu *made = MainMenu1->addMenu(QString::fromUtf8(menu[1]));
        made->setObjectName(QLatin1String(menu[0]));
    }
    // Only the menu's title is hidden. addMenuCommand also puts each command on the window itself,
    // so a shortcut in this menu does not depend on the menu being seen.
    MainMenu1->findChild<QMenu *>(QStringLiteral("Skjult1"))->menuAction()->setVisible(false);
    // "Diverse" opens with the quick interactions; its "Funktioner" also holds the multi-copy.
    QMenu *diverse = MainMenu1->findChild<QMenu *>(QStringLiteral("Diverse1"));
    diverse->addMenu(QStringLiteral("Automatisering"))->setObjectName(QStringLiteral("Automatisering1"));
    diverse->addMenu(QStringLiteral("Funktioner"))->setObjectName(QStringLiteral("Funktioner1"));
}

// Returns the group if it already exists and ignores the title then, so makers can ask for a group
// without knowing whether they are the first.
QGroupBox *TTools1::addGroup(const QString &objectName, const QString &title)
{
    if (auto *made = Panel1->findChild<QGroupBox *>(objectName))
        return made;
    auto *group = new QGroupBox(title, Panel1);
    group->setObjectName(objectName);
    // The cast relies on the row layout the constructor gave Panel1. A new group goes in just
    // before its last item.
    auto *layout = static_cast<QHBoxLayout *>(Panel1->layout());
    // Groups stand in the order they are added, before the closing stretch.
    layout->insertWidget(layout->count() - 1, group);
    return group;
}

void TTools1::makePageNameBox()
{
    // The name box heads the pages group across its whole width; the group's buttons
    // follow on the rows below it.
    QGroupBox *pages = addGroup(QStringLiteral("GroupBox5"), QStringLiteral("Sider"));
    // The group gets its grid here, ahead of its first button. addCommandButton makes one only
    // where none exists and so uses this one.
    auto *grid = new QGridLayout(pages);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    edSideNavn = new QLineEdit(pages);
    edSideNavn->setObjectName(QStringLiteral("edSideNavn"));
    edSideNavn->setReadOnly(true);
    // Turns off the line edit's standard menu; the right click becomes a signal, and the page name
    // menu opens at that point on the screen.
    edSideNavn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edSideNavn, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        callIfFilled(editingRoutines().showPageNameMenu, edSideNavn->mapToGlobal(at));
    });
    grid->addWidget(edSideNavn, 0, 0);
    // Must be set before the first button is added: addCommandButton and reflowCommandButtons both
    // read it and would otherwise start at row 0, where the name box is.
    pages->setProperty(kToolsFirstButtonRow, 1);
    btnSideListe = addCommandButton(pages, QStringLiteral("btnSideListe"), QStringLiteral("Sideliste"),
                                    [this] { btnSideListeClick(); });
}

// Creates a button, connects it and leaves it in a provisional place. The handler is called
// without the signal's checked flag, so a handler with a default argument gets its default.
QToolButton *TTools1::addCommandButton(QGroupBox *group, const QString &objectName, const QString &text,
                                       std::function<void()> handler)
{
    auto *button = new QToolButton(group);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, [handler = std::move(handler)] { handler(); });
    if (!group->layout())
        new QGridLayout(group);
    // The cast holds as long as a group that takes command buttons has a grid and no other kind of
    // layout.
    auto *grid = static_cast<QGridLayout *>(group->layout());
    // A group may keep its first rows for a control of its own (the pages group's name box).
    // The buttons' rows are made by the layout of the bar (reflowCommandButtons), in this order.
    const int firstRow = group->property(kToolsFirstButtonRow).toInt();
    // The running number marks the control as a command button and fixes its place in the group.
    // Buttons without it are left alone by the reflow.
    button->setProperty(kToolsButtonOrder, ++m_commandButtonCount);
    // All the buttons of a group share this one cell at first; they are spread out when
    // reflowCommandButtons runs.
    grid->addWidget(button, firstRow, 0);
    return button;
}

// Rebuilds the button rows of every group from scratch, so it can be called again whenever the
// number of rows or the visible buttons change. The rows argument counts all the rows of a group,
// those kept for its own control included.
void TTools1::reflowCommandButtons(int rows)
{
    // A group keeps its height in both layouts, so its buttons fill the rows that height holds,
    // each row packed at the buttons' own widths, which keeps the bar as narrow as it can be.
    for (QWidget *group : Panel1->findChildren<QWidget *>()) {
        auto *grid = qobject_cast<QGridLayout *>(group->layout());
        if (!grid)
            continue;
        QList<QToolButton *> buttons;
        for (QToolButton *button : group->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (button->property(kToolsButtonOrder).isValid())
                buttons << button;
        // Groups that arrange their own controls end here. The test group is one: its buttons
        // carry no order number, so its grid is not touched.
        if (buttons.isEmpty())
            continue;
        // The order comes from the numbers given at creation, not from the order of the child
        // list, which changes when a widget is raised or lowered.
        std::stable_sort(buttons.begin(), buttons.end(), [](const QToolButton *a, const QToolButton *b) {
            return a->property(kToolsButtonOrder).toInt() < b->property(kToolsButtonOrder).toInt();
        });
        // Hidden buttons go last, so they leave no gap between the shown ones.
        std::stable_partition(buttons.begin(), buttons.end(), [](const QToolButton *b) { return !b->isHidden(); });

        for (QToolButton *button : buttons)
            grid->removeWidget(button);
        // Counts down because removing an item shifts those after it. Deleting a row layout frees
        // the layout and its items but not the buttons, which are children of the group.
        for (int i = grid->count() - 1; i >= 0; --i) {
            if (auto *row = qobject_cast<QHBoxLayout *>(grid->itemAt(i)->layout())) {
                grid->removeItem(row);
                delete row;
            }
        }
        // Rows touch, as in the groups themselves: with a gap between them the rows of a
        // widget inside a group (the Interactive group's links) no longer fit its height.
        grid->setVerticalSpacing(0);
        // A group without the property gives 0, so its buttons start at the top.
        const int firstRow = group->property(kToolsFirstButtonRow).toInt();
        const int buttonRows = std::max(1, rows - firstRow);
        // Division rounded up, so the buttons never need more rows than there are. Five buttons
        // with three rows and the first one kept: two button rows, (5 + 1) / 2 = 3 per row, giving
        // rows of 3 and 2. Hidden buttons are counted as well, and the two lower limits of 1 keep
        // the division and the loop valid when the kept rows use up all the space.
        const int perRow = std::max<int>(1, (int(buttons.size()) + buttonRows - 1) / buttonRows);
        for (int r = 0; r * perRow < buttons.size(); ++r) {
            auto *row = new QHBoxLayout;
            row->setSpacing(2);
            for (qsizetype k = qsizetype(r) * perRow; k < std::min<qsizetype>(buttons.size(), qsizetype(r + 1) * perRow); ++k)
                row->addWidget(buttons.at(k));
            // Takes up the rest of the row, so the buttons keep their own width and stand to the
            // left.
            row->addStretch(1);
            grid->addLayout(row, firstRow + r, 0);
        }
    }
}

// Adds a command to the menu with this object name, at any depth below the menu bar. The title is
// used only when no such menu exists and a top-level one is made, which is why callers that know
// the menu is there pass an empty title.
QAction *TTools1::addMenuCommand(const QString &menuName, const QString &menuTitle, const QString &objectName,
                                 const QString &text, std::function<void()> handler, const QKeySequence &shortcut)
{
    auto *menu = MainMenu1->findChild<QMenu *>(menuName);
    if (!menu) {
        menu = MainMenu1->addMenu(menuTitle);
        menu->setObjectName(menuName);
    }
    auto *action = menu->addAction(text);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    // The window owns the command as well as the menu, so its shortcut works whenever this window
    // is active, also when the menu is hidden.
    addAction(action);
    return action;
}

// Fills the group that makeToolsFrame has already put in its place. The order of the calls is the
// order of the buttons after the reflow.
QGroupBox *TTools1::makeObjectsGroup()
{
    QGroupBox *group = addGroup(QStringLiteral("GroupBox2"), QStringLiteral("Objekter"));
    btnImage = addCommandButton(group, QStringLiteral("btnImage"), QStringLiteral("Billede"), [this] { btnImageClick(); });
    btnGif = addCommandButton(group, QStringLiteral("btnGif"), QStringLiteral("Gif"), [this] { btnGifClick(); });
    btnMemo = addCommandButton(group, QStringLiteral("btnMemo"), QStringLiteral("Tekst"), [this] { btnMemoClick(); });
    btnTekstLabel = addCommandButton(group, QStringLiteral("btnTekstLabel"), QStringLiteral("Taleboble"),
                                     [this] { btnTekstLabelClick(); });
    btnHotspot =
        addCommandButton(group, QStringLiteral("btnHotspot"), QStringLiteral("Hotspot"), [this] { btnHotspotClick(); });
    btnShape = addCommandButton(group, QStringLiteral("btnShape"), QStringLiteral("Figur"), [this] { btnShapeClick(); });
    btnButton = addCommandButton(group, QStringLiteral("btnButton"), QStringLiteral("Knap"), [this] { btnButtonClick(); });
    btnVideo = addCommandButton(group, QStringLiteral("btnVideo"), QStringLiteral("Video"), [this] { btnVideoClick(); });
    btnFlash = addCommandButton(group, QStringLiteral("btnFlash"), QStringLiteral("Flash"), [this] { btnFlashClick(); });
    // Flash belongs to the small toolbar; here it stays hidden.
    btnFlash->hide();
    return group;
}

QGroupBox *TTools1::makeTestGroup()
{
    QGroupBox *group = addGroup(QStringLiteral("GroupBox6"), QStringLiteral("Test projektet - F6"));
    // Gives the group its only layout, so no command button may be added to the group before this.
    auto *grid = new QGridLayout(group);
    btnTest = new QToolButton(group);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnTest->setText(QStringLiteral("Test"));
    connect(btnTest, &QToolButton::clicked, this, [this] { btnTestClick(); });
    btnTestFirst = new QToolButton(group);
    btnTestFirst->setObjectName(QStringLiteral("btnTestFirst"));
    btnTestFirst->setText(QStringLiteral("1"));
    // Starting from the first page needs the viewer, so the button wakes only when the viewer box
    // is ticked.
    btnTestFirst->setEnabled(false);
    connect(btnTestFirst, &QToolButton::clicked, this, &TTools1::btnTestFirstClick);
    auto check = [group](const char *name, const char *text, bool checked) {
        auto *box = new QCheckBox(QString::fromUtf8(text), group);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        return box;
    };
    cbTestInViewer = check("cbTestInViewer", "Test med zereduvir", false);
    cbTilpas = check("cbTilpas", "Fuld skærm", true);
    cb100pc = check("cb100pc", "100%", false);
    cb75pc = check("cb75pc", "75%", false);
    // Connected to clicked, which only the user sets off. The setChecked calls in cbTilpasMouseUp
    // therefore do not come back here.
    for (QCheckBox *box : {cbTilpas, cb100pc, cb75pc}) {
        box->setEnabled(false);
        connect(box, &QCheckBox::clicked, this, [this, box] { cbTilpasMouseUp(box); });
    }
    connect(cbTestInViewer, &QCheckBox::clicked, this, &TTools1::cbTestInViewerMouseUp);
    // The two radio buttons exclude each other because they share a parent; the three check boxes
    // above need cbTilpasMouseUp for that.
    rbWindow = new QRadioButton(QStringLiteral("I vindue"), group);
    rbWindow->setObjectName(QStringLiteral("rbWindow"));
    rbInframe = new QRadioButton(QStringLiteral("I ramme"), group);
    rbInframe->setObjectName(QStringLiteral("rbInframe"));
    rbInframe->setChecked(true);
    for (QRadioButton *radio : {rbWindow, rbInframe}) {
        radio->setEnabled(false);
        connect(radio, &QRadioButton::clicked, this, &TTools1::rbInframeMouseUp);
    }
    grid->addWidget(btnTest, 0, 0);
    grid->addWidget(btnTestFirst, 0, 1);
    grid->addWidget(cbTestInViewer, 0, 2, 1, 2);
    grid->addWidget(cbTilpas, 1, 0, 1, 2);
    grid->addWidget(cb100pc, 1, 2);
    grid->addWidget(cb75pc, 1, 3);
    grid->addWidget(rbWindow, 2, 0, 1, 2);
    grid->addWidget(rbInframe, 2, 2, 1, 2);
    // Reads all the controls of the group, so it has to come after the last of them is made.
    explainViewerChoices();
    return group;
}

// True means the command must stop, and the author has then been told why. It is also true without
// a main window, so a caller that gets false may use mainWindow() without testing it again.
bool TTools1::refusedOutsideEditMode() const
{
    MainWindowServices *w = mainWindow();
    if (w && w->EditMode())
        return false;
    SayNotInEditMode();
    return true;
}

void TTools1::btnImageClick()
{
    if (refusedOutsideEditMode())
        return;
    const std::optional<QString> file =
        core::dialogs().chooseOpenFile(QString(), existingFolder(lastOpenFolder()), kPictureFilter);
    if (!file)
        return;
    // The folder is remembered twice: in the main window for the next dialog, and in the settings
    // file. A cancelled dialog changes neither.
    const QString folder = folderOf(*file);
    setLastOpenFolder(folder);
    core::SettingsIni().writeString(kQtb, QStringLiteral("lastOpenDir"), folder);
    ClearSelection();
    // Gif files picked through the general picture filter go to the object that can animate them.
    // The comparison ignores case, so "A.GIF" counts too.
    if (QFileInfo(*file).suffix().toLower() == QLatin1String("gif"))
        CreateGifObject(*file);
    else
        CreateImageObject(*file, false, false);
}

void TTools1::btnGifClick()
{
    const QString title = QStringLiteral("Åben et gif-billede eller animation");
    const QString start = existingFolder(lastOpenFolder());
    if (refusedOutsideEditMode())
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(title, start, kGifFilter);
    if (!file)
        return;
    // The folder is remembered for the other dialogs of this run, but unlike with pictures it is
    // not written to the settings here.
    CreateGifObject(*file);
    setLastOpenFolder(folderOf(*file));
}

// Makes an empty text field that is ready for typing, with size 20 and an indented paragraph. The
// formats have to be set after the text is emptied, since setPlainText replaces the document.
void TTools1::btnMemoClick()
{
    if (refusedOutsideEditMode())
        return;
    auto *field = qobject_cast<QTextEdit *>(CreateTextFieldObject());
    if (!field)
        return;
    field->setPlainText(QString());
    field->selectAll();
    QTextCharFormat size;
    size.setFontPointSize(20);
    field->mergeCurrentCharFormat(size);
    // textCursor gives a copy. The paragraph format reaches the document through it at once, but
    // the new position counts only after setTextCursor, which also drops the selection made above.
    QTextCursor cursor = field->textCursor();
    QTextBlockFormat paragraph = cursor.blockFormat();
    paragraph.setTextIndent(15);
    paragraph.setRightMargin(15);
    cursor.setBlockFormat(paragraph);
    cursor.setPosition(0);
    field->setTextCursor(cursor);
    field->setFocus();
}

void TTools1::btnTekstLabelClick()
{
    if (refusedOutsideEditMode())
        return;
    // The editor is reset and given its start text before the label is created, so nothing from
    // the label edited last is carried over.
    ResetTextLabelEditor();
    fmTekstLabel()->setText(QStringLiteral("Text label"));
    QWidget *label = CreateLabelObject();
    if (!label)
        return;
    ClosePropertyForms(QStringLiteral("TfmTekstLabel"));
    MainWindowServices *w = mainWindow();
    if (QWidget *editor = toolWindow(QStringLiteral("TfmTekstLabel")); editor && w) {
        // Opens the editor 20 pixels to the right of the new label and 20 below its top edge. With
        // the main window at 300, 200 and a label at 40, 60 that is 120 wide, the editor goes to
        // 480, 280.
        const QPoint main = w->Form()->pos();
        editor->move(main.x() + label->x() + label->width() + 20, main.y() + label->y() + 20);
        editor->show();
        editor->raise();
    }
}

// Makes a new hotspot or shape the one selected object, with its resize grips shown. A control
// that could not be created arrives as null and leaves the selection as the caller cleared it.
void TTools1::placeShape(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    w->PlaceResizeGrips(control);
    w->setMeSelectList({control->objectName()});
    // Ties the selection to the page it was made on; other windows ask for this through
    // isCopyPage.
    CopyPage = w->CurrentPage();
    ShowResizeGrips(true);
}

void TTools1::btnHotspotClick()
{
    if (refusedOutsideEditMode())
        return;
    ClearSelection();
    // mainWindow() needs no test here, because refusedOutsideEditMode returns true without one.
    mainWindow()->DeselectAllObjects();
    placeShape(CreateShapeObject(false));
}

void TTools1::btnShapeClick()
{
    if (refusedOutsideEditMode())
        return;
    ClearSelection();
    mainWindow()->DeselectAllObjects();
    placeShape(CreateShapeObject(true));
}

void TTools1::btnButtonClick()
{
    if (refusedOutsideEditMode())
        return;
    QWidget *button = CreateButtonObject(50, 200, true);
    if (!button)
        return;
    core::IniDocument &ini = mainWindow()->ProjectIni();
    // The two colours go into the button's section ahead of the general writer, and both are the
    // same, so the button does not change colour under the mouse until the author picks another.
    ini.writeInteger(button->objectName(), QStringLiteral("Color"), kButtonFaceColor);
    ini.writeInteger(button->objectName(), QStringLiteral("MouseOverColor"), kButtonFaceColor);
    WriteButtonObjectKeys(button);
}

// With a given file no dialog is shown, which lets other code insert a video directly. The edit
// mode check holds for that case too, and an empty name ends the command just as a cancelled
// dialog does.
void TTools1::btnVideoClick(const std::optional<QString> &given)
{
    if (refusedOutsideEditMode())
        return;
    std::optional<QString> file = given;
    if (!file)
        file = core::dialogs().chooseOpenFile(QString(), existingFolder(lastOpenFolder()), kVideoFilter);
    if (!file || file->isEmpty())
        return;
    setLastOpenFolder(folderOf(*file));
    CreateVideoObject(*file);
}

void TTools1::btnFlashClick()
{
    // Flash files keep a start folder of their own in the settings, apart from the shared last
    // folder. The first time, it is the "flash" folder under the documents.
    const QString start =
        existingFolder(core::SettingsIni().readString(kQtb, QStringLiteral("FlashCol"), DefaultFlashFolder()));
    const QString title = core::TranslateText("Åben en Flash");
    if (refusedOutsideEditMode())
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(title, start, kFlashFilter);
    if (!file)
        return;
    // The folder is kept only if the object was really made, so a file that fails does not change
    // where the next dialog opens.
    if (CreateFlashObject(*file))
        core::SettingsIni().writeString(kQtb, QStringLiteral("FlashCol"), folderOf(*file));
}

void TTools1::btnSideListeClick()
{
    ShowOrHidePageList();
}

void TTools1::Sideliste1Click()
{
    btnSideListeClick();
}

// Runs the project in one of two ways: inside the editor through the main window's own switch, or
// in the separate viewer program when its box is ticked. The page and the size boxes matter only
// to the viewer.
void TTools1::btnTestClick(bool fromFirstPage)
{
    // A pending "What's This" cursor is put back first, or it would stay on through the test.
    if (const QCursor *cursor = QApplication::overrideCursor(); cursor && cursor->shape() == Qt::WhatsThisCursor)
        QApplication::restoreOverrideCursor();
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    int page = w->CurrentPage();
    if (fromFirstPage) {
        // With an empty page list there is no first page, and the current one is used.
        if (const std::optional<int> first = pageList().lists.numberAt(0))
            page = *first;
    }
    if (!cbTestInViewer->isChecked()) {
        w->designmode1Click();
        return;
    }
    // The size boxes as the viewer's command line takes them: 1 for full screen, 2 for 100%, 3 for
    // 75%, and -1 when none is ticked.
    const int mode = cbTilpas->isChecked() ? 1 : cb100pc->isChecked() ? 2 : cb75pc->isChecked() ? 3 : -1;
    // A sound recording in progress blocks the viewer only; the switch to test mode above has
    // already returned.
    if (fmSoundRec()->tiRecordBlink->isActive()) {
        core::dialogs().information(core::TranslateText("Stop lydoptageren"));
        return;
    }
    const QString viewer = core::ViewerProgram();
    // Folder, name and extension are joined as they stand, so the folder must end in a separator
    // and the extension must begin with its dot.
    const QStringList arguments =
        core::BuildViewerCommandLine(w->ProjectFolder() + w->ProjectName() + w->ProjectExt(), page, mode);
    if (!platform::StartProcess(viewer, arguments)) {
        // Nothing else happens: the tool window stays where the author can see it.
        core::dialogs().warning(core::TranslateText("Zereduvir kunne ikke startes: ") + viewer);
        return;
    }
    platform::WaitWithMessages(2000);
    // Reached only after the viewer has started. The flag is stored before the window moves up out
    // of sight, and x is kept so that it leaves its place on the screen in height only.
    core::SettingsIni().writeBool(kQtb, QStringLiteral("ShowToolsAT"), true);
    move(x(), -500);
}

void TTools1::btnTestFirstClick()
{
    btnTestClick(true);
}

void TTools1::testmode1Click()
{
    btnTestClick(false);
}

// Wakes or greys the choices that need the viewer. The hints come last because they are chosen by
// the enabled state set here.
void TTools1::cbTestInViewerMouseUp()
{
    const bool on = cbTestInViewer->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{cbTilpas, cb100pc, cb75pc, btnTestFirst, rbInframe, rbWindow})
        control->setEnabled(on);
    explainViewerChoices();
}

void TTools1::explainViewerChoices()
{
    // A grey control with no word on why left the author guessing; its hint names the box
    // that wakes it.
    const QString box = QString(cbTestInViewer->text()).remove(QLatin1Char('&'));
    const QString why = core::TranslateText(QStringLiteral("Kan vælges, når der er flueben i \"%1\"")).arg(box);
    // The button's own hint is read from a property, not from the tooltip, because the tooltip is
    // overwritten below; reading it back would add the reason once more at each call.
    const QString firstHint = btnTestFirst->property("ownHint").toString();
    // Enabled, the button shows its own hint alone. Greyed, it shows that hint with the reason on
    // a second line, or just the reason if it has no hint.
    btnTestFirst->setToolTip(btnTestFirst->isEnabled() ? firstHint
                             : firstHint.isEmpty()      ? why
                                                        : firstHint + QLatin1Char('\n') + why);
    for (QWidget *control : std::initializer_list<QWidget *>{cbTilpas, cb100pc, cb75pc, rbInframe, rbWindow})
        control->setToolTip(control->isEnabled() ? QString() : why);
}

// Makes the three check boxes act as one choice. Clicking the ticked box unticks it, but it is set
// again here, so a click cannot leave all three empty; a null pointer does.
void TTools1::cbTilpasMouseUp(QCheckBox *clicked)
{
    for (QCheckBox *box : {cbTilpas, cb100pc, cb75pc})
        box->setChecked(false);
    if (clicked)
        clicked->setChecked(true);
}

void TTools1::rbInframeMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    // Both radio buttons lead here and one value tells them apart: true for "in frame", false for
    // "in window". It belongs to the project and so needs an open one.
    w->ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), rbInframe->isChecked());
    core::ReportWrite(w->ProjectIni().updateFile());
}

// Reminds the author to stop a running recording when coming back to this window. The flag is set
// before the message opens, since closing the message activates the window again, and it is
// cleared at the first activation after the recording has ended.
void TTools1::FormActivate()
{
    const bool recording = fmSoundRec()->IsRecording();
    // Once per recording: the message box hands the focus back, which activates us again.
    if (recording && !m_recordingWarned) {
        m_recordingWarned = true;
        core::dialogs().information(core::TranslateText("Stop lydoptageren"));
    }
    if (!recording)
        m_recordingWarned = false;
}

// Brings the two frame choices in line with the project just loaded. A project without the key
// gets "in window". setChecked does not send clicked, so nothing is written back to the project.
void TTools1::PrimeClickDelays()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const bool framed = w->ProjectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), false);
    rbInframe->setChecked(framed);
    rbWindow->setChecked(!framed);
}

void TTools1::PrimeToolWindow()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    ToolBar2->show();
    // Shown before it is measured, because the size of the window frame is known only then.
    show();
    fitBarToScreen();
    const QRect main = w->Form()->frameGeometry();
    const int height = frameGeometry().height();
    // Leaves a gap of 8 above the main window: with its top at 150 and a tool window 100 high, the
    // result is 42. A main window at 105 would give -3, which the screen's top edge corrects
    // below.
    int top = main.top() - height > 4 ? main.top() - height - 8 : 0;
    // Above the main window, moved left as far as the screen's right edge asks; without room
    // above it, at the top of the screen.
    int left = main.left();
    if (const QScreen *shown = screen()) {
        const QRect area = shown->availableGeometry();
        // right() is the last pixel inside the rectangle, hence the 1. On an area from 0 to 1919,
        // a window 800 wide beside a main window at 1500 goes to 1120. The left edge wins if the
        // window is wider than the screen.
        left = std::max(area.left(), std::min(left, area.right() + 1 - frameGeometry().width()));
        top = std::max(top, area.top());
    }
    move(left, top);
    KeepPageBelow();
}

// Moves the page only when the two windows overlap and the tool window starts at or above the
// page's top. A tool window placed further down by the author leaves the page where it is.
void TTools1::KeepPageBelow()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Form() || !isVisible())
        return;
    // The window stays on top: over the page it would hide the objects at the page's top,
    // where new ones are placed. The page goes below it instead; a page taller than the room
    // left loses its foot out of sight, never its head under the tool window.
    QWidget *page = w->Form();
    const QRect tools = frameGeometry();
    const QRect main = page->frameGeometry();
    if (!tools.intersects(main) || tools.top() > main.top())
        return;
    // Puts the page's frame 8 pixels under the tool window. With the tool window ending at 99 and
    // the page at 50, the page moves to 50 + 99 + 1 + 8 - 50 = 108.
    page->move(page->x(), page->y() + tools.bottom() + 1 + 8 - main.top());
    // The test run's window stands above the page and goes with it.
    if (TfmTestProject *test = existingFmTestProject())
        test->PlaceAboveMainWindow();
}

// Sets the size of the bar from the width of its texts and the room on the screen, in one row of
// groups or in several. It has to run again after anything that changes captions, fonts, visible
// groups or the row height.
void TTools1::fitBarToScreen()
{
    // Captions just changed (a language switch) leave the groups' layouts to be redone; the
    // widths below must be those of the texts shown now, innermost layouts first.
    const QList<QWidget *> inside = Panel1->findChildren<QWidget *>();
    // findChildren lists a parent before its children, so going backwards handles the inner
    // layouts first and the outer ones measure finished content.
    for (auto it = inside.crbegin(); it != inside.crend(); ++it)
        if (QLayout *own = (*it)->layout())
            own->activate();

    const QMargins margins = layout()->contentsMargins();
    // The window frame counts once the window is shown; before that the guess is none.
    const int frame = frameGeometry().width() - geometry().width();
    const int oneRow = Panel1->minimumSizeHint().width() + margins.left() + margins.right();
    // Without a screen the room equals the width of one row, which leads to the single-row case.
    const int room = screen() ? screen()->availableGeometry().width() - frame : oneRow;
    auto *groups = static_cast<QHBoxLayout *>(Panel1->layout());
    QList<QWidget *> shown;
    for (int i = 0; i < groups->count(); ++i)
        if (QWidget *group = groups->itemAt(i)->widget(); group && !group->isHidden())
            shown << group;

    // Where the groups are wider than the screen they go on as many rows as it takes, in
    // their order, so that every group stays in sight; only a group that alone is wider than
    // the screen leaves the bar to scroll sideways.
    int wanted = oneRow;
    int rows = 1;
    const int spacing = groups->spacing();
    if (oneRow > room) {
        // The layout is switched off while the groups are placed by hand; switched on, it would
        // pull them back into one row.
        groups->setEnabled(false);
        const int usable = room - margins.left() - margins.right();
        int x = 0;
        int y = 0;
        int widest = 0;
        for (QWidget *group : shown) {
            const int width = std::max(group->minimumSizeHint().width(), group->minimumWidth());
            // A group alone on its row is never moved down, however wide it is. With 1000 usable,
            // spacing 6 and widths 400, 500 and 300, the first two end at 906 and the third would
            // end at 1212, so it starts the second row and the widest row is 906.
            if (x > 0 && x + width > usable) {
                x = 0;
                y += m_groupRowHeight;
                ++rows;
            }
            // The height is the group's maximum, so the groups must have a fixed height by now.
            group->setGeometry(x, y, width, group->maximumHeight());
            x += width + spacing;
            widest = std::max(widest, x - spacing);
        }
        wanted = widest + margins.left() + margins.right();
    } else {
        groups->setEnabled(true);
    }
    Panel1->setFixedHeight(rows * m_groupRowHeight);
    const bool scrolls = wanted > room;
    // The maximum height of the panel is the fixed height set just above. Room for the scroll bar
    // is added only when it will appear, or it would cover the foot of the groups.
    m_groupsScroll->setFixedHeight(Panel1->maximumHeight()
                                   + (scrolls ? m_groupsScroll->horizontalScrollBar()->sizeHint().height() : 0));
    // With its layout off, the panel no longer asks for the width of its rows itself, so that
    // width is set as a minimum. In one row the minimum is taken away again and the layout
    // decides.
    if (rows > 1)
        Panel1->setMinimumWidth(wanted - margins.left() - margins.right());
    else
        Panel1->setMinimumWidth(0);
    adjustSize();
    // adjustSize keeps a window within two thirds of the screen; the bar may take all of it.
    resize(std::min(wanted, room), height());
    // Places the groups at once, so a bar that comes back from several rows does not keep the old
    // positions until the next layout pass.
    if (rows == 1)
        groups->activate();
    // A wider bar (another language) keeps its right edge on the screen.
    if (isVisible() && screen()) {
        const QRect area = screen()->availableGeometry();
        const QRect outer = frameGeometry();
        // Moves left by just as much as the window sticks out, but not past the left edge of the
        // screen.
        if (outer.right() > area.right())
            move(std::max(area.left(), outer.left() - (outer.right() - area.right())), y());
    }
    // A taller bar (more rows, larger buttons) pushes the page down rather than cover it.
    KeepPageBelow();
}

// Both events are still passed on to QWidget, so the usual handling of activating and showing goes
// ahead.
bool TTools1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Show)
        FormShow();
    return QWidget::event(event);
}

void TTools1::TranslateTools1Form()
{
    using P = CaptionProperty;
    // Built once, with the Danish texts first and the English ones second. Both lists name the
    // same objects in the same order; a new text needs a row in each, and its first field must
    // match the object name given at creation.
    static const CaptionTexts texts{
        {
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Objekter")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Test projektet - F6")},
            {QStringLiteral("btnImage"), P::Hint, QStringLiteral("Indsæt Billede")},
            {QStringLiteral("btnGif"), P::Hint, QStringLiteral("Indsæt Gif - Animation/- billede")},
            {QStringLiteral("btnMemo"), P::Hint, QStringLiteral("Redigerbart tekstfelt")},
            {QStringLiteral("btnTekstLabel"), P::Hint, QStringLiteral("Indsæt tekstfelt/taleboble")},
            {QStringLiteral("btnHotspot"), P::Hint, QStringLiteral("Indsæt Hotspot")},
            {QStringLiteral("btnShape"), P::Hint, QStringLiteral("Indsæt figur")},
            {QStringLiteral("btnButton"), P::Hint, QStringLiteral("Indsæt Knap")},
            {QStringLiteral("btnVideo"), P::Hint, QStringLiteral("Indsæt Video")},
            {QStringLiteral("btnFlash"), P::Hint, QStringLiteral("Indsæt flash")},
            {QStringLiteral("btnImage"), P::Caption, QStringLiteral("Billede")},
            {QStringLiteral("btnMemo"), P::Caption, QStringLiteral("Tekst")},
            {QStringLiteral("btnTekstLabel"), P::Caption, QStringLiteral("Taleboble")},
            {QStringLiteral("btnShape"), P::Caption, QStringLiteral("Figur")},
            {QStringLiteral("btnButton"), P::Caption, QStringLiteral("Knap")},
            {QStringLiteral("btnSideListe"), P::Hint, QStringLiteral("Vis Sideliste - F9")},
            {QStringLiteral("btnSideListe"), P::Caption, QStringLiteral("Sideliste")},
            {QStringLiteral("Sideliste1"), P::Caption, QStringLiteral("Sideliste - F9")},
            {QStringLiteral("btnSavedPages"), P::Hint, QStringLiteral("Vis gemte sider")},
            {QStringLiteral("btnSavedPages"), P::Caption, QStringLiteral("Gemte sider")},
            {QStringLiteral("miGemteSider"), P::Caption, QStringLiteral("Gemte sider")},
            {QStringLiteral("Vis1"), P::Caption, QStringLiteral("Vis")},
            {QStringLiteral("btnTest"), P::Hint, QStringLiteral("Test projektet")},
            {QStringLiteral("btnTestFirst"), P::Hint, QStringLiteral("Test fra første side i projektet")},
            {QStringLiteral("cbTestInViewer"), P::Caption, QStringLiteral("Test i zereduvir")},
            {QStringLiteral("cbTilpas"), P::Caption, QStringLiteral("Fuld skærm")},
            {QStringLiteral("rbWindow"), P::Caption, QStringLiteral("I vindue")},
            {QStringLiteral("rbInframe"), P::Caption, QStringLiteral("I ramme")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Program og projekt")},
            {QStringLiteral("btnPrint"), P::Hint, QStringLiteral("Udskriv projektet")},
            {QStringLiteral("Filer1"), P::Caption, QStringLiteral("&Filer")},
        },
        {
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Objects")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Test the project - F6")},
            {QStringLiteral("btnImage"), P::Hint, QStringLiteral("Insert picture")},
            {QStringLiteral("btnGif"), P::Hint, QStringLiteral("Insert Gif - animation/- picture")},
            {QStringLiteral("btnMemo"), P::Hint, QStringLiteral("Editable text field")},
            {QStringLiteral("btnTekstLabel"), P::Hint, QStringLiteral("Insert text field/speech bubble")},
            {QStringLiteral("btnHotspot"), P::Hint, QStringLiteral("Insert hotspot")},
            {QStringLiteral("btnShape"), P::Hint, QStringLiteral("Insert shape")},
            {QStringLiteral("btnButton"), P::Hint, QStringLiteral("Insert button")},
            {QStringLiteral("btnVideo"), P::Hint, QStringLiteral("Insert video")},
            {QStringLiteral("btnFlash"), P::Hint, QStringLiteral("Insert flash")},
            {QStringLiteral("btnImage"), P::Caption, QStringLiteral("Picture")},
            {QStringLiteral("btnMemo"), P::Caption, QStringLiteral("Text")},
            {QStringLiteral("btnTekstLabel"), P::Caption, QStringLiteral("Bubble")},
            {QStringLiteral("btnShape"), P::Caption, QStringLiteral("Shape")},
            {QStringLiteral("btnButton"), P::Caption, QStringLiteral("Button")},
            {QStringLiteral("btnSideListe"), P::Hint, QStringLiteral("Show page list - F9")},
            {QStringLiteral("btnSideListe"), P::Caption, QStringLiteral("Page list")},
            {QStringLiteral("Sideliste1"), P::Caption, QStringLiteral("Page list - F9")},
            {QStringLiteral("btnSavedPages"), P::Hint, QStringLiteral("Show saved pages")},
            {QStringLiteral("btnSavedPages"), P::Caption, QStringLiteral("Saved pages")},
            {QStringLiteral("miGemteSider"), P::Caption, QStringLiteral("Saved pages")},
            {QStringLiteral("Vis1"), P::Caption, QStringLiteral("View")},
            {QStringLiteral("btnTest"), P::Hint, QStringLiteral("Test the project")},
            {QStringLiteral("btnTestFirst"), P::Hint, QStringLiteral("Test from the first page of the project")},
            {QStringLiteral("cbTestInViewer"), P::Caption, QStringLiteral("Test in the Viewer")},
            {QStringLiteral("cbTilpas"), P::Caption, QStringLiteral("Full screen")},
            {QStringLiteral("rbWindow"), P::Caption, QStringLiteral("In window")},
            {QStringLiteral("rbInframe"), P::Caption, QStringLiteral("In frame")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Program and project")},
            {QStringLiteral("btnPrint"), P::Hint, QStringLiteral("Print the project")},
            {QStringLiteral("Filer1"), P::Caption, QStringLiteral("&File")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // Taken right after the captions are set, while the tooltip is still the plain hint. After
    // explainViewerChoices it could already hold the reason for being greyed.
    btnTestFirst->setProperty("ownHint", btnTestFirst->toolTip());
    translateProjectCommands();
    translateWindowCommands();
    UpdateWindowCaptions();
    // Must follow the captions, because the hint quotes the current text of the viewer box.
    explainViewerChoices();
    // The captions of the other language are wider or narrower: the groups take their rows anew.
    fitBarToScreen();
}

// Returns the one tool window and makes it at the first call. The pointer is filled only when the
// constructor has returned, so nothing that the constructor runs may call this function: it would
// start a second window.
TTools1 *Tools1()
{
    if (!toolsInstance) {
        toolsInstance = new TTools1;
        TTools1 *tools = toolsInstance;
        // The caption routine captures the window and is registered with it, while the priming
        // routines below capture nothing and look the instance up each time they run, doing
        // nothing once it is gone.
        registerCaptionRoutine(QStringLiteral("TTools1"), tools, [tools] { tools->TranslateTools1Form(); });
        registerProjectPriming(ProjectPriming::ClickDelays, QStringLiteral("TTools1"), [] {
            if (toolsInstance)
                toolsInstance->PrimeClickDelays();
        });
        registerProjectPriming(ProjectPriming::ToolWindows, QStringLiteral("TTools1"), [] {
            if (toolsInstance)
                toolsInstance->PrimeToolWindow();
        });
        registerProjectPriming(ProjectPriming::MainToolWindowLevel, QStringLiteral("TTools1"), [] {
            if (toolsInstance)
                toolsInstance->PrimeMainToolWindowLevel();
        });
        // A second routine of the same kind, under a name of its own to keep it apart from the one
        // that places the window.
        registerProjectPriming(ProjectPriming::ToolWindows, QStringLiteral("TTools1.benunderprojekt1"), [] {
            if (toolsInstance)
                toolsInstance->PrimeSubProjectItem();
        });
    }
    // Stands outside the block, so the registration is renewed at each call and not only when the
    // window is made.
    keepToolWindowRegistered(QStringLiteral("TTools1"), toolsInstance);
    return toolsInstance;
}

// For callers that only want to ask something: it never creates the window and may return null.
TTools1 *existingTools1()
{
    return toolsInstance;
}

void ShowMainToolWindow()
{
    TTools1 *tools = Tools1();
    tools->show();
    tools->raise();
}

// Fills the table through which other windows reach this one without including it. The commands go
// through Tools1() and make the window if needed; the two questions, isCopyPage and shownPageName,
// use existingTools1() and answer false or an empty name when there is no window.
void InstallToolWindowRoutines()
{
    ToolWindowRoutines &routines = toolWindowRoutines();
    routines.deleteSelection = [](bool askFirst) { Tools1()->btnSletClick(askFirst); };
    routines.copySelection = [] { Tools1()->btnCopyClick(); };
    routines.pasteSelection = [] { Tools1()->btnPasteClick(); };
    routines.showSavedPages = [] { Tools1()->miGemteSiderClick(); };
    routines.setCopyPage = [](int page) { Tools1()->CopyPage = page; };
    routines.isCopyPage = [](int page) {
        const TTools1 *tools = existingTools1();
        return tools && tools->CopyPage == page;
    };
    routines.shownPageName = [] {
        const TTools1 *tools = existingTools1();
        return tools && tools->edSideNavn ? tools->edSideNavn->text() : QString();
    };
    routines.playbackVolume = [] { Tools1()->PlayVolClick(); };
    routines.recordingVolume = [] { Tools1()->RecVolClick(); };
    routines.showToolWindow = [] { ShowMainToolWindow(); };
}

} // namespace quorelle::editor
