#include "editor/common/play/page_turn_arrows.h"

#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace quorelle::editor {

namespace {

/// The project's own arrow picture scaled to the width with its proportions, or a null
/// image when the project uses drawn arrows or has no such picture.
QImage projectArrowPicture(const QString &fileName, int width)
{
    MainWindowServices *w = mainWindow();
    if (w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true))
        return QImage();
    const QString path = core::resolvePath(w->DataFolder(), QStringLiteral("billeder/") + fileName);
    if (!QFileInfo(path).isFile())
        return QImage();
    core::pictures::PngPicture png;
    if (!core::pictures::LoadPictureAsPng(path, png) || png.isEmpty())
        return QImage();
    const double ratio = double(png.width()) / png.height();
    core::pictures::ResizePng(png, width, int(std::lround(width / ratio)));
    return png.toImage();
}

int arrowsKey(const char *key, int defaultValue)
{
    return mainWindow()->ProjectIni().readInteger(QStringLiteral("Arrows"), QLatin1String(key), defaultValue);
}

void drawArrow(QLabel *arrow, bool pressed, bool back)
{
    MainWindowServices *w = mainWindow();
    if (!arrow || !w)
        return;
    const int width = arrow->width();
    QImage picture = projectArrowPicture(back ? QStringLiteral("left.png") : QStringLiteral("right.png"), width);
    if (picture.isNull() && width > 0) {
        const core::IniDocument &project = w->ProjectIni();
        const int color = back ? core::ReadLColor(project) : core::ReadRColor(project);
        picture = core::DrawArrowPicture(QSize(width, width), core::colorFromWindows(color), pressed, back);
    }
    if (!picture.isNull()) {
        arrow->setPixmap(QPixmap::fromImage(picture));
        const double ratio = double(picture.width()) / picture.height();
        arrow->resize(width, int(std::lround(width / ratio)));
    }

    // Both arrows sit on the back arrow's line.
    const QWidget *form = w->Form();
    QWidget *backArrow = w->Tilbage() ? w->Tilbage() : arrow;
    const int top = arrowsKey("Top", form->height() - backArrow->height() - 20);
    const int margin = arrowsKey("Left", 20);
    arrow->move(back ? margin : form->width() - arrow->width() - margin, top);
}

bool endPanelVisible()
{
    QObject *panel = nullptr;
    if (!FindMainFormControl(QStringLiteral("pnlSlut"), &panel))
        return false;
    auto *widget = qobject_cast<QWidget *>(panel);
    return widget && !widget->isHidden();
}

void applyVisibility(const core::ArrowVisibility &v)
{
    MainWindowServices *w = mainWindow();
    if (w->Frem())
        w->Frem()->setVisible(v.forward);
    if (w->Tilbage())
        w->Tilbage()->setVisible(v.back);
}

core::ArrowVisibility decide(bool *oldRules)
{
    MainWindowServices *w = mainWindow();
    const core::ArrowVisibility now{w->Frem() && !w->Frem()->isHidden(), w->Tilbage() && !w->Tilbage()->isHidden()};
    return core::DecidePageArrows(w->ProjectIni(), w->CurrentPage(), endPanelVisible(), w->CurrentPageIndex() == 0,
                                  now, oldRules);
}

} // namespace

void DrawBackArrow(QLabel *arrow, bool pressed)
{
    drawArrow(arrow, pressed, true);
}

void DrawForwardArrow(QLabel *arrow, bool pressed)
{
    drawArrow(arrow, pressed, false);
}

void ApplyOldArrowSettings()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    applyVisibility(decide(nullptr));
    // The page design's box mirrors the older rule: every arrow shown unless HideAll.
    if (QWidget *design = toolWindow(QStringLiteral("TSideDesign"))) {
        if (auto *box = design->findChild<QCheckBox *>(QStringLiteral("cbShowAll")))
            box->setChecked(!w->ProjectIni().readBool(QStringLiteral("SideskiftPile"), QStringLiteral("HideAll"), false));
    }
}

void UpdatePageArrows()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->BatchUpdate())
        return;
    bool oldRules = false;
    const core::ArrowVisibility next = decide(&oldRules);
    if (oldRules) {
        // The page design writes no settings while its box is changed from here.
        QWidget *design = toolWindow(QStringLiteral("TSideDesign"));
        if (design)
            design->setProperty("updatingET", true);
        ApplyOldArrowSettings();
        if (design)
            design->setProperty("updatingET", false);
        return;
    }
    applyVisibility(next);
}

} // namespace quorelle::editor
