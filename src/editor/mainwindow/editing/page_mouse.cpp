/*
 * Handles the mouse on the page and its objects in the editor window, in edit mode and in play.
 * Presses go down a shared road, `PressPageObject` or `PagePressed`, which asks `PressHost` for
 * the editor's answers; entering, leaving, moving and releasing are decided here. The handlers
 * share their state through the main form: the selection, the press point, the mode flags and the
 * timers. A press leaves the point and the flags that the following moves and the release read, so
 * what a press sets must still stand when the release comes. Text fields, double clicks, clicks
 * and video buttons are passed on to free functions of the same namespace.
 */
#include "editor/mainwindow/editing/page_mouse.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/mainwindow/editing/text_field_mouse.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/test_mode_mouse.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/mainwindow/testmode/video_objects.h"

#include "controls/objects/crossword_widgets.h"
#include "controls/objects/gif.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/shape2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_edits.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/action_editor.h"
#include "editor/events/pages/page_change.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_object_controls.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace quorelle::editor {

namespace {

// Reported by `videoControlStrip` for a player whose `uiMode` is anything but "none"; other
// players and controls report 0.
constexpr int EditorControlBarStrip = 64;
// How long each letter of a spelled caption stands before the next.
constexpr quint32 kSpellLetterMs = 1500;

// The project's section for the current page: page 12 reads and writes its keys in `Side12`.
QString pageMousePageSection(const TMainForm &form)
{
    return QStringLiteral("Side") + QString::number(form.CurrentPage());
}

/// The cut frame while it is shown with its dotted pen (an area being chosen, not a cut).
bool dottedCutFrameShown(const TMainForm &form)
{
    // `isHidden` tells only whether the frame itself was hidden, so a shown frame inside a window
    // not yet on screen still counts. A missing `shCut` counts as not shown.
    auto *cut = form.findChild<controls::TShape2 *>(QStringLiteral("shCut"));
    return cut && !cut->isHidden() && cut->penStyle() == controls::psDot;
}

/// True when the clipboard offers a metafile picture.
bool clipboardHoldsMetafile()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    // The same kind of picture is offered under different format names by different platforms and
    // programs, so one match is enough.
    for (const char *type : {"image/x-wmf", "image/wmf", "image/x-emf", "image/emf", "application/x-qt-windows-mime;value=\"Enhanced Metafile\""}) {
        if (data->hasFormat(QLatin1String(type)))
            return true;
    }
    return false;
}

/// The editor's widgets as the shared crossword click sees them.
class EditorCrossword : public controls::WidgetCrossword
{
public:
    // Built anew for a single click, so it may hold nothing that must last until the next one: the
    // picked cell and tile live on the form.
    explicit EditorCrossword(TMainForm &form) : WidgetCrossword(form.ProjectIni(), &form), m_form(form) {}

    QObject *pickedCell() const override { return m_form.CrosswordCell; }
    // The cast gives null for a null cell or one that is no widget, so passing nullptr here takes
    // the pick away.
    void setPickedCell(QObject *cell) override { m_form.CrosswordCell = qobject_cast<QWidget *>(cell); }
    QObject *pickedTile() const override { return m_form.CrosswordTile; }
    void setPickedTile(QObject *tile) override { m_form.CrosswordTile = qobject_cast<QWidget *>(tile); }
    void scorePoint(const QString &identifier) override { mouseNeighbours().ScorePointEvent(identifier); }

private:
    TMainForm &m_form;
};

} // namespace

/// The editor's answers to the press road: test mode's, and in edit mode the selection,
/// the property windows and the rubber band.
class PageMouseHandlers::PressHost : public TestModeMouseHost
{
public:
    // The handlers are still being constructed when this runs, so the reference may be stored here
    // but not used.
    PressHost(TMainForm &form, PageMouseHandlers &handlers) : TestModeMouseHost(form), m_form(form), m_handlers(handlers) {}

    // The hold delay counts only in play with scan mode 0. `release` tests the same two conditions
    // before it looks at the hold timer, so the two must change together.
    bool holdGateOn() const override { return !m_form.EditMode() && mouseNeighbours().ScanMode() == 0; }
    platform::Timer *holdTimer() override { return m_form.timers().tiHoldMouseDelay; }
    // A pointer to the form's own flag, so that the shared press code can change it and not just
    // read it.
    bool *holdDelayPassed() override { return &m_form.HoldDelayPassed; }
    bool closing() const override { return m_form.Closing(); }
    bool playing() const override { return !m_form.EditMode(); }

    // Decides whether a press goes further. Refusals come first, so a refused press changes
    // neither cursor nor selection. False is also the answer for a press that has already been
    // dealt with in full here.
    bool pressTaken(Kind kind, QWidget *control, Qt::MouseButton button, const QPoint &at) override
    {
        if (m_handlers.pressRefused(kind))
            return false;
        if (control->cursor().shape() == Qt::SizeAllCursor
            || (kind == Kind::Video && control->cursor().shape() == Qt::WhatsThisCursor))
            control->unsetCursor();
        // A picture in edit mode has a whole press handling of its own, which ends in
        // `ObjectMouseDown`. The answer false keeps the press from being dispatched from here as
        // well.
        if (kind == Kind::Picture && m_form.EditMode()) {
            m_handlers.pressPictureInEditMode(control, button, at);
            return false;
        }
        // A button that is not (or no longer) one of the page's objects takes no press.
        if (kind == Kind::Button && !ObjectNodeOf(control))
            return false;
        // Reached only in play, since a picture in edit mode has left above. The matching call
        // with false comes in `release`, when the label is dropped.
        if (kind == Kind::Picture && m_form.ProjectIni().readBool(control->objectName(), QStringLiteral("Dragable"), false))
            mouseNeighbours().RenderTextLabel(control, true);
        return true;
    }

    bool takeCountedPress(Kind kind, QWidget *control) override
    {
        // The record buttons go in both cases, also when the button is only taken as the place for
        // the framed area.
        m_form.SetRecButtons(nullptr, false);
        // While an area is being chosen with the dotted cut frame a button press keeps the
        // selection: the button only becomes where the framed area goes (the dispatcher would
        // take it into the selection list and lay the picture's outline on it at the release).
        if (kind != Kind::Button || !dottedCutFrameShown(m_form))
            return true;
        m_form.CopyToButtonTarget = control;
        editorWindowNeighbours().LoadButtonEditor(control);
        return false;
    }

    void selectControl(QWidget *control) override
    {
        // The old selection is cleared before the new control is set; in the other order the
        // clearing could take the new one with it.
        ClearSelection();
        m_form.SelectObject().Ctrl = control;
        m_form.SelectObject().sTag.clear();
    }

    bool preparePress(Kind kind, QWidget *control, Qt::MouseButton button, const QPoint &) override
    {
        m_handlers.crosswordClick(kind, control);
        if (kind == Kind::Gif)
            m_handlers.prepareGif(control, button);
        if (kind == Kind::Button)
            editorWindowNeighbours().LoadButtonEditor(control);
        // Height over width, kept for the object just pressed: 200 wide and 100 high gives 0.5.
        // The cast must come before the division, or the integers would give 0. A control without
        // width is passed over to avoid a division by zero, and the earlier ratio then stays.
        if (kind != Kind::Shape && kind != Kind::Button && control->width() > 0)
            m_form.fObjects = double(control->height()) / control->width();
        return true;
    }

    int videoControlStrip(QWidget *control) const override
    {
        // The cast is null for a control that is no player, which gives 0 just as a player without
        // controls does.
        auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control);
        return player && player->uiMode() != QLatin1String("none") ? EditorControlBarStrip : 0;
    }

    // A video passes the left button, whichever was pressed.
    void dispatchPress(Kind kind, int x, int y, Qt::MouseButton button, QWidget *control) override
    {
        ObjectMouseDown(m_form, x, y, kind == Kind::Video ? Qt::LeftButton : button, control);
    }

    void buttonPressed(QWidget *) override { mouseNeighbours().FocusButtonTexts(); }

    bool spellCaption(QWidget *control) override
    {
        // False leaves the button to its ordinary press. Only a button whose `spell` key is set is
        // spelled, starting at the first letter of the caption it has now.
        auto *button = qobject_cast<controls::TZelbutton *>(control);
        if (!button || !m_form.ProjectIni().readBool(control->objectName(), QStringLiteral("spell"), false))
            return false;
        m_handlers.spellFrom(button, button->caption(), 0);
        return true;
    }

    bool pageTakesPress() override
    {
        // The move cursors are taken off before any refusal below, so they go even when the page
        // does not take the press.
        QWidget *page = m_form.Siden();
        if (page->cursor().shape() == Qt::SizeAllCursor)
            page->unsetCursor();
        for (QWidget *arrow : {m_form.Tilbage(), m_form.Frem()}) {
            if (arrow)
                arrow->unsetCursor();
        }
        if (m_form.ColorPickMode || mouseNeighbours().TransmitPromptVisible())
            return false;
        // A press on the bare page ends flood fill instead of being refused: the mode goes off and
        // the press carries on as a normal one.
        if (m_form.FloodFillMode) {
            m_form.FloodFillMode = false;
            page->unsetCursor();
        }
        // Running block scanning keeps the press from the page in play only; in edit mode it does
        // not matter.
        const bool scanningBlocks = mouseNeighbours().ScanRowModeRunning();
        if (mouseNeighbours().TargetPickerVisible() || !m_form.ProjectOpen() || (!m_form.EditMode() && scanningBlocks))
            return false;
        // The clipboard may have changed since the last press, so the menu item is set afresh on
        // each press the page takes.
        if (auto *pasteMetafile = m_form.findChild<QAction *>(QStringLiteral("Indstmetafil1")))
            pasteMetafile->setVisible(clipboardHoldsMetafile());
        return true;
    }

    bool refusedWhileRecording() override
    {
        if (!mouseNeighbours().RecorderRecording())
            return false;
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return true;
    }

    void hideRecordButtons() override { m_form.SetRecButtons(nullptr, false); }

    // Starts the rubber band as an empty frame: a press at (30, 40) sets both corners to (30, 40).
    // `SidenMouseUp` finishes the band only while `RubberBandActive` is set.
    void setPagePress(const QPoint &at) override
    {
        m_form.RubberBandActive = true;
        m_form.PressPoint = at;
        setOutlineFrame({at.x(), at.y(), at.x(), at.y()});
        // The selection goes, and with it the frame around it.
        ClearOutlineFrame();
    }

    void saveProject() override { core::ReportWrite(m_form.ProjectIni().updateFileIfModified()); }

    void pagePressed(Qt::MouseButton button, const QPoint &) override { m_handlers.pageSelected(button); }

private:
    TMainForm &m_form;
    PageMouseHandlers &m_handlers;
};

// The host gets references to the form and to these handlers, so neither may go away before it.
PageMouseHandlers::PageMouseHandlers(TMainForm &form)
    : m_form(form)
    , m_host(std::make_unique<PressHost>(form, *this))
{
}

// Defined here because `PressHost` is complete only in this source: the unique pointer needs the
// full type to delete it.
PageMouseHandlers::~PageMouseHandlers() = default;

// True when the record buttons are out for a selected object with another name than this
// control's. `enter` and `leave` then stop early, so passing over other objects does not move the
// selection away from the one the buttons belong to. Without a selection the answer is false.
bool PageMouseHandlers::recButtonsShownForAnother(QWidget *control)
{
    QWidget *current = m_form.SelectObject().Ctrl;
    return m_form.RecButtonsShown() && current && current->objectName() != control->objectName();
}

void PageMouseHandlers::enter(Kind kind, QWidget *control)
{
    if (m_form.Closing() || IsInputBlocked())
        return;
    // Set before the early return further down, so the hovered control is right even while another
    // object's record buttons are out.
    m_form.HoveredControl = control;
    core::IniDocument &ini = m_form.ProjectIni();
    const QString name = control->objectName();
    if (auto *button = qobject_cast<controls::TZelbutton *>(control)) {
        // The caption is a hint to the author and not a text of the button. It is compared in its
        // translated form, and cleared both on the button and in the project so that it does not
        // come back from the stored keys.
        if (button->caption() == core::TranslateText(QStringLiteral("Dobbeltklik for at ændre tekst og farve"))) {
            button->setCaption(QString());
            ini.writeString(name, QStringLiteral("Caption"), QString());
        }
    }
    if (recButtonsShownForAnother(control))
        return;
    // In edit mode the selection follows the mouse only over pictures while multi-select is held.
    // In play the object under the mouse becomes the selection at once.
    if (m_form.EditMode()) {
        if (kind == Kind::Picture && m_form.MultiSelectHeld()) {
            ClearSelection();
            m_form.SelectObject().Ctrl = control;
        }
    } else {
        ClearSelection();
        m_form.SelectObject().Ctrl = control;
        m_form.SelectObject().sTag.clear();
        ShowHighlightFrame(control, false);
        if (kind == Kind::Picture || kind == Kind::Button) {
            // A button counts as clickable without any click action when its `MemValue` is not 0;
            // a picture needs an action. With no action and `MemValue` 3, a button gets the hand
            // and a picture does not.
            const bool clickable = HasClickAction(name, QStringLiteral("All"))
                                   || (kind == Kind::Button && ini.readInteger(name, QStringLiteral("MemValue"), 0) != 0);
            // The page's `ActiveCursor` key turns the hand off for its objects. The cursor is then
            // unset rather than left alone, since an earlier visit may have given the control one.
            if (clickable && !ini.readBool(pageMousePageSection(m_form), QStringLiteral("ActiveCursor"), false)) {
                if (m_form.CursorMode == 1)
                    control->setCursor(m_form.ObjectCursor());
                else
                    control->setCursor(Qt::PointingHandCursor);
            } else {
                control->unsetCursor();
            }
        }
    }
    // Comes last, so the actions start with the selection already moved to the entered object in
    // play.
    RunMouseInActions(m_form, control);
}

void PageMouseHandlers::leave(Kind, QWidget *control)
{
    if (m_form.Closing() || IsInputBlocked())
        return;
    m_form.HoveredControl = nullptr;
    // The counterpart of the call with false in `enter`; both are made in play only.
    if (!m_form.EditMode())
        ShowHighlightFrame(control, true);
    // The actions for leaving are started without naming the control, and not at all when nothing
    // is selected.
    if (!m_form.SelectObject().Ctrl)
        return;
    if (recButtonsShownForAnother(control))
        return;
    if (m_form.FollowLinkMode)
        return;
    RunMouseOutActions(m_form);
}

void PageMouseHandlers::move(Kind kind, QWidget *control, const QPoint &at)
{
    if (m_form.Closing() || IsInputBlocked())
        return;
    // In play a move can drag the object itself; in edit mode only an outline or an area frame
    // follows the mouse.
    if (!m_form.EditMode()) {
        mouseNeighbours().DragObjectInTestMode(control, at.x(), at.y());
        return;
    }
    if (kind != Kind::Picture) {
        DragOutlineFrame(control, at.x(), at.y());
        return;
    }
    // Pictures need a selected image before they can be dragged or framed; the other kinds went to
    // the outline frame above.
    if (!IsImageSelected())
        return;
    if (!m_form.CutAreaMode && !m_form.CopyAreaMode) {
        DragOutlineFrame(control, at.x(), at.y());
        return;
    }
    LoadNamedCursor(m_form.CutAreaMode ? QStringLiteral("CutCursor") : QStringLiteral("CopyAreaCursor"));
    // The frame follows only between a left press and its release. A pressed control still gets
    // moves from outside its edges, so the point is held within the picture: in one 200 wide, x =
    // -5 becomes 0 and x = 230 becomes 200.
    if (m_form.AreaFrameActive)
        DrawPictureAreaFrame(qBound(0, at.x(), control->width()), qBound(0, at.y(), control->height()), control);
}

bool PageMouseHandlers::pressRefused(Kind kind) const
{
    // The silent refusals come before the recorder's, which opens a message: a press refused for
    // another reason does not show it.
    if (IsInputBlocked() || mouseNeighbours().ScanListEditing() || m_form.ColorPickMode
        || mouseNeighbours().TargetPickerVisible() || mouseNeighbours().TransmitPromptVisible())
        return true;
    // While flood fill is on, a picture is filled at the release, so its press must not select or
    // drag it.
    if (kind == Kind::Picture && m_form.FloodFillMode)
        return true;
    if (kind == Kind::Button && mouseNeighbours().MemoryTurnRunning())
        return true;
    if (mouseNeighbours().RecorderRecording()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return true;
    }
    return false;
}

// Only the entry: the order of the steps lies in the shared road, and what the editor does at each
// of them in `PressHost`.
void PageMouseHandlers::press(Kind kind, QWidget *control, Button button, const QPoint &at)
{
    media::PressPageObject(*m_host, kind, control, button, at);
}

void PageMouseHandlers::prepareGif(QWidget *control, Button button)
{
    const bool edit = m_form.EditMode();
    auto *gif = qobject_cast<controls::TGif *>(control);
    // Must come before the animation state is read below. A left press stops the GIF, and the menu
    // item then offers "Start animation"; another button leaves a running GIF alone, and the item
    // offers "Stop animation".
    if (edit && button == Qt::LeftButton && gif)
        gif->setAnimate(false);
    if (edit) {
        const bool animating = gif && gif->animate();
        mouseNeighbours().SetGifAnimationItem(
            true, core::TranslateText(animating ? QStringLiteral("Stop animation") : QStringLiteral("Start animation")),
            animating ? 61 : 44);
    } else {
        // Play has no text or picture for the item, so it gets an empty string and -1.
        mouseNeighbours().SetGifAnimationItem(true, QString(), -1);
    }
    mouseNeighbours().FillGifPropertyWindow(popupFields(control->objectName()));
}

PicturePropertyFields PageMouseHandlers::popupFields(const QString &name) const
{
    // An object without stored keys counts as visible, not shown in a pop-up, and closing on a
    // page change. The transparency fields are not filled here; `pressPictureInEditMode` adds them
    // for pictures.
    const core::IniDocument &ini = m_form.ProjectIni();
    PicturePropertyFields fields;
    fields.edTTT = ini.readString(name, QStringLiteral("TTT"), QString());
    fields.cbVisible = ini.readBool(name, QStringLiteral("VisObjekt"), true);
    fields.cbShowInPopup = ini.readBool(name, QStringLiteral("ShowPopUp"), false);
    fields.cbCloseOnPageChange = ini.readBool(name, QStringLiteral("CloseOnPageChange"), true);
    // Closing on a page change can be chosen only for an object shown in a pop-up, so this follows
    // the field above and is not stored.
    fields.closeOnPageChangeEnabled = fields.cbShowInPopup;
    return fields;
}

void PageMouseHandlers::speakCaption(const QString &caption)
{
    // Each tilde is spoken as a space: "ab~cd" becomes "ab cd". The replacement works on a copy,
    // since `replace` changes the string it is called on.
    mouseNeighbours().SpeakText(QString(caption).replace(QLatin1Char('~'), QLatin1Char(' ')));
}

// Shows and speaks one letter, then calls itself for the next index after the pause. With "a~b",
// index 0 gives "a", index 1 skips the tilde and gives "b", and index 3 is past the end, so the
// full caption returns and is spoken whole. The full caption is handed along because the button
// shows a single letter meanwhile.
void PageMouseHandlers::spellFrom(controls::TZelbutton *button, const QString &caption, int index)
{
    while (index < caption.size() && caption.at(index) == QLatin1Char('~'))
        ++index;
    // Also the way out for a caption that is empty or holds only tildes: it is set and spoken at
    // once without a pause.
    if (index >= caption.size()) {
        button->setCaption(caption);
        speakCaption(caption);
        return;
    }
    const QString letter(caption.at(index));
    button->setCaption(letter);
    mouseNeighbours().SpeakText(letter);
    // Each letter stands a moment and a half; the pause runs from the event loop, not inside
    // the press, and a page change meanwhile takes the button and the rest of the spelling.
    const quint32 start = platform::tickCount();
    // Goes null when the button is deleted, so a check that comes after that does not touch it.
    QPointer<controls::TZelbutton> guarded(button);
    platform::WhenReady(
        button, [start] { return platform::TicksSince(start) >= kSpellLetterMs; },
        [this, guarded, caption, index] {
            if (guarded)
                spellFrom(guarded, caption, index + 1);
        },
        50);
}

// Works only in play, on a page whose `CWStyle` is 1, and for shapes and buttons; other presses
// pass through without effect.
void PageMouseHandlers::crosswordClick(Kind kind, QWidget *control)
{
    if (m_form.EditMode() || m_form.ProjectIni().readInteger(pageMousePageSection(m_form), QStringLiteral("CWStyle"), 0) != 1)
        return;
    if (kind != Kind::Shape && kind != Kind::Button)
        return;
    // The objects are gathered in the order of the page's linked list, afresh at each click, so
    // objects added or removed since the last one are accounted for.
    QList<QWidget *> objects;
    for (PMyObject node = m_form.FirstObject(); node; node = node->PNext)
        objects << node->AObject;
    EditorCrossword page(m_form);
    controls::PressCrosswordObject(page, control, m_form.DataFolder(), objects);
}

void PageMouseHandlers::pressPictureInEditMode(QWidget *control, Button button, const QPoint &at)
{
    const MainFormTimers &timers = m_form.timers();
    m_form.SetRecButtons(nullptr, false);
    // Kept in the picture's own coordinates; `release` maps it to the form when it lays out the
    // cut frame.
    m_form.PressPoint = at;
    // A second press while this timer still runs counts as a double click. The press then goes on
    // as usual, and the timer starts over.
    if (timers.tiDblKlik->isActive())
        Image1DblClick(control);
    timers.tiDblKlik->start();
    ClearSelection();
    m_form.SelectObject().Ctrl = control;
    const QString name = control->objectName();
    core::IniDocument &ini = m_form.ProjectIni();
    const QString ext = ini.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    mouseNeighbours().SetConvertJpgItemVisible(ext == QLatin1String(".jpg"));
    PicturePropertyFields fields = popupFields(name);
    // With an area mode on, the press only sets the frame's first corner. It must return before
    // `ObjectMouseDown`, or the picture would begin to be dragged under the frame. Other buttons
    // than the left just fill the property window.
    if (m_form.CutAreaMode || m_form.CopyAreaMode) {
        mouseNeighbours().FillPicturePropertyWindow(fields);
        if (button == Qt::LeftButton) {
            SetAreaFrameFromPress(at.x(), at.y());
            m_form.AreaFrameActive = true;
        }
        return;
    }
    mouseNeighbours().LoadTextLabelEditor(control);
    fields.transparencyFilled = true;
    fields.cbTransperant = ini.readBool(name, QStringLiteral("Transperant"), false);
    // The picture file is loaded only for a transparent picture, and only to find the colour to
    // use when none is stored.
    if (fields.cbTransperant) {
        core::pictures::PngPicture png;
        // The extension is lowered for the file name: an object `Billede3` with ".BMP" is looked
        // up as `Billede3.bmp` in the `billeder` folder.
        const QString file = core::FindProjectDataFile(m_form.DataFolder(), QStringLiteral("billeder"), name + ext.toLower());
        // The picture's own default: the pixel in column 1 of its last row, white without one.
        if (file.isEmpty() || !core::pictures::LoadPictureAsPng(file, png))
            png = core::pictures::PngPicture();
        const quint32 fallback = core::pictures::GetPngTransparentColor(png);
        fields.transparentColor = quint32(ini.readInteger(name, QStringLiteral("TransperantColor"), int(fallback)));
        // Written back even when it was only the fallback, so the colour stays fixed from now on.
        // The key holds a signed number: 4294967295 is stored as -1 and becomes the same colour
        // again when read.
        ini.writeInteger(name, QStringLiteral("TransperantColor"), int(fields.transparentColor));
    }
    mouseNeighbours().FillPicturePropertyWindow(fields);
    if (control->width() > 0)
        m_form.fObjects = double(control->height()) / control->width();
    // The grip flag is cleared after this call, so whatever the call does to it, a press on the
    // picture itself does not count as a grip drag.
    ObjectMouseDown(m_form, at.x(), at.y(), button, control);
    setGripDragActive(false);
    mouseNeighbours().PickPicture(control);
}

// The checks run from the special modes down to the ordinary release, and the first that claims
// the release ends it. Moving one changes which mode wins: a colour pick comes before flood fill,
// and both before the target picker.
void PageMouseHandlers::release(Kind kind, QWidget *control, Button button, const QPoint &at)
{
    if (IsInputBlocked())
        return;
    // While a scan list is edited, the release on an object is what edits the list; `pressRefused`
    // has kept the press from selecting it.
    if (mouseNeighbours().ScanListEditing()) {
        mouseNeighbours().EditFreeStyleScanList(control);
        return;
    }
    if (mouseNeighbours().RecorderRecording())
        return;
    if (mouseNeighbours().PickColorFromPage(control, at))
        return;
    if (kind == Kind::Picture && mouseNeighbours().FloodFillImageAtPoint(control, at))
        return;
    if (mouseNeighbours().TargetPickerVisible()) {
        PickTargetObject(control);
        return;
    }
    if (mouseNeighbours().TransmitPromptVisible()) {
        mouseNeighbours().ChooseTransmitObject(control->objectName());
        return;
    }
    const MainFormTimers &timers = m_form.timers();
    if (kind == Kind::Picture && timers.tiDesignmode->isActive())
        return;
    if (kind == Kind::Button && mouseNeighbours().MemoryTurnRunning())
        return;
    // The timer still running means the button was let go before the hold delay had passed. The
    // press was too short to count, so the release is dropped along with it.
    if (!m_form.EditMode() && mouseNeighbours().ScanMode() == 0 && timers.tiHoldMouseDelay->isActive()) {
        timers.tiHoldMouseDelay->stop();
        return;
    }
    if (kind == Kind::Picture && (m_form.CutAreaMode || m_form.CopyAreaMode)) {
        m_form.AreaFrameActive = false;
        // Held within the picture as in `move`, so the finished frame ends where the drawn one
        // did.
        const QPoint end(qBound(0, at.x(), control->width()), qBound(0, at.y(), control->height()));
        SetAreaFrameFromPress(end.x(), end.y());
        if (QWidget *cut = m_form.findChild<QWidget *>(QStringLiteral("shCut"))) {
            // Both corners are mapped to the form and put in order, since the mouse may be dragged
            // any way: from (50, 80) to (20, 30) gives a frame at (20, 30), 30 wide and 50 high.
            const QPoint a = control->mapTo(&m_form, m_form.PressPoint);
            const QPoint b = control->mapTo(&m_form, end);
            cut->setGeometry(qMin(a.x(), b.x()), qMin(a.y(), b.y()), qAbs(a.x() - b.x()), qAbs(a.y() - b.y()));
            cut->show();
            cut->raise();
        }
        ShowResizeGrips(false);
        control->update();
        return;
    }
    // A release can set off actions that delete the control, so it is watched from here and
    // checked before it is used again.
    QPointer<QWidget> guarded(control);
    if (kind == Kind::Button)
        mouseNeighbours().SendTextToReceiver(control);
    // Videos and Flash objects skip the record buttons and grips below. Their release goes on only
    // when an object of their own kind is selected, for a video only with the left button, and the
    // focus is then moved to `btnSetFocus`.
    if (kind == Kind::Video || kind == Kind::Flash) {
        const bool ownKind = kind == Kind::Video ? IsVideoSelected() : IsFlashSelected();
        if (ownKind && (kind == Kind::Flash || button == Qt::LeftButton))
            ObjectMouseUp(m_form, at.x(), at.y(), button, control);
        if (QWidget *focus = m_form.findChild<QWidget *>(QStringLiteral("btnSetFocus")))
            focus->setFocus();
        return;
    }
    ObjectMouseUp(m_form, at.x(), at.y(), button, control);
    if (!guarded)
        return;
    // A dragged label that copies the page was clear while it moved; dropped, it takes the
    // page beneath its new place.
    if (kind == Kind::Picture && !m_form.EditMode()
        && m_form.ProjectIni().readBool(control->objectName(), QStringLiteral("Dragable"), false))
        mouseNeighbours().RenderTextLabel(control, false);
    if (kind == Kind::Picture && button == Qt::LeftButton && m_form.SelectObject().Ctrl)
        ShowResizeGrips(true);
    if (kind == Kind::Shape)
        return;
    // Buttons and the remaining kinds keep this choice under different keys. Shapes have left
    // above and have no record buttons.
    const QString key = kind == Kind::Button ? QStringLiteral("showRecButtons") : QStringLiteral("showRecButtonsImg");
    if (m_form.ProjectIni().readBool(control->objectName(), key, false)) {
        m_form.SetRecButtons(control, true);
        mouseNeighbours().setRecSelectName(control->objectName());
    } else {
        m_form.SetRecButtons(nullptr, false);
    }
    if (kind == Kind::Picture && m_form.SelectObject().Ctrl)
        ShowResizeGrips(true);
}

// Works as a switch: with A and B picked, a release on B leaves A, and one on C gives A, B and C.
// The names are stored before the picker may close, so the last pick is included. Without
// multi-select held, a single pick closes it.
void PageMouseHandlers::PickTargetObject(QWidget *control)
{
    m_form.DeselectAllObjects();
    m_form.CreateSelectionPoints(control);
    QStringList names = mouseNeighbours().TargetPickerNames();
    const int row = names.lastIndexOf(control->objectName());
    if (row >= 0)
        names.removeAt(row);
    else
        names.append(control->objectName());
    mouseNeighbours().setTargetPickerNames(names);
    if (!m_form.MultiSelectHeld())
        mouseNeighbours().CloseTargetPicker();
}

void PageMouseHandlers::SidenMouseDown(Qt::MouseButton button, const QPoint &at)
{
    media::PagePressed(*m_host, button, at);
}

/// The rest of a taken press on the page: every selection and area frame goes and the page
/// becomes the selection, the windows of edit mode following it.
void PageMouseHandlers::pageSelected(Qt::MouseButton button)
{
    QWidget *page = m_form.Siden();
    if (QWidget *cut = m_form.findChild<QWidget *>(QStringLiteral("shCut")))
        cut->hide();
    // All three area flags go together; a mode left on would make the next press on a picture
    // start a frame.
    m_form.AreaFrameActive = false;
    m_form.CutAreaMode = false;
    m_form.CopyAreaMode = false;
    page->unsetCursor();
    ShowResizeGrips(false);
    m_form.setMeSelectList({});
    m_form.DeselectAllObjects();
    ClearSelection();
    if (m_form.EditMode())
        BringToolWindowsToFrontOverBackdrop();
    // Set only after `ClearSelection`, so the page ends up as the one selected object.
    m_form.SelectObject().Ctrl = page;
    mouseNeighbours().ListRecordableEvents(pageMousePageSection(m_form), QStringLiteral("SideVis"));
    if (m_form.EditMode() && button == Qt::LeftButton)
        mouseNeighbours().SwitchPropertyForm(page);
    // Lowered before the comparison, so a page whose `ExeFile` is "Spil.QTP" also shows the item.
    mouseNeighbours().SetSubProjectItemVisible(
        m_form.ProjectIni().readString(pageMousePageSection(m_form), QStringLiteral("ExeFile"), QString()).toLower().endsWith(QLatin1String(".qtp")));
    UpdateActionEditor(QStringLiteral("Siden"));
    mouseNeighbours().SetPageLinkButtons();
}

void PageMouseHandlers::SidenMouseUp(Qt::MouseButton, const QPoint &at)
{
    // A colour pick takes the page's own colour too.
    if (mouseNeighbours().PickColorFromPage(m_form.Siden(), at))
        return;
    if (mouseNeighbours().RecorderRecording() || m_form.ColorPickMode || mouseNeighbours().TargetPickerVisible()
        || mouseNeighbours().TransmitPromptVisible() || !m_form.ProjectOpen() || !m_form.EditMode())
        return;
    if (m_form.RubberBandActive) {
        // Must come before the selection is read, since ending the band is what selects the
        // objects inside it.
        EndRubberBand(at.x(), at.y());
        if (QWidget *current = m_form.SelectObject().Ctrl; current && current != m_form.Siden()) {
            // The frame gives the object a new rectangle, so its keys are written straight after.
            // The writer depends on the kind, and the shape test comes first because shapes are
            // also raised.
            ApplyOutlineFrame(current);
            if (qobject_cast<controls::TManyShape *>(current)) {
                current->raise();
                WriteShapeObjectKeys(current);
            } else if (IsImageSelected()) {
                WriteImageObjectKeys(current);
            } else if (qobject_cast<controls::TRichEditWithLinks *>(current)) {
                WriteTextFieldObjectKeys(current);
            }
        }
    }
    m_form.RubberBandActive = false;
}

void PageMouseHandlers::SidenClick()
{
    if (mouseNeighbours().RecorderRecording() || mouseNeighbours().TargetPickerVisible()
        || mouseNeighbours().TransmitPromptVisible() || !m_form.ProjectOpen())
        return;
    // While scanning runs in play, a click belongs to the scanning and not to the page.
    if (!m_form.EditMode() && mouseNeighbours().ScanRowModeRunning())
        return;
    m_form.Siden()->unsetCursor();
    LoadNamedCursor(QStringLiteral("Default"));
    if (!m_form.EditMode()) {
        // There may be no page mouse host, and the click then does nothing.
        if (media::PageMouseHost *host = EditorPageMouse(m_form))
            media::PageClicked(*host);
    } else if (m_form.FollowLinkMode) {
        // In edit mode a click on the bare page means something only while links are followed: it
        // goes back a page.
        ChangePageOnEvent(QStringLiteral("GoBackPage"));
    }
}

void PageMouseHandlers::Memo1Change(QWidget *c)
{
    TextFieldChanged(c);
}

void PageMouseHandlers::Memo3DblClick(QWidget *c)
{
    TextFieldDoubleClicked(c);
}

// ---- Text fields' mouse and focus ----
void PageMouseHandlers::memo1MouseEnter(QWidget *c)
{
    TextFieldMouseEnter(m_form, c);
}

void PageMouseHandlers::memo1MouseLeave(QWidget *c)
{
    TextFieldMouseLeave(m_form, c);
}

void PageMouseHandlers::MyEnterEventEnter(QWidget *c)
{
    TextFieldFocused(m_form, c);
}

void PageMouseHandlers::MemoMouseDown(QWidget *c, Button b, Mods, const QPoint &p)
{
    // The modifier keys are dropped here and in the two handlers below; the text field routines do
    // not take them.
    TextFieldMouseDown(m_form, c, b, p);
}

void PageMouseHandlers::MemoMouseMove(QWidget *c, Mods, const QPoint &p)
{
    TextFieldMouseMove(m_form, c, p);
}

void PageMouseHandlers::MemoMouseUp(QWidget *c, Button b, Mods, const QPoint &p)
{
    TextFieldMouseUp(m_form, c, b, p);
}

void PageMouseHandlers::Memo1URLClick(QWidget *c, const QString &link)
{
    // The link text alone says what to open, so the field it was clicked in is not passed on.
    Q_UNUSED(c);
    TextFieldLinkClicked(m_form, link);
}
// ---- end of the text fields' mouse block ----

// ---- Object property windows ----
void PageMouseHandlers::Image1DblClick(QWidget *c)
{
    // The namespace must be named: inside the class the plain name finds this method and hides the
    // free function. `pressPictureInEditMode` also comes through here for its second press.
    editor::Image1DblClick(m_form, c);
}

void PageMouseHandlers::Gif1DblClick(QWidget *c)
{
    editor::Gif1DblClick(m_form, c);
}

void PageMouseHandlers::Button1DblClick(QWidget *c)
{
    editor::Button1DblClick(m_form, c);
}

void PageMouseHandlers::Shape1DblClick(QWidget *c)
{
    editor::Shape1DblClick(m_form, c);
}
// ---- end of the object property windows block ----

// The video objects' buttons and play state, handled with the test-mode video objects.
void PageMouseHandlers::btnWindowsVideoPopupClick(QWidget *c)
{
    // Here the qualifier matters even more: both functions take the same argument, so without it
    // the method would compile and call itself without end. The same holds for the other video
    // handlers below.
    editor::btnWindowsVideoPopupClick(c);
}

void PageMouseHandlers::btnWindowsVideoExtractImageClick(QWidget *c)
{
    editor::btnWindowsVideoExtractImageClick(c);
}

void PageMouseHandlers::btnWindowsVideoFullscreenClick(QWidget *c)
{
    editor::btnWindowsVideoFullscreenClick(c);
}

void PageMouseHandlers::MyWMPVideoplayerPlayStateChange(QWidget *c, int state)
{
    editor::MyWMPVideoplayerPlayStateChange(c, state);
}

void PageMouseHandlers::btnWindowsVideoBookmarksPopupClick(QWidget *c)
{
    editor::btnWindowsVideoBookmarksPopupClick(c);
}

// The click events the object builders give every button, picture, GIF and shape.
void PageMouseHandlers::Button1Click(QWidget *c)
{
    // Adds the form, which the free function needs and the click event does not carry.
    editor::Button1Click(m_form, c);
}

void PageMouseHandlers::ZelObject1Click(QWidget *c)
{
    editor::ZelObject1Click(m_form, c);
}

} // namespace quorelle::editor
