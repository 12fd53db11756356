/*
 * Shows the settings of the selected text field in a tabbed tool window and writes each change to
 * the project document. The window holds no settings itself: they live in the project document,
 * mostly in the section named after the field, some in the current page's section or in "Project".
 * A typical handler checks for a main window and a selected text field, writes its keys, calls
 * flush() and often refill(), so that LoadTextFieldPanel shows what is now stored. FmTekst() makes
 * the single window on first use. The selection, the project document and the answer field belong
 * to the main window, so a handler asks for them anew.
 */
#include "editor/properties/tekst_form.h"
#include "editor/common/call_if_filled.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/used_colors.h"
#include "editor/events/action_writers.h"
#include "editor/events/effect_list.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/random_page_form.h"
#include "editor/properties/edit_text_form.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is destroyed, so FmTekst() then makes a new one and
// existingFmTekst() returns null instead of a dangling pointer.
QPointer<TFmTekst> tekstFormInstance;

// Null when there is no main window. The document stays with the main window, so the pointer is
// for immediate use and must not be deleted.
core::IniDocument *tekstProjectDoc()
{
    MainWindowServices *w = mainWindow();
    return w ? &w->ProjectIni() : nullptr;
}

// Null unless the selection is a text field, so callers that work on the control test the result,
// or call fieldForCommand() first.
controls::TRichEditWithLinks *tekstSelectedField()
{
    return SelectedTextFieldControl();
}

void clickTextFieldFirst()
{
    core::dialogs().information(core::TranslateText("Klik først på et tekstfelt"));
}

/// Writes the project file; a failed write is only logged, as the window goes on.
void flush()
{
    WriteProjectFile();
}

// Returns the widget with its own type, so creation, naming and assignment to a typed member fit
// in one expression. The object name matters beyond debugging: TranslateTekstForm lists the
// captions by these names, so renaming a control here means renaming it in both language lists.
template <typename T>
T *named(QWidget *parent, const char *name, T *widget)
{
    widget->setObjectName(QLatin1String(name));
    Q_UNUSED(parent);
    return widget;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    return named(parent, name, new QCheckBox(text, parent));
}

QToolButton *tool(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *b = named(parent, name, new QToolButton(parent));
    b->setText(text);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QPushButton *push(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(parent, name, new QPushButton(text, parent));
    // Auto-default buttons answer the Enter key inside a dialog; turning it off keeps Enter in a
    // line edit from pressing a button.
    b->setAutoDefault(false);
    return b;
}

// Makes a raised label that works as a button and shows a state as text: "0" for nothing set, a
// list of objects, a page name, or empty where a picture beside it stands for the setting.
ActionButton *panel(QWidget *parent, const char *name)
{
    auto *p = new ActionButton(QLatin1String(name), parent);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // Keeps the panel wide enough to hit when its text is only "0" or empty.
    p->setMinimumWidth(60);
    return p;
}

/// A small picture that acts as its panel does when clicked.
class ClickImage : public QLabel
{
public:
    // The callback is taken by value and moved into the member, so a lambda may be passed
    // directly. It may also be empty, in which case a click does nothing.
    ClickImage(const char *name, const QString &text, QWidget *parent, std::function<void()> click)
        : QLabel(text, parent), m_click(std::move(click))
    {
        setObjectName(QLatin1String(name));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The label's own handling runs first, as the callback can open windows or refill the form
        // before it returns.
        QLabel::mouseReleaseEvent(event);
        if (m_click)
            m_click();
    }

private:
    std::function<void()> m_click;
};

/// The answer sound lyd/<field><suffix>.wav, .wma or .mp3 exists.
bool answerSoundExists(const QString &field, const char *suffix)
{
    MainWindowServices *w = mainWindow();
    if (!w || field.isEmpty())
        return false;
    // For a field named "Tekst1" and the suffix "RT" the stem is lyd/Tekst1RT under the data
    // folder, without an extension; EventSoundFilesOf finds the files that belong to it.
    const QString stem = core::resolvePath(w->DataFolder(), QStringLiteral("lyd")) + QLatin1Char('/') + field +
                         QLatin1String(suffix);
    return !core::EventSoundFilesOf(stem).isEmpty();
}

// Looks a menu command up by its object name. Returns null when there is no main window, no form
// or no action of that name, so callers must test the result.
QAction *mainMenuItem(const char *name)
{
    MainWindowServices *w = mainWindow();
    return w && w->Form() ? w->Form()->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// Mirrors a field's setting in the main menu. A missing menu item is passed over silently.
void tickMenuItem(const char *name, bool on)
{
    if (QAction *item = mainMenuItem(name)) {
        // The tick only reports a stored value. With signals open, setChecked would emit toggled
        // and could run the menu command as if the user had chosen it.
        const QSignalBlocker quiet(item);
        item->setCheckable(true);
        item->setChecked(on);
    }
}

/// The delete command's key: none while the first tab (where Delete edits the field's text)
/// is active, the Delete key otherwise.
void setDeleteShortcut(bool deleteKey)
{
    // An empty key sequence removes the shortcut from the action, which leaves the Delete key to
    // the widget that has the focus.
    if (QAction *slet = mainMenuItem("slet3"))
        slet->setShortcut(deleteKey ? QKeySequence(Qt::Key_Delete) : QKeySequence());
}

} // namespace

// Gives the selected control as a text field, or null when there is no main window, the selection
// is not a text field, or the control is of another class, where qobject_cast yields null. The
// caller does not own the result.
controls::TRichEditWithLinks *SelectedTextFieldControl()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsTextFieldSelected())
        return nullptr;
    return qobject_cast<controls::TRichEditWithLinks *>(w->SelectObject().Ctrl);
}

// Gives the height of a tab page, scaled from a design made at 96 pixels per inch. Tab 2 at 120
// pixels per inch gives 317 * 120 / 96 = 396.25, so 396; at 96 it stays 317. The heights follow
// the order in which the constructor adds the tabs.
int TekstTabHeight(int tab, int pixelsPerInch)
{
    static const int heights[] = {145, 225, 317, 185, 185};
    // A zero or negative resolution would give a height of zero or less, so it counts as 96.
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    // Tab numbers outside the table go to its nearest end: -1, which a tab widget reports when it
    // has no current page, becomes 0 and so 145.
    const int at = std::clamp(tab, 0, 4);
    return core::roundHalfEven(double(heights[at]) * ppi / 96.0);
}

// Turns a stored page target into the text for a panel. A target in another project wins over the
// number; then the special codes are tried, then the project's page list. The result is for
// display only and is not parsed back.
QString PageTargetCaption(int stored, const QString &otherProject)
{
    if (!otherProject.isEmpty()) {
        // QFileInfo splits at backslashes only on Windows, so they become slashes first: "a\b.x"
        // turns into "a/b.x" and the caption is "b.x" on any platform.
        const QString normal = QString(otherProject).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QFileInfo(normal).fileName();
    }
    switch (stored) {
    case core::kPageBack:
        return core::TranslateText("#SidstBesøgte");
    case core::kPageNextInList:
        return core::TranslateText("Til:") + QLatin1Char(' ') + core::TranslateText("#Frem");
    case core::kPagePreviousInList:
        return core::TranslateText("#Tilbage");
    case core::kPageClosing:
        return core::TranslateText("Til slutning");
    case core::kPageAfterLastVisit:
        return core::TranslateText("#Sidste + 1");
    case core::kPageRandom:
        return core::TranslateText("#Tilfældig");
    default:
        break;
    }
    // Page numbers and names are two parallel lists. The loop stops at the shorter one, so lists
    // of unequal length cannot be read past their end.
    const EditorPageList &list = pageList();
    const QString number = QString::number(stored);
    for (qsizetype i = 0; i < list.lists.numbers.size() && i < list.lists.names.size(); ++i)
        if (list.lists.numbers.at(i).trimmed() == number)
            return list.lists.names.at(i);
    // A number that is in neither the codes nor the list, such as that of a page since removed,
    // shows as "0", like a target that is not set.
    return core::TranslateText("0");
}

// Builds the tabs first, then connects the controls, and last makes the function buttons and sets
// the first height and captions. The widgets have Qt parents and are deleted with the window,
// which is why the destructor has nothing to do.
TFmTekst::TFmTekst(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FmTekst"));
    // The family goes through substituteFontFamily because Tahoma is not present on every system.
    QFont tahoma(core::substituteFontFamily(QStringLiteral("Tahoma")));
    tahoma.setPointSize(8);
    setFont(tahoma);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    // The window follows its layout's size hint and cannot be resized by hand. That is what makes
    // it grow or shrink when tabChanged gives the tab widget another height.
    root->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = named(this, "PageControl1", new QTabWidget(this));
    root->addWidget(PageControl1);
    QWidget *tabs[5];
    for (QWidget *&tab : tabs)
        tab = new QWidget(PageControl1);
    // The order of the tabs is a contract: TekstTabHeight, the title list in TranslateTekstForm
    // and the Delete key rule for index 0 all go by position. A tab moved or added here must be
    // moved or added there too.
    PageControl1->addTab(tabs[0], QStringLiteral("Farve og format"));
    PageControl1->addTab(tabs[1], QStringLiteral("Tekstmodtager"));
    PageControl1->addTab(tabs[2], QStringLiteral("Rigtig tekst"));
    PageControl1->addTab(tabs[3], QStringLiteral("Speech"));
    PageControl1->addTab(tabs[4], QStringLiteral("Diverse"));
    tabs[0]->setObjectName(QStringLiteral("TabSheet1"));
    tabs[1]->setObjectName(QStringLiteral("TabSheet2"));
    tabs[2]->setObjectName(QStringLiteral("TabSheet3"));
    tabs[3]->setObjectName(QStringLiteral("TabSheet4"));
    tabs[4]->setObjectName(QStringLiteral("TabSheet5"));

    // "Farve og format"
    {
        QWidget *t = tabs[0];
        auto *g = new QGridLayout(t);
        BackColor = tool(t, "BackColor", QStringLiteral("Farve"), QStringLiteral("Farve på teksfeltet"));
        btnMemoPickColor = tool(t, "btnMemoPickColor", QStringLiteral("⊙"));
        btnEditText = tool(t, "btnEditText", QStringLiteral("Rediger tekst"));
        ToolButton6 = tool(t, "ToolButton6", QStringLiteral("Juster"));
        cbVisible = check(t, "cbVisible", QStringLiteral("\"Synligt\""));
        cbSkriveBeskyt = check(t, "cbSkriveBeskyt", QStringLiteral("\"Skrivebeskyttet\""));
        cbSletVedLuk = check(t, "cbSletVedLuk", QStringLiteral("Slet tekst \"ved luk\""));
        cbScrollbar = check(t, "cbScrollbar", QStringLiteral("Vis scrollbar"));
        cbBorder2 = check(t, "cbBorder2", QStringLiteral("Vis kanter"));
        lbKonverter = named(t, "lbKonverter", new QLabel(QStringLiteral("Konverter til billede"), t));
        Label1 = named(t, "Label1", new QLabel(QStringLiteral("Konverter til knap"), t));
        btnInfo = tool(t, "btnInfo", QStringLiteral("?"));
        auto *row = new QHBoxLayout;
        for (QWidget *b : {static_cast<QWidget *>(BackColor), static_cast<QWidget *>(btnMemoPickColor),
                           static_cast<QWidget *>(btnEditText), static_cast<QWidget *>(ToolButton6)})
            row->addWidget(b);
        row->addStretch();
        row->addWidget(btnInfo);
        g->addLayout(row, 0, 0, 1, 2);
        g->addWidget(cbVisible, 1, 0);
        g->addWidget(cbSkriveBeskyt, 1, 1);
        g->addWidget(cbSletVedLuk, 2, 0);
        g->addWidget(cbScrollbar, 2, 1);
        g->addWidget(cbBorder2, 3, 0);
        g->addWidget(lbKonverter, 4, 0);
        g->addWidget(Label1, 4, 1);
        g->setRowStretch(5, 1);
    }
    // "Tekstmodtager"
    {
        QWidget *t = tabs[1];
        auto *g = new QGridLayout(t);
        cbTextTarget = check(t, "cbTextTarget", QStringLiteral("Gør til \"tekstmodtager\""));
        cbTextTargetShow = check(t, "cbTextTargetShow", QStringLiteral("\"Tekstmodtager ved vis\""));
        cbBorder = check(t, "cbBorder", QStringLiteral("Marker tekstmodtager med ramme"));
        cbSpaces = check(t, "cbSpaces", QStringLiteral("Indsæt mellemrum"));
        cbIndsaetForan = check(t, "cbIndsaetForan", QStringLiteral("Indsæt foran tekst"));
        cbTextSender = check(t, "cbTextSender", QStringLiteral("Gør til \"tekstsender\""));
        cbDblClick = check(t, "cbDblClick", QStringLiteral("Dobbeltklik"));
        cbSingleClick = check(t, "cbSingleClick", QStringLiteral("Enkeltklik"));
        btnInfo2 = tool(t, "btnInfo2", QStringLiteral("?"));
        g->addWidget(cbTextTarget, 0, 0);
        g->addWidget(btnInfo2, 0, 1, Qt::AlignRight);
        g->addWidget(cbTextTargetShow, 1, 0);
        g->addWidget(cbBorder, 2, 0);
        g->addWidget(cbSpaces, 3, 0);
        g->addWidget(cbIndsaetForan, 4, 0);
        g->addWidget(cbTextSender, 5, 0);
        auto *clicks = new QHBoxLayout;
        clicks->addWidget(cbDblClick);
        clicks->addWidget(cbSingleClick);
        g->addLayout(clicks, 6, 0);
        g->setRowStretch(7, 1);
    }
    // "Rigtig tekst"
    {
        QWidget *t = tabs[2];
        auto *g = new QGridLayout(t);
        g->setVerticalSpacing(2);
        btnRightText = push(t, "btnRightText", QStringLiteral("Definer"));
        lbRightText = named(t, "lbRightText", new QLabel(t));
        lbRightText->setMinimumWidth(160);
        lbRightText->setFrameShape(QFrame::StyledPanel);
        cbAcceptOnlyRight = check(t, "cbAcceptOnlyRight", QStringLiteral("Accepter kun \"rigtig  input\""));
        btnInfo3 = tool(t, "btnInfo3", QStringLiteral("?"));
        g->addWidget(btnRightText, 0, 0);
        g->addWidget(lbRightText, 0, 1, 1, 5);
        g->addWidget(btnInfo3, 0, 6);
        g->addWidget(cbAcceptOnlyRight, 1, 0, 1, 6);
        const QStringList heads = {QString(), QStringLiteral("Vis"), QStringLiteral("Skjul"), QStringLiteral("Tidslinie"),
                                   QStringLiteral("Lyd"), QStringLiteral("Sideskift"), QStringLiteral("Udfør")};
        for (int c = 1; c < heads.size(); ++c)
            g->addWidget(new QLabel(heads.at(c), t), 2, c);
        g->addWidget(new QLabel(QStringLiteral("Rigtig"), t), 3, 0);
        g->addWidget(new QLabel(QStringLiteral("Forkert"), t), 4, 0);
        btnShowRT = panel(t, "btnShowRT");
        btnHideRT = panel(t, "btnHideRT");
        btnShowWT = panel(t, "btnShowWT");
        btnHideWT = panel(t, "btnHideWT");
        btnShowEffektRT = tool(t, "btnShowEffektRT", QStringLiteral("E"));
        btnHideEffektRT = tool(t, "btnHideEffektRT", QStringLiteral("E"));
        btnShowEffektWT = tool(t, "btnShowEffektWT", QStringLiteral("E"));
        btnHideEffektWT = tool(t, "btnHideEffektWT", QStringLiteral("E"));
        btnStartTimelineSuc = panel(t, "btnStartTimelineSuc");
        btnStartTimelineWr = panel(t, "btnStartTimelineWr");
        btnLydRT = panel(t, "btnLydRT");
        btnLydWT = panel(t, "btnLydWT");
        PageChangeRT = panel(t, "PageChangeRT");
        PageChangeWT = panel(t, "PageChangeWT");
        // The picture emits the panel's own signal, so both take the same path and a change to the
        // panel's connection covers the picture as well.
        imgStartTimelineSuc = new ClickImage("imgStartTimelineSuc", QStringLiteral("▶"), t,
                                             [this] { btnStartTimelineSuc->clicked(); });
        imgStartTimelineWr = new ClickImage("imgStartTimelineWr", QStringLiteral("▶"), t,
                                            [this] { btnStartTimelineWr->clicked(); });
        imgLydRT = new ClickImage("imgLydRT", QStringLiteral("♪"), t, [this] { LydClick(true); });
        imgLydWT = new ClickImage("imgLydWT", QStringLiteral("♪"), t, [this] { LydClick(false); });
        btnRandomPagesRT = tool(t, "btnRandomPagesRT", QStringLiteral("?"));
        btnRandomPagesWT = tool(t, "btnRandomPagesWT", QStringLiteral("?"));
        cbExecuteRightOnButton = check(t, "cbExecuteRightOnButton", QStringLiteral("Udfør"));
        cbExecuteWrongOnButton = check(t, "cbExecuteWrongOnButton", QStringLiteral("Udfør"));
        // Puts a panel and its small button or picture side by side in one grid cell. The parts
        // were made as children of the tab and are moved to the new box, which owns them from then
        // on.
        const auto cell = [t](std::initializer_list<QWidget *> parts) {
            auto *box = new QWidget(t);
            auto *h = new QHBoxLayout(box);
            // Without margins the two parts line up with the neighbouring cells; the default
            // margins would make these rows taller than the designed tab height allows for.
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(1);
            for (QWidget *part : parts) {
                part->setParent(box);
                h->addWidget(part);
            }
            return box;
        };
        g->addWidget(cell({btnShowRT, btnShowEffektRT}), 3, 1);
        g->addWidget(cell({btnHideRT, btnHideEffektRT}), 3, 2);
        g->addWidget(cell({btnStartTimelineSuc, imgStartTimelineSuc}), 3, 3);
        g->addWidget(cell({btnLydRT, imgLydRT}), 3, 4);
        g->addWidget(cell({PageChangeRT, btnRandomPagesRT}), 3, 5);
        g->addWidget(cbExecuteRightOnButton, 3, 6);
        g->addWidget(cell({btnShowWT, btnShowEffektWT}), 4, 1);
        g->addWidget(cell({btnHideWT, btnHideEffektWT}), 4, 2);
        g->addWidget(cell({btnStartTimelineWr, imgStartTimelineWr}), 4, 3);
        g->addWidget(cell({btnLydWT, imgLydWT}), 4, 4);
        g->addWidget(cell({PageChangeWT, btnRandomPagesWT}), 4, 5);
        g->addWidget(cbExecuteWrongOnButton, 4, 6);
        cbShowOkButton = check(t, "cbShowOkButton", QStringLiteral("Ved OK-knap"));
        cbShowDeleteTextButton = check(t, "cbShowDeleteTextButton", QStringLiteral("Vis sletteknap"));
        cbSendTextOnRight = check(t, "cbSendTextOnRight", QStringLiteral("Send  \"rigtig\" tekst til \"tekstmodtager\""));
        cbAlternativTekst = check(t, "cbAlternativTekst", QStringLiteral("Send anden tekst"));
        edAlternativText = named(t, "edAlternativText", new QLineEdit(t));
        cbRightTextLydEx = check(t, "cbRightTextLydEx", QString());
        cbWrongTextLydEx = check(t, "cbWrongTextLydEx", QString());
        // These two boxes only report whether a sound file exists. LoadTextFieldPanel sets them,
        // and being disabled they cannot be ticked by the user.
        cbRightTextLydEx->setEnabled(false);
        cbWrongTextLydEx->setEnabled(false);
        cbRightTextLydEx->hide();
        cbWrongTextLydEx->hide();
        g->addWidget(cbShowOkButton, 5, 0, 1, 3);
        g->addWidget(cbShowDeleteTextButton, 5, 3, 1, 3);
        g->addWidget(cbSendTextOnRight, 6, 0, 1, 6);
        g->addWidget(cbAlternativTekst, 7, 0, 1, 2);
        g->addWidget(edAlternativText, 7, 2, 1, 4);

        // The sound panel lies over the tab's top when a sound panel is clicked.
        epLydpanel = named(t, "epLydpanel", new QFrame(t));
        static_cast<QFrame *>(epLydpanel)->setFrameShape(QFrame::Panel);
        // A child widget does not paint its own background by default, so without this the
        // controls beneath would show through the panel.
        epLydpanel->setAutoFillBackground(true);
        auto *lp = new QGridLayout(epLydpanel);
        lbRightTextSound = named(epLydpanel, "lbRightTextSound", new QLabel(epLydpanel));
        btnOptagLyd = push(epLydpanel, "btnOptagLyd", QStringLiteral("Optag"));
        btnHentLyd = push(epLydpanel, "btnHentLyd", QStringLiteral("Hent"));
        btnSletLyd = push(epLydpanel, "btnSletLyd", QStringLiteral("Slet"));
        btnLukLyd = push(epLydpanel, "btnLukLyd", QStringLiteral("&Luk"));
        lp->addWidget(lbRightTextSound, 0, 0, 1, 4);
        // Adding the two boxes to this layout also makes them children of the sound panel,
        // although they were created on the tab. LydClick later shows the one that fits the chosen
        // event.
        lp->addWidget(cbRightTextLydEx, 1, 0);
        lp->addWidget(cbWrongTextLydEx, 1, 1);
        lp->addWidget(btnOptagLyd, 2, 0);
        lp->addWidget(btnHentLyd, 2, 1);
        lp->addWidget(btnSletLyd, 2, 2);
        lp->addWidget(btnLukLyd, 2, 3);
        // The panel is in no layout of the tab, so nothing sizes or places it automatically; this
        // is done by hand here and again in LydClick.
        epLydpanel->adjustSize();
        epLydpanel->move(2, 0);
        epLydpanel->hide();
    }
    // "Speech"
    {
        QWidget *t = tabs[3];
        auto *g = new QGridLayout(t);
        rbDefault = named(t, "rbDefault", new QRadioButton(QStringLiteral("Brug Windows tale"), t));
        rbExtern = named(t, "rbExtern", new QRadioButton(QStringLiteral("Brug et externt program"), t));
        btnSpeechSettings = tool(t, "btnSpeechSettings", QStringLiteral("…"), QStringLiteral("Windows tale indstillinger"));
        // The system's speech settings panel has no counterpart here.
        btnSpeechSettings->hide();
        SpeedButton1 = push(t, "SpeedButton1", QStringLiteral("Test syntetisk tale"));
        cbZuzeRava = check(t, "cbZuzeRava", QStringLiteral("Vis oplæsningsknap"));
        cbSpeechSV = check(t, "cbSpeechSV", QStringLiteral("Afspil tekstfelt når siden vises"));
        cbSpeakOneWord = check(t, "cbSpeakOneWord", QStringLiteral("Oplæs ord"));
        cbSpeakAllText = check(t, "cbSpeakAllText", QStringLiteral("Oplæs hele teksten"));
        btnInfo4 = tool(t, "btnInfo4", QStringLiteral("?"));
        g->addWidget(rbDefault, 0, 0);
        g->addWidget(SpeedButton1, 0, 1);
        g->addWidget(btnInfo4, 0, 2, Qt::AlignRight);
        g->addWidget(rbExtern, 1, 0);
        g->addWidget(cbZuzeRava, 2, 0);
        g->addWidget(cbSpeechSV, 3, 0, 1, 2);
        g->addWidget(cbSpeakOneWord, 4, 0);
        g->addWidget(cbSpeakAllText, 4, 1);
        g->setRowStretch(5, 1);
    }
    // "Diverse"
    {
        QWidget *t = tabs[4];
        auto *g = new QGridLayout(t);
        cbShowInPopup = check(t, "cbShowInPopup", QStringLiteral("Vis i \"PopUp\" - vindue"));
        cbCloseOnPageChange = check(t, "cbCloseOnPageChange", QStringLiteral("Luk vindue ved ved sideskift"));
        btnPopUpEffect = push(t, "btnPopUpEffect", QStringLiteral("Effekt"));
        cbSLD = check(t, "cbSLD", QStringLiteral("Brug enkelt-linie-visning"));
        g->addWidget(cbShowInPopup, 0, 0);
        g->addWidget(btnPopUpEffect, 0, 1);
        g->addWidget(cbCloseOnPageChange, 1, 0);
        g->addWidget(cbSLD, 2, 0);
        g->setRowStretch(3, 1);
    }
    auto *outside = new QHBoxLayout;
    cbStartVital = check(this, "cbStartVital", QStringLiteral("Start \"Vital\" med projektet"));
    cbStartCDOrd = check(this, "cbStartCDOrd", QStringLiteral("Start \"CD-Ord\" med projektet"));
    outside->addWidget(cbStartVital);
    outside->addWidget(cbStartCDOrd);
    outside->addStretch();
    outside->addWidget(MakeWindowCloseButton(this));
    root->addLayout(outside);

    // Commands.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { tabChanged(i); });
    connect(BackColor, &QToolButton::clicked, this, [this] { BackColorClick(); });
    connect(btnMemoPickColor, &QToolButton::clicked, this, [this] { btnMemoPickColorClick(); });
    connect(btnEditText, &QToolButton::clicked, this, [this] { btnEditTextClick(); });
    connect(ToolButton6, &QToolButton::clicked, this, [] { callIfFilled(editingRoutines().showAlignWindow); });
    connect(cbVisible, &QCheckBox::clicked, this, [this] { cbVisibleClick(); });
    connect(cbSkriveBeskyt, &QCheckBox::clicked, this, [this] { cbSkriveBeskytClick(); });
    connect(cbSletVedLuk, &QCheckBox::clicked, this, [this] { cbSletVedLukClick(); });
    connect(cbScrollbar, &QCheckBox::clicked, this, [this] { cbScrollbarClick(); });
    connect(cbBorder2, &QCheckBox::clicked, this, [this] { cbBorder2Click(); });
    connect(cbTextTarget, &QCheckBox::clicked, this, [this] { cbTextTargetClick(); });
    connect(cbTextTargetShow, &QCheckBox::clicked, this, [this] { cbTextTargetShowClick(); });
    connect(cbBorder, &QCheckBox::clicked, this, [this] { WriteFieldFlag(cbBorder, QStringLiteral("ReceiverAddFrame"), false); });
    connect(cbSpaces, &QCheckBox::clicked, this, [this] { WriteFieldFlag(cbSpaces, QStringLiteral("AddSpace"), false); });
    connect(cbIndsaetForan, &QCheckBox::clicked, this,
            [this] { WriteFieldFlag(cbIndsaetForan, QStringLiteral("InsertFirst"), false); });
    connect(cbTextSender, &QCheckBox::clicked, this, [this] { WriteFieldFlag(cbTextSender, QStringLiteral("SendText"), false); });
    connect(cbAcceptOnlyRight, &QCheckBox::clicked, this,
            [this] { WriteFieldFlag(cbAcceptOnlyRight, QStringLiteral("AcceptOR"), false, true); });
    connect(cbShowDeleteTextButton, &QCheckBox::clicked, this,
            [this] { WriteFieldFlag(cbShowDeleteTextButton, QStringLiteral("ShowDeleteTextButton"), true); });
    connect(cbDblClick, &QCheckBox::clicked, this, [this] { ClickModeClick(cbDblClick); });
    connect(cbSingleClick, &QCheckBox::clicked, this, [this] { ClickModeClick(cbSingleClick); });
    connect(btnRightText, &QPushButton::clicked, this, [this] { btnRightTextClick(); });
    // The panel passes itself to the action editor, which then knows the row and the kind of
    // action; the refill shows the list of objects that was chosen.
    connect(btnShowRT, &ActionButton::clicked, this, [this] { fmStatus()->btnShowMKClick(btnShowRT); refill(); });
    connect(btnShowWT, &ActionButton::clicked, this, [this] { fmStatus()->btnShowMKClick(btnShowWT); refill(); });
    connect(btnHideRT, &ActionButton::clicked, this, [this] { fmStatus()->btnHideMKClick(btnHideRT); refill(); });
    connect(btnHideWT, &ActionButton::clicked, this, [this] { fmStatus()->btnHideMKClick(btnHideWT); refill(); });
    // The effect buttons hand over the panel of their row, not themselves, so the effect command
    // receives the same object as the command that chooses the targets.
    connect(btnShowEffektRT, &QToolButton::clicked, this, [this] { btnShowEffektMKClick(btnShowRT); });
    connect(btnShowEffektWT, &QToolButton::clicked, this, [this] { btnShowEffektMKClick(btnShowWT); });
    connect(btnHideEffektRT, &QToolButton::clicked, this, [this] { btnHideEffektMKClick(btnHideRT); });
    connect(btnHideEffektWT, &QToolButton::clicked, this, [this] { btnHideEffektMKClick(btnHideWT); });
    // The action editor tells its rows apart by the sender's last two letters.
    auto *timelineRT = new QObject(this);
    // The timeline panels are named "...Suc" and "...Wr", whose endings do not tell the rows apart
    // as "RT" and "WT" do. These two plain objects carry fitting names, and as children of the
    // window they live as long as the connections that use them.
    timelineRT->setObjectName(QStringLiteral("btnStartTimelineRT"));
    auto *timelineWT = new QObject(this);
    timelineWT->setObjectName(QStringLiteral("btnStartTimelineWT"));
    connect(btnStartTimelineSuc, &ActionButton::clicked, this,
            [timelineRT] { fmStatus()->btnStartTimelineMKClick(timelineRT); });
    connect(btnStartTimelineWr, &ActionButton::clicked, this,
            [timelineWT] { fmStatus()->btnStartTimelineMKClick(timelineWT); });
    connect(btnLydRT, &ActionButton::clicked, this, [this] { LydClick(true); });
    connect(btnLydWT, &ActionButton::clicked, this, [this] { LydClick(false); });
    connect(btnOptagLyd, &QPushButton::clicked, this, [this] { btnOptagLydClick(); });
    connect(btnHentLyd, &QPushButton::clicked, this, [this] { btnHentLydClick(); });
    connect(btnSletLyd, &QPushButton::clicked, this, [this] { btnSletLydClick(); });
    // Only hides the panel; closing it changes nothing in the project, as the sound commands do
    // their own writing.
    connect(btnLukLyd, &QPushButton::clicked, epLydpanel, &QWidget::hide);
    connect(PageChangeRT, &ActionButton::clicked, this, [this] { PageChangeClick(true); });
    connect(PageChangeWT, &ActionButton::clicked, this, [this] { PageChangeClick(false); });
    connect(btnRandomPagesRT, &QToolButton::clicked, this, [] { fmRandomPage()->show(); });
    connect(btnRandomPagesWT, &QToolButton::clicked, this, [] { fmRandomPage()->show(); });
    connect(cbShowOkButton, &QCheckBox::clicked, this, [this] { cbShowOkButtonClick(); });
    connect(cbExecuteRightOnButton, &QCheckBox::clicked, this, [this] { cbExecuteRightOnButtonClick(); });
    connect(cbExecuteWrongOnButton, &QCheckBox::clicked, this, [this] { cbExecuteWrongOnButtonClick(); });
    connect(cbSendTextOnRight, &QCheckBox::clicked, this, [this] { SendTextClick(cbSendTextOnRight); });
    connect(cbAlternativTekst, &QCheckBox::clicked, this, [this] { SendTextClick(cbAlternativTekst); });
    connect(edAlternativText, &QLineEdit::textEdited, this, [this] { edAlternativTextChange(); });
    connect(cbShowInPopup, &QCheckBox::clicked, this, [this] { cbShowInPopupClick(); });
    connect(cbCloseOnPageChange, &QCheckBox::clicked, this,
            [this] { WriteFieldFlag(cbCloseOnPageChange, QStringLiteral("CloseOnPageChange"), false); });
    connect(cbSLD, &QCheckBox::clicked, this, [this] { cbSLDClick(); });
    connect(btnPopUpEffect, &QPushButton::clicked, this, [this] { btnPopUpEffectClick(); });
    connect(rbDefault, &QRadioButton::clicked, this, [this] { SpeechChoiceClick(false); });
    connect(rbExtern, &QRadioButton::clicked, this, [this] { SpeechChoiceClick(true); });
    connect(cbStartVital, &QCheckBox::clicked, this, [this] { cbStartVitalClick(); });
    connect(cbStartCDOrd, &QCheckBox::clicked, this, [this] { cbStartCDOrdClick(); });
    connect(cbSpeakOneWord, &QCheckBox::clicked, this, [this] { SpeakClick(cbSpeakOneWord); });
    connect(cbSpeakAllText, &QCheckBox::clicked, this, [this] { SpeakClick(cbSpeakAllText); });
    connect(cbSpeechSV, &QCheckBox::clicked, this, [this] { cbSpeechSVClick(); });
    connect(cbZuzeRava, &QCheckBox::clicked, this, [this] { cbZuzeRavaClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [] { SpeakText(QStringLiteral("Test")); });
    for (QToolButton *info : {btnInfo, btnInfo2, btnInfo3, btnInfo4})
        connect(info, &QToolButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("7")); });

    // The function buttons must exist before the captions are set, since TranslateTekstForm ends
    // with TranslateFunctionButtons.
    makeFunctionButtons();
    PageControl1->setCurrentIndex(0);
    // The first tab is already current, so setCurrentIndex(0) emits no signal. The first height
    // has to be set by a direct call.
    tabChanged(0);
    TranslateTekstForm();
}

TFmTekst::~TFmTekst() = default;

// Fits the window to the current tab and moves the Delete key between the menu command and the
// field's text. It runs for each change of tab and once from the constructor, when the window is
// not yet shown.
void TFmTekst::tabChanged(int index)
{
    const MainWindowServices *w = mainWindow();
    // The tab's own height, unless its controls need more in this style and font: a check box
    // or a field squeezed below its least height cuts its caption.
    int height = TekstTabHeight(index, w ? w->PixelsPerInch() : 96);
    if (QWidget *page = PageControl1->widget(index)) {
        // The fixed height covers the whole tab widget, so the page's need is increased by the tab
        // bar and by the frame above and below. With a page of 190, a bar of 24 and a frame width
        // of 2, the need is 190 + 24 + 4 = 218, which beats the table's 145.
        const int frame = 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1);
        height = std::max(height, page->minimumSizeHint().height() + PageControl1->tabBar()->sizeHint().height() + frame);
    }
    PageControl1->setFixedHeight(height);
    // While the window is hidden the Delete key belongs to the menu. Without this test the
    // constructor's call would take the shortcut away before the window was ever shown.
    if (isVisible())
        setDeleteShortcut(index != 0);
}

// Sets the Delete key for the tab that is current now, as the tab from last time stays chosen
// while the window is hidden, and applies the captions again so they fit the present language.
void TFmTekst::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setDeleteShortcut(PageControl1->currentIndex() != 0);
    TranslateTekstForm();
}

// Gives the Delete key back to the menu. Otherwise closing the window on the first tab would leave
// the delete command without its key.
void TFmTekst::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setDeleteShortcut(true);
}

// Handlers call this after a write, so the controls show what the project holds, including keys
// the same click changed for other controls.
void TFmTekst::refill()
{
    LoadTextFieldPanel();
}

// The common guard of the field commands: true when a text field is selected, else it tells the
// user to click one and returns false. Callers must stop on false, as many of them use the
// selected field without a further test.
bool TFmTekst::fieldForCommand(bool putBack, QCheckBox *box)
{
    if (tekstSelectedField())
        return true;
    // Qt has already flipped the box when clicked arrives, so with putBack the tick is turned back
    // to match the project, which was not changed. The blocked signals keep this correction from
    // looking like another change.
    if (putBack && box) {
        const QSignalBlocker quiet(box);
        box->setChecked(!box->isChecked());
    }
    clickTextFieldFirst();
    return false;
}

// Shows one stored page target on a panel and the random page button beside it. The document is
// used without a test, so this may run only when a main window exists, as LoadTextFieldPanel has
// made sure.
void TFmTekst::fillPageTarget(ActionButton *target, QToolButton *random, const QString &key)
{
    core::IniDocument *doc = tekstProjectDoc();
    const QString name = SelectedObjectName();
    target->setText(core::TranslateText("0"));
    // Read as text and not as an integer, so that damaged values can be told apart: " 7 " gives 7,
    // while "abc" and "5000000000", which does not fit an int, both count as no target.
    const QString storedText = doc->readString(name, key, QString::number(core::kNoTarget)).trimmed();
    bool ok = false;
    const qlonglong stored = storedText.toLongLong(&ok);
    const int code = ok && stored >= INT_MIN && stored <= INT_MAX ? int(stored) : core::kNoTarget;
    random->setVisible(code == core::kPageRandom);
    // The companion key with "_2P" names another project. It is enough by itself: the caption is
    // set even when the number says no target.
    const QString other = doc->readString(name, key + QStringLiteral("_2P"), QString());
    if (code != core::kNoTarget || !other.isEmpty())
        target->setText(PageTargetCaption(code, other));
}

// Copies the stored settings into the controls in three steps: everything cleared, then what
// applies to any selected control, then what needs a text field in edit mode. Missing keys read as
// the fallbacks given here, so a changed fallback changes the meaning of existing projects. It
// does nothing without a main window.
void TFmTekst::LoadTextFieldPanel()
{
    MainWindowServices *w = mainWindow();
    core::IniDocument *doc = tekstProjectDoc();
    if (!w || !doc)
        return;
    // Tells many of the handlers that a change comes from this refill and not from the user. The
    // scope guard clears the flag on the early return further down too; left set, it would make
    // those handlers ignore clicks.
    updating = true;
    const auto done = qScopeGuard([this] { updating = false; });
    const QString zero = QStringLiteral("0");

    // 1. Nothing set.
    for (QLabel *p : std::initializer_list<QLabel *>{btnStartTimelineSuc, btnStartTimelineWr, btnLydRT, btnLydWT, btnShowRT,
                                                     btnShowWT, btnHideRT, btnHideWT, PageChangeRT, PageChangeWT})
        p->setText(zero);

    // 2. What any selected control holds.
    const QString name = SelectedObjectName();
    // Without a selected control the panels keep the zeros from the first step, so values of the
    // previous selection do not linger.
    if (w->SelectObject().Ctrl) {
        btnShowRT->setText(doc->readString(name, QStringLiteral("SuccesVis"), zero));
        btnHideRT->setText(doc->readString(name, QStringLiteral("SuccesSkjul"), zero));
        btnShowWT->setText(doc->readString(name, QStringLiteral("ErrorVis"), zero));
        btnHideWT->setText(doc->readString(name, QStringLiteral("ErrorSkjul"), zero));
        // An empty panel text means that a timeline is set. The picture beside it is shown exactly
        // when the text is empty, so "0" and the picture are never seen together.
        if (doc->readString(name, QStringLiteral("StartTimelineError"), zero) != zero)
            btnStartTimelineWr->setText(QString());
        if (doc->readString(name, QStringLiteral("StartTimelineSucces"), zero) != zero)
            btnStartTimelineSuc->setText(QString());
    }
    imgStartTimelineSuc->setVisible(btnStartTimelineSuc->text().isEmpty());
    imgStartTimelineWr->setVisible(btnStartTimelineWr->text().isEmpty());
    // Any stored value other than "Default" counts as an external program; a missing key counts as
    // "Default". The two start boxes are only usable with an external program.
    const bool external = doc->readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QStringLiteral("Default")) !=
                          QLatin1String("Default");
    rbDefault->setChecked(!external);
    rbExtern->setChecked(external);
    cbStartVital->setEnabled(external);
    cbStartCDOrd->setEnabled(external);
    // The tooltip repeats the list of objects, which can be longer than the panel is wide.
    for (ActionButton *p : {btnShowRT, btnHideRT, btnShowWT, btnHideWT})
        p->setToolTip(p->text() != zero ? core::TranslateText("Valgte objekter ") + p->text() : zero);
    // An effect belongs to objects that are shown or hidden, so its button appears only when the
    // list beside it is not "0".
    btnShowEffektRT->setVisible(btnShowRT->text() != zero);
    btnHideEffektRT->setVisible(btnHideRT->text() != zero);
    btnShowEffektWT->setVisible(btnShowWT->text() != zero);
    btnHideEffektWT->setVisible(btnHideWT->text() != zero);

    // 3. The selected text field in edit mode.
    controls::TRichEditWithLinks *field = tekstSelectedField();
    // From here on a text field is needed. Outside edit mode, or with another kind of object
    // selected, the remaining controls keep what they showed before, and their handlers look at
    // the selection again before they write to a field.
    if (!w->EditMode() || !field)
        return;
    // Shortens the reads below. It captures the document and the field's name by reference, so it
    // must not outlive this call.
    const auto readBool = [&](const char *key, bool fallback) {
        return doc->readBool(name, QLatin1String(key), fallback);
    };
    // Whether an answer has a sound is decided by the files on disk, not by a key in the project.
    // A file added or removed outside this window shows up at the next refill.
    const bool rightSound = answerSoundExists(name, "RT");
    const bool wrongSound = answerSoundExists(name, "WT");
    cbRightTextLydEx->setChecked(rightSound);
    cbWrongTextLydEx->setChecked(wrongSound);
    imgLydRT->setVisible(rightSound);
    imgLydWT->setVisible(wrongSound);
    // As with the timelines, empty text leaves the place to the picture and "0" means that no
    // sound exists.
    btnLydRT->setText(rightSound ? QString() : zero);
    btnLydWT->setText(wrongSound ? QString() : zero);

    // The field's font and colour are kept as the starting point for the font commands; the
    // control holds the colour as a Windows number, which is converted to a QColor here.
    m_font = field->font();
    m_fontColor = core::colorFromWindows(field->fontColor());

    cbScrollbar->setChecked(readBool("ScrollBar", true));
    cbSletVedLuk->setChecked(readBool("SletTekst", false));
    tickMenuItem("Slettekstvedluk1", cbSletVedLuk->isChecked());
    cbVisible->setChecked(readBool("VisObjekt", true));
    cbBorder->setChecked(readBool("ReceiverAddFrame", true));
    cbSkriveBeskyt->setChecked(readBool("Readonly", true));
    tickMenuItem("Skrivebeskytfelt1", cbSkriveBeskyt->isChecked());
    // A text whose file could not be read takes no typing, in edit mode either.
    field->setReadOnly(!w->EditMode() || core::isUnreadText(field->document()));

    const QString page = core::pageSection(w->CurrentPage());
    // The page's section names its receiver, so a page has at most one and the box is ticked only
    // for the field named there. The fallback is merely a text to compare with, so that a page
    // without the key leaves the box unticked.
    cbTextTarget->setChecked(doc->readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name);
    cbTextTargetShow->setChecked(readBool("ShowTextTarget", false));
    cbShowDeleteTextButton->setChecked(readBool("ShowDeleteTextButton", true));
    cbShowOkButton->setChecked(readBool("ShowOkButton", true));
    // The two keys say "only on the OK button" while the boxes say "execute" without waiting for
    // it, so the value is turned round. A missing key reads true and leaves the box unticked; a
    // stored false ticks it. The click handlers turn it back in the same way.
    cbExecuteWrongOnButton->setChecked(!readBool("ExecuteOnlyWrongOnOkButton", true));
    cbExecuteRightOnButton->setChecked(!readBool("ExecuteOnlyRightOnOkButton", true));
    cbSendTextOnRight->setChecked(readBool("SendTextOnRight", false));
    cbAlternativTekst->setChecked(readBool("SendAlternativText", false));
    // The text can only be edited while sending another text is switched on, but a stored text is
    // still shown when it is off.
    edAlternativText->setEnabled(cbAlternativTekst->isChecked());
    edAlternativText->setText(doc->readString(name, QStringLiteral("AlternativText"), QString()));
    cbTextSender->setChecked(readBool("SendText", true));
    cbShowInPopup->setChecked(readBool("ShowPopUp", false));
    cbSLD->setChecked(readBool("SLD", false));
    cbCloseOnPageChange->setChecked(readBool("CloseOnPageChange", true));
    // Closing at a page change concerns the pop-up window, so the box is usable only together with
    // the pop-up setting.
    cbCloseOnPageChange->setEnabled(cbShowInPopup->isChecked());

    // Spaces are added to text that a field receives, so the box is usable when the field is a
    // receiver in either of the two ways.
    cbSpaces->setEnabled(cbTextTarget->isChecked() || cbTextTargetShow->isChecked());
    cbSpaces->setChecked(readBool("AddSpace", true));
    const QString right = doc->readString(name, QStringLiteral("RightText"), QString());
    lbRightText->setText(right);
    cbAcceptOnlyRight->setChecked(readBool("AcceptOR", false));
    // Accepting only the right input needs both a right text to compare with and a field that
    // receives text. The receiver box must therefore have been set before this line.
    cbAcceptOnlyRight->setEnabled(!right.isEmpty() && cbTextTarget->isChecked());

    fillPageTarget(PageChangeRT, btnRandomPagesRT, QStringLiteral("GoToRigthTextPage"));
    fillPageTarget(PageChangeWT, btnRandomPagesWT, QStringLiteral("GoToWrongTextPage"));

    cbZuzeRava->setChecked(readBool("ZuzeRavaShowHide", false));
    tickMenuItem("VisZuzeravaSymbol1", cbZuzeRava->isChecked());
    cbSpeechSV->setChecked(readBool("SpeechSV", false));
    cbStartVital->setChecked(doc->readBool(QStringLiteral("Project"), QStringLiteral("StartVital"), false));
    cbStartCDOrd->setChecked(doc->readBool(QStringLiteral("Project"), QStringLiteral("StartCDOrd"), false));
    cbSpeakOneWord->setChecked(readBool("SpeakWordUC", false));
    cbSpeakAllText->setChecked(readBool("SpeakAllOnClick", false));
}

// Writes the selected field's font to its own section of the project, as colour, size, character
// set, style bits and family. It does nothing without a selected text field.
void TFmTekst::StoreTextFieldFont()
{
    MainWindowServices *w = mainWindow();
    controls::TRichEditWithLinks *field = tekstSelectedField();
    if (!w || !field)
        return;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = field->objectName();
    const QFont font = field->font();
    doc.writeInteger(name, QStringLiteral("stFontColor"), field->fontColor());
    // Qt returns -1 for the point size of a font that was set in pixels. The size is then
    // converted at 96 pixels per inch: 16 pixels become 16 * 72 / 96 = 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    doc.writeInteger(name, QStringLiteral("stFontSize"), core::roundHalfEven(points));
    // Fonts here carry no character set; the stored one, or the default set, is kept.
    doc.writeInteger(name, QStringLiteral("stFontCharset"), doc.readInteger(name, QStringLiteral("stFontCharset"), 1));
    doc.writeInteger(name, QStringLiteral("stFontStyle"), core::fontStyleBits(font));
    // The name already stored goes into the choice together with the family in use, so both must
    // be read before the key is overwritten.
    const QString stored = doc.readString(name, QStringLiteral("stFontName"), QStringLiteral("ariel"));
    doc.writeString(name, QStringLiteral("stFontName"), core::storedFontName(stored, font.family()));
    flush();
}

// Takes the field's present content as the right answer, so the author types the answer into the
// field itself and then clicks. It works only in edit mode.
void TFmTekst::btnRightTextClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    controls::TRichEditWithLinks *field = tekstSelectedField();
    if (!field) {
        clickTextFieldFirst();
        return;
    }
    core::IniDocument &doc = w->ProjectIni();
    const QString name = field->objectName();
    // A field with a right answer must accept typing, and the text now in it is the answer, so the
    // field is also set to be emptied on close. Read-only and delete on close are kept as
    // opposites elsewhere in the window too.
    doc.writeBool(name, QStringLiteral("Readonly"), false);
    doc.writeBool(name, QStringLiteral("SletTekst"), true);
    QString answer;
    // Joins the paragraphs with a space after each one, the last included: the lines "en kat" and
    // "en hund" are stored as "en kat en hund ". Code that compares with the stored text has to
    // reckon with that trailing space and with the lost line breaks.
    for (QTextBlock b = field->document()->begin(); b.isValid(); b = b.next())
        answer += b.text() + QLatin1Char(' ');
    lbRightText->setText(field->toPlainText());
    doc.writeString(name, QStringLiteral("RightText"), answer);
    flush();
    // The receiver is looked up in the project and not in the check box, which need not have been
    // filled for this selection.
    const bool receiver = doc.readString(core::pageSection(w->CurrentPage()), QStringLiteral("TextTarget"),
                                         QStringLiteral("xyzv")) == name;
    cbAcceptOnlyRight->setEnabled(!answer.isEmpty() && receiver);
}

// Makes the selected field the page's text receiver, or ends that role. The project key, the main
// window's answer field and the frame on the page must agree, so all three are changed here.
void TFmTekst::cbTextTargetClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !fieldForCommand())
        return;
    controls::TRichEditWithLinks *field = tekstSelectedField();
    core::IniDocument &doc = w->ProjectIni();
    const QString name = field->objectName();
    const QString page = core::pageSection(w->CurrentPage());
    if (cbTextTarget->isChecked()) {
        // The old receiver loses its frame before the new one is set; after setAnswerField the
        // main window no longer knows which field it was.
        if (QWidget *previous = w->AnswerField())
            setSingleBorder(previous, false);
        doc.writeString(page, QStringLiteral("TextTarget"), name);
        flush();
        w->setAnswerField(field);
        // The frame is drawn unless the field has switched it off, which is the box for marking
        // the receiver.
        if (doc.readBool(name, QStringLiteral("ReceiverAddFrame"), true))
            setSingleBorder(field, true);
        doc.writeBool(name, QStringLiteral("SletTekst"), true);
        // Text can only arrive in a field that is not read-only, so both the live control and the
        // stored key are changed; one alone would differ from the other when the page is loaded
        // again.
        field->setReadOnly(false);
        doc.writeBool(name, QStringLiteral("Readonly"), false);
        flush();
    } else {
        // Deleting the key leaves the page without a receiver. The field's own keys, such as
        // delete on close, stay as they are.
        doc.deleteKey(page, QStringLiteral("TextTarget"));
        w->setAnswerField(nullptr);
        flush();
    }
    cbSpaces->setEnabled(cbTextTarget->isChecked() || cbTextTargetShow->isChecked());
    cbAcceptOnlyRight->setEnabled(!doc.readString(name, QStringLiteral("RightText"), QString()).isEmpty() &&
                                  cbTextTarget->isChecked());
}

// Stores that the field becomes the receiver when it is shown. This is a key of the field and not
// of the page, so several fields of one page can have it, and the page's fixed receiver stays
// named.
void TFmTekst::cbTextTargetShowClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !fieldForCommand())
        return;
    if (QWidget *receiver = w->AnswerField())
        setSingleBorder(receiver, false);
    const QString name = SelectedObjectName();
    w->ProjectIni().writeBool(name, QStringLiteral("ShowTextTarget"), cbTextTargetShow->isChecked());
    flush();
    cbSpaces->setEnabled(cbTextTarget->isChecked() || cbTextTargetShow->isChecked());
    if (cbSpaces->isEnabled())
        w->ProjectIni().writeBool(name, QStringLiteral("Readonly"), false);
}

// Lets the user choose the page to go to after a right or a wrong answer. The key names are part
// of the project format, including the spelling "Rigth", and must match those used in
// LoadTextFieldPanel.
void TFmTekst::PageChangeClick(bool right)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !fieldForCommand())
        return;
    const QString key = right ? QStringLiteral("GoToRigthTextPage") : QStringLiteral("GoToWrongTextPage");
    const QString name = SelectedObjectName();
    core::IniDocument &doc = w->ProjectIni();
    // An existing target is removed before the picker opens, so this happens even when the user
    // then cancels. The refill at the end shows the state in either case.
    if (doc.readInteger(name, key, core::kClosingListPage) != core::kClosingListPage)
        RemovePageChangeAction(key);
    TfmSideskift *picker = fmSideskift();
    if (picker->Pick()) {
        // The picker gives its choice as text. If it is not a number, nothing is stored.
        const QString code = picker->PageChangeTargetCode();
        bool ok = false;
        const int number = code.toInt(&ok);
        if (ok) {
            // An old "_2P" key must go when the new target lies in this project. PageTargetCaption
            // lets another project win over the number, so a leftover key would keep showing the
            // old project.
            const QString other = picker->RemoteProject();
            if (other.isEmpty())
                doc.deleteKey(name, key + QStringLiteral("_2P"));
            else
                doc.writeString(name, key + QStringLiteral("_2P"), other);
            doc.writeInteger(name, key, number);
            if (number == core::kPageRandom)
                OfferRandomPageWindow();
            flush();
        }
        // RemoteProject() gives access to the picker's own string. It is emptied after use so that
        // the next pick does not inherit this project; the copy taken above is not affected.
        picker->RemoteProject().clear();
    }
    refill();
}

// Finds out which answer the open sound panel is for by reading the panel's caption, as no
// separate field records it. The Danish text must therefore be the same as the one LydClick sets;
// any other caption counts as the wrong answer.
QString TFmTekst::soundEvent() const
{
    // The label shows the text in the current language; the Danish one names the event.
    const QString right = QStringLiteral("Lyd ved \"Rigtig\"");
    const QString shown = lbRightTextSound->text();
    return shown == right || shown == core::TranslateText(right) ? QStringLiteral("RightText")
                                                                : QStringLiteral("WrongText");
}

// Opens the sound panel for the right or the wrong answer. The caption set here is also what
// soundEvent() reads later, so it has to be set before a sound command can run.
void TFmTekst::LydClick(bool right)
{
    SetDanishCaption(lbRightTextSound, right ? QStringLiteral("Lyd ved \"Rigtig\"") : QStringLiteral("Lyd ved \"Forkert\""));
    cbRightTextLydEx->setVisible(right);
    cbWrongTextLydEx->setVisible(!right);
    // The caption's length varies with the event and the language, so the panel is measured again.
    // It is raised because it overlaps its sibling widgets and would otherwise lie beneath those
    // made later.
    epLydpanel->adjustSize();
    epLydpanel->move(2, 0);
    epLydpanel->raise();
    epLydpanel->show();
}

// The three sound commands share one pattern: check the field, act on the event from soundEvent(),
// hide the panel and refill. The refill is what updates the note pictures, since they depend on
// the files now on disk.
void TFmTekst::btnOptagLydClick()
{
    if (!fieldForCommand())
        return;
    RecordEventSound(soundEvent(), SelectedObjectName());
    epLydpanel->hide();
    refill();
}

void TFmTekst::btnHentLydClick()
{
    if (!fieldForCommand())
        return;
    AttachEventSound(soundEvent(), SelectedObjectName());
    epLydpanel->hide();
    refill();
}

void TFmTekst::btnSletLydClick()
{
    if (!fieldForCommand())
        return;
    DeleteEventSound(soundEvent(), SelectedObjectName());
    epLydpanel->hide();
    refill();
}

// Writes two keys with the same value, as a right answer waits for the OK button when there is
// one. Ticking stores true for both, and the refill then shows the right answer's "execute" box
// unticked; unticking stores false and the refill ticks it.
void TFmTekst::cbShowOkButtonClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    w->ProjectIni().writeBool(name, QStringLiteral("ShowOkButton"), cbShowOkButton->isChecked());
    w->ProjectIni().writeBool(name, QStringLiteral("ExecuteOnlyRightOnOkButton"), cbShowOkButton->isChecked());
    flush();
    refill();
}

// Sets whether a right answer acts without waiting for the OK button. Ticked, it stores false for
// the "only on OK" key; unticked, it stores true.
void TFmTekst::cbExecuteRightOnButtonClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    if (cbExecuteRightOnButton->isChecked())
        cbShowOkButton->setChecked(true);
    const QString name = SelectedObjectName();
    // The OK button is switched on in both cases: an action that waits for the button would
    // otherwise have no button to wait for.
    w->ProjectIni().writeBool(name, QStringLiteral("ShowOkButton"), true);
    w->ProjectIni().writeBool(name, QStringLiteral("ExecuteOnlyRightOnOkButton"), !cbExecuteRightOnButton->isChecked());
    flush();
    refill();
}

// The counterpart for a wrong answer. It leaves the OK button's key alone, and as above the stored
// value is the opposite of the tick.
void TFmTekst::cbExecuteWrongOnButtonClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    w->ProjectIni().writeBool(SelectedObjectName(), QStringLiteral("ExecuteOnlyWrongOnOkButton"),
                              !cbExecuteWrongOnButton->isChecked());
    flush();
    refill();
}

// Handles both boxes for sending text, of which at most one may be ticked. Ticking one clears the
// other; unticking leaves both off.
void TFmTekst::SendTextClick(QCheckBox *clicked)
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    QCheckBox *other = clicked == cbSendTextOnRight ? cbAlternativTekst : cbSendTextOnRight;
    if (clicked->isChecked())
        other->setChecked(false);
    edAlternativText->setEnabled(cbAlternativTekst->isChecked());
    const QString name = SelectedObjectName();
    // Both keys are written whichever box was clicked, so the project cannot keep a stale true for
    // the box that was just cleared.
    w->ProjectIni().writeBool(name, QStringLiteral("SendTextOnRight"), cbSendTextOnRight->isChecked());
    w->ProjectIni().writeBool(name, QStringLiteral("SendAlternativText"), cbAlternativTekst->isChecked());
    flush();
    refill();
}

// Runs for each edit the user makes in the line, so the project file is written at every
// keystroke. There is no refill here, as it would set the text again and move the cursor while the
// user types.
void TFmTekst::edAlternativTextChange()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    // An empty text is stored by removing the key, which LoadTextFieldPanel reads back as an empty
    // text.
    if (edAlternativText->text().isEmpty())
        w->ProjectIni().deleteKey(name, QStringLiteral("AlternativText"));
    else
        w->ProjectIni().writeString(name, QStringLiteral("AlternativText"), edAlternativText->text());
    flush();
}

// Showing a field in a pop-up window and using it for the single-line view exclude each other, so
// this drops the single-line key whether the box was ticked or not.
void TFmTekst::cbShowInPopupClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    w->ProjectIni().writeBool(name, QStringLiteral("ShowPopUp"), cbShowInPopup->isChecked());
    w->ProjectIni().deleteKey(name, QStringLiteral("SLD"));
    cbSLD->setChecked(false);
    cbCloseOnPageChange->setEnabled(cbShowInPopup->isChecked());
    flush();
}

// Chooses the field as the source of the single-line view or ends that. The pop-up setting is
// removed when it is switched on, as cbShowInPopupClick does the other way round.
void TFmTekst::cbSLDClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = SelectedObjectName();
    if (cbSLD->isChecked()) {
        // One field of a page feeds the line reader.
        for (const QString &object : w->meObject())
            doc.deleteKey(object, QStringLiteral("SLD"));
        // This must follow the loop, which may just have removed the key from this field too. The
        // field itself is then stored as not visible, since its text is read in the other view.
        doc.writeBool(name, QStringLiteral("SLD"), true);
        doc.writeBool(name, QStringLiteral("VisObjekt"), false);
        doc.deleteKey(name, QStringLiteral("ShowPopUp"));
        cbShowInPopup->setChecked(false);
        cbCloseOnPageChange->setEnabled(false);
    } else {
        doc.deleteKey(name, QStringLiteral("SLD"));
    }
    flush();
    // The reader is restarted after the keys are written, so it starts from the new choice. The
    // routine is called only if another part of the editor has filled it in.
    callIfFilled(editorWindowRoutines().restartLineReader);
}

// Opens the effect chooser for the pop-up window. The chooser works on the shared action editor
// state, so that state must point to this field before the window is made.
void TFmTekst::btnPopUpEffectClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    ActionEditorState &state = actionEditorState();
    state.EditedSection = name;
    state.ActionKey = QStringLiteral("MusKlikVis");
    // Fills the target list from the field's stored value under the same key. A missing key gives
    // an empty list of targets.
    ListShowHideTargets(w->ProjectIni().readString(name, QStringLiteral("MusKlikVis"), QString()), QStringLiteral("MusKlikVis"));
    TransitionUse use;
    use.key = QStringLiteral("MusKlikVis");
    use.section = name;
    // Lives on the stack and is destroyed on return, so ShowModal must not come back before the
    // user is done with it.
    TfmPStyle chooser(use, this);
    ShowModal(&chooser);
}

// Sets the two speech buttons without storing anything. The start boxes for outside programs
// follow, as they only apply to an external voice.
void TFmTekst::ShowSpeechChoice(bool external)
{
    const QSignalBlocker a(rbDefault), b(rbExtern);
    // Radio buttons with one parent exclude each other, and Qt refuses to untick the one that is
    // on. Going to external, the first call has no effect and the second ticks rbExtern, which
    // clears rbDefault; going back, the first call does the work and the second finds nothing to
    // change.
    rbDefault->setChecked(!external);
    rbExtern->setChecked(external);
    cbStartVital->setEnabled(external);
    cbStartCDOrd->setEnabled(external);
}

// The voice is a setting of the whole project, so this needs no selected field. LoadTextFieldPanel
// treats any value but "Default" as external, so that word must stay the same in both places.
void TFmTekst::SpeechChoiceClick(bool external)
{
    MainWindowServices *w = mainWindow();
    if (!w || updating)
        return;
    w->ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                external ? QStringLiteral("External") : QStringLiteral("Default"));
    ShowSpeechChoice(external);
    flush();
}

void TFmTekst::cbStartVitalClick()
{
    // The outside reading programs are only named in the project; nothing starts them here.
    if (MainWindowServices *w = mainWindow(); w && !updating)
        w->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("StartVital"), cbStartVital->isChecked());
}

void TFmTekst::cbStartCDOrdClick()
{
    if (MainWindowServices *w = mainWindow(); w && !updating)
        w->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("StartCDOrd"), cbStartCDOrd->isChecked());
}

// Handles reading one word or the whole text on a click, of which at most one can be on.
void TFmTekst::SpeakClick(QCheckBox *clicked)
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    QCheckBox *other = clicked == cbSpeakOneWord ? cbSpeakAllText : cbSpeakOneWord;
    other->setChecked(false);
    // The other setting is removed and not stored as false; LoadTextFieldPanel reads a missing key
    // as false, so the effect is the same.
    w->ProjectIni().deleteKey(name, other == cbSpeakOneWord ? QStringLiteral("SpeakWordUC") : QStringLiteral("SpeakAllOnClick"));
    w->ProjectIni().writeBool(name, clicked == cbSpeakOneWord ? QStringLiteral("SpeakWordUC") : QStringLiteral("SpeakAllOnClick"),
                              clicked->isChecked());
    flush();
}

void TFmTekst::cbSpeechSVClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand())
        return;
    w->ProjectIni().writeBool(SelectedObjectName(), QStringLiteral("SpeechSV"), cbSpeechSV->isChecked());
    flush();
}

// Without a selected text field the tick is put back. The refill also brings the menu item for the
// same setting in line with the box.
void TFmTekst::cbZuzeRavaClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand(true, cbZuzeRava))
        return;
    w->ProjectIni().writeBool(SelectedObjectName(), QStringLiteral("ZuzeRavaShowHide"), cbZuzeRava->isChecked());
    flush();
    refill();
}

// A read-only field gets no text from the user that would need deleting, so ticking this box
// switches delete on close off. Unticking leaves that key alone. The refill shows both boxes and
// the menu ticks.
void TFmTekst::cbSkriveBeskytClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand(true, cbSkriveBeskyt))
        return;
    const QString name = SelectedObjectName();
    w->ProjectIni().writeBool(name, QStringLiteral("Readonly"), cbSkriveBeskyt->isChecked());
    if (cbSkriveBeskyt->isChecked())
        w->ProjectIni().writeBool(name, QStringLiteral("SletTekst"), false);
    flush();
    refill();
}

// The mirror of cbSkriveBeskytClick: ticking delete on close makes the field writable. Together
// the two handlers keep both keys from being true at once; unticking both is allowed.
void TFmTekst::cbSletVedLukClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand(true, cbSletVedLuk))
        return;
    const QString name = SelectedObjectName();
    w->ProjectIni().writeBool(name, QStringLiteral("SletTekst"), cbSletVedLuk->isChecked());
    if (cbSletVedLuk->isChecked())
        w->ProjectIni().writeBool(name, QStringLiteral("Readonly"), false);
    flush();
    refill();
}

// Stores the setting and applies it to the live field at once, so the page need not be loaded
// again to show it.
void TFmTekst::cbScrollbarClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !fieldForCommand(true, cbScrollbar))
        return;
    controls::TRichEditWithLinks *field = tekstSelectedField();
    w->ProjectIni().writeBool(field->objectName(), QStringLiteral("ScrollBar"), cbScrollbar->isChecked());
    // Ticked means that the bar appears when the text is longer than the field, not that it is
    // always there.
    field->setVerticalScrollBarPolicy(cbScrollbar->isChecked() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    flush();
    refill();
}

// This frame belongs to the field under its own key, "AddFrame". The receiver's frame has the
// separate key "ReceiverAddFrame", though both are drawn with setSingleBorder.
void TFmTekst::cbBorder2Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !w->EditMode() || !fieldForCommand())
        return;
    controls::TRichEditWithLinks *field = tekstSelectedField();
    w->ProjectIni().writeBool(field->objectName(), QStringLiteral("AddFrame"), cbBorder2->isChecked());
    setSingleBorder(field, cbBorder2->isChecked());
    flush();
}

// Hands over to the command for the whole selection, so it needs no text field check and writes no
// key itself.
void TFmTekst::cbVisibleClick()
{
    if (updating)
        return;
    SetSelectionVisible(cbVisible->isChecked());
}

// The shared handler for boxes that map to one key of the field. It writes only in edit mode. A
// setting with side effects on other keys or on the live control needs a handler of its own.
void TFmTekst::WriteFieldFlag(QCheckBox *box, const QString &key, bool refillAfter, bool deleteWhenFalse)
{
    MainWindowServices *w = mainWindow();
    if (!w || updating || !w->EditMode() || !fieldForCommand())
        return;
    const QString name = SelectedObjectName();
    // Removing the key instead of storing false is right only where a missing key reads as false,
    // as with "AcceptOR". For "SendText", which reads as true when missing, removal would bring
    // the tick back at the next refill.
    if (deleteWhenFalse && !box->isChecked())
        w->ProjectIni().deleteKey(name, key);
    else
        w->ProjectIni().writeBool(name, key, box->isChecked());
    flush();
    if (refillAfter)
        refill();
}

// Exactly one of the two click modes is on: unticking double click ticks single click, and the
// other way round. Only the double click state is stored, in the project and not in the field, so
// no field has to be selected.
void TFmTekst::ClickModeClick(QCheckBox *clicked)
{
    MainWindowServices *w = mainWindow();
    if (!w || updating)
        return;
    QCheckBox *other = clicked == cbDblClick ? cbSingleClick : cbDblClick;
    other->setChecked(!clicked->isChecked());
    w->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), cbDblClick->isChecked());
    flush();
}

// Colours all selected text fields, with the colour picked from the page when picked is true and
// else with one from the colour dialog. The first selected object must be handled by name and
// kind, as the selection may hold other objects too.
void TFmTekst::BackColorClick(bool picked)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!IsSelectionOfKind(QStringLiteral("tekst"))) {
        clickTextFieldFirst();
        return;
    }
    QColor colour;
    if (picked) {
        colour = PagePickColor();
        AddUsedColor();
    } else {
        // The dialog starts at the present background of the selected control, or at white when
        // there is none. An empty result means that the user cancelled, and nothing has been
        // changed by then.
        const QWidget *first = w->SelectObject().Ctrl;
        const std::optional<QColor> chosen = ChooseColor(first ? first->palette().color(QPalette::Base) : Qt::white);
        if (!chosen)
            return;
        colour = *chosen;
    }
    m_backColor = colour;
    // The loop makes each object the selected one in turn, because WriteTextFieldColor takes no
    // argument and depends on the selection. The control that was selected is remembered here and
    // selected again at the end.
    QWidget *before = w->SelectObject().Ctrl;
    for (const QString &name : w->meSelectList()) {
        // Names that can no longer be selected, and selected objects that are not text fields, are
        // passed over without stopping the rest.
        if (!SelectObjectByName(name) || !IsTextFieldSelected())
            continue;
        QWidget *field = w->SelectObject().Ctrl;
        // The undo entry is added before the palette and the project change, while both still hold
        // the old colour.
        AddUndoEntry(QStringLiteral("FarveTekstfelt"), name);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, colour);
        field->setPalette(palette);
        w->ProjectIni().writeInteger(name, QStringLiteral("Color"), core::colorToWindows(colour));
        flush();
        WriteTextFieldColor();
    }
    if (before)
        SelectObjectByName(QString(), before);
}

// The selection is tested before the wait for a pick, so the user is not asked to pick a colour
// that could not be used. A cancelled pick changes nothing.
void TFmTekst::btnMemoPickColorClick()
{
    if (!IsSelectionOfKind(QStringLiteral("tekst"))) {
        clickTextFieldFirst();
        return;
    }
    if (WaitForPagePick(this))
        BackColorClick(true);
}

// The button calls this without a field. The window passes itself along, so the editing routine
// knows where the call came from.
void TFmTekst::btnEditTextClick(controls::TRichEditWithLinks *field)
{
    EditTextInPlace(field, this);
}

// Sets the window's title, captions and tooltips for the current language. It runs from the
// constructor, at each showing and through the routine registered in FmTekst(), so it must be
// repeatable and must not depend on a selection.
void TFmTekst::TranslateTekstForm()
{
    using P = CaptionProperty;
    // The Danish list comes first and the English second, with the same controls in both; a new
    // control needs an entry in each. The empty name stands for the window itself. Being static,
    // the lists are built only once, on the first call.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Tekstfelt")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("\"Synligt\"")},
            {QStringLiteral("cbSkriveBeskyt"), P::Caption, QStringLiteral("\"Skrivebeskyttet\"")},
            {QStringLiteral("cbSletVedLuk"), P::Caption, QStringLiteral("Slet tekst \"ved luk\"")},
            {QStringLiteral("cbScrollbar"), P::Caption, QStringLiteral("Vis scrollbar")},
            {QStringLiteral("cbBorder2"), P::Caption, QStringLiteral("Vis kanter")},
            {QStringLiteral("BackColor"), P::Hint, QStringLiteral("Farve på teksfeltet")},
            {QStringLiteral("cbTextTarget"), P::Caption, QStringLiteral("Gør til \"tekstmodtager\"")},
            {QStringLiteral("cbTextTargetShow"), P::Caption, QStringLiteral("\"Tekstmodtager ved vis\"")},
            {QStringLiteral("cbBorder"), P::Caption, QStringLiteral("Marker tekstmodtager med ramme")},
            {QStringLiteral("cbSpaces"), P::Caption, QStringLiteral("Indsæt mellemrum")},
            {QStringLiteral("cbIndsaetForan"), P::Caption, QStringLiteral("Indsæt foran tekst")},
            {QStringLiteral("cbTextSender"), P::Caption, QStringLiteral("Gør til \"tekstsender\"")},
            {QStringLiteral("cbDblClick"), P::Caption, QStringLiteral("Dobbeltklik")},
            {QStringLiteral("cbSingleClick"), P::Caption, QStringLiteral("Enkeltklik")},
            {QStringLiteral("btnRightText"), P::Caption, QStringLiteral("Definer")},
            {QStringLiteral("cbAcceptOnlyRight"), P::Caption, QStringLiteral("Accepter kun \"rigtig  input\"")},
            {QStringLiteral("cbShowOkButton"), P::Caption, QStringLiteral("Ved OK-knap")},
            {QStringLiteral("cbExecuteRightOnButton"), P::Caption, QStringLiteral("Udfør")},
            {QStringLiteral("cbExecuteWrongOnButton"), P::Caption, QStringLiteral("Udfør")},
            {QStringLiteral("cbShowDeleteTextButton"), P::Caption, QStringLiteral("Vis sletteknap")},
            {QStringLiteral("cbSendTextOnRight"), P::Caption, QStringLiteral("Send  \"rigtig\" tekst til \"tekstmodtager\"")},
            {QStringLiteral("cbAlternativTekst"), P::Caption, QStringLiteral("Send anden tekst")},
            {QStringLiteral("rbDefault"), P::Caption, QStringLiteral("Brug Windows tale")},
            {QStringLiteral("rbExtern"), P::Caption, QStringLiteral("Brug et externt program")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Test syntetisk tale")},
            {QStringLiteral("cbZuzeRava"), P::Caption, QStringLiteral("Vis oplæsningsknap")},
            {QStringLiteral("cbSpeechSV"), P::Caption, QStringLiteral("Afspil tekstfelt når siden vises")},
            {QStringLiteral("cbSpeakOneWord"), P::Caption, QStringLiteral("Oplæs ord")},
            {QStringLiteral("cbSpeakAllText"), P::Caption, QStringLiteral("Oplæs hele teksten")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Vis i \"PopUp\" - vindue")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Luk vindue ved ved sideskift")},
            {QStringLiteral("cbSLD"), P::Caption, QStringLiteral("Brug enkelt-linie-visning")},
            {QStringLiteral("cbStartVital"), P::Caption, QStringLiteral("Start \"Vital\" med projektet")},
            {QStringLiteral("cbStartCDOrd"), P::Caption, QStringLiteral("Start \"CD-Ord\" med projektet")},
            {QStringLiteral("lbKonverter"), P::Caption, QStringLiteral("Konverter til billede")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Konverter til knap")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Text box")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("\"Visible\"")},
            {QStringLiteral("cbSkriveBeskyt"), P::Caption, QStringLiteral("\"Read only\"")},
            {QStringLiteral("cbSletVedLuk"), P::Caption, QStringLiteral("Delete text \"on close\"")},
            {QStringLiteral("cbScrollbar"), P::Caption, QStringLiteral("Show scroll bar")},
            {QStringLiteral("cbBorder2"), P::Caption, QStringLiteral("Show edges")},
            {QStringLiteral("BackColor"), P::Hint, QStringLiteral("Colour of the text box")},
            {QStringLiteral("cbTextTarget"), P::Caption, QStringLiteral("Make \"text receiver\"")},
            {QStringLiteral("cbTextTargetShow"), P::Caption, QStringLiteral("\"Text receiver when shown\"")},
            {QStringLiteral("cbBorder"), P::Caption, QStringLiteral("Mark text receiver with a frame")},
            {QStringLiteral("cbSpaces"), P::Caption, QStringLiteral("Insert spaces")},
            {QStringLiteral("cbIndsaetForan"), P::Caption, QStringLiteral("Insert before text")},
            {QStringLiteral("cbTextSender"), P::Caption, QStringLiteral("Make \"text sender\"")},
            {QStringLiteral("cbDblClick"), P::Caption, QStringLiteral("Double click")},
            {QStringLiteral("cbSingleClick"), P::Caption, QStringLiteral("Single click")},
            {QStringLiteral("btnRightText"), P::Caption, QStringLiteral("Define")},
            {QStringLiteral("cbAcceptOnlyRight"), P::Caption, QStringLiteral("Accept only \"right input\"")},
            {QStringLiteral("cbShowOkButton"), P::Caption, QStringLiteral("At OK button")},
            {QStringLiteral("cbExecuteRightOnButton"), P::Caption, QStringLiteral("Execute")},
            {QStringLiteral("cbExecuteWrongOnButton"), P::Caption, QStringLiteral("Execute")},
            {QStringLiteral("cbShowDeleteTextButton"), P::Caption, QStringLiteral("Show delete button")},
            {QStringLiteral("cbSendTextOnRight"), P::Caption, QStringLiteral("Send \"right\" text to \"text receiver\"")},
            {QStringLiteral("cbAlternativTekst"), P::Caption, QStringLiteral("Send other text")},
            {QStringLiteral("rbDefault"), P::Caption, QStringLiteral("Use the speech voice")},
            {QStringLiteral("rbExtern"), P::Caption, QStringLiteral("Use an external program")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Test synthetic speech")},
            {QStringLiteral("cbZuzeRava"), P::Caption, QStringLiteral("Show read-aloud button")},
            {QStringLiteral("cbSpeechSV"), P::Caption, QStringLiteral("Read text box when the page is shown")},
            {QStringLiteral("cbSpeakOneWord"), P::Caption, QStringLiteral("Read word")},
            {QStringLiteral("cbSpeakAllText"), P::Caption, QStringLiteral("Read all the text")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Show in \"PopUp\" window")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Close window at page change")},
            {QStringLiteral("cbSLD"), P::Caption, QStringLiteral("Use single-line view")},
            {QStringLiteral("cbStartVital"), P::Caption, QStringLiteral("Start \"Vital\" with the project")},
            {QStringLiteral("cbStartCDOrd"), P::Caption, QStringLiteral("Start \"CD-Ord\" with the project")},
            {QStringLiteral("lbKonverter"), P::Caption, QStringLiteral("Convert to picture")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Convert to button")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // Tab titles belong to the tab widget and not to a named control, so they are set by position
    // from the Danish texts. The five entries must keep the order in which the tabs were added.
    static const char *const tabDa[] = {"Farve og format", "Tekstmodtager", "Rigtig tekst", "Speech", "Diverse"};
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabText(i, core::TranslateText(tabDa[i]));
    TranslateFunctionButtons();
}

// Returns the one text field window and makes it if it does not exist. A caller that only wants to
// reach an open window should use existingFmTekst(), as this call creates the form.
TFmTekst *FmTekst()
{
    if (!tekstFormInstance) {
        tekstFormInstance = new TFmTekst;
        registerCaptionRoutine(QStringLiteral("TFmTekst"), tekstFormInstance,
                               [f = tekstFormInstance.data()] { f->TranslateTekstForm(); });
        // The click mode of words sent to a receiver is the project's.
        registerProjectPriming(ProjectPriming::PictureChoice, QStringLiteral("TFmTekst"), [] {
            MainWindowServices *w = mainWindow();
            if (!w || !tekstFormInstance)
                return;
            // The setting is read when a project is primed, as it belongs to the project and not
            // to the selected field. A project without the key uses double click. The callback
            // tests the pointer first, since the window may be gone by then, and setChecked does
            // not write the value back.
            const bool dbl = w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true);
            tekstFormInstance->cbDblClick->setChecked(dbl);
            tekstFormInstance->cbSingleClick->setChecked(!dbl);
        });
    }
    // This part runs at every call, not only at the first, so the window is registered again if
    // its entry has been dropped. The hook gives a colour picked elsewhere to the font dialog of
    // this window.
    ToolWindowHooks hooks;
    hooks.takePickedColor = [f = tekstFormInstance.data()](const QColor &colour) { f->setFontDialogColor(colour); };
    keepToolWindowRegistered(QStringLiteral("TFmTekst"), tekstFormInstance, hooks);
    return tekstFormInstance;
}

// Returns null when the window has not been made or has been destroyed, so callers must test the
// result.
TFmTekst *existingFmTekst()
{
    return tekstFormInstance;
}

} // namespace quorelle::editor
