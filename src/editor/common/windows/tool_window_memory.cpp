/*
 * Remembers in the settings store which tool windows are visible, closes them, and later shows
 * them again from those flags. The tables at the top drive all of it: two pair a window class with
 * its flag, the others fix the order of closing, showing and raising. Windows are looked up by
 * class name at each use, and those not registered are skipped. A hide must come before the
 * restore that relies on it, and a new window usually needs a place in several tables.
 */
#include "editor/common/windows/tool_window_memory.h"

#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"

#include <QWidget>

namespace quorelle::editor {

namespace {

// Pairs a registered class name with its settings key. The key spellings vary in case and form, so
// they cannot be derived from the class name.
struct Remembered
{
    const char *className;
    const char *flag;
};

// Windows made on demand: a flag is written only while the window exists.
constexpr Remembered kMultiPaste{"TfmMultiPaste", "WasOpenMultipaste"};
constexpr Remembered kEffect{"TfmEffect", "WasOpenfmEffect"};
constexpr Remembered kObjects{"TfmObjects", "WasOpenfmObjects"};
constexpr Remembered kTemplates{"TfmTemplateObject", "WasOpenfmTemplateObject"};
constexpr Remembered kOnDemand[] = {kMultiPaste, kEffect, kObjects, kTemplates};

// The other windows, in the order their flags are written.
constexpr Remembered kMadeAtStart[] = {
    {"TfmAutomation", "WasOpenAutomation"},   {"TfmTalk", "WasOpenFmTalk"},
    {"TfmCrossword", "WasOpenFmCrossWord"},   {"TfmTimeline", "WasOpenTimeline"},
    {"TfmMemory", "WasOpenFmMemory"},         {"TfmEgenskGif", "WasOpenEgenskGif"},
    {"TfmSoundRec", "WasOpenSoundRec"},       {"TfmTekstLabel", "WasopenTekstLabel"},
    {"TfmScanForm", "WasOpenSkanner"},        {"TfmStatus", "WasOpenStatus"},
    {"TTools1", "WasOpenTools"},              {"TTools2", "WasOpenTools2"},
    {"TFmTekst", "WasOpenTekst"},             {"TfmButton", "WasOpenButton"},
    {"TfmSideliste", "WasOpenSideliste"},     {"TImagesBoard", "WasOpenImageBoard"},
    {"TSideDesign", "WasOpenSidedesign"},     {"TfmEgenskBillede", "WasOpenBilledEgensk"},
    {"TfmShape", "WasOpenfmShape"},
};

// Closed by a hide, in this order (the page list and the shape properties are not).
constexpr const char *kClosedByHide[] = {
    "TfmAutomation", "TfmEgenskGif", "TfmCrossword", "TTools1",     "TTools2",
    "TFmTekst",      "TImagesBoard", "TfmButton",    "TfmTimeline", "TSideDesign",
    "TfmStatus",     "TfmScanForm",  "TfmEgenskBillede", "TfmMemory", "TfmTekstLabel",
};
// The last two classes have no flag in any table, so a restore does not bring them back.
constexpr const char *kClosedWhenMade[] = {"TfmMultiPaste", "TfmTemplateObject", "TfmObjects", "TfmEffect",
                                           "TfmTalk",       "TfmRandomPage",     "TfmSavedPages"};

// Shown or hidden by a restore, in this order.
constexpr const char *kRestoreOrder[] = {
    "TfmTalk",   "TfmEgenskGif", "TfmAutomation", "TfmCrossword", "TfmTekstLabel",    "TfmStatus", "TfmScanForm",
    "TTools1",   "TTools2",      "TFmTekst",      "TfmSideliste", "TfmButton",        "TfmMemory", "TImagesBoard",
    "TSideDesign", "TfmEgenskBillede", "TfmShape", "TfmTimeline", "TfmSoundRec",
};

// Each raise puts a window above the ones before it, so the last visible name here ends on top of
// the others.
constexpr const char *kFrontOrder[] = {
    "TfmEgenskGif", "TTools1",     "TTools2",       "TFmTekst",  "TImagesBoard",     "TfmButton",
    "TfmTimeline",  "TSideDesign", "TfmStatus",     "TfmScanForm", "TfmEgenskBillede", "TfmMemory",
    "TfmTekstLabel", "TfmMultiPaste", "TfmTalk",    "TfmRandomPage", "TfmSavedPages",
};

const QString kSection = QStringLiteral("QTB/Temp");

QWidget *window(const char *className)
{
    return toolWindow(QLatin1String(className));
}

QString key(const char *flag)
{
    return QLatin1String(flag);
}

// A flag that was never written or has been forgotten reads as false, so its window counts as
// closed.
bool flagOf(const Remembered &r)
{
    return core::SettingsIni().readBool(kSection, key(r.flag), false);
}

// Searches only the windows made at start; "TTools1" gives "WasOpenTools", and an on-demand class
// gives null. Each class in kRestoreOrder must therefore also stand in kMadeAtStart, or the
// restore would read an empty key.
const char *flagOfClass(const char *className)
{
    for (const Remembered &r : kMadeAtStart)
        if (qstrcmp(r.className, className) == 0)
            return r.flag;
    return nullptr;
}

/// The main tool window's second tool bar, hidden in its small form.
QWidget *toolBar2()
{
    QWidget *tools = window("TTools1");
    return tools ? tools->findChild<QWidget *>(QStringLiteral("ToolBar2")) : nullptr;
}

void hide()
{
    // All flags are written before the first close, since a closed window is no longer visible and
    // would be stored as false. For the same reason a second hide without a restore between them
    // stores false for the windows the first one closed.
    core::SettingsStore &settings = core::SettingsIni();
    for (const Remembered &r : kOnDemand)
        if (QWidget *w = window(r.className))
            settings.writeBool(kSection, key(r.flag), w->isVisible());
    for (const Remembered &r : kMadeAtStart)
        if (QWidget *w = window(r.className))
            settings.writeBool(kSection, key(r.flag), w->isVisible());
    // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be false
    // when only its tool window is closed, and the small form would be recorded by mistake.
    if (QWidget *bar = toolBar2())
        settings.writeBool(kSection, QStringLiteral("ToolsSmall"), bar->isHidden());

    for (const char *className : kClosedByHide)
        if (QWidget *w = window(className))
            w->close();
    // close() sends a close event even to a hidden window, so the check keeps the recorder's close
    // handling from running when it is not open.
    if (QWidget *recorder = window("TfmSoundRec"); recorder && recorder->isVisible())
        recorder->close();
    for (const char *className : kClosedWhenMade)
        if (QWidget *w = window(className))
            w->close();
}

void restore()
{
    core::SettingsStore &settings = core::SettingsIni();
    // This window is shown or hidden to match its flag, while the effects, templates and objects
    // windows below are only ever shown: a false flag leaves them as they are.
    if (QWidget *w = window(kMultiPaste.className))
        w->setVisible(flagOf(kMultiPaste));
    if (QWidget *w = window(kEffect.className); w && flagOf(kEffect))
        w->show();
    for (const Remembered &r : {kTemplates, kObjects}) {
        QWidget *w = window(r.className);
        if (!w || !flagOf(r))
            continue;
        // A window may have registered its own way of being shown with its content filled in; that
        // is preferred over a bare show().
        const ToolWindowHooks hooks = toolWindowHooks(QLatin1String(r.className));
        if (hooks.showFilled)
            hooks.showFilled();
        else
            w->show();
    }
    // Sets both directions: with "WasOpenTools" true and "WasOpenTools2" false, TTools1 is shown
    // and TTools2 hidden.
    for (const char *className : kRestoreOrder)
        if (QWidget *w = window(className))
            w->setVisible(settings.readBool(kSection, key(flagOfClass(className)), false));

    // These two flags serve one restore only, so they go after the loop above has read them;
    // another restore without a hide before it will not open the windows again.
    settings.deleteKey(kSection, key(kTemplates.flag));
    settings.deleteKey(kSection, key(kObjects.flag));
    if (QWidget *bar = toolBar2())
        bar->setVisible(!settings.readBool(kSection, QStringLiteral("ToolsSmall"), false));
}

} // namespace

void HideOrRestoreToolWindows(bool hideWindows)
{
    if (hideWindows)
        hide();
    else
        restore();
}

void ForgetOpenToolWindows()
{
    core::SettingsStore &settings = core::SettingsIni();
    settings.deleteKey(kSection, QStringLiteral("ToolsSmall"));
    // The automation window's flag is left in place, and so are those in kOnDemand, which this
    // loop does not reach.
    for (const Remembered &r : kMadeAtStart)
        if (qstrcmp(r.className, "TfmAutomation") != 0)
            settings.deleteKey(kSection, key(r.flag));
}

void BringToolWindowsToFront(QWidget *form)
{
    for (const char *className : kFrontOrder)
        if (QWidget *w = window(className); w && w->isVisible())
            w->raise();
    // Raised last so that the given form ends above the tool windows.
    if (form && form->isVisible())
        form->raise();
}

} // namespace quorelle::editor
