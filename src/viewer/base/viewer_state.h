#pragma once

#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "media/play/linked_project_start.h"

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quorelle::viewer {

/// The state that the Viewer's main window holds for the whole program: the open project,
/// the start options and the flags that every part of the Viewer reads and writes on the
/// GUI thread. One instance, reached through viewerState().
struct ViewerState
{
    // The open project: ProjectFolder + ProjectName + ProjectExt; the data folder is
    // ProjectFolder + ProjectName + "/".
    core::IniDocument ProjectIni;
    QString ProjectFolder;
    QString ProjectName;
    QString ProjectExt = QStringLiteral(".qtp");
    /// The per-user "tempUserIni.ini" (objects' places while they are moved).
    core::IniDocument UserTempIni;

    int CurrentPage = 1;
    int StartPage = -1;
    int ScaleMode = -1;
    /// -1 not docked, 0 docked at the left screen edge, 1 at the right.
    int CustomPosition = -1;
    /// The projects whose links started this Viewer one from another, from its command
    /// line; the open project is not among them.
    QStringList LinkedFrom;
    /// The Viewers this one started for linked projects.
    media::StartedViewers StartedLinkedViewers;
    double ProjectScale = 1.0;

    bool Closing = false;
    bool StartupDone = false;
    bool PageChanging = false;
    bool LinkedProjectOpened = false;

    /// 0 hand cursor on active objects, 1 the big red cursor, 2 the page wants none.
    quint8 CursorMode = 0;
    /// The cursor of active objects (the custom cursor once made).
    QCursor ObjectCursor = QCursor(Qt::PointingHandCursor);

    int GazeButtonSize = 140;
    bool MpaciReady = false;
    QString BuildDateText;
    int BuildDate = 0;

    bool BackgroundSoundOn = false;

    /// Position in the page list that the page steps walk (see the page list window).
    int PageListIndex = 0;

    // ---- The object mouse road ----
    /// The hold-mouse delay ran out while the button was held.
    bool HoldDelayPassed = true;
    /// The mouse is over a link of a text field, and that link's id.
    bool MouseOverLink = false;
    QString LinkUnderMouse;
    /// The object the mouse entered last; none after it left.
    QPointer<QWidget> HoverControl;
    /// The last press inside its control (the drag offset), and whether it is still down.
    int MouseDownX = 0;
    int MouseDownY = 0;
    bool MouseDownFlag = false;
    // ---- end of the object mouse road ----

    // ---- Click-to-place words ----
    /// The shape and the button chosen so far on a click-to-place page.
    QPointer<QWidget> PressedShape;
    QPointer<QWidget> PressedButton;
    // ---- end of click-to-place words ----

    // ---- Timers and shutdown ----
    /// The maker's web site opens when the program ends (a click on the closing logo sets
    /// it; it moves to the tools window once that exists).
    bool OpenWebOnExit = false;
    // ---- end of timers and shutdown ----

    // ---- Text-field typing and links ----
    /// The links of the text field entered last (the media holder's hidden list).
    core::TextFieldLinkList TextLinks;
    /// What a key-down in a text field kept for its key-up: `ready` is FirstKeyPending, `a`
    /// EditSelStart, `b` EditSelEnd and `length` EditOldLength.
    core::LinkEditSnapshot TextEdit;
    // ---- end of text-field typing and links ----

    // ---- Click execution ----
    /// The case of the letter buttons (`AKey`) that "key:swap" turns; kept for the whole run.
    bool KeyCaseUpper = true;
    // ---- end of click execution ----

    /// ProjectFolder + ProjectName + "/".
    QString dataFolder() const { return ProjectFolder + ProjectName + QLatin1Char('/'); }
    /// True when a project file is named (the document may still be empty).
    bool hasProject() const { return !ProjectName.isEmpty(); }
};

/// The Viewer's one state object.
ViewerState &viewerState();

/// Puts every field back to its start value (a test begins from a fresh Viewer).
void resetViewerState();

} // namespace quorelle::viewer
