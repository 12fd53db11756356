/*
 * Stands in for the editor's main window, so that routines which reach it through
 * `editor::mainWindow()` can be tested without the real form. The constructor sets up a project,
 * hangs widgets, menus and timers on one plain window and registers itself; the destructor puts
 * the earlier main window back. Page objects are owned by `m_objects`, while `PNext` links the
 * same nodes in the same order for code that walks the list, so adding and removing must keep both
 * in step. Selection points, handler calls and keys are only recorded as text for the tests to
 * compare.
 */
#include "fake_main_window.h"

#include "editor/common/object_node_store.h"
#include "editor/mainwindow/neighbour_routines.h"

#include <QKeyEvent>

#include <algorithm>

namespace quorelle::test {

// A null text becomes an empty one before it reaches the project. `m_projectIni` reads the path
// from `m_project`, so `m_project` must stay declared before it in the class.
FakeMainWindow::FakeMainWindow(const QString &projectIniText)
    : m_project(projectIniText.isNull() ? QString::fromLatin1("") : projectIniText)
    , m_projectIni(m_project.projectFile())
{
    // As the main window does when it is made: the routines in common/ and objects/ reach
    // the windows above them through these.
    editor::InstallNeighbourRoutines();
    m_siden = addComponent(QStringLiteral("Siden"));
    m_tilbage = addComponent(QStringLiteral("Tilbage"));
    m_frem = addComponent(QStringLiteral("Frem"));
    // The clipboard-speech lock; the real handler also only stops it (no key is sent).
    m_tiZuzerava = new platform::Timer(&m_window);
    m_tiZuzerava->setObjectName(QStringLiteral("tiZuzerava"));
    m_tiZuzerava->setInterval(500);
    QObject::connect(m_tiZuzerava, &platform::Timer::timeout, m_tiZuzerava, &platform::Timer::stop);

    // ---- Undo store, object builders and page loader ----
    const char *menuNames[7] = {"PopupMenuImage", "PopupMenuGif", "PopupMenuVideo", "PopupMenuFlash",
                                "PopupMenuButton", "PopupMenuText", "PopupMenuHotSpot"};
    // The position in `menuNames` is also the index in `m_menus`, for example 4 for
    // PopupMenuButton, so the two must keep the same order.
    for (int i = 0; i < 7; ++i) {
        m_menus[i] = new QMenu(&m_window);
        m_menus[i]->setObjectName(QLatin1String(menuNames[i]));
    }
    // The main window's intervals: a timer of 0 ms would be switched off.
    m_timers[0] = new platform::Timer(&m_window);
    m_timers[0]->setObjectName(QStringLiteral("tiSpeekTextboxes"));
    m_timers[0]->setInterval(1000);
    m_timers[1] = new platform::Timer(&m_window);
    m_timers[1]->setObjectName(QStringLiteral("tiAnimateGif"));
    m_timers[1]->setInterval(500);
    // Unnamed: tests of look-ups by name add their own components of these names.
    m_pnlSletTekst = new QWidget(&m_window);
    m_pnlSletTekst->hide();
    // These buttons are children of the hidden panel: they stay invisible until it is shown, and
    // `components()`, which lists direct children of the window only, leaves them out.
    m_btnOkRightText = new QWidget(m_pnlSletTekst);
    m_btnSletTekst = new QWidget(m_pnlSletTekst);
    m_btnBackspace = new QWidget(m_pnlSletTekst);
    m_epTransition = new QWidget(&m_window);
    m_epTransition->hide();
    m_btnTools = new QWidget(&m_window);
    // The earlier window is remembered before it is replaced, so fakes can be nested as long as
    // the last one made is destroyed first.
    m_previous = editor::mainWindow();
    editor::setMainWindow(this);
}

FakeMainWindow::~FakeMainWindow()
{
    editor::setMainWindow(m_previous);
}

editor::PMyObject FakeMainWindow::FirstObject() const
{
    return m_objects.empty() ? nullptr : m_objects.front().get();
}

QStringList FakeMainWindow::meObject() const
{
    // A flag and not a test for an empty list: after `setMeObject({})` the answer is empty even
    // when the page has nodes. `clearPage` switches back to the names of the nodes.
    if (m_namesSet)
        return m_names;
    QStringList names;
    for (editor::PMyObject node = FirstObject(); node; node = node->PNext)
        names << node->Navn;
    return names;
}

QList<QObject *> FakeMainWindow::components() const
{
    QList<QObject *> list;
    for (QObject *child : m_window.children())
        list << child;
    return list;
}

QWidget *FakeMainWindow::addComponent(const QString &name)
{
    auto *w = new QWidget(&m_window);
    w->setObjectName(name);
    return w;
}

QWidget *FakeMainWindow::addObject(const QString &name)
{
    return addObject(name, new QWidget);
}

QWidget *FakeMainWindow::addObject(const QString &name, QWidget *control)
{
    // The window becomes the owner of the control, which must not be null. Qt hides a widget when
    // its parent changes, so a test that needs it visible has to show it afterwards.
    control->setParent(&m_window);
    control->setObjectName(name);
    auto node = std::make_unique<editor::TMyObject>();
    node->Navn = name;
    node->AObject = control;
    // Must come before the push, while `back()` is still the old last node; afterwards the new
    // node would be linked to itself.
    if (!m_objects.empty())
        m_objects.back()->PNext = node.get();
    m_objects.push_back(std::move(node));
    return m_objects.back()->AObject;
}

void FakeMainWindow::setProjectPath(const QString &folder, const QString &name, const QString &ext)
{
    m_pathSet = true;
    m_folder = folder;
    m_name = name;
    m_ext = ext;
}

void FakeMainWindow::LoadProjectIntoEditor()
{
    ++projectsLoaded;
    // Keeps the mode in which the load was asked for, before the next line overwrites it.
    editModeAtLoad = m_editMode;
    m_editMode = true;
}

void FakeMainWindow::removeObject(const QString &name)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto &n) { return n->Navn == name; });
    if (it == m_objects.end())
        return;
    const auto index = it - m_objects.begin();
    // The predecessor is linked past the node before `erase` destroys it: with A, B, C and B
    // removed, A then points to C. The first node has no predecessor, and `FirstObject` simply
    // finds the next one at the front. An unknown name changes nothing.
    if (index > 0)
        m_objects[index - 1]->PNext = (*it)->PNext;
    m_objects.erase(it);
}

// ---- Undo store, object builders and page loader ----

editor::PMyObject FakeMainWindow::AppendObject(const QString &name)
{
    // The node gets a name but no control; a caller that needs `AObject` sets it itself.
    auto node = std::make_unique<editor::TMyObject>();
    node->Navn = name;
    if (!m_objects.empty())
        m_objects.back()->PNext = node.get();
    m_objects.push_back(std::move(node));
    return m_objects.back().get();
}

void FakeMainWindow::setMeObject(const QStringList &names)
{
    m_namesSet = true;
    m_names = names;
}

void FakeMainWindow::clearPage()
{
    // The widgets go first, as the nodes hold the pointers to them. The selection is reset below
    // so that it does not keep a deleted control.
    for (const auto &node : m_objects)
        delete node->AObject;
    m_objects.clear();
    m_namesSet = false;
    m_names.clear();
    m_selection = editor::TSelectObject();
}

QList<editor::PMyObject> FakeMainWindow::objectNodes() const
{
    QList<editor::PMyObject> nodes;
    for (editor::PMyObject node = FirstObject(); node; node = node->PNext)
        nodes << node;
    return nodes;
}

void FakeMainWindow::RecordingHandlers::handled(const char *handler, QWidget *sender)
{
    // A null sender leaves the part after the colon empty, so the entry still shows which handler
    // ran.
    calls << QLatin1String(handler) + QLatin1Char(':') + (sender ? sender->objectName() : QString());
}

QPixmap FakeMainWindow::iconPicture(Qt::GlobalColor color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    return picture;
}

// ---- Window routines, page-turn arrows, page run-time and undo restore ----

void FakeMainWindow::CreateSelectionPoints(QWidget *control)
{
    selectionPointCalls.append(QStringLiteral("Create:") + (control ? control->objectName() : QString()));
}

void FakeMainWindow::FreeSelectionPoints(QWidget *control)
{
    selectionPointCalls.append(QStringLiteral("Free:") + (control ? control->objectName() : QString()));
}

// ---- Object factory and deletion ----

void FakeMainWindow::relinkObjects(const QList<editor::PMyObject> &order)
{
    // The store holds both lists during the call, so `m_objects` is not usable until it is moved
    // back. Moving the owning pointers leaves the nodes where they are, and the pointers in
    // `order` stay valid.
    editor::ObjectNodeStore store{std::move(m_objects), std::move(m_detached)};
    store.relink(order);
    m_objects = std::move(store.onList);
    m_detached = std::move(store.detached);
}

void FakeMainWindow::DisposeObjectNode(editor::PMyObject node)
{
    // The store gets only the detached nodes; the page's own list is not handed over, so a node
    // has to be taken off it before it is disposed of here.
    editor::ObjectNodeStore store{{}, std::move(m_detached)};
    store.dispose(node);
    m_detached = std::move(store.detached);
}

// ---- Objects window, templates window and picture optimisation ----

void FakeMainWindow::FormKeyDown(QKeyEvent *event)
{
    // The key is written as Qt's number for it: pressing A gives `down:65`.
    keysReceived << QStringLiteral("down:%1").arg(event->key());
}

void FakeMainWindow::FormKeyUp(QKeyEvent *event)
{
    keysReceived << QStringLiteral("up:%1").arg(event->key());
}

} // namespace quorelle::test
