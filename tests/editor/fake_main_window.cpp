#include "fake_main_window.h"

#include <QTimer>

#include <algorithm>

namespace quorelle::test {

FakeMainWindow::FakeMainWindow(const QString &projectIniText)
    : m_project(projectIniText.isNull() ? QString::fromLatin1("") : projectIniText)
    , m_projectIni(m_project.projectFile())
{
    m_siden = addComponent(QStringLiteral("Siden"));
    m_tilbage = addComponent(QStringLiteral("Tilbage"));
    m_frem = addComponent(QStringLiteral("Frem"));
    // The clipboard-speech lock; the real handler also only stops it (no key is sent).
    m_tiZuzerava = new QTimer(&m_window);
    m_tiZuzerava->setObjectName(QStringLiteral("tiZuzerava"));
    m_tiZuzerava->setInterval(500);
    QObject::connect(m_tiZuzerava, &QTimer::timeout, m_tiZuzerava, &QTimer::stop);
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
    auto node = std::make_unique<editor::TMyObject>();
    node->Navn = name;
    node->AObject = addComponent(name);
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
    editModeAtLoad = m_editMode;
    m_editMode = true;
}

void FakeMainWindow::removeObject(const QString &name)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto &n) { return n->Navn == name; });
    if (it == m_objects.end())
        return;
    const auto index = it - m_objects.begin();
    if (index > 0)
        m_objects[index - 1]->PNext = (*it)->PNext;
    m_objects.erase(it);
}

} // namespace quorelle::test
