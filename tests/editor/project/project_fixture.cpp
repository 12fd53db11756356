#include "project_fixture.h"

#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/new_project_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/res_form.h"
#include "editor/project/start_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace quorelle::test {

RecordingProjectNeighbours::RecordingProjectNeighbours(FakeMainWindow &window)
    : m_window(window)
{
    editor::setProjectNeighbours(this);
}

RecordingProjectNeighbours::~RecordingProjectNeighbours()
{
    editor::setProjectNeighbours(nullptr);
}

void RecordingProjectNeighbours::GoToPreviousPage()
{
    calls << QStringLiteral("GoToPreviousPage");
    ProjectNeighbourServices::GoToPreviousPage();
}

void RecordingProjectNeighbours::GoToNextPage()
{
    calls << QStringLiteral("GoToNextPage");
    ProjectNeighbourServices::GoToNextPage();
}

// Unlike the page calls this one is not passed on to the base class; it is only noted, as
// "ConfirmQuit 1" or "ConfirmQuit 0".
void RecordingProjectNeighbours::ConfirmQuit(bool ask)
{
    calls << QStringLiteral("ConfirmQuit %1").arg(ask);
}

ModalScript::ModalScript()
{
    // The runner captures `this`, so the script must stay at its address until its destructor
    // removes the runner.
    editor::setModalRunner([this](QDialog *dialog) {
        shown << dialog->objectName();
        dialog->show();
        if (m_steps.empty()) {
            dialog->reject();
        } else {
            // The step leaves the queue before it runs. If it opens a second dialog, the nested
            // call then takes the following step and not the same one again.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step(dialog);
        }
        // A step may return with the dialog still open, for instance after a failed assertion; it
        // is hidden here, and its result stays at rejected unless something set it.
        if (dialog->isVisible())
            dialog->hide();
        return dialog->result();
    });
}

ModalScript::~ModalScript()
{
    editor::setModalRunner({});
}

ProjectsFolder::ProjectsFolder()
{
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"), path());
}

ProjectsFolder::~ProjectsFolder()
{
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"));
}

QString ProjectsFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

ProjectTest::ProjectTest()
    : main(std::make_unique<FakeMainWindow>())
    , neighbours(std::make_unique<RecordingProjectNeighbours>(*main))
{
    // These values outlive a single test, so each test begins by clearing what an earlier one may
    // have left.
    editor::FreeStartForm();
    editor::pageList() = editor::EditorPageList();
    editor::TfmNewProject::DesktopShortcutWanted = false;
    QFile::remove(core::GetAppDataFolder() + QStringLiteral("recent.txt"));
}

ProjectTest::~ProjectTest()
{
    editor::FreeStartForm();
    // The neighbours hold a reference to the main window and therefore have to go first.
    neighbours.reset();
    main.reset();
}

std::function<void(QDialog *)> typeProjectName(const QString &name)
{
    // `name` is captured by value because the step runs after this function has returned.
    return [name](QDialog *dialog) {
        auto *form = qobject_cast<editor::TfmNewProject *>(dialog);
        ASSERT_TRUE(form) << "not the new-project dialog";
        // The suggested name is removed explicitly: for an empty `name` no keys are sent, and the
        // old text would otherwise remain.
        form->edProjectname->selectAll();
        form->edProjectname->del();
        QTest::keyClicks(form->edProjectname, name);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    };
}

std::function<void(QDialog *)> cancelNewProject()
{
    return [](QDialog *dialog) {
        auto *form = qobject_cast<editor::TfmNewProject *>(dialog);
        ASSERT_TRUE(form) << "not the new-project dialog";
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    };
}

std::function<void(QDialog *)> pickRatio(int item)
{
    return [item](QDialog *dialog) {
        auto *form = qobject_cast<editor::TfmRes *>(dialog);
        ASSERT_TRUE(form) << "not the window-size dialog";
        QTest::mouseClick(form->ratioItems.at(item), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    };
}

QStringList pageObjectNames(const FakeMainWindow &window)
{
    QStringList names;
    for (editor::PMyObject node : window.objectNodes())
        names << node->Navn;
    return names;
}

} // namespace quorelle::test
