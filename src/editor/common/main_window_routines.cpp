/*
 * Clears the selection, shows and hides the helper controls around it, and answers small questions
 * about object names, without keeping any state of its own. The selection and project are fetched
 * through mainWindow() on each call, and most routines do nothing or return false when there is
 * none. Grips and scan frames both end in showControls(), which finds widgets by name, so a
 * renamed control silently drops out instead of failing. ClearSelection() resets the selection
 * record first and then uses ShowResizeGrips() for the visible part.
 */
#include "editor/common/main_window_routines.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/page/answer_buttons.h"

#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"

#include <QAction>
#include <QColorDialog>
#include <QPalette>
#include <QWidget>

namespace quorelle::editor {

namespace {

// Names without a widget are dropped in the first pass, so the later passes need no null checks.
// Raising follows the order of `names`, which leaves the last one on top where they overlap.
void showControls(const QStringList &names, bool show, bool raiseWhenHidden)
{
    QList<QWidget *> controls;
    for (const QString &name : names)
        if (QWidget *w = MainFormWidget(name))
            controls << w;
    for (QWidget *w : controls)
        w->setVisible(show);
    if (show || raiseWhenHidden)
        for (QWidget *w : controls)
            w->raise();
}

void showScanFrame(const QString &suffix, bool show)
{
    QStringList names;
    for (const char *edge : {"Top", "Bottom", "Left", "Right"})
        names << QStringLiteral("shScanFelt") + QLatin1String(edge) + suffix;
    showControls(names, show, false);
}

/// The action editor's buttons "btn" + action + trigger.
QStringList actionButtonNames()
{
    // Nine actions times four triggers give 36 names; the three combinations skipped below leave
    // 33, such as "btnHideMK". ClearSelection() finds the buttons by these exact strings.
    QStringList names;
    for (const char *action : {"Hide", "Show", "Sideskift", "Lyd", "Link", "Afslut", "StartTimeline", "StopTimeline",
                               "StartVideo"}) {
        for (const char *trigger : {"MK", "MI", "MU", "SV"}) {
            const QLatin1String a(action), t(trigger);
            if (a == QLatin1String("Link") && (t == QLatin1String("MI") || t == QLatin1String("MU")))
                continue;
            if (a == QLatin1String("StartVideo") && t == QLatin1String("SV"))
                continue;
            names << QStringLiteral("btn") + a + t;
        }
    }
    return names;
}

// Case matters and an empty name gives false: for 'T', "T12" matches but "t12" does not.
bool nameStartsWith(const QString &name, char first)
{
    return name.startsWith(QLatin1Char(first));
}

} // namespace

void ClearSelection()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // These four resets run even while the program is closing, so no later check finds a stale
    // selection; the window work after the Closing() test is left out then.
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    w->setPickedButton(nullptr);
    w->setLinkSelected(false);
    if (w->Closing())
        return;

    if (QWidget *align = toolWindow(QStringLiteral("TfmAlign")))
        align->setWindowTitle(core::TranslateText(QStringLiteral("Juster valgte objekter")));
    ShowResizeGrips(false);
    w->FreeAllDragDropHandles();
    QWidget *status = toolWindow(QStringLiteral("TfmStatus"));
    // With the action editor hidden, its buttons and boxes keep their present state.
    if (status && status->isVisible()) {
        for (const QString &name : actionButtonNames())
            if (QWidget *button = status->findChild<QWidget *>(name))
                button->hide();
        for (const char *name : {"cbMI", "cbMu", "cbRT"})
            if (QWidget *box = status->findChild<QWidget *>(QLatin1String(name)))
                box->setEnabled(false);
        if (QWidget *group = status->findChild<QWidget *>(QStringLiteral("gbLink")))
            group->hide();
    }
}

void ShowResizeGrips(bool show)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // A request to show is turned into a hide here, so callers need not test the mode themselves.
    // The grips are still raised when hidden, unlike the scan frames.
    if (!w->EditMode())
        show = false;
    showControls({QStringLiteral("shaA"), QStringLiteral("shaB"), QStringLiteral("shaC"), QStringLiteral("shaD"),
                  QStringLiteral("shaAB"), QStringLiteral("shaBD"), QStringLiteral("shaCD"), QStringLiteral("shaCA")},
                 show, true);
}

void ShowFirstScanFieldFrame(bool show)
{
    showScanFrame(QStringLiteral("1"), show);
}

void ShowSecondScanFieldFrame(bool show)
{
    showScanFrame(QStringLiteral("2"), show);
}

void LayoutTextAnswerButtons()
{
    if (MainWindowServices *w = mainWindow())
        controls::LayOutAnswerButtons(w->ProjectIni(), w->btnOkRightText(), w->btnSletTekst(), w->btnBackspace());
}

void SetPickedColor(const QColor &colour)
{
    for (const char *className : {"TfmButton", "TFmTekst", "TfmTekstLabel", "TfmEgenskBillede"}) {
        // A window without a takePickedColor hook is skipped, and the remaining ones still get the
        // colour.
        const ToolWindowHooks hooks = toolWindowHooks(QLatin1String(className));
        if (hooks.takePickedColor)
            hooks.takePickedColor(colour);
    }
    QObject *found = nullptr;
    if (FindMainFormControl(QStringLiteral("ColorDialog1"), &found))
        if (auto *dialog = qobject_cast<QColorDialog *>(found))
            dialog->setCurrentColor(colour);
}

bool IsSelectionOfKind(const QString &kind)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    // The kind is worked out from each name with the help of the project document, so it isn't
    // stored in the selection. An empty selection gives false.
    const QStringList selected = w->meSelectList();
    return std::any_of(selected.begin(), selected.end(), [&](const QString &name) {
        return core::ObjectKindFromName(name, w->ProjectIni()) == kind;
    });
}

bool IsImageName(const QString &name)
{
    return nameStartsWith(name, 'B');
}

bool IsVideoName(const QString &name)
{
    return nameStartsWith(name, 'V');
}

bool IsGifName(const QString &name)
{
    return nameStartsWith(name, 'G');
}

bool IsTextFieldName(const QString &name)
{
    return nameStartsWith(name, 'T');
}

bool IsPointEvent(const QString &id)
{
    MainWindowServices *w = mainWindow();
    return w && w->PointEventList().contains(id);
}

void SayNotInEditMode()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
}

int GetControlbarHeight(const MainWindowServices &window, QWidget *video)
{
    // The cast gives null for a null `video` as well as for another widget type, so both return 0.
    // In test mode a player whose mode is "Full" or "full" also gives 0, and any other mode gives
    // kControlBarHeight.
    auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(video);
    if (window.EditMode() || !player || player->uiMode().compare(QLatin1String("full"), Qt::CaseInsensitive) == 0)
        return 0;
    return controls::TWindowsMediaPlayer2::kControlBarHeight;
}

QAction *MainMenuItem(QWidget *form, const char *name)
{
    if (!form)
        return nullptr;
    const QString itemName = QLatin1String(name);
    // Only direct children count, so an action of the same name deeper in the window is not picked
    // up.
    if (auto *item = form->findChild<QAction *>(itemName, Qt::FindDirectChildrenOnly))
        return item;
    auto *item = new QAction(form);
    // The name must be set for the next call to find this action rather than make a second one.
    item->setObjectName(itemName);
    item->setShortcutContext(Qt::WindowShortcut);
    // Being a child of the form is not enough for the shortcut to fire; Qt needs the action added
    // to a widget.
    form->addAction(item);
    return item;
}

} // namespace quorelle::editor
