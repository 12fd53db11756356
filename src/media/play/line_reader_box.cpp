/*
 * Shows the text of a page's marked field a line at a time in a small box with its own toolbar and
 * menu. SetupReader finds the field, styles the box and resets the state; outside the editor a
 * one-second timer then acts as a press of Forward. Forward, Back and the line timer move through
 * ShowNextReaderLine, which advances SLDIndex, shows the line and starts its sound. After the last
 * line of automatic reading, another timer leads to the next page. Waits for sound carry
 * m_generation, so one from an earlier setup is dropped.
 */
#include "media/play/line_reader_box.h"

#include "core/base/project_scale.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "platform/timer.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSize>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorelle::media {

namespace {

// Seconds per line offered in the speed menu. Each value also becomes the item's object name,
// which PopupMenuSLDPopup reads back: 15 gives "N15" and an interval of 15000 ms.
const int kReaderSpeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20};

// The toolbar's buttons, normal and large (the large ones suit gaze and touch).
constexpr int kReaderButtonWidth = 70;
constexpr int kReaderButtonHeight = 26;
// Each toolbar height must leave room round its buttons: 32 for buttons of 26, and 65 for large
// ones of 60.
constexpr int kReaderToolbarHeight = 32;
constexpr int kReaderLargeButtonHeight = 60;
constexpr int kReaderLargeToolbarHeight = 65;

template <typename T>
T *readerNamed(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The bar wraps the button in an action of its own, so later visibility changes have to go through
// showButton.
QToolButton *readerToolButton(QToolBar *bar, const char *name, const QString &text)
{
    auto *button = readerNamed<QToolButton>(bar, name);
    button->setText(text);
    button->setFixedSize(kReaderButtonWidth, kReaderButtonHeight);
    bar->addWidget(button);
    return button;
}

// Qt flips the tick of a checkable item before its handler runs. The handlers and
// PopupMenuSLDPopup therefore set the tick themselves from the settings.
QAction *readerItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    return action;
}

// Builds a one-property style sheet; white, for instance, gives "background: #ffffff;".
QString readerBarSheet(core::WinColor color)
{
    return QStringLiteral("background: %1;").arg(core::colorFromWindows(color).name());
}

} // namespace

LineReaderHost::~LineReaderHost() = default;

// The window is the QObject parent and so deletes the reader, while the host is held by reference
// and must outlive it. The timeout of tiSLDPause is not connected here: tiSLineDTimer just asks
// whether that timer is active.
LineReaderBox::LineReaderBox(QWidget &window, LineReaderHost &host, const LineReaderTimers &timers,
                             const LineReaderBoxOptions &options)
    : QObject(&window)
    , m_host(host)
    , m_timers(timers)
{
    setObjectName(QStringLiteral("LineReaderBox"));
    createControls(window);
    createMenu(window, options);

    connect(btnSLDForward, &QToolButton::clicked, this, &LineReaderBox::btnSLDForwardClick);
    connect(btnSLDBack, &QToolButton::clicked, this, &LineReaderBox::btnSLDBackClick);
    connect(btnSLDPause, &QToolButton::clicked, this, &LineReaderBox::btnSLDPauseClick);
    connect(btnSLDSettings, &QToolButton::clicked, this, &LineReaderBox::btnSLDSettingsClick);
    connect(meSLineD, &QWidget::customContextMenuRequested, this, &LineReaderBox::ToolButton1Click);
    connect(pnlSLDToolbar, &QWidget::customContextMenuRequested, this, &LineReaderBox::ToolButton1Click);

    connect(m_timers.tiSLineD, &platform::Timer::timeout, this, &LineReaderBox::tiSLineDTimer);
    connect(m_timers.tiSLDNextPage, &platform::Timer::timeout, this, &LineReaderBox::tiSLDNextPageTimer);
    connect(m_timers.tiSLDSoundDelay, &platform::Timer::timeout, this, &LineReaderBox::tiSLDSoundDelayTimer);

    m_startTimer = new platform::Timer(this);
    m_startTimer->setObjectName(QStringLiteral("tiSLDStart"));
    m_startTimer->setInterval(1000);
    m_startTimer->setSingleShot(true);
    connect(m_startTimer, &platform::Timer::timeout, this, [this] {
        // Checked again on firing, because the program may have begun to close or gone into edit
        // mode during the second since SetupReader.
        if (!m_host.Closing() && !m_host.EditMode())
            btnSLDForwardClick();
    });
    // The waits for a sound to end run on the timer source, so the rest of the program goes
    // on meanwhile and a new page or the program's end simply drops them.
    m_waitTimer = new platform::Timer(this);
    m_waitTimer->setObjectName(QStringLiteral("tiSLDWaitSound"));
    m_waitTimer->setInterval(100);
    connect(m_waitTimer, &platform::Timer::timeout, this, &LineReaderBox::waitStep);
}

LineReaderBox::~LineReaderBox() = default;

// Builds the panel as a column, toolbar above text, with margins of 2 at top and bottom; FitPanel
// adds the same 4 pixels by hand, so the two must change together. The text box has no scroll bars
// because its height is fitted to what it shows. The panel stays hidden until SetupReader finds a
// field.
void LineReaderBox::createControls(QWidget &window)
{
    auto *frame = readerNamed<QFrame>(&window, "pnlSLineD");
    pnlSLineD = frame;
    pnlSLineD->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(pnlSLineD);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    pnlSLDToolbar = readerNamed<QWidget>(pnlSLineD, "pnlSLDToolbar");
    pnlSLDToolbar->setAutoFillBackground(true);
    pnlSLDToolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *row = new QHBoxLayout(pnlSLDToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = readerNamed<QToolBar>(pnlSLDToolbar, "ToolBar1");
    btnSLDSettings = readerToolButton(ToolBar1, "btnSLDSettings", QStringLiteral("\u2630"));
    btnSLDForward = readerToolButton(ToolBar1, "btnSLDForward", QStringLiteral("\u25B6"));
    btnSLDPause = readerToolButton(ToolBar1, "btnSLDPause", QStringLiteral("\u2016"));
    btnSLDBack = readerToolButton(ToolBar1, "btnSLDBack", QStringLiteral("\u25C0"));
    showButton(btnSLDPause, false);
    showButton(btnSLDBack, false);
    row->addWidget(ToolBar1);
    pnlMenu = readerNamed<QWidget>(pnlSLDToolbar, "pnlMenu");
    pnlMenu->setFixedSize(8, 8);
    row->addWidget(pnlMenu);
    row->addStretch();
    column->addWidget(pnlSLDToolbar);
    meSLineD = readerNamed<QTextEdit>(pnlSLineD, "meSLineD");
    meSLineD->setReadOnly(true);
    meSLineD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meSLineD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meSLineD->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(meSLineD);
    lbTextWidth = readerNamed<QLabel>(pnlSLineD, "lbTextWidth");
    lbTextWidth->hide();
    pnlSLineD->hide();
}

// The menu's ticks are not set here: aboutToShow runs PopupMenuSLDPopup, which refreshes them on
// each opening. The large-buttons item is made on request only, so code using miSLD_LB must test
// it for null.
void LineReaderBox::createMenu(QWidget &window, const LineReaderBoxOptions &options)
{
    PopupMenuSLD = new QMenu(&window);
    PopupMenuSLD->setObjectName(QStringLiteral("PopupMenuSLD"));
    QMenu *menu = PopupMenuSLD;
    miSLDAuto = readerItem(menu, "miSLDAuto", QStringLiteral("Automatisk linieskift"));
    miSLDSpeed = menu->addMenu(QStringLiteral("Hastighed"));
    miSLDSpeed->setObjectName(QStringLiteral("miSLDSpeed"));
    for (int seconds : kReaderSpeeds) {
        const QByteArray name = "N" + QByteArray::number(seconds);
        QAction *n = readerItem(miSLDSpeed, name.constData(), QString::number(seconds));
        connect(n, &QAction::triggered, this, [this, seconds] { N1Click(seconds); });
    }
    miPlaySLDSound = menu->addMenu(QStringLiteral("Lydafspilning"));
    miPlaySLDSound->setObjectName(QStringLiteral("miPlaySLDSound"));
    miSLDPlaySound = readerItem(miPlaySLDSound, "miSLDPlaySound", QStringLiteral("Afspil indspillet lyd"));
    miSLDPlayTTT = readerItem(miPlaySLDSound, "miSLDPlayTTT", QStringLiteral("Aktiver \"Tekst Til Tale\""));
    miUseInternTTT = readerItem(miPlaySLDSound, "miUseInternTTT", QStringLiteral("Brug intern talesyntese (Sapi 5)"));
    miUseExternTTT = readerItem(miPlaySLDSound, "miUseExternTTT", QStringLiteral("Brug extern Tekst-Til-Tale software"));
    if (options.largeButtonsItem) {
        miSLD_LB = readerItem(menu, "miSLD_LB", QStringLiteral("Store navigationsknapper"));
        connect(miSLD_LB, &QAction::triggered, this, &LineReaderBox::miSLD_LBClick);
    }

    connect(PopupMenuSLD, &QMenu::aboutToShow, this, &LineReaderBox::PopupMenuSLDPopup);
    connect(miSLDAuto, &QAction::triggered, this, &LineReaderBox::miSLDAutoClick);
    connect(miSLDPlaySound, &QAction::triggered, this, &LineReaderBox::miSLDPlaySoundClick);
    connect(miSLDPlayTTT, &QAction::triggered, this, &LineReaderBox::miSLDPlayTTTClick);
    connect(miUseInternTTT, &QAction::triggered, this, [this] { m_host.UseInternalSpeech(); });
    connect(miUseExternTTT, &QAction::triggered, this, [this] { m_host.UseExternalSpeech(); });
}

// Reads everything afresh at each call, so a choice the host stored or overrides counts from the
// next line on. Overrides come before scaling, which means an overridden position or font size is
// scaled like one from the project.
core::LineReaderSettings LineReaderBox::Settings() const
{
    const QSize window = m_host.WindowSize();
    core::LineReaderSettings s = core::ReadLineReaderSettings(m_host.Project(), window.width(), window.height());
    m_host.ApplyOverrides(s);
    const double scale = m_host.Scale();
    s.left = core::scaleToProject(scale, s.left, false);
    s.top = core::scaleToProject(scale, s.top, false);
    // Scaling down could reach 0, and QFont::setPointSize accepts only sizes above zero.
    s.fontSize = std::max(1, core::scaleToProject(scale, s.fontSize, false));
    return s;
}

// Looks at the "SLD" flag alone. SetupReader also needs the flagged control to be a QTextEdit, so
// true here does not promise that a box will appear.
bool LineReaderBox::PageHasReadingText() const
{
    const core::IniDocument &project = m_host.Project();
    for (const LineReaderPageObject &object : m_host.PageObjects())
        if (project.readBool(object.name, QStringLiteral("SLD"), false))
            return true;
    return false;
}

// Gives one entry per paragraph of the field, however many rows it wraps to on screen. An empty
// document still has one block and gives one empty string; with no field the list is empty.
QStringList LineReaderBox::FieldLines() const
{
    if (!SLDfelt)
        return {};
    QStringList lines;
    for (QTextBlock block = SLDfelt->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// SLDIndex is the line now shown, and -1 means none yet, so the next line is SLDIndex + 1 in both
// cases. Changing it through here keeps the host informed.
void LineReaderBox::setIndex(int index)
{
    SLDIndex = index;
    m_host.IndexChanged(index);
}

// Running timers need no stopping here: with SLDfelt null ShowNextReaderLine returns at once, and
// with the panel hidden Forward and Back do too.
void LineReaderBox::ForgetField()
{
    SLDfelt = nullptr;
    m_feedingField = nullptr;
    pnlSLineD->hide();
}

// Starts the reader over for the current page. All timers and any pending wait are stopped before
// the field is looked up, so nothing left from the previous page can advance the new one, even
// when this page has no field and the box is just hidden.
void LineReaderBox::SetupReader()
{
    if (m_host.Closing())
        return;
    ++m_generation;
    m_startTimer->stop();
    m_waitTimer->stop();
    m_afterWait = nullptr;
    setIndex(-1);
    m_timers.tiSLineD->stop();
    m_timers.tiSLDPause->stop();
    m_timers.tiSLDNextPage->stop();
    m_timers.tiSLDSoundDelay->stop();
    meSLineD->clear();
    m_block.clear();

    const core::IniDocument &project = m_host.Project();
    QTextEdit *edit = nullptr;
    for (const LineReaderPageObject &object : m_host.PageObjects()) {
        // The first flagged object decides. If its control is not a QTextEdit, the search still
        // ends and the box is hidden.
        if (project.readBool(object.name, QStringLiteral("SLD"), false)) {
            edit = qobject_cast<QTextEdit *>(object.control);
            break;
        }
    }
    if (!edit) {
        SLDfelt = nullptr;
        m_feedingField = nullptr;
        pnlSLineD->hide();
        return;
    }
    const bool editMode = m_host.EditMode();
    m_host.PrepareTools(editMode);
    // Setting up the same field again must not add a second connection to it.
    if (SLDfelt != edit) {
        // A field taken off the page takes the box with it.
        connect(edit, &QObject::destroyed, this, [this](QObject *gone) {
            // A field the box has left keeps its connection. After a move from field A to field B,
            // the end of A must not hide the box that now reads B.
            if (!m_feedingField || m_feedingField == gone)
                ForgetField();
        });
    }
    // The field's empty lines are passed over when reading, never taken out of the field:
    // a writable field would save the change.
    SLDfelt = edit;
    m_feedingField = edit;

    const core::LineReaderSettings s = Settings();
    pnlSLineD->resize(s.width, pnlSLineD->height());
    meSLineD->setAlignment(s.centerText ? Qt::AlignHCenter : Qt::AlignLeft);
    static_cast<QFrame *>(pnlSLineD)->setFrameStyle(s.border ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    meSLineD->setFrameStyle(s.border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    const core::WinColor textBack = s.colorSet ? s.color : core::clWhite;
    QPalette textPalette = meSLineD->palette();
    textPalette.setColor(QPalette::Base, core::colorFromWindows(textBack));
    textPalette.setColor(QPalette::Text, core::colorFromWindows(s.fontColor));
    meSLineD->setPalette(textPalette);
    QPalette boxPalette = pnlSLineD->palette();
    // Without a border the panel takes the text's background, so its margins do not show as a
    // frame.
    if (!s.border)
        boxPalette.setColor(QPalette::Window, core::colorFromWindows(textBack));
    pnlSLineD->setPalette(boxPalette);
    const bool faceToolbar = editMode || s.border;
    pnlSLDToolbar->setStyleSheet(readerBarSheet(faceToolbar ? core::clBtnFace : (s.colorSet ? s.color : core::clBtnFace)));

    QFont font(s.fontName);
    font.setPointSize(s.fontSize);
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. A value of 5 is
    // bold and underlined.
    font.setBold(s.fontStyle & 1);
    font.setItalic(s.fontStyle & 2);
    font.setUnderline(s.fontStyle & 4);
    font.setStrikeOut(s.fontStyle & 8);
    meSLineD->setFont(font);
    lbTextWidth->setFont(font);
    // Must come before FitReaderHeight, since FitPanel leaves out the toolbar's height when it is
    // hidden.
    pnlSLDToolbar->setVisible(editMode || s.toolbar);
    // Needs the font and the starting width set above, as the measuring takes both from the
    // controls.
    if (!s.multiLine)
        MeasureReaderWidth(false);
    pnlSLineD->move(s.left, s.top);
    m_timers.tiSLineD->setInterval(s.speed * 1000);
    FitReaderHeight(font);
    pnlSLineD->raise();
    meSLineD->clear();
    pnlSLineD->show();
    pnlSLineD->update();

    miSLDAuto->setChecked(s.automatic);
    ShowReaderPageButtons(QStringLiteral("speed"), s.automatic || editMode);
    showPlay(false);
    m_host.ReaderShown();
    if (!editMode)
        m_startTimer->start();
}

// The one place that moves forward. SLDIndex counts the lines left by LineReaderTextLines, not the
// field's paragraphs: with "A", an empty paragraph and "B", index 1 is "B". Past the last line it
// changes nothing on screen; turning the page is left to the callers and the next-page timer.
void LineReaderBox::ShowNextReaderLine()
{
    if (!SLDfelt || m_host.Closing())
        return;
    m_timers.tiSLDSoundDelay->stop();
    const core::LineReaderSettings s = Settings();
    const QStringList lines = core::LineReaderTextLines(FieldLines());
    // The height is set for the line about to be shown, hence SLDIndex + 1: the index itself moves
    // further down.
    if (s.multiLine && SLDIndex + 1 < lines.size()) {
        const QStringList block = core::LineReaderBlock(lines.at(SLDIndex + 1), true);
        meSLineD->setFixedHeight(core::LineReaderBlockHeight(ListItemHeight(meSLineD->font()), int(block.size())));
        FitPanel();
    }
    if (SLDIndex + 1 >= lines.size())
        return;
    setIndex(SLDIndex + 1);
    setBackVisible(SLDIndex > 0);
    m_block = core::LineReaderBlock(lines.at(SLDIndex), s.multiLine);
    meSLineD->setPlainText(m_block.join(QLatin1Char('\n')));
    // Alignment applies to the selected paragraphs, and a block may hold several, so all are
    // selected first. Moving the cursor to the start then drops the selection and brings the top
    // into view.
    meSLineD->selectAll();
    meSLineD->setAlignment(s.centerText ? Qt::AlignHCenter : Qt::AlignLeft);
    meSLineD->moveCursor(QTextCursor::Start);
    m_host.LineShown();

    const bool editMode = m_host.EditMode();
    if (!editMode) {
        const int delay = core::LineReaderSoundDelay(s.soundDelay, m_timers.tiSLineD->interval());
        // A timer of 0 ms never fires: the sound starts at once instead.
        if (delay > 0)
            m_timers.tiSLDSoundDelay->start(delay);
        else
            tiSLDSoundDelayTimer();
    }
    if (SLDIndex + 1 == lines.size()) {
        m_timers.tiSLineD->stop();
        // The last line stays up for one more line interval before the page change is considered.
        // In the editor, or with manual reading, the page is not turned from here.
        if (miSLDAuto->isChecked() && !editMode)
            m_timers.tiSLDNextPage->start(m_timers.tiSLineD->interval());
    }
}

// Also called directly by ShowNextReaderLine when there is no delay. The settings are read now, so
// a sound switched off during the delay is not played.
void LineReaderBox::tiSLDSoundDelayTimer()
{
    m_timers.tiSLDSoundDelay->stop();
    const core::LineReaderSettings s = Settings();
    if (s.playSpeech)
        m_host.SpeakLine(meSLineD->toPlainText());
    if (s.playSound)
        m_host.PlayLineSound();
}

void LineReaderBox::showButton(QToolButton *button, bool visible)
{
    // A toolbar lays out its widgets by their actions: a hidden widget alone comes back.
    for (QAction *action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == button) {
            action->setVisible(visible);
            break;
        }
    }
    button->setVisible(visible);
}

// Forward and Pause share one place: exactly one of them shows, on the toolbar and among the
// page's own buttons alike.
void LineReaderBox::showPlay(bool playing)
{
    showButton(btnSLDForward, !playing);
    showButton(btnSLDPause, playing);
    ShowReaderPageButtons(QStringLiteral("play"), !playing);
    ShowReaderPageButtons(QStringLiteral("pause"), playing);
}

void LineReaderBox::setBackVisible(bool visible)
{
    showButton(btnSLDBack, visible);
    ShowReaderPageButtons(QStringLiteral("back"), visible);
}

// Serves the toolbar, the start timer, the menu handlers and RunCommand. Automatic reading starts
// or resumes the line timer; manual reading shows one line per press and turns the page on the
// press after the last. With three lines, the fourth press turns the page.
void LineReaderBox::btnSLDForwardClick()
{
    // An empty field or a missing text file still holds one empty block: it has no lines, and
    // reading it would turn the page at once or leave the line timer running for ever.
    if (pnlSLineD->isHidden() || core::LineReaderTextLines(FieldLines()).isEmpty())
        return;
    const bool editMode = m_host.EditMode();
    if (miSLDAuto->isChecked() && !editMode) {
        // An active line timer means a paused reading, which goes on from its line. A stopped one
        // means a new start from the first line.
        if (!m_timers.tiSLineD->isActive())
            setIndex(-1);
        // Started before the line is shown, because ShowNextReaderLine stops it again when that
        // line is the last one.
        m_timers.tiSLineD->start();
        m_timers.tiSLDPause->stop();
        showPlay(true);
        ShowNextReaderLine();
        return;
    }
    showPlay(false);
    const int count = int(core::LineReaderTextLines(FieldLines()).size());
    if (editMode) {
        if (SLDIndex + 1 < count)
            ShowNextReaderLine();
        // Tests the index again after the step above may have moved it. The editor does not turn
        // pages, so at the last line Forward disappears until Back restores it.
        if (SLDIndex + 1 >= count)
            showButton(btnSLDForward, false);
    } else if (SLDIndex + 1 < count) {
        ShowNextReaderLine();
    } else {
        m_host.PageForward();
    }
}

void LineReaderBox::btnSLDBackClick()
{
    if (pnlSLineD->isHidden())
        return;
    setIndex(std::max(-1, SLDIndex - 2));
    setBackVisible(SLDIndex > 0);
    // Going back ends automatic reading, so the line the user asked for is not replaced by the
    // next tick.
    if (m_timers.tiSLineD->isActive()) {
        m_timers.tiSLineD->stop();
        m_timers.tiSLDPause->stop();
        showPlay(false);
    }
    showButton(btnSLDForward, true);
    ShowNextReaderLine();
}

// The line timer keeps running during a pause; its ticks do nothing while tiSLDPause is active.
// That is also how Forward recognises a pause and keeps the position.
void LineReaderBox::btnSLDPauseClick()
{
    m_timers.tiSLDPause->start();
    showPlay(false);
}

void LineReaderBox::tiSLineDTimer()
{
    if (m_timers.tiSLDPause->isActive())
        return;
    if (m_host.Closing()) {
        m_timers.tiSLineD->stop();
        return;
    }
    // The line timer is stopped during the wait, or further ticks would each replace the pending
    // wait and start its count again. The continuation restarts it before showing the line, so
    // that the last line can stop it.
    if (!m_host.SoundFree()) {
        m_timers.tiSLineD->stop();
        afterSound(500, [this] {
            m_timers.tiSLineD->start();
            ShowNextReaderLine();
        });
        return;
    }
    ShowNextReaderLine();
}

// Reads the page-change setting when the timer fires, so a change made while the last line was up
// counts. A sound still playing is allowed to finish before the page turns.
void LineReaderBox::tiSLDNextPageTimer()
{
    m_timers.tiSLDNextPage->stop();
    if (!Settings().pageChange || m_host.Closing())
        return;
    afterSound(0, [this] { m_host.PageForward(); });
}

// Runs `then` once the sound is over and extraMs has passed, at once if neither needs waiting for.
// There is a single slot: a second call replaces an action still pending.
void LineReaderBox::afterSound(int extraMs, std::function<void()> then)
{
    if (m_host.SoundFree() && extraMs <= 0) {
        then();
        return;
    }
    m_afterWait = std::move(then);
    m_waitExtraMs = extraMs;
    m_waitGeneration = m_generation;
    m_waitTimer->start();
}

// Runs every 100 ms. With an extra wait of 500, five steps with the sound free bring it to 0 and
// the sixth runs the action. A sound starting in between holds the count without resetting it.
void LineReaderBox::waitStep()
{
    if (m_host.Closing() || m_waitGeneration != m_generation) {
        m_waitTimer->stop();
        m_afterWait = nullptr;
        return;
    }
    if (!m_host.SoundFree())
        return;
    if (m_waitExtraMs > 0) {
        // The sound has ended; the extra pause runs in the timer's own steps.
        m_waitExtraMs -= m_waitTimer->interval();
        return;
    }
    m_waitTimer->stop();
    // Moved out of the member first, because the action may itself lead to afterSound or
    // SetupReader, which write to m_afterWait.
    auto then = std::move(m_afterWait);
    m_afterWait = nullptr;
    if (then)
        then();
}

// Shows or hides the page's own buttons whose "SLDButton" code belongs to the group `kind`. The
// code is lowercased before the lookup. Gaze regions are registered afterwards, so they match what
// is now visible. In the editor the buttons are left alone and stay available for editing.
void LineReaderBox::ShowReaderPageButtons(const QString &kind, bool visible)
{
    if (m_host.EditMode() || m_host.Closing())
        return;
    const QStringList codes = core::LineReaderButtonGroup(kind);
    const core::IniDocument &project = m_host.Project();
    for (const LineReaderPageObject &object : m_host.PageObjects()) {
        const QString code = project.readString(object.name, QStringLiteral("SLDButton"), QString()).toLower();
        if (object.control && codes.contains(code))
            object.control->setVisible(visible);
    }
    m_host.RegisterGazeRegions();
}

void LineReaderBox::MeasureReaderWidth(bool grow)
{
    const int width = core::FitLineReaderWidthOverPages(m_host.Project(), m_host.DataFolder(), m_host.ReaderPages(),
                                                        meSLineD->font(), pnlSLineD->width(), grow);
    pnlSLineD->resize(width, pnlSLineD->height());
}

int LineReaderBox::ListItemHeight(const QFont &font)
{
    return QFontMetrics(font).lineSpacing();
}

// Gives one line a fifth more than its spacing: 20 pixels become 24. ShowNextReaderLine replaces
// this height when a line is shown as a block of several.
void LineReaderBox::FitReaderHeight(const QFont &font)
{
    meSLineD->setFixedHeight(int(std::lround(1.2 * ListItemHeight(font))));
    FitPanel();
}

// Asks isHidden, not isVisible: SetupReader calls this while the panel itself may still be hidden,
// and isVisible would then be false for a toolbar that is going to show.
void LineReaderBox::FitPanel()
{
    // A toolbar of large buttons has a fixed height above what it would take itself.
    const int toolbar = pnlSLDToolbar->isHidden()
        ? 0
        : std::clamp(pnlSLDToolbar->sizeHint().height(), pnlSLDToolbar->minimumHeight(),
                     pnlSLDToolbar->maximumHeight());
    // The 4 are the column's top and bottom margins. A toolbar of 65 and a text box of 24 give a
    // panel of 93.
    pnlSLineD->resize(pnlSLineD->width(), toolbar + meSLineD->height() + 4);
}

void LineReaderBox::miSLDUpSpeedClick()
{
    platform::Timer *timer = m_timers.tiSLineD;
    timer->setInterval(core::StepLineReaderIntervalUp(timer->interval()));
    m_host.StoreChoice(QStringLiteral("Speed"), timer->interval() / 1000);
}

void LineReaderBox::miSLDDownSpeedClick()
{
    platform::Timer *timer = m_timers.tiSLineD;
    timer->setInterval(core::StepLineReaderIntervalDown(timer->interval()));
    m_host.StoreChoice(QStringLiteral("Speed"), timer->interval() / 1000);
}

// Stopping the timer first makes Forward begin again at the first line when reading is automatic,
// now at the new speed.
void LineReaderBox::N1Click(int seconds)
{
    m_timers.tiSLineD->stop();
    m_timers.tiSLineD->setInterval(seconds * 1000);
    m_host.StoreChoice(QStringLiteral("Speed"), seconds);
    btnSLDForwardClick();
}

// Toggles the stored setting, not the tick, which Qt has already flipped. Reading then starts over
// from the first line in the new mode; Forward goes by the tick, so that is set before it is
// called.
void LineReaderBox::miSLDAutoClick()
{
    const bool automatic = !Settings().automatic;
    miSLDAuto->setChecked(automatic);
    m_host.StoreChoice(QStringLiteral("Auto"), automatic);
    m_timers.tiSLineD->stop();
    m_timers.tiSLDPause->stop();
    setIndex(-1);
    showPlay(false);
    setBackVisible(false);
    ShowReaderPageButtons(QStringLiteral("speed"), automatic || m_host.EditMode());
    btnSLDForwardClick();
}

// Recorded sound and speech exclude each other: switching one on switches the other off, in the
// menu and in the stored choices. Switching one off leaves the other as it is.
void LineReaderBox::miSLDPlaySoundClick()
{
    const bool on = !Settings().playSound;
    miSLDPlaySound->setChecked(on);
    m_host.StoreChoice(QStringLiteral("PlayS"), on);
    if (on) {
        miSLDPlayTTT->setChecked(false);
        m_host.StoreChoice(QStringLiteral("PlayTTT"), false);
    }
}

void LineReaderBox::miSLDPlayTTTClick()
{
    const bool on = !Settings().playSpeech;
    miSLDPlayTTT->setChecked(on);
    if (on) {
        miSLDPlaySound->setChecked(false);
        m_host.StoreChoice(QStringLiteral("PlayS"), false);
    }
    m_host.StoreChoice(QStringLiteral("PlayTTT"), on);
}

void LineReaderBox::miSLD_LBClick()
{
    const bool large = !Settings().largeButtons;
    if (miSLD_LB)
        miSLD_LB->setChecked(large);
    m_host.StoreChoice(QStringLiteral("LB"), large);
    // The bar, the panel round it and the buttons all have fixed heights and must change together.
    // FitPanel comes after them because it reads the new limits, and the gaze regions last because
    // the controls have moved.
    const int bar = large ? kReaderLargeToolbarHeight : kReaderToolbarHeight;
    pnlSLDToolbar->setFixedHeight(bar);
    ToolBar1->setFixedHeight(bar);
    for (QToolButton *button : {btnSLDSettings, btnSLDForward, btnSLDPause, btnSLDBack})
        button->setFixedHeight(large ? kReaderLargeButtonHeight : kReaderButtonHeight);
    FitPanel();
    m_host.RegisterGazeRegions();
}

// Opening the menu emits aboutToShow, so PopupMenuSLDPopup sets the ticks before it appears.
void LineReaderBox::btnSLDSettingsClick()
{
    PopupMenuSLD->popup(QCursor::pos());
}

void LineReaderBox::ToolButton1Click()
{
    PopupMenuSLD->popup(QCursor::pos());
}

void LineReaderBox::PopupMenuSLDPopup()
{
    const core::LineReaderSettings s = Settings();
    miSLDAuto->setChecked(s.automatic);
    // A submenu is hidden through its action in the parent menu. The speed has no use while lines
    // are changed by hand.
    miSLDSpeed->menuAction()->setVisible(s.automatic);
    miSLDPlaySound->setChecked(s.playSound);
    miSLDPlayTTT->setChecked(s.playSpeech);
    if (miSLD_LB)
        miSLD_LB->setChecked(s.largeButtons);
    // An interval off the list (an edited setting) ticks no item.
    const int interval = m_timers.tiSLineD->interval();
    // Takes the seconds from the object name given in createMenu: "N15" becomes 15, compared as
    // 15000 ms.
    for (QAction *n : miSLDSpeed->actions())
        n->setChecked(n->objectName().mid(1).toInt() * 1000 == interval);
    const bool intern = m_host.Project().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                                    QStringLiteral("Default"))
        == QLatin1String("Default");
    miUseInternTTT->setChecked(intern);
    miUseExternTTT->setChecked(!intern);
    m_host.MenuOpening();
}

// Lets a handler be started by its name, matched with case. True means the name was known and its
// handler was called, even if that handler had nothing to do; an unknown name runs nothing and
// gives false.
bool LineReaderBox::RunCommand(const QString &handler)
{
    const struct
    {
        const char *name;
        void (LineReaderBox::*run)();
    } handlers[] = {
        {"btnSLDForwardClick", &LineReaderBox::btnSLDForwardClick},
        {"btnSLDBackClick", &LineReaderBox::btnSLDBackClick},
        {"btnSLDPauseClick", &LineReaderBox::btnSLDPauseClick},
        {"miSLDUpSpeedClick", &LineReaderBox::miSLDUpSpeedClick},
        {"miSLDDownSpeedClick", &LineReaderBox::miSLDDownSpeedClick},
        {"miSLDAutoClick", &LineReaderBox::miSLDAutoClick},
        {"miSLDPlaySoundClick", &LineReaderBox::miSLDPlaySoundClick},
        {"PopupMenuSLD", &LineReaderBox::ToolButton1Click},
    };
    for (const auto &h : handlers) {
        if (handler == QLatin1String(h.name)) {
            (this->*h.run)();
            return true;
        }
    }
    return false;
}

} // namespace quorelle::media
