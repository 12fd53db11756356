/*
 * Handles the mouse over a page's text field: entering, leaving, pressing, moving, releasing and
 * double-clicking, plus the field's own menu items. A move records the link under the pointer in
 * the form, and the next press reads it from there when the field becomes the selection. In edit
 * mode a press goes straight on to the object mouse code; in test mode it may first have to pass
 * the hold-mouse gate. Many calls can run page actions that free the field, so guarded pointers
 * are checked after them.
 */
#include "editor/mainwindow/editing/text_field_mouse.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/tekst_form.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/page/mouse_road.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/write_report.h"
#include "core/play/answer_rules.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/editing/page_mouse.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/text_field_content.h"
#include "media/page/page_mouse.h"
#include "media/play/text_answers.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTextCursor>

namespace quorelle::editor {

TextFieldMouseNeighbours::~TextFieldMouseNeighbours() = default;
bool TextFieldMouseNeighbours::TextPropertyWindowVisible() const
{
    // A window that does not exist yet counts as not visible; asking does not open it.
    const TFmTekst *window = existingFmTekst();
    return window && window->isVisible();
}

void TextFieldMouseNeighbours::ShowTextPropertyWindow()
{
    TFmTekst *window = FmTekst();
    // With a main form the window goes through the property window switching; without one it is
    // simply shown. The panel is loaded last in both cases.
    if (TMainForm *form = MainForm())
        OpenPropertyWindow(*form, QStringLiteral("TFmTekst"), QStringLiteral("TFmTekst"), true);
    else
        window->show();
    window->LoadTextFieldPanel();
}

namespace {

TextFieldMouseNeighbours textFieldMouseStandIns;
TextFieldMouseNeighbours *installedTextFieldMouseNeighbours = nullptr;

controls::TRichEditWithLinks *textField(QWidget *control)
{
    return qobject_cast<controls::TRichEditWithLinks *>(control);
}

// True while the record buttons belong to a selected object other than this field. The two are
// compared by object name, so a null `field` must not be passed.
bool recButtonsShownForAnother(TMainForm &form, QWidget *field)
{
    QWidget *current = form.SelectObject().Ctrl;
    return form.RecButtonsShown() && current && current->objectName() != field->objectName();
}

void clearTextSelection(controls::TRichEditWithLinks *field)
{
    QTextCursor c = field->textCursor();
    if (!c.hasSelection())
        return;
    // The caret stays where it was; only the marked range goes.
    c.clearSelection();
    field->setTextCursor(c);
}

/// The field becomes the selection, with the link under the pointer as its section.
void selectField(TMainForm &form, controls::TRichEditWithLinks *field)
{
    ClearSelection();
    // The link comes from the latest mouse move, not from the press position. The section is "L",
    // the field name, "_" and the link text: link "sol" in field "Rich1" gives "LRich1_sol".
    // Without a link the section is empty and the whole field is meant.
    form.LinkClicked = form.PointerOverLink;
    const bool link = !form.LinkUnderMouse.isEmpty();
    form.SelectObject().sTag = link ? QStringLiteral("L") + field->objectName() + QLatin1Char('_') + form.LinkUnderMouse
                                    : QString();
    form.setLinkSelected(form.LinkClicked && link);
    form.SelectObject().Ctrl = field;
}

/// Places the answer panel under the field: its buttons for an answer field, the delete
/// buttons only for the receiving field.
void placeAnswerPanel(TMainForm &form, controls::TRichEditWithLinks *field)
{
    // The panel's top left corner is level with the field's left edge and 2 pixels below it: a
    // field at y 100 with height 40 gives y 142. The form notes the field as owner of the buttons
    // only when the placing reports success.
    const media::AnswerPanel panel{form.pnlSletTekst(), form.btnOkRightText(), form.btnSletTekst(), form.btnBackspace()};
    if (media::PlaceAnswerPanel(panel, form.ProjectIni(), field, field == form.AnswerField(),
                                QPoint(field->x(), field->y() + field->height() + 2)))
        form.setAnswerButtonsField(field);
}

QString textFieldMousePageSection(const TMainForm &form)
{
    return QStringLiteral("Side") + QString::number(form.CurrentPage());
}

/// The pointer over a link or a clickable field in test mode.
QCursor testCursor(TMainForm &form)
{
    // A page with "ActiveCursor" set keeps the plain arrow, even over links.
    if (form.ProjectIni().readBool(textFieldMousePageSection(form), QStringLiteral("ActiveCursor"), false))
        return Qt::ArrowCursor;
    return form.CursorMode == 1 ? form.ObjectCursor() : QCursor(Qt::PointingHandCursor);
}

bool textFieldMouseTimerRuns(const platform::Timer *timer)
{
    return timer && timer->isActive();
}

controls::TRichEditWithLinks *textFieldMouseSelectedTextField(TMainForm &form)
{
    return textField(form.SelectObject().Ctrl);
}

void fitHeight(TMainForm &form, int lines)
{
    controls::TRichEditWithLinks *field = textFieldMouseSelectedTextField(form);
    if (!field)
        return;
    const int lineHeight = QFontMetrics(field->font()).height();
    // The selection points are removed before the resize and made again after it, so they sit on
    // the new edges. The new size is then written to the project.
    form.FreeSelectionPoints(field);
    field->resize(field->width(), FittedTextFieldHeight(lineHeight, lines));
    form.CreateSelectionPoints(field);
    WriteTextFieldObjectKeys(field);
}

} // namespace

TextFieldMouseNeighbours &textFieldMouseNeighbours()
{
    return installedTextFieldMouseNeighbours ? *installedTextFieldMouseNeighbours : textFieldMouseStandIns;
}

void setTextFieldMouseNeighbours(TextFieldMouseNeighbours *services)
{
    installedTextFieldMouseNeighbours = services;
}

void TextFieldMouseEnter(TMainForm &form, QWidget *control)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || form.Closing() || IsInputBlocked())
        return;
    form.HoveredControl = field;
    // With the text property window open the marked text is kept, so passing the pointer over the
    // field does not undo a selection being worked on.
    if (form.EditMode() && !textFieldMouseNeighbours().TextPropertyWindowVisible())
        clearTextSelection(field);
    if (!mouseNeighbours().TargetPickerVisible())
        (void)MarkTextFieldLinks(field, false);
    // Leaves the selection with the object whose record buttons are showing; selecting this field
    // would take it away, and the mouse-in actions are skipped too.
    if (recButtonsShownForAnother(form, field))
        return;
    if (!form.EditMode()) {
        // In test mode hovering alone selects the field. The selection has to be in place before
        // the panel and the mouse-in actions.
        ClearSelection();
        form.SelectObject().Ctrl = field;
        ShowHighlightFrame(field, false);
        placeAnswerPanel(form, field);
    }
    RunMouseInActions(form, field);
}

void TextFieldMouseLeave(TMainForm &form, QWidget *control)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || form.Closing() || IsInputBlocked())
        return;
    // Cleared before the early return below, so the form does not keep pointing at a field the
    // pointer has left.
    form.HoveredControl = nullptr;
    if (!form.EditMode())
        ShowHighlightFrame(field, true);
    if (!form.SelectObject().Ctrl)
        return;
    // The mouse-out events run from the event loop once Qt has finished dispatching the leave:
    // a page change or a second press run inside that dispatch would free widgets Qt still
    // holds. A field freed meanwhile takes its queued events with it.
    QPointer<QWidget> guarded(field);
    QPointer<TMainForm> window(&form);
    QMetaObject::invokeMethod(field, [guarded, window] {
        // The conditions are tested again here, since the window may have started closing or the
        // selection may have changed between the leave and this queued call.
        if (!guarded || !window || window->Closing() || recButtonsShownForAnother(*window, guarded) || window->FollowLinkMode)
            return;
        RunMouseOutActions(*window);
    }, Qt::QueuedConnection);
}

void TextFieldFocused(TMainForm &form, QWidget *control)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || mouseNeighbours().TargetPickerVisible())
        return;
    selectField(form, field);
    field->setFocus();
    editorWindowNeighbours().LoadTextFieldPanel();
    // The focus is set a second time so that the field ends up with it, whatever loading the panel
    // did.
    field->setFocus();
}

namespace {
// The rest of a press once the hold-mouse gate let it through.
void textFieldPressCounted(TMainForm &form, QWidget *control, Qt::MouseButton button, const QPoint &at);
} // namespace

void TextFieldMouseDown(TMainForm &form, QWidget *control, Qt::MouseButton button, const QPoint &at)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || IsInputBlocked())
        return;
    // Drops are turned off on both the field and its viewport, since in a Qt scroll area the
    // viewport is a widget of its own.
    field->setAcceptDrops(false);
    field->viewport()->setAcceptDrops(false);
    MouseNeighbourServices &road = mouseNeighbours();
    // In these modes the press does nothing; the release picks the colour, the target or the
    // object instead.
    if (road.ScanListEditing() || form.ColorPickMode || road.TargetPickerVisible() || road.TransmitPromptVisible())
        return;
    if (road.RecorderRecording()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return;
    }
    // Hiding the record buttons and moving the focus can set off other handlers, so the field is
    // checked again before it is selected.
    QPointer<controls::TRichEditWithLinks> guarded(field);
    form.SetRecButtons(nullptr, false);
    if (field->isVisible())
        field->setFocus();
    if (!guarded)
        return;
    selectField(form, field);

    if (form.EditMode()) {
        // Drops the help cursor so that it does not stay on the field after the press.
        if (field->viewport()->cursor().shape() == Qt::WhatsThisCursor)
            field->viewport()->unsetCursor();
        (void)MarkTextFieldLinks(field, false);
        ObjectMouseDown(form, at.x(), at.y(), button, field);
        // The object code may have removed the field, for instance through an action it runs.
        if (!guarded)
            return;
        field->setFocus();
        editorWindowNeighbours().LoadTextFieldPanel();
        return;
    }

    const MainFormTimers &timers = form.timers();
    // Only with scan mode 0 does the press wait at the hold gate. A press while either timer still
    // runs is dropped, so a quick second press does not count twice.
    if (road.ScanMode() == 0) {
        if (timers.tiHoldMouseDelay->isActive() || timers.tiClickDelay->isActive())
            return;
        QPointer<TMainForm> window(&form);
        // The rest of the press is handed over as a callback that may run later, so it holds
        // guarded pointers to both the window and the field.
        controls::PassHoldGateThen(*timers.tiHoldMouseDelay, form.HoldDelayPassed, field, nullptr,
                                   [window, guarded, button, at] {
                                       if (window && guarded)
                                           textFieldPressCounted(*window, guarded, button, at);
                                   });
        return;
    }
    textFieldPressCounted(form, field, button, at);
}

namespace {

void textFieldPressCounted(TMainForm &form, QWidget *control, Qt::MouseButton button, const QPoint &at)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field)
        return;
    (void)MarkTextFieldLinks(field, false);
    // Only the left button moves the caret. A negative position means no character at the point,
    // and the caret then stays put.
    if (button == Qt::LeftButton) {
        const int position = field->CharacterAtPoint(at.x(), at.y());
        if (position >= 0) {
            QTextCursor caret = field->textCursor();
            caret.setPosition(position);
            field->setTextCursor(caret);
        }
    }
    ObjectMouseDown(form, at.x(), at.y(), button, field);
}

} // namespace

void TextFieldMouseMove(TMainForm &form, QWidget *control, const QPoint &at)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || form.Closing() || IsInputBlocked())
        return;
    mouseNeighbours().DragObjectInTestMode(field, at.x(), at.y());
    // Dragging the field would otherwise mark text along the way.
    if (TestDragActive())
        clearTextSelection(field);
    if (form.EditMode())
        DragOutlineFrame(field, at.x(), at.y());
    if (mouseNeighbours().TargetPickerVisible())
        return;
    const int position = field->CharacterAtPoint(at.x(), at.y());
    // The list holds one field's links at a time: a move over another field loads its own.
    if (position >= 0 && form.TextFieldLinks().field != field->objectName())
        (void)MarkTextFieldLinks(field, false);
    // The link text is read from the list only after the search has succeeded at this position.
    // Between links, or outside the text, it is empty.
    const QString link = position >= 0 && FindLinkAtPosition(position) ? form.TextFieldLinks().currentLink : QString();
    const bool overLink = !link.isEmpty();
    QCursor cursor(Qt::ArrowCursor);
    // Edit mode shows a hand over links only. Test mode also shows its cursor on a field that has
    // a click action of its own.
    if (overLink)
        cursor = form.EditMode() ? QCursor(Qt::PointingHandCursor) : testCursor(form);
    else if (!form.EditMode() && HasClickAction(field->objectName(), QStringLiteral("All")))
        cursor = testCursor(form);
    field->viewport()->setCursor(cursor);
    // Kept for the next press, which builds the selection's section from these two values.
    form.PointerOverLink = overLink;
    form.LinkUnderMouse = link;
}

void TextFieldMouseUp(TMainForm &form, QWidget *control, Qt::MouseButton button, const QPoint &at)
{
    controls::TRichEditWithLinks *field = textField(control);
    if (!field || IsInputBlocked())
        return;
    // A four-way cursor on the field or its viewport takes precedence over the modes below: the
    // release opens the property window, finishes the object's mouse handling and resets both
    // cursors.
    if (field->viewport()->cursor().shape() == Qt::SizeAllCursor || field->cursor().shape() == Qt::SizeAllCursor) {
        textFieldMouseNeighbours().ShowTextPropertyWindow();
        ObjectMouseUp(form, at.x(), at.y(), button, field);
        field->viewport()->unsetCursor();
        field->unsetCursor();
        return;
    }
    MouseNeighbourServices &road = mouseNeighbours();
    // The special modes are tried in turn, and the first that takes the release ends it. None of
    // them reaches the object's ordinary release handling.
    if (road.ScanListEditing()) {
        road.EditFreeStyleScanList(field);
        return;
    }
    if (road.RecorderRecording() || road.PickColorFromPage(field, at))
        return;
    if (road.TargetPickerVisible()) {
        form.mouseHandlers().PickTargetObject(field);
        return;
    }
    if (road.TransmitPromptVisible()) {
        road.ChooseTransmitObject(field->objectName());
        return;
    }
    QPointer<controls::TRichEditWithLinks> guarded(field);
    if (!form.EditMode()) {
        const MainFormTimers &timers = form.timers();
        // Released before the hold time was up: the timer is stopped and the click has no effect.
        if (road.ScanMode() == 0 && timers.tiHoldMouseDelay->isActive()) {
            timers.tiHoldMouseDelay->stop();
            return;
        }
        if (!form.ProjectOpen())
            return;
        const core::IniDocument &ini = form.ProjectIni();
        const QString name = field->objectName();
        // Word and name are fetched before any text is sent, because sending may free the field.
        const QString word = field->GetWordAtPoint(at.x(), at.y());
        // With "ClickPasteWordDblClick" off a single click sends the word; with it on, which is
        // the default, the double click does so instead.
        if (!textFieldMouseTimerRuns(timers.tiDblClickBlocked)
            && !ini.readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true))
            SendTextToReceiver(field, core::KeepWordChars(word).trimmed());
        if (!guarded)
            return;
        // Reading the whole text wins over spelling the word when both are set.
        if (ini.readBool(name, QStringLiteral("SpeakAllOnClick"), false))
            road.SpeakText(field->toPlainText());
        else if (ini.readBool(name, QStringLiteral("SpeakWordUC"), false))
            SpellWord(form, word);
    }
    if (guarded)
        ObjectMouseUp(form, at.x(), at.y(), button, field);
}

void TextFieldLinkClicked(TMainForm &form, const QString &linkText)
{
    form.ClickedLinkText = linkText;
}

void SpellWord(TMainForm &form, const QString &word)
{
    // The page number is remembered so that spelling can stop when the page changes: a word
    // clicked on page 3 is given up once page 4 is current. Closing the window or going to edit
    // mode ends it as well.
    const int page = form.CurrentPage();
    QPointer<TMainForm> window(&form);
    media::SpellClickedWord(
        word, form.timers().tiSpell, qobject_cast<controls::TZelbutton *>(form.spellButton()),
        [](const QString &text) { mouseNeighbours().SpeakText(text); },
        [window, page] { return !window || window->Closing() || window->EditMode() || window->CurrentPage() != page; },
        &form);
}

int FittedTextFieldHeight(int lineHeight, int lines)
{
    // One line gets 1.2 times the line height, and more than one adds a single plain line to that.
    // A line height of 20 gives 24 for one line and 44 for two; a higher count also gives 44.
    const int one = core::roundHalfEven(lineHeight * 1.2);
    return lines > 1 ? lineHeight + one : one;
}

void Skrivebeskytfelt1Click(TMainForm &form)
{
    controls::TRichEditWithLinks *field = textFieldMouseSelectedTextField(form);
    if (!field)
        return;
    core::IniDocument &ini = form.ProjectIni();
    const QString name = field->objectName();
    // A missing key reads as protected, so the first click on such a field opens it for writing.
    const bool readOnly = !ini.readBool(name, QStringLiteral("Readonly"), true);
    ini.writeBool(name, QStringLiteral("Readonly"), readOnly);
    // Protecting the field also switches "SletTekst" off. Opening it again does not switch that
    // back on.
    if (readOnly)
        ini.writeBool(name, QStringLiteral("SletTekst"), false);
    core::ReportWrite(ini.updateFileIfModified());
    // Qt has already flipped the mark of a checkable item when it is clicked; setting it from the
    // stored value keeps the two in step.
    if (auto *item = form.findChild<QAction *>(QStringLiteral("Skrivebeskytfelt1")))
        item->setChecked(readOnly);
}

void ilpashjdetil1linie1Click(TMainForm &form)
{
    fitHeight(form, 1);
}

void ilpastil2linier1Click(TMainForm &form)
{
    fitHeight(form, 2);
}

// Builds the items from a table and ties them to the form. The menu owns the actions, while the
// form is the context of the connections, so they end with it.
void CreateTextFieldMenuItems(TMainForm &form, QMenu *menu)
{
    struct Item
    {
        const char *name;
        QString caption;
        QString english;
        QKeySequence keys;
        void (*run)(TMainForm &);
    };
    const Item items[] = {
        {"Skrivebeskytfelt1", QStringLiteral("Skrivebeskyt felt"), QStringLiteral("Write-protect field"), {}, &Skrivebeskytfelt1Click},
        {"ilpashjdetil1linie1", QStringLiteral("Tilpas højde til 1 linie"), QStringLiteral("Fit height to 1 line"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1),
         &ilpashjdetil1linie1Click},
        {"ilpastil2linier1", QStringLiteral("Tilpas til 2 linier"), QStringLiteral("Fit to 2 lines"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_2),
         &ilpastil2linier1Click},
    };
    for (const Item &item : items) {
        auto *action = new QAction(item.caption, menu);
        action->setObjectName(QLatin1String(item.name));
        registerMainFormText(action->objectName(), {item.caption, item.english, {}, {}});
        action->setShortcut(item.keys);
        // Only write protection is a state; the two height items are plain commands.
        action->setCheckable(item.run == &Skrivebeskytfelt1Click);
        // The function pointer is copied because the table is gone by the time the item is
        // clicked.
        auto run = item.run;
        QObject::connect(action, &QAction::triggered, &form, [&form, run] { run(form); });
        menu->addAction(action);
        // The menu is shown only on a text field; its keys work on the whole window.
        form.addAction(action);
    }
}

void TextFieldDoubleClicked(QWidget *field)
{
    MainWindowServices *w = mainWindow();
    auto *memo = qobject_cast<controls::TRichEditWithLinks *>(field);
    const TMainForm *form = MainForm();
    // Ignored while the double-click block timer runs, as the single click's word sending is.
    if (!w || !memo || (form && textFieldMouseTimerRuns(form->timers().tiDblClickBlocked)))
        return;
    if (w->EditMode()) {
        // In edit mode the double click opens the text properties, unless a target is being picked
        // or several objects are being selected.
        if (!mouseNeighbours().TargetPickerVisible() && !(form && form->MultiSelectHeld()))
            textFieldMouseNeighbours().ShowTextPropertyWindow();
        return;
    }
    // The word is what the double click has marked in the field. It is sent only under the setting
    // that keeps the single click from sending it, so one double click does not deliver it twice.
    const QString word = core::KeepWordChars(memo->textCursor().selectedText()).trimmed();
    if (w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true))
        SendTextToReceiver(memo, word);
}

} // namespace quorelle::editor
