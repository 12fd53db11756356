// The line reader's menu and its edit-mode tools: every choice is stored at once in section
// `SLineD` (or the selected object's section) and the project file flushed.
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/properties/tekst_form.h"

#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/tools/tools_window.h"
#include "platform/timer.h"

#include <QAction>
#include <QColorDialog>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace quorelle::editor {

namespace {

LineReaderNeighbours lineReaderStandIns;
// Not owned. Whoever installs an object must set nullptr here before destroying it, because
// lineReaderNeighbours() dereferences whatever pointer it finds.
LineReaderNeighbours *installedLineReaderNeighbours = nullptr;

// The menu owns the action it adds, so the pointer returned lasts no longer than the menu.
QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = true)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

/// The width spin: its arrows are the two width tools, so the box never gets narrower
/// than the smallest width yet can grow without limit.
class WidthSpin : public QSpinBox
{
public:
    WidthSpin(QWidget *parent, LineReader &reader) : QSpinBox(parent), m_reader(reader)
    {
        // The arrows are the tools; the number only shows the width.
        lineEdit()->setReadOnly(true);
    }
    // Runs the width tool once per step and never calls the base class, so the number changes only
    // when the tool sets it from the box. Three steps up from 200 give 230 and write the project
    // three times.
    void stepBy(int steps) override
    {
        for (; steps > 0; --steps)
            m_reader.UpDownSLDUpClick();
        for (; steps < 0; ++steps)
            m_reader.UpDownSLDDownClick();
    }

private:
    LineReader &m_reader;
};

// The row order matters beyond the look of the menu: PopupMenuSLDButtonPopup() pairs action number
// i with row i. Add new commands here and not directly to the menu, or the check marks shift.
const struct
{
    const char *name;
    const char *caption;
    const char *command;
} kButtonItems[] = {
    {"miDefSLDPlayButton1", "Definer som \"Frem/Start\"", "sld:play"},
    {"miDefSLDPauseButton1", "Definer som \"Pause\"", "sld:pause"},
    {"miDefSLDBackButton1", "Definer som \"Tilbage\"", "sld:back"},
    {"miDefSLDSettingsButton1", "Definer som \"Vis indstillinger\"", "sld:settings"},
    {"miDefSLDAutoManButton1", "Definer som \"Auto/Manuel\"", "sld:a/m"},
    {"miDefSLDUpSpeedButton1", "Definer som \"Hastighed op\"", "sld:su"},
    {"miDefSLDDownSpeedButton1", "Definer som \"Hastighed ned\"", "sld:sd"},
    {"miDefSLDSoundButton1", "Definer som \"Lyd til/fra\"", "sld:sound"},
    {"miDefSLDChangeFontButton1", "Definer som \"Skift teksttype\"", "sld:font"},
    {"miDelSLDButton1", "Fjern definition", ""},
};

// The value toggle() assumes for a key missing from the project: off for PlayTTT, on for any
// other. The first toggle of a missing PageC therefore stores off. It has to agree with the
// defaults that Settings() reads by, or the menu would show one state and the click act on
// another.
bool defaultOf(const char *key)
{
    return QLatin1String(key) != QLatin1String("PlayTTT");
}

} // namespace

LineReaderNeighbours::~LineReaderNeighbours() = default;

// The two windows are handled independently, so the absence of one does not keep the other from
// following the choice.
void LineReaderNeighbours::ShowSpeechChoice(bool external)
{
    if (TFmTekst *window = existingFmTekst())
        window->ShowSpeechChoice(external);
    if (TTools1 *tools = existingTools1())
        tools->ShowSpeechChecks(external);
}

// Without a window or an open project nothing is stored and no window is told. Otherwise the file
// is written first, so the windows are told of a choice that is already in the project.
void SetProjectAutoSpeak(bool external)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    w->ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                external ? QStringLiteral("External") : QStringLiteral("Default"));
    core::ReportWrite(w->ProjectIni().updateFile());
    lineReaderNeighbours().ShowSpeechChoice(external);
}

LineReaderNeighbours &lineReaderNeighbours()
{
    // Falls back to the static default object, so callers get a usable reference even before
    // anything is installed.
    return installedLineReaderNeighbours ? *installedLineReaderNeighbours : lineReaderStandIns;
}

void setLineReaderNeighbours(LineReaderNeighbours *services)
{
    installedLineReaderNeighbours = services;
}

// The shared box must already have made PopupMenuSLD, miSLDAuto and miSLDPlaySound. Only the font
// item is placed before an existing one; the rest are appended, so the order of the calls is the
// order in the menu.
void LineReader::createMenus()
{
    // The editor's items around those of the shared box, in the order of its menu.
    QMenu *menu = PopupMenuSLD;
    miSLDFont = new QAction(QStringLiteral("Tekstfont"), menu);
    miSLDFont->setObjectName(QStringLiteral("miSLDFont"));
    miSLDFont->setVisible(false);
    menu->insertAction(miSLDAuto, miSLDFont);
    miSLDPlaySound->setText(QStringLiteral("Afspil optaget lyd "));
    miSoundDelay = menu->addMenu(QStringLiteral("Forsink lyden (sekunder)"));
    miSoundDelay->setObjectName(QStringLiteral("miSoundDelay"));
    for (int seconds = 0; seconds <= 10; ++seconds) {
        // The name carries the value: MenuOpening() drops the first letter and reads the digits
        // back as seconds, so D10 means 10. Renaming these actions would break the check marks.
        const QByteArray name = "D" + QByteArray::number(seconds);
        QAction *d = item(miSoundDelay, name.constData(), QString::number(seconds));
        // The seconds are captured by value, because the loop variable is gone when the item is
        // clicked.
        connect(d, &QAction::triggered, this, [this, seconds] { D0Click(seconds); });
    }
    miSLDChangePage = item(menu, "miSLDChangePage", QStringLiteral("Skift side efter sidste linie"));
    miSLDTools = item(menu, "miSLDTools", QStringLiteral("Vis navigationsknapper (Altid synlige i designtilstand)"));
    miSLDUpSpeed = item(menu, "miSLDUpSpeed", QStringLiteral("UpSpeed"), false);
    miSLDUpSpeed->setVisible(false);
    miSLDDownSpeed = item(menu, "miSLDDownSpeed", QStringLiteral("DownSpeed"), false);
    miSLDDownSpeed->setVisible(false);
    miSLDShowBorder = item(menu, "miSLDShowBorder", QStringLiteral("Vis kanter"));
    miSLDCenterText = item(menu, "miSLDCenterText", QStringLiteral("Centrer tekst"));
    miSLDMultiLine = item(menu, "miSLDMultiLine", QStringLiteral("Tillad flere linier"));

    // The editor's own items of the menu are captioned in the interface's language by the main
    // window's caption routine, as its other controls are.
    const struct
    {
        const char *name;
        const char *danish;
        const char *english;
    } captions[] = {
        {"miSLDFont", "Tekstfont", "Text font"},
        {"miSLDPlaySound", "Afspil optaget lyd ", "Play recorded sound "},
        {"miSoundDelay", "Forsink lyden (sekunder)", "Delay the sound (seconds)"},
        {"miSLDChangePage", "Skift side efter sidste linie", "Change page after the last line"},
        {"miSLDTools", "Vis navigationsknapper (Altid synlige i designtilstand)", "Show navigation buttons (always shown in edit mode)"},
        {"miSLDShowBorder", "Vis kanter", "Show borders"},
        {"miSLDCenterText", "Centrer tekst", "Centre text"},
        {"miSLDMultiLine", "Tillad flere linier", "Allow several lines"},
        // The items of the box the Viewer shares, in the words the Viewer gives them.
        {"miSLDAuto", "Automatisk linieskift", "Automatically line change"},
        {"miSLDSpeed", "Hastighed", "Speed"},
        {"miPlaySLDSound", "Lydafspilning", "Sound"},
        {"miSLDPlayTTT", "Aktiver \"Tekst Til Tale\"", "Activate \"Text To Speech\""},
        {"miUseInternTTT", "Brug intern talesyntese (Sapi 5)", "Use internal Text-to-speech (Sapi 5)"},
        {"miUseExternTTT", "Brug extern Tekst-Til-Tale software", "Ese external Text-to-speech software"},
    };
    // Texts are registered by object name, so the names in the table must stay equal to those set
    // on the items, or an item misses its translation.
    for (const auto &c : captions)
        registerMainFormText(QLatin1String(c.name), {QString::fromUtf8(c.danish), QString::fromUtf8(c.english), {}, {}});

    connect(miSLDFont, &QAction::triggered, this, &LineReader::btnSLDFontClick);
    connect(miSLDChangePage, &QAction::triggered, this, &LineReader::miSLDChangePageClick);
    connect(miSLDTools, &QAction::triggered, this, &LineReader::miSLDToolsClick);
    connect(miSLDUpSpeed, &QAction::triggered, this, &LineReader::miSLDUpSpeedClick);
    connect(miSLDDownSpeed, &QAction::triggered, this, &LineReader::miSLDDownSpeedClick);
    connect(miSLDShowBorder, &QAction::triggered, this, &LineReader::miSLDShowBorderClick);
    connect(miSLDCenterText, &QAction::triggered, this, &LineReader::miSLDCenterTextClick);
    connect(miSLDMultiLine, &QAction::triggered, this, &LineReader::miSLDMultiLineClick);

    PopupMenuSLDButton = new QMenu(&m_form);
    PopupMenuSLDButton->setObjectName(QStringLiteral("PopupMenuSLDButton"));
    for (const auto &b : kButtonItems) {
        // An item with an empty command removes a setting and has no state to show, so it is made
        // without a check mark.
        QAction *a = item(PopupMenuSLDButton, b.name, QString::fromUtf8(b.caption), QLatin1String(b.command) != QString());
        const QString command = QLatin1String(b.command);
        connect(a, &QAction::triggered, this, [this, command] { miDefSLDPlayButton1Click(command); });
    }
    // The marks are worked out again at each opening. Qt flips a checkable action when it is
    // clicked, and the selected object may have changed since, so marks left from last time could
    // not be relied on.
    connect(PopupMenuSLDButton, &QMenu::aboutToShow, this, &LineReader::PopupMenuSLDButtonPopup);
}

void LineReader::createTools()
{
    // The spin made with the box is replaced by one whose arrows run the width tools.
    auto *spin = new WidthSpin(UpDownSLD->parentWidget(), *this);
    // Name and tooltip are copied while the old spin box still exists; a lookup by name then finds
    // the new one.
    spin->setObjectName(UpDownSLD->objectName());
    spin->setToolTip(UpDownSLD->toolTip());
    // This range does not keep the box from getting too narrow; UpDownSLDDownClick() does, with
    // LineReaderMinWidth.
    spin->setRange(0, 32767);
    spin->setValue(pnlSLineD->width());
    // replaceWidget() hands back the layout item of the old widget, which the caller has to
    // delete. The old widget itself is not deleted with it and goes in the next step.
    if (auto *row = UpDownSLD->parentWidget()->layout())
        delete row->replaceWidget(UpDownSLD, spin);
    delete UpDownSLD;
    UpDownSLD = spin;

    connect(btnSLDFont, &QPushButton::clicked, this, &LineReader::btnSLDFontClick);
    connect(btnSLDColor, &QPushButton::clicked, this, &LineReader::btnSLDColorClick);
    connect(btnSLDHentLyd, &QPushButton::clicked, this, &LineReader::btnSLDHentLydClick);
    connect(btnSLDOptagLyd, &QPushButton::clicked, this, &LineReader::btnSLDOptagLydClick);
    connect(btnPlaySLDSound, &QPushButton::clicked, this, &LineReader::btnPlaySLDSoundClick);
    connect(btnDefSLDButton, &QPushButton::clicked, this, &LineReader::btnDefSLDButtonClick);
    btnSLDFont->setText(QStringLiteral("F"));
    btnSLDColor->setText(QStringLiteral("\u25A0"));
    // The captions are taken from the tooltips that the constructor has set, so the two read the
    // same and the constructor's loop has to come first.
    btnSLDHentLyd->setText(btnSLDHentLyd->toolTip());
    btnSLDOptagLyd->setText(btnSLDOptagLyd->toolTip());
    btnPlaySLDSound->setText(btnPlaySLDSound->toolTip());
    btnDefSLDButton->setText(btnDefSLDButton->toolTip());
    btnPicSLDcolor->setText(QStringLiteral("\u2316"));
    connect(btnPicSLDcolor, &QPushButton::released, this, &LineReader::btnPicSLDcolorMouseUp);
    m_pickTimer = new platform::Timer(this);
    m_pickTimer->setObjectName(QStringLiteral("tiSLDPickColor"));
    m_pickTimer->setInterval(10);
    // Esc in the window ends the wait for a picked colour.
    m_form.installEventFilter(this);
    // Polls every 10 ms. While ColorPickMode is set a tick does nothing; once it is cleared, the
    // tick stops the timer before using the dialog's current colour, so a pick is applied once.
    // Esc stops the timer itself, and then no colour is taken.
    connect(m_pickTimer, &platform::Timer::timeout, this, [this] {
        if (m_form.ColorPickMode)
            return;
        m_pickTimer->stop();
        m_form.unsetCursor();
        setTextColor(m_form.ColorDialog1()->currentColor());
    });
    // The box is moved by dragging its text or tool bar inside the main window.
    for (QObject *handle : {static_cast<QObject *>(meSLineD->viewport()), static_cast<QObject *>(pnlSLDToolbar),
                            static_cast<QObject *>(ToolBar1)})
        handle->installEventFilter(this);
}

void LineReader::flush()
{
    // The outcome of the write goes to ReportWrite and not to the caller, so commands that flush
    // carry on in the same way whether or not the file could be written.
    core::ReportWrite(m_form.ProjectIni().updateFile());
}

// Flips the value stored in the project and not the item's check mark, which Qt has already
// flipped when the item was clicked. With SBorder stored as off it checks the item, writes on and
// returns true. setChecked() does not emit triggered, so the handler is not entered again.
bool LineReader::toggle(QAction *item, const char *key)
{
    const bool value = !m_form.ProjectIni().readBool(core::LineReaderSection, QLatin1String(key), defaultOf(key));
    item->setChecked(value);
    core::WriteLineReaderFlag(m_form.ProjectIni(), QLatin1String(key), value);
    flush();
    return value;
}

void LineReader::MenuOpening()
{
    const core::LineReaderSettings s = Settings();
    const bool editMode = m_form.EditMode();
    miSLDMultiLine->setChecked(s.multiLine);
    miSLDCenterText->setChecked(s.centerText);
    miSLDShowBorder->setChecked(s.border);
    miSLDChangePage->setChecked(s.pageChange);
    miSLDTools->setChecked(s.toolbar);
    for (QAction *d : miSoundDelay->actions())
        d->setChecked(d->objectName().mid(1).toInt() * 1000 == s.soundDelay);
    for (QAction *a : {miSLDTools, miSLDChangePage, miSLDCenterText, miSLDShowBorder, miSLDMultiLine})
        a->setVisible(editMode);
    // A submenu is hidden through its action in the parent menu; setVisible() on the QMenu would
    // show or hide the popup itself. The delay is offered only when a recorded sound or speech is
    // switched on.
    miSoundDelay->menuAction()->setVisible(editMode && (s.playSound || s.playSpeech));
}

void LineReader::D0Click(int seconds)
{
    // Three seconds are stored as 3000 and zero as an explicit 0, while one second removes the
    // key. A missing key is thus not the same as no delay.
    if (seconds == 1)
        m_form.ProjectIni().deleteKey(core::LineReaderSection, QStringLiteral("SoundDelay"));
    else
        m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("SoundDelay"), seconds * 1000);
    flush();
}

void LineReader::miUseInternTTTClick()
{
    m_form.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QStringLiteral("Default"));
    // Both marks are set outright, which keeps them opposite when the item already chosen is
    // clicked again and when the box comes in through UseInternalSpeech() without any click.
    miUseInternTTT->setChecked(true);
    miUseExternTTT->setChecked(false);
    flush();
    lineReaderNeighbours().ShowSpeechChoice(false);
}

void LineReader::miUseExternTTTClick()
{
    m_form.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QStringLiteral("External"));
    miUseInternTTT->setChecked(false);
    miUseExternTTT->setChecked(true);
    flush();
    // Told after the flush, so the other windows change once the choice is in the project and the
    // write has been tried.
    lineReaderNeighbours().ShowSpeechChoice(true);
}

void LineReader::miSLDChangePageClick()
{
    toggle(miSLDChangePage, "PageC");
}

void LineReader::miSLDToolsClick()
{
    const bool shown = toggle(miSLDTools, "ToolS");
    // In edit mode the tool bar keeps its visibility whatever is chosen, and only the stored value
    // changes. The panel is fitted in both modes.
    if (!m_form.EditMode())
        pnlSLDToolbar->setVisible(shown);
    FitPanel();
}

void LineReader::applyBorder(bool border)
{
    // The cast relies on the box having been created as a QFrame, though its pointer has a more
    // general type; this must hold for whatever the shared box creates.
    static_cast<QFrame *>(pnlSLineD)->setFrameStyle(border ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    meSLineD->setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    if (border)
        pnlSLDToolbar->setStyleSheet(QStringLiteral("background: %1;").arg(core::colorFromWindows(core::clBtnFace).name()));
}

void LineReader::miSLDShowBorderClick()
{
    applyBorder(toggle(miSLDShowBorder, "SBorder"));
}

void LineReader::miSLDCenterTextClick()
{
    const bool centred = toggle(miSLDCenterText, "CenterT");
    // setAlignment() works on the paragraphs in the selection, so without selecting everything
    // only the cursor's own paragraph would change. Moving the cursor to the start afterwards also
    // clears the selection.
    meSLineD->selectAll();
    meSLineD->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    meSLineD->moveCursor(QTextCursor::Start);
}

void LineReader::miSLDMultiLineClick()
{
    // Only switching several lines off measures the width again; switching them on leaves the box
    // as wide as it was.
    if (!toggle(miSLDMultiLine, "MLines"))
        MeasureReaderWidth(true);
}

void LineReader::UpDownSLDDownClick()
{
    // Takes off 10 pixels but stops at the minimum: a box 4 pixels wider than LineReaderMinWidth
    // ends exactly on it. Display and project then read the width back from the box, so they hold
    // what it really became.
    pnlSLineD->resize(std::max(core::LineReaderMinWidth, pnlSLineD->width() - 10), pnlSLineD->height());
    UpDownSLD->setValue(pnlSLineD->width());
    m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("width"), pnlSLineD->width());
    flush();
}

void LineReader::UpDownSLDUpClick()
{
    // Adds 10 pixels and sets no upper limit, so 200 becomes 210. The height stays as it is.
    pnlSLineD->resize(pnlSLineD->width() + 10, pnlSLineD->height());
    UpDownSLD->setValue(pnlSLineD->width());
    m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("width"), pnlSLineD->width());
    flush();
}

void LineReader::btnSLDFontClick()
{
    // Cancelling gives an empty optional, and the method returns before any control or key has
    // changed.
    const std::optional<QFont> chosen = core::dialogs().chooseFont(meSLineD->font());
    if (!chosen)
        return;
    meSLineD->setFont(*chosen);
    lbTextWidth->setFont(*chosen);
    core::IniDocument &doc = m_form.ProjectIni();
    // Packs the styles into one number, one bit each: bold with underline is 1 + 4 = 5, and a
    // plain font is 0.
    const int style = (chosen->bold() ? 1 : 0) | (chosen->italic() ? 2 : 0) | (chosen->underline() ? 4 : 0)
        | (chosen->strikeOut() ? 8 : 0);
    // The font dialog's result carries no colour, so the colour in force is written along with the
    // other font keys.
    doc.writeInteger(core::LineReaderSection, QStringLiteral("FontColor"), Settings().fontColor);
    doc.writeInteger(core::LineReaderSection, QStringLiteral("FontSize"), chosen->pointSize());
    doc.writeString(core::LineReaderSection, QStringLiteral("FontName"), chosen->family());
    doc.writeInteger(core::LineReaderSection, QStringLiteral("FontCharset"), 0);
    doc.writeInteger(core::LineReaderSection, QStringLiteral("FontStyle"), style);
    // Must be read before the two fitting calls, which may change the width. If the box at x 100
    // grows from 200 to 260, it moves left by 30 to x 70, and its centre stays at 200.
    const int before = pnlSLineD->width();
    FitReaderHeight(*chosen);
    MeasureReaderWidth(true);
    // The box keeps its centre.
    pnlSLineD->move(pnlSLineD->x() - (pnlSLineD->width() - before) / 2, pnlSLineD->y());
    doc.writeInteger(core::LineReaderSection, QStringLiteral("left"), pnlSLineD->x());
    flush();
}

// Despite the name this colours the background: Base is the ground behind the text and Window that
// of the surrounding box. It is stored under Color, apart from the letters' FontColor.
void LineReader::setTextColor(const QColor &color)
{
    QPalette text = meSLineD->palette();
    text.setColor(QPalette::Base, color);
    meSLineD->setPalette(text);
    QPalette box = pnlSLineD->palette();
    box.setColor(QPalette::Window, color);
    pnlSLineD->setPalette(box);
    m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("Color"), core::colorToWindows(color));
    flush();
}

void LineReader::btnSLDColorClick()
{
    // The dialog opens on the present background colour, and a cancelled dialog changes nothing.
    if (const std::optional<QColor> colour = ChooseColor(meSLineD->palette().color(QPalette::Base)))
        setTextColor(*colour);
}

void LineReader::btnSLDHentLydClick()
{
    // Has to come before the step forward, while the line the sound is meant for is still the one
    // shown.
    AttachEventSound(QStringLiteral("SLineD"), QString());
    // The author gives line after line its sound: the record button keeps the focus.
    btnSLDOptagLyd->setFocus();
    btnSLDForwardClick();
}

void LineReader::btnSLDOptagLydClick()
{
    RecordEventSound(QStringLiteral("SLineD"), QString());
    btnSLDOptagLyd->setFocus();
    btnSLDForwardClick();
}

void LineReader::btnPlaySLDSoundClick()
{
    PlayEventSound(QStringLiteral("SLineD"), QString());
}

void LineReader::btnDefSLDButtonClick()
{
    // The menu stores its command in the selected object's section, so without a selection there
    // is nowhere to write, and a message takes the menu's place.
    if (!m_form.SelectObject().Ctrl) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et objekt")));
        return;
    }
    PopupMenuSLDButton->popup(QCursor::pos());
}

void LineReader::PopupMenuSLDButtonPopup()
{
    QWidget *selected = m_form.SelectObject().Ctrl;
    // The stored command is lowered before comparing, so "SLD:Play" still marks the "sld:play"
    // item. With no object selected, or no command stored, all marks are cleared.
    const QString command = selected ? m_form.ProjectIni()
                                           .readString(selected->objectName(), QStringLiteral("SLDButton"), QString())
                                           .toLower()
                                     : QString();
    const QList<QAction *> items = PopupMenuSLDButton->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setChecked(!command.isEmpty() && command == QLatin1String(kButtonItems[i].command));
}

// Serves all items of the button menu in spite of its name; the command passed in is the only
// difference between them.
void LineReader::miDefSLDPlayButton1Click(const QString &command)
{
    // Asked again here, because the selection may have gone between opening the menu and choosing
    // an item.
    QWidget *selected = m_form.SelectObject().Ctrl;
    if (!selected)
        return;
    if (command.isEmpty())
        m_form.ProjectIni().deleteKey(selected->objectName(), QStringLiteral("SLDButton"));
    else
        m_form.ProjectIni().writeString(selected->objectName(), QStringLiteral("SLDButton"), command);
    flush();
}

void LineReader::btnPicSLDcolorMouseUp()
{
    // Returns at once and leaves the waiting to the timer. The flag must be set before the timer
    // starts, since a tick that finds it cleared takes the pick as finished.
    m_form.ColorPickMode = true;
    m_form.setCursor(Qt::CrossCursor);
    m_pickTimer->start();
}

// Watches the form for Esc, and the text's viewport and the two tool bars for dragging as well.
// The viewport is used because that is where a QTextEdit receives its mouse events.
bool LineReader::eventFilter(QObject *watched, QEvent *event)
{
    // Qt offers a key first as ShortcutOverride and then, if that is accepted, as a normal
    // KeyPress, so one press of Esc can arrive here twice.
    const bool esc = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    if (esc && (m_pickTimer->isActive() || m_escTaken)) {
        // The window's own Esc shortcut must not run as well: the key is taken whole.
        m_escTaken = event->type() == QEvent::ShortcutOverride;
        m_pickTimer->stop();
        m_form.ColorPickMode = false;
        m_form.unsetCursor();
        event->accept();
        return true;
    }
    // The form is watched for the key alone; without this return a press anywhere on it would
    // start dragging the box.
    if (watched == &m_form)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        // Kept so that the release can tell a real move from a plain click.
        m_pressedAt = pnlSLineD->pos();
        // The offset is taken in global coordinates, since local ones would shift along with the
        // moving box. Pressing at (500, 400) with the box at (100, 50) gives (400, 350); a move to
        // (520, 410) then puts the box at (120, 60).
        m_dragStart = mouse->globalPosition().toPoint() - pnlSLineD->pos();
        pnlSLineD->setCursor(Qt::SizeAllCursor);
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging)
            pnlSLineD->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragStart);
        break;
    case QEvent::MouseButtonRelease:
        // Without a drag begun by the left button a release is ignored. During one, the position
        // is written here and not on each move, so a drag costs a single write of the file.
        if (m_dragging) {
            m_dragging = false;
            pnlSLineD->unsetCursor();
            // A press without a move leaves the project file as it was.
            if (pnlSLineD->pos() != m_pressedAt) {
                m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("left"), pnlSLineD->x());
                m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("top"), pnlSLineD->y());
                flush();
            }
        }
        break;
    default:
        break;
    }
    // Mouse events are passed on even during a drag, so the text and the tool bars still handle
    // them in their own way.
    return false;
}

} // namespace quorelle::editor
