/*
 * Answers the shared test-mode drag and drop for the editor's main window. The host turns a
 * question into a read of the form, the settings store or the pending flag, and an effect of a
 * drop into a change on the form or a call on the click and mouse neighbours. A drop leaves its
 * target and its object on the form through setLastDrop, and dropPageChange takes the object from
 * there, so setLastDrop has to come first.
 */
#include "editor/mainwindow/testmode/test_drag.h"

#include "media/play/test_drag.h"
#include "core/project/settings_store.h"
#include "editor/common/my_object.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/mouse_neighbours.h"

namespace quorelle::editor {

namespace {

// Section with one flag for each dropped object, keyed by the object's name. It goes to the
// settings store, not to the project document.
const QString kDropped = QStringLiteral("QTB/Dropped");

// One flag for the whole program, not one for each host; a second host would see the same pending
// press.
bool testDragPending = false;

class EditorDragHost final : public media::DragHost
{
public:
    explicit EditorDragHost(TMainForm &form)
        : m_form(form)
    {
    }

    const core::IniDocument &project() const override { return m_form.ProjectIni(); }
    const core::IniDocument &userTemp() const override { return m_form.UserTempIni(); }
    // Walks the form's linked chain of objects until PNext is null. Nodes without a widget are
    // left out, so the list holds no null pointers.
    QList<QWidget *> pageObjects() const override
    {
        QList<QWidget *> objects;
        for (PMyObject node = m_form.FirstObject(); node; node = node->PNext) {
            if (node->AObject)
                objects << node->AObject;
        }
        return objects;
    }
    int currentPage() const override { return m_form.CurrentPage(); }
    bool testDragActive() const override { return TestDragActive(); }
    QPoint pressPoint() const override { return m_form.PressPoint; }
    QPoint startCenterPoint() const override { return m_form.StartCenterPoint; }
    // An object without an entry counts as not dropped yet.
    bool isDropped(const QString &name) const override { return core::SettingsIni().readBool(kDropped, name, false); }
    void markDropped(const QString &name) override { core::SettingsIni().writeBool(kDropped, name, true); }
    void autoShowToolWindow(int windowY) override { m_form.AutoShowToolWindow(windowY); }
    void setLastDrop(QWidget *target, QWidget *dropped) override
    {
        m_form.LastDropTarget = target;
        m_form.LastDroppedObject = dropped;
    }
    void showObjectsFromKey(const QString &section, const QString &key) override
    {
        clickNeighbours().ShowObjectsFromKey(section, key);
    }
    void hideObjectsFromKey(const QString &section, const QString &key) override
    {
        clickNeighbours().HideObjectsFromKey(section, key);
    }
    void dropPageChange() override
    {
        // The trigger reads the selected object's section: the drop's object is the one.
        m_form.SelectObject().Ctrl = m_form.LastDroppedObject;
        clickNeighbours().ChangePageOnEvent(QStringLiteral("DragDrop"));
    }
    void playDropSound(const QString &draggedName) override { PlayEventSound(QStringLiteral("DragDrop"), draggedName); }
    void startTimeline(const QString &name) override { clickNeighbours().StartTimeline(name); }
    void stopTimeline(const QString &name) override { clickNeighbours().StopTimeline(name); }
    void endTest() override { clickNeighbours().EndTest(); }
    void startVideo(const QString &section, const QString &key) override { StartVideoFromTimeline(section, key); }
    void scorePoint(const QString &identifier) override { mouseNeighbours().ScorePointEvent(identifier); }
    void clearCrosswordChoice() override
    {
        m_form.CrosswordTile = nullptr;
        m_form.CrosswordCell = nullptr;
    }

private:
    // Held by reference and not owned, so the form must outlive the host.
    TMainForm &m_form;
};

} // namespace

std::unique_ptr<media::DragHost> MakeEditorDragHost(TMainForm &form)
{
    return std::make_unique<EditorDragHost>(form);
}

bool TestDragActive()
{
    return testDragPending;
}

void setTestDragActive(bool active)
{
    testDragPending = active;
}

} // namespace quorelle::editor
