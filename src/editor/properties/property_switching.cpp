/*
 * Hides, shows and places property windows; it makes and deletes none. Nothing is remembered
 * between calls: which window is open is read afresh from the windows' visibility.
 * SwitchPropertyForm compares that window with the one the selection predicates ask for and swaps
 * the two, while OpenPropertyWindow gets its names from the caller and starts by closing the whole
 * group.
 */
#include "editor/properties/property_switching.h"

#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/select_form.h"
#include "editor/properties/shape_form.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

QWidget *window(const char *className)
{
    return toolWindow(QLatin1String(className));
}

bool shown(const char *className)
{
    QWidget *w = window(className);
    return w && w->isVisible();
}

bool multiSelecting()
{
    MainWindowServices *w = mainWindow();
    return w && w->MultiSelectHeld();
}

} // namespace

bool IsPropertyWindow(const QWidget *candidate)
{
    // Without this test a null candidate would match the first name that has no window yet, since
    // its lookup gives null too.
    if (!candidate)
        return false;
    for (const char *name :
         {"TfmEgenskGif", "TfmEgenskBillede", "TfmTekstLabel", "TFmTekst", "TfmButton", "TfmShape", "TSideDesign"}) {
        if (window(name) == candidate)
            return true;
    }
    return false;
}

void CentreOverMainWindow(const QWidget &form, QWidget *window)
{
    // The frame counts the title bar and borders. For a frame at (0, 0) of 1000 x 800 the centre
    // is (499, 399), so a 200 x 100 window goes to (399, 349).
    const QRect outer = form.frameGeometry();
    window->move(outer.center() - QPoint(window->width() / 2, window->height() / 2));
}

void BringToFrontWhenShown(QWidget *window)
{
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

void ClosePropertyForms(const QString &keep)
{
    for (const char *name : {"TfmEgenskGif", "TfmStatus", "TfmTekstLabel", "TfmScanForm", "TfmTalk",
                             "TfmEgenskBillede", "TFmTekst", "TfmButton", "TSideDesign", "TfmShape"}) {
        if (keep == QLatin1String(name))
            continue;
        if (QWidget *w = window(name))
            w->hide();
    }
}

void SwitchPropertyForm()
{
    const char *open = nullptr;
    // There is no break, so if several are shown the last name in this list counts as the open
    // one.
    for (const char *name :
         {"TfmEgenskGif", "TfmEgenskBillede", "TFmTekst", "TfmButton", "TSideDesign", "TfmShape", "TfmTekstLabel"}) {
        if (shown(name))
            open = name;
    }
    if (open) {
        // Read before the loop moves anything. The lookup cannot be null here, as shown() has just
        // found this window visible.
        const QPoint place = window(open)->pos();
        for (const char *name :
             {"TfmEgenskGif", "TfmTekstLabel", "TfmEgenskBillede", "TFmTekst", "TfmButton", "TSideDesign", "TfmShape"}) {
            if (QWidget *w = window(name))
                w->move(place);
        }
    }
    // The shared place is already handed out by now; holding the multi-select stops just the swap.
    if (multiSelecting())
        return;

    // Later rules win.
    const char *wanted = nullptr;
    if (IsGifSelected())
        wanted = "TfmEgenskGif";
    if (IsImageSelected())
        wanted = IsLabelImageSelected() ? "TfmTekstLabel" : "TfmEgenskBillede";
    if (IsTextFieldSelected())
        wanted = "TFmTekst";
    if (IsButtonSelected())
        wanted = "TfmButton";
    if (IsShapeSelected())
        wanted = "TfmShape";
    if (IsPageSelected())
        wanted = "TSideDesign";
    // A Flash movie, a video or a hotspot has no window: `wanted` stays none.

    for (const char *name :
         {"TfmEgenskGif", "TfmEgenskBillede", "TfmTekstLabel", "TFmTekst", "TfmButton", "TfmShape", "TSideDesign"}) {
        // A window that already fits stays up, so it is not hidden and shown again.
        if (open && qstrcmp(open, name) == 0 && (!wanted || qstrcmp(wanted, name) != 0))
            window(name)->hide();
    }
    if (wanted && open) {
        if (QWidget *w = window(wanted)) {
            w->show();
            w->raise();
        }
    }
    // The shape window, already open, follows the selection to another shape.
    if (wanted && qstrcmp(wanted, "TfmShape") == 0)
        if (TfmShape *shape = existingFmShape(); shape && shape->isVisible())
            shape->FillFromSelection();
}

void OpenPropertyWindow(const QWidget &form, const QString &mainName, const QString &shownName, bool mayShow)
{
    // This may hide the main window as well; it then comes back only if `shownName` names it too.
    ClosePropertyForms();
    QWidget *main = toolWindow(mainName);
    if (main)
        CentreOverMainWindow(form, main);
    if (mayShow && !TargetPickerPicking() && !multiSelecting()) {
        if (QWidget *other = toolWindow(shownName)) {
            if (other != main)
                CentreOverMainWindow(form, other);
            other->show();
        }
    }
    BringToFrontWhenShown(main);
}

} // namespace quorelle::editor
