/*
 * Finds which help place belongs to a widget and opens it. A fixed table maps window class names
 * to a topic and a manual section; the look-up by widget climbs from the widget's window through
 * askers and parents until one window names its own help or has a row. ShowWindowHelp hands the
 * result to the core help, and the button made here calls it when clicked. If the climb finds
 * nothing, the manual's index is used, so there is a place to open in every case.
 */
#include "editor/common/windows/window_help.h"

#include "controls/services/button_texts.h"
#include "controls/services/widget_dialog_service.h"
#include "core/help/context_help.h"

#include <QApplication>

#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace quorelle::editor {

namespace {

// Holds plain pointers to string literals, which lets the table be constexpr and keeps its texts
// valid for the whole run.
struct WindowHelpRow
{
    // The class name without its namespace, in the exact case of the class: the comparison tells
    // "TFm" from "Tfm".
    const char *window;
    const char *topic;
    const char *manualSection;
};

// One row per window the editor makes, the media windows of its test mode included. The topic
// is the window's page on the maker's site; the section is where the shipped manual describes
// the window itself. tests/editor/help/window_help_rows_test.cpp finds every window class of the
// editor and the media windows and fails on one without a row here.
constexpr WindowHelpRow kWindowHelp[] = {
    {"TMainForm", "0", "index"},
    {"TSplashForm", "0", "index"},
    {"TfmAbout", "0", "index"},
    {"TTools1", "34", "project#tools"},
    {"TTools2", "34", "project#tools"},
    {"TStartForm", "0", "project#start"},
    {"TfmNewProject", "0", "project#start"},
    {"TfmRes", "screen-size", "project#screen-size"},
    {"TfmSideliste", "11", "project#pages"},
    {"TfmSavedPages", "11", "project#pages"},
    {"TfmInsertPage", "11", "project#pages"},
    {"TfmRandomPage", "random-page", "project#random-page"},
    {"TfmMultiPaste", "multi-paste", "project#multi-paste"},
    {"TfmGrid", "grid", "project#grid"},
    {"TfmUndo", "undo", "project#undo"},
    {"TSideDesign", "9", "project#page-design"},
    {"TfmselectKey", "9", "project#page-design"},
    {"TfmPrint", "20", "project#print"},
    {"TfmValg", "24", "project#picture-choice"},
    {"TfmEgenskBillede", "4", "objects#pictures"},
    {"TfmResize", "5", "objects#pictures"},
    {"TfmInfo", "5", "objects#pictures"},
    {"TfmEditor", "4", "objects#pictures"},
    {"TImagesBoard", "3", "objects#pictures"},
    {"TfmLup", "3", "objects#pictures"},
    {"TfmEgenskGif", "6", "objects#gif"},
    {"TfmConvertVideo", "video", "objects#video"},
    {"TfmWindowsVideoDisplay", "video", "objects#video"},
    {"TfmVideoDisplayButtons", "video", "objects#video"},
    {"TFmTekst", "7", "objects#text"},
    {"TfmEditText", "7", "objects#text"},
    {"TfmTekstLabel", "1", "objects#bubbles"},
    {"TfmShape", "shapes", "objects#shapes"},
    {"TfmButton", "buttons", "objects#buttons"},
    {"TfmAlign", "align", "objects#align"},
    {"TfmEffect", "1", "objects#effects"},
    {"TfmSymbols", "1", "objects#effects"},
    {"TfmAutoOpen", "21", "objects#photo-cards"},
    {"TfmObjects", "page-objects", "objects#page-objects"},
    {"TfmTemplateObject", "object-templates", "objects#object-templates"},
    {"TfmStatus", "13", "actions"},
    {"TfmSelect", "13", "actions"},
    {"TfmSideskift", "13", "actions#page-change"},
    {"TfmPStyle", "13", "actions#page-change"},
    {"TfmSelectFolder", "32", "actions#folders"},
    {"TfmFolderViewer", "32", "actions#folders"},
    {"TfmThumbViewer", "32", "actions#folders"},
    {"TfmFolderviewerRec", "32", "actions#folders"},
    {"TfmJukebox", "33", "actions#sound-folders"},
    {"TfmYoutube", "31", "actions#links"},
    {"TfmYoutubeSimple", "31", "actions#links"},
    {"TfmSoundboard", "12", "actions#sounds"},
    {"TfmSoundRec", "12", "actions#sounds"},
    {"TfmTimeline", "18", "timelines"},
    {"TfmTimeEvents", "18", "timelines"},
    {"TfmChooseTimeline", "18", "timelines"},
    {"TfmTransmitEvent", "18", "timelines"},
    {"TfmTestProject", "0", "testing"},
    {"TfmFrame", "0", "testing"},
    {"TfmDisplay", "0", "testing"},
    {"TfmImageDisplay", "0", "testing"},
    {"TfmPopUp", "0", "testing"},
    {"TfmLog", "log", "testing#logs"},
    {"TfmTestLog", "log", "testing#logs"},
    {"TfmAutomation", "28", "templates#automation"},
    {"TfmMemory", "25", "templates#memory"},
    {"TfmMemoryPopUp", "25", "templates#memory"},
    {"TfmCrossword", "27", "templates#crossword"},
    {"TfmPuzzle", "39", "templates#pairs"},
    {"TfmScanForm", "22", "scanning"},
    {"TfmTalk", "22", "scanning"},
    {"TfmPak", "19", "packing"},
    {"TfmUpdatePack", "19", "packing#update"},
};

// Cuts the namespace off: "quorelle::editor::TfmUndo" becomes "TfmUndo". Without a colon
// lastIndexOf gives -1, so the cut starts at 0 and the name stays whole. A class without Q_OBJECT
// reports the name of its nearest base that has it, and would be looked up under that.
QString classNameOf(const QWidget *window)
{
    const QString name = QLatin1String(window->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// Searches from the top, so the first of two rows with the same class would win. The pointer leads
// into the static table and stays valid; null means no row.
const WindowHelpRow *rowOf(const QString &className)
{
    for (const WindowHelpRow &row : kWindowHelp)
        if (className == QLatin1String(row.window))
            return &row;
    return nullptr;
}

} // namespace

std::optional<WindowHelpPlace> WindowHelpRowOf(const QString &className)
{
    if (const WindowHelpRow *row = rowOf(className))
        return WindowHelpPlace{QLatin1String(row->topic), QLatin1String(row->manualSection)};
    return std::nullopt;
}

WindowHelpPlace WindowHelpOf(const QString &className)
{
    // Topic "0" and section "index" are also what the table gives the main form.
    return WindowHelpRowOf(className).value_or(WindowHelpPlace{QStringLiteral("0"), QStringLiteral("index")});
}

namespace {

/// The window a dialog of the dialog service was asked from, while it is still there.
const QWidget *askedFrom(const QWidget *dialog)
{
    auto *asker = qobject_cast<QWidget *>(dialog->property(controls::kDialogAskedFrom).value<QObject *>());
    // An asker that is not a top-level window now gives null, and the climb then goes on by the
    // parent instead.
    return asker && QApplication::topLevelWidgets().contains(asker) ? asker : nullptr;
}

} // namespace

// Each step prefers the asker to the parent, and takes the parent's whole window rather than the
// parent itself. A question without a row of its own, asked from TfmUndo, so ends at "undo" and
// "project#undo". A null widget skips the loop and gets the default.
WindowHelpPlace WindowHelpOf(const QWidget *widget)
{
    // A panel laid over a window as a window of its own belongs to the window below it; a
    // question belongs to the window that asked it.
    for (const QWidget *window = widget ? widget->window() : nullptr; window;
         window = askedFrom(window) ? askedFrom(window)
                                    : window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // A window whose subject changes with what it shows names its section itself.
        const QString section = window->property(kWindowHelpSection).toString();
        // The section alone decides. A window that sets it without a topic returns an empty topic,
        // and one that sets only the topic is looked up in the table.
        if (!section.isEmpty())
            return {window->property(kWindowHelpTopic).toString(), section};
        // No row is no end: the climb goes on to the window above.
        if (const std::optional<WindowHelpPlace> row = WindowHelpRowOf(classNameOf(window)))
            return *row;
    }
    // No row has an empty class name, so this reaches the default.
    return WindowHelpOf(QString());
}

void ShowWindowHelp(const QWidget *widget)
{
    // Worked out anew at each call, so a window that has changed its help properties since the
    // last one gets the help of what it shows now.
    const WindowHelpPlace place = WindowHelpOf(widget);
    core::ShowContextHelp(place.topic, place.manualSection);
}

QToolButton *MakeWindowHelpButton(QWidget *window)
{
    // The window is the button's parent and deletes it, so the caller places it but does not own
    // it.
    auto *button = new QToolButton(window);
    button->setObjectName(QStringLiteral("btnWindowHelp"));
    button->setText(QStringLiteral("?"));
    controls::NameButton(button, QStringLiteral("Hjælp"));
    // The button may get another parent when it is placed and could then outlive the window, so
    // the window is held by a guarded pointer that turns null on its deletion. The button as
    // context ends the connection with the button.
    QObject::connect(button, &QToolButton::clicked, button, [window = QPointer<QWidget>(window)] {
        if (window)
            ShowWindowHelp(window);
    });
    return button;
}

} // namespace quorelle::editor
