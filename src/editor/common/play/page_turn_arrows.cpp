#include "editor/common/play/page_turn_arrows.h"

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "media/page/page_arrows.h"

#include <QCheckBox>
#include <QLabel>

namespace quorelle::editor {

namespace {

class EditorArrows final : public media::PageArrowsHost
{
public:
    const core::IniDocument &projectIni() const override { return mainWindow()->ProjectIni(); }
    QString dataFolder() const override { return mainWindow()->DataFolder(); }
    int currentPage() const override { return mainWindow()->CurrentPage(); }
    int pageListIndex() const override { return mainWindow()->CurrentPageIndex(); }
    QWidget *form() const override { return mainWindow()->Form(); }
    QWidget *forwardArrow() const override { return mainWindow()->Frem(); }
    QWidget *backArrow() const override { return mainWindow()->Tilbage(); }
    QWidget *endPanel() const override
    {
        QObject *panel = nullptr;
        return FindMainFormControl(QStringLiteral("pnlSlut"), &panel) ? qobject_cast<QWidget *>(panel) : nullptr;
    }
    bool keepPictureProportions() const override { return true; }
    bool arrowsFrozen() const override { return mainWindow()->BatchUpdate(); }
    void olderArrowRulesApplied() override
    {
        // The page design's box mirrors the older rule: every arrow shown unless HideAll. It
        // writes no settings while it is changed from here.
        QWidget *design = toolWindow(QStringLiteral("TSideDesign"));
        auto *box = design ? design->findChild<QCheckBox *>(QStringLiteral("cbShowAll")) : nullptr;
        if (!box)
            return;
        design->setProperty("updatingET", true);
        box->setChecked(!projectIni().readBool(QStringLiteral("SideskiftPile"), QStringLiteral("HideAll"), false));
        design->setProperty("updatingET", false);
    }
};

} // namespace

media::PageArrowsHost &editorArrows()
{
    static EditorArrows arrows;
    return arrows;
}

void DrawBackArrow(QLabel *arrow, bool pressed)
{
    if (mainWindow())
        media::DrawArrow(editorArrows(), arrow, pressed, true);
}

void DrawForwardArrow(QLabel *arrow, bool pressed)
{
    if (mainWindow())
        media::DrawArrow(editorArrows(), arrow, pressed, false);
}

void UpdatePageArrows()
{
    if (mainWindow())
        media::UpdatePageArrows(editorArrows());
}

} // namespace quorelle::editor
