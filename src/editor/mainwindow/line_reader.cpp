/*
 * Shows the text of one field on the page a line at a time, in a box on the main window, stepped
 * by buttons or by a timer. `SetupLineReader` prepares each page: it stops the timers, finds the
 * field marked `SLD`, drops its empty lines and lays out the box. The shared position is
 * `SLDIndex`, -1 before the first line. `ShowLineReaderLine` first advances it and then shows the
 * line there, so a method that wants a certain line sets the index to one less. While a sound
 * plays, `afterMouseSound` holds the next step back.
 */
#include "editor/mainwindow/line_reader.h"

#include "core/event_keys.h"
#include "core/event_sounds.h"
#include "core/ini_document.h"
#include "core/windows_color.h"
#include "editor/common/text_to_speech.h"
#include "editor/events/event_sounds.h"
#include "editor/events/page_targets.h"
#include "editor/mainwindow/main_form.h"
#include "editor/project/page_lists.h"
#include "media/event_sound_rule.h"
#include "platform/timer.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

// The parent owns the new widget, and the object name lets it be found with `findChild`.
template <typename T>
T *lineReaderNamed(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text)
{
    auto *button = lineReaderNamed<QToolButton>(bar, name);
    button->setText(text);
    bar->addWidget(button);
    return button;
}

// Gives one declaration without a selector; white as "background" becomes `background: #ffffff;`.
QString colorSheet(const char *property, core::WinColor color)
{
    return QStringLiteral("%1: %2;").arg(QLatin1String(property), core::colorFromWindows(color).name());
}

} // namespace

LineReader::LineReader(TMainForm &form)
    : QObject(&form)
    , m_form(form)
{
    // `lineReader` finds this object by exactly this name among the form's direct children, so the
    // name and the parent must stay as they are.
    setObjectName(QStringLiteral("LineReader"));
    pnlSLineD = lineReaderNamed<QFrame>(&form, "pnlSLineD");
    pnlSLineD->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(pnlSLineD);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    pnlSLDToolbar = lineReaderNamed<QWidget>(pnlSLineD, "pnlSLDToolbar");
    pnlSLDToolbar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(pnlSLDToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = lineReaderNamed<QToolBar>(pnlSLDToolbar, "ToolBar1");
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", QStringLiteral("\u2630"));
    btnSLDForward = toolButton(ToolBar1, "btnSLDForward", QStringLiteral("\u25B6"));
    btnSLDPause = toolButton(ToolBar1, "btnSLDPause", QStringLiteral("\u2016"));
    btnSLDBack = toolButton(ToolBar1, "btnSLDBack", QStringLiteral("\u25C0"));
    btnSLDPause->hide();
    btnSLDBack->hide();
    row->addWidget(ToolBar1);
    pnlSLDSettings = lineReaderNamed<QWidget>(pnlSLDToolbar, "pnlSLDSettings");
    auto *settingsRow = new QHBoxLayout(pnlSLDSettings);
    settingsRow->setContentsMargins(0, 0, 0, 0);
    UpDownSLD = lineReaderNamed<QSpinBox>(pnlSLDSettings, "UpDownSLD");
    // A spin box stops at 99 unless told otherwise, so without this range the width that
    // `SetupLineReader` enters would be cut to 99.
    UpDownSLD->setRange(core::LineReaderMinWidth, 32767);
    UpDownSLD->setToolTip(QStringLiteral("Indstil bredden af tekstfeltet"));
    settingsRow->addWidget(UpDownSLD);
    // Each row holds the address of the field to fill, its object name and its tool tip. The order
    // of the rows is the order of the buttons on the bar.
    const struct
    {
        QPushButton **button;
        const char *name;
        const char *text;
    } buttons[] = {
        {&btnDefSLDButton, "btnDefSLDButton", "Definer navigationsknap"},
        {&btnSLDHentLyd, "btnSLDHentLyd", "Hent lyd"},
        {&btnSLDOptagLyd, "btnSLDOptagLyd", "Optag lyd"},
        {&btnPlaySLDSound, "btnPlaySLDSound", "Afspil lyd"},
        {&btnSLDColor, "btnSLDColor", ""},
        {&btnPicSLDcolor, "btnPicSLDcolor", ""},
        {&btnSLDFont, "btnSLDFont", ""},
    };
    for (const auto &b : buttons) {
        *b.button = lineReaderNamed<QPushButton>(pnlSLDSettings, b.name);
        (*b.button)->setToolTip(QString::fromUtf8(b.text));
        settingsRow->addWidget(*b.button);
    }
    row->addWidget(pnlSLDSettings);
    row->addStretch();
    column->addWidget(pnlSLDToolbar);
    meSLineD = lineReaderNamed<QTextEdit>(pnlSLineD, "meSLineD");
    meSLineD->setReadOnly(true);
    meSLineD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meSLineD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meSLineD->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(meSLineD);
    lbTextWidth = lineReaderNamed<QLabel>(pnlSLineD, "lbTextWidth");
    lbTextWidth->hide();
    pnlSLineD->hide();

    createMenus();
    createTools();

    connect(btnSLDForward, &QToolButton::clicked, this, &LineReader::btnSLDForwardClick);
    connect(btnSLDBack, &QToolButton::clicked, this, &LineReader::btnSLDBackClick);
    connect(btnSLDPause, &QToolButton::clicked, this, &LineReader::btnSLDPauseClick);
    connect(ToolButton1, &QToolButton::clicked, this, &LineReader::ToolButton1Click);
    connect(meSLineD, &QWidget::customContextMenuRequested, this, &LineReader::ToolButton1Click);

    // These timers belong to the form and are only connected here. `tiSLDPause` is left out
    // because the reader only asks whether it is active.
    const MainFormTimers &t = form.timers();
    connect(t.tiSLineD, &platform::Timer::timeout, this, &LineReader::tiSLineDTimer);
    connect(t.tiSLDNextPage, &platform::Timer::timeout, this, &LineReader::tiSLDNextPageTimer);
    connect(t.tiSLDSoundDelay, &platform::Timer::timeout, this, &LineReader::tiSLDSoundDelayTimer);

    m_startTimer = new platform::Timer(this);
    m_startTimer->setObjectName(QStringLiteral("tiSLDStart"));
    m_startTimer->setInterval(1000);
    m_startTimer->setSingleShot(true);
    // Asked again when the second has passed, because the form may have begun to close or gone
    // into edit mode since `SetupLineReader` started the timer.
    connect(m_startTimer, &platform::Timer::timeout, this, [this] {
        if (!m_form.Closing() && !m_form.EditMode())
            btnSLDForwardClick();
    });
    m_waitTimer = new platform::Timer(this);
    m_waitTimer->setObjectName(QStringLiteral("tiSLDWaitSound"));
    m_waitTimer->setInterval(100);
    connect(m_waitTimer, &platform::Timer::timeout, this, [this] {
        // A wait belongs to the page setup it was started under. If `SetupLineReader` has run
        // since, the stored step would act on another page's text, so it is dropped.
        if (m_form.Closing() || m_waitGeneration != m_generation) {
            m_waitTimer->stop();
            m_afterWait = nullptr;
            return;
        }
        if (m_waitExtraMs < 0)
            return;
        // The extra pause counts down only while no sound plays. With 500 ms and steps of 100 ms,
        // five free ticks bring it to 0 and the sixth runs the stored step.
        if (!SoundFree().MouseSoundFree)
            return;
        if (m_waitExtraMs > 0) {
            // The sound has ended; the extra pause runs in the timer's own steps.
            m_waitExtraMs -= m_waitTimer->interval();
            return;
        }
        m_waitTimer->stop();
        // Moved out and cleared before it is called, because the step may itself start a new wait
        // or set up a new page, and clearing afterwards would wipe what that stored.
        auto then = std::move(m_afterWait);
        m_afterWait = nullptr;
        if (then)
            then();
    });
}

core::LineReaderSettings LineReader::settings() const
{
    return core::ReadLineReaderSettings(m_form.ProjectIni(), m_form.width(), m_form.height());
}

// Only asks the project for the `SLD` mark. `SetupLineReader` also needs the marked object to be a
// `QTextEdit`, so true here does not promise that the box appears.
bool LineReader::PageHasLineReader() const
{
    for (PMyObject node = m_form.FirstObject(); node; node = node->PNext)
        if (m_form.ProjectIni().readBool(node->Navn, QStringLiteral("SLD"), false))
            return true;
    return false;
}

// Gives the raw text with one entry for each paragraph of the field, or an empty list without a
// field. `SLDIndex` counts in the list `LineReaderTextLines` makes from it, so the two must not be
// mixed.
QStringList LineReader::textLines() const
{
    if (!SLDfelt)
        return {};
    QStringList lines;
    for (QTextBlock block = SLDfelt->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// After this `textLines` gives an empty list and `ShowLineReaderLine` returns at once, so the
// field is no longer touched.
void LineReader::ForgetField()
{
    SLDfelt = nullptr;
    pnlSLineD->hide();
}

void LineReader::SetupLineReader()
{
    if (m_form.Closing())
        return;
    // Marks waits begun before this point as outdated; the wait timer compares its own number with
    // this one.
    ++m_generation;
    m_startTimer->stop();
    m_waitTimer->stop();
    m_afterWait = nullptr;
    const MainFormTimers &t = m_form.timers();
    SLDIndex = -1;
    t.tiSLineD->stop();
    t.tiSLDPause->stop();
    t.tiSLDNextPage->stop();
    t.tiSLDSoundDelay->stop();
    meSLineD->clear();
    m_block.clear();

    PMyObject field = nullptr;
    // The first marked object wins and later ones are ignored. If it is not a `QTextEdit`, the
    // page is treated as having no reader.
    for (PMyObject node = m_form.FirstObject(); node && !field; node = node->PNext)
        if (m_form.ProjectIni().readBool(node->Navn, QStringLiteral("SLD"), false))
            field = node;
    auto *edit = field ? qobject_cast<QTextEdit *>(field->AObject) : nullptr;
    if (!edit) {
        pnlSLineD->hide();
        return;
    }
    const bool editMode = m_form.EditMode();
    UpDownSLD->setVisible(editMode);
    btnSLDOptagLyd->setVisible(editMode);
    btnSLDHentLyd->setVisible(editMode);
    SLDfelt = edit;
    // The reader never steps onto an empty line; the field's file stays as it is.
    QTextDocument *doc = edit->document();
    // Runs from the last paragraph to the first and fetches the previous one before removing
    // anything, so a removal does not disturb the part still to be visited.
    for (QTextBlock block = doc->lastBlock(); block.isValid();) {
        QTextBlock previous = block.previous();
        // A document keeps at least one paragraph, so a last empty one is left alone.
        if (block.text().isEmpty() && doc->blockCount() > 1) {
            QTextCursor cursor(block);
            // For a paragraph after the first, this selection includes the line break before it.
            // With the lines "a", "" and "b", removing the middle one leaves "a" and "b" on lines
            // of their own.
            cursor.select(QTextCursor::BlockUnderCursor);
            if (!previous.isValid()) {
                // The first block has no line break before it: take the one after it.
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            }
            cursor.removeSelectedText();
        }
        block = previous;
    }

    const core::LineReaderSettings s = settings();
    pnlSLineD->resize(s.width, pnlSLineD->height());
    meSLineD->setAlignment(s.centerText ? Qt::AlignHCenter : Qt::AlignLeft);
    // The cast holds because the constructor makes `pnlSLineD` as a `QFrame`.
    auto *frame = static_cast<QFrame *>(pnlSLineD);
    frame->setFrameStyle(s.border ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    meSLineD->setFrameStyle(s.border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    const core::WinColor textBack = s.colorSet ? s.color : core::clWhite;
    QPalette textPalette = meSLineD->palette();
    textPalette.setColor(QPalette::Base, core::colorFromWindows(textBack));
    textPalette.setColor(QPalette::Text, core::colorFromWindows(s.fontColor));
    meSLineD->setPalette(textPalette);
    QPalette boxPalette = pnlSLineD->palette();
    // Without a border the box takes the text's background, so that its margins do not show as a
    // frame around the text.
    if (!s.border)
        boxPalette.setColor(QPalette::Window, core::colorFromWindows(textBack));
    pnlSLineD->setPalette(boxPalette);
    // In edit mode or with a border the bar has the ordinary button colour. Otherwise it follows
    // the text's own colour, if one is set.
    const bool faceToolbar = editMode || s.border;
    const core::WinColor barColor = faceToolbar ? core::clBtnFace : (s.colorSet ? s.color : core::clBtnFace);
    pnlSLDToolbar->setStyleSheet(colorSheet("background", barColor));

    QFont font(s.fontName);
    font.setPointSize(s.fontSize);
    // The style is a sum of bits: 1 bold, 2 italic, 4 underlined, 8 struck out. A stored 5 gives
    // bold and underlined.
    font.setBold(s.fontStyle & 1);
    font.setItalic(s.fontStyle & 2);
    font.setUnderline(s.fontStyle & 4);
    font.setStrikeOut(s.fontStyle & 8);
    meSLineD->setFont(font);
    lbTextWidth->setFont(font);
    // Must come before `FitLineReaderHeight`, which adds the bar's height only if the bar is not
    // hidden.
    pnlSLDToolbar->setVisible(editMode || s.toolbar);
    // Only single lines get a fitted width; a box for several lines keeps the width from the
    // settings. The font must be set by now, as the fit measures with it.
    if (!s.multiLine)
        FitLineReaderWidth(false);
    pnlSLineD->move(s.left, s.top);
    // Set after the fit, so that the number shown is the width the box really has.
    UpDownSLD->setValue(pnlSLineD->width());
    // The speed is stored in seconds and the timer counts in milliseconds, so 4 becomes 4000.
    t.tiSLineD->setInterval(s.speed * 1000);
    FitLineReaderHeight(font);
    pnlSLineD->raise();
    pnlSLDSettings->setVisible(editMode);
    meSLineD->clear();
    pnlSLineD->show();
    pnlSLineD->update();

    miSLDAuto->setChecked(s.automatic);
    miSLDTools->setChecked(s.toolbar);
    ShowLineReaderPageButtons(QStringLiteral("speed"), s.automatic || editMode);
    showPlay(false);
    if (!editMode)
        m_startTimer->start();
}

void LineReader::ShowLineReaderLine()
{
    if (!SLDfelt || m_form.Closing())
        return;
    const MainFormTimers &t = m_form.timers();
    t.tiSLDSoundDelay->stop();
    const core::LineReaderSettings s = settings();
    const QStringList lines = core::LineReaderTextLines(textLines());
    const QFont font = meSLineD->font();
    // Looks one line ahead, since `SLDIndex` has not moved yet. The box is sized for the coming
    // block before its text is put in.
    if (s.multiLine && SLDIndex + 1 < lines.size()) {
        const QStringList block = core::LineReaderBlock(lines.at(SLDIndex + 1), true);
        meSLineD->setFixedHeight(core::LineReaderBlockHeight(LineHeightOfFont(font), int(block.size())));
        shrinkWrap();
    }
    // Past the last line nothing changes: the index stays, and so does the text on show.
    if (SLDIndex + 1 >= lines.size())
        return;
    ++SLDIndex;
    setBackVisible(SLDIndex > 0);
    m_block = core::LineReaderBlock(lines.at(SLDIndex), s.multiLine);
    meSLineD->setPlainText(m_block.join(QLatin1Char('\n')));
    // Alignment applies to the selected paragraphs, so all are selected first; otherwise only one
    // line of a block would be aligned. Moving the cursor to the start afterwards removes the
    // selection, so the text is not shown as marked.
    meSLineD->selectAll();
    meSLineD->setAlignment(s.centerText ? Qt::AlignHCenter : Qt::AlignLeft);
    meSLineD->moveCursor(QTextCursor::Start);

    const bool editMode = m_form.EditMode();
    if (editMode) {
        // The name is made of the page number and the zero-based line index: the third line on
        // page 4 is `lyd/4SLD2.wav` in the data folder.
        const QString wav = m_form.DataFolder() + QStringLiteral("lyd/") + QString::number(m_form.CurrentPage())
            + QStringLiteral("SLD") + QString::number(SLDIndex) + QStringLiteral(".wav");
        btnPlaySLDSound->setVisible(core::EventSoundExists(wav));
    } else {
        btnPlaySLDSound->hide();
    }

    const int delay = core::LineReaderSoundDelay(s.soundDelay, t.tiSLineD->interval());
    if (!editMode) {
        // A delay of 0 would never fire: the sound starts at once instead.
        if (delay > 0)
            t.tiSLDSoundDelay->start(delay);
        else
            tiSLDSoundDelayTimer();
    }
    // The last line ends the timed run. The page timer gets the same interval, so the last line
    // stays up as long as the others did.
    if (SLDIndex + 1 == lines.size()) {
        t.tiSLineD->stop();
        if (miSLDAuto->isChecked() && !editMode)
            t.tiSLDNextPage->start(t.tiSLineD->interval());
    }
}

// Reached from the timer, or directly from `ShowLineReaderLine` when there is no delay. Speech and
// sound are separate settings, so both may be started for the same line.
void LineReader::tiSLDSoundDelayTimer()
{
    m_form.timers().tiSLDSoundDelay->stop();
    const core::LineReaderSettings s = settings();
    if (s.playSpeech)
        SpeakText(meSLineD->toPlainText());
    if (s.playSound)
        PlayEventSound(QStringLiteral("SLineD"), QString());
}

// Keeps the reader's own buttons and the page's objects with the same commands in step; change the
// state here and not on a single button.
void LineReader::showPlay(bool playing)
{
    btnSLDForward->setVisible(!playing);
    btnSLDPause->setVisible(playing);
    ShowLineReaderPageButtons(QStringLiteral("play"), !playing);
    ShowLineReaderPageButtons(QStringLiteral("pause"), playing);
}

void LineReader::setBackVisible(bool visible)
{
    btnSLDBack->setVisible(visible);
    ShowLineReaderPageButtons(QStringLiteral("back"), visible);
}

// Starts or resumes the timed run in automatic mode, and otherwise takes one step.
void LineReader::btnSLDForwardClick()
{
    if (pnlSLineD->isHidden() || textLines().isEmpty())
        return;
    const MainFormTimers &t = m_form.timers();
    const bool editMode = m_form.EditMode();
    if (miSLDAuto->isChecked() && !editMode) {
        // An active line timer means a paused run, which goes on where it was: paused at index 3,
        // it now shows index 4. A stopped timer means a new run, which begins before the first
        // line.
        if (!t.tiSLineD->isActive())
            SLDIndex = -1;
        t.tiSLineD->start();
        t.tiSLDPause->stop();
        showPlay(true);
        ShowLineReaderLine();
        return;
    }
    showPlay(false);
    // Counted in the same list `ShowLineReaderLine` steps through, so that the end is found at the
    // same place in both.
    const int count = int(core::LineReaderTextLines(textLines()).size());
    if (editMode) {
        // `ShowLineReaderLine` moves the index, so the end is tested again after it. Edit mode
        // stops at the last line instead of leaving the page.
        if (SLDIndex + 1 < count)
            ShowLineReaderLine();
        if (SLDIndex + 1 >= count)
            btnSLDForward->hide();
    } else if (SLDIndex + 1 < count) {
        ShowLineReaderLine();
    } else {
        GoToNextPage();
    }
}

// Goes back two because `ShowLineReaderLine` adds one: from index 3 to 1, and then index 2 is
// shown. At the first line the index becomes -1 and the same line is shown again. A timed run ends
// here.
void LineReader::btnSLDBackClick()
{
    if (pnlSLineD->isHidden())
        return;
    const MainFormTimers &t = m_form.timers();
    SLDIndex = std::max(-1, SLDIndex - 2);
    setBackVisible(SLDIndex > 0);
    if (t.tiSLineD->isActive()) {
        t.tiSLineD->stop();
        t.tiSLDPause->stop();
        showPlay(false);
    }
    btnSLDForward->show();
    ShowLineReaderLine();
}

// Leaves `tiSLineD` running. Its ticks are ignored while `tiSLDPause` is active, and
// `btnSLDForwardClick` recognises the paused run by the line timer still being active.
void LineReader::btnSLDPauseClick()
{
    m_form.timers().tiSLDPause->start();
    showPlay(false);
}

void LineReader::tiSLineDTimer()
{
    const MainFormTimers &t = m_form.timers();
    if (t.tiSLDPause->isActive())
        return;
    if (m_form.Closing()) {
        t.tiSLineD->stop();
        return;
    }
    if (!SoundFree().MouseSoundFree) {
        // The line timer rests while the sound plays, so ticks do not pile up new waits. It starts
        // again together with the next line, which thereby gets a full interval.
        t.tiSLineD->stop();
        afterMouseSound(500, [this] {
            m_form.timers().tiSLineD->start();
            ShowLineReaderLine();
        });
        return;
    }
    ShowLineReaderLine();
}

// Stops its own timer first, so one finished text leads to one page change. The page then changes
// as soon as no sound is playing, without an extra pause.
void LineReader::tiSLDNextPageTimer()
{
    m_form.timers().tiSLDNextPage->stop();
    if (!settings().pageChange || m_form.Closing())
        return;
    afterMouseSound(0, [] { GoToNextPage(); });
}

// Runs the step at once if no sound plays and no pause is asked for; otherwise the wait timer runs
// it later. There is room for one waiting step, so a new one replaces the one before.
void LineReader::afterMouseSound(int extraMs, std::function<void()> then)
{
    if (SoundFree().MouseSoundFree && extraMs <= 0) {
        then();
        return;
    }
    m_afterWait = std::move(then);
    m_waitExtraMs = extraMs;
    m_waitGeneration = m_generation;
    m_waitTimer->start();
}

// Sets the visibility of the page's own objects whose `SLDButton` command belongs to the group.
// Does nothing in edit mode, where the author must be able to reach them all.
void LineReader::ShowLineReaderPageButtons(const QString &group, bool visible)
{
    if (m_form.EditMode() || m_form.Closing())
        return;
    const QStringList commands = core::LineReaderButtonGroup(group);
    for (PMyObject node = m_form.FirstObject(); node; node = node->PNext) {
        // The stored command is put in lower case before the comparison, so the names in the
        // groups must be in lower case too.
        const QString command = m_form.ProjectIni()
                                    .readString(node->Navn, QStringLiteral("SLDButton"), QString())
                                    .toLower();
        if (node->AObject && commands.contains(command))
            node->AObject->setVisible(visible);
    }
}

void LineReader::FitLineReaderWidth(bool shrink)
{
    QList<int> pages;
    const core::PageListFiles &lists = pageList().lists;
    // List entries that do not give a page number are skipped; the rest are measured together with
    // the current font and width.
    for (qsizetype i = 0; i < lists.numbers.size(); ++i)
        if (const std::optional<int> page = lists.numberAt(i))
            pages.append(*page);
    const int width = core::FitLineReaderWidthOverPages(m_form.ProjectIni(), m_form.DataFolder(), pages,
                                                        meSLineD->font(), pnlSLineD->width(), shrink);
    pnlSLineD->resize(width, pnlSLineD->height());
}

int LineReader::LineHeightOfFont(const QFont &font)
{
    return QFontMetrics(font).lineSpacing();
}

void LineReader::FitLineReaderHeight(const QFont &font)
{
    // A fifth is added to the line spacing as room around the text: a spacing of 20 pixels gives a
    // height of 24.
    meSLineD->setFixedHeight(int(std::lround(1.2 * LineHeightOfFont(font))));
    shrinkWrap();
}

// Sets the box height from its parts; the 4 is the layout's margin of 2 above and 2 below. A bar
// of 30 and a text of 24 give 58.
void LineReader::shrinkWrap()
{
    // `isHidden` tells whether the bar itself was hidden. `isVisible` would also say no while the
    // whole box is still hidden, as it can be during setup, and the bar's height would be left
    // out.
    const int toolbar = pnlSLDToolbar->isHidden() ? 0 : pnlSLDToolbar->sizeHint().height();
    pnlSLineD->resize(pnlSLineD->width(), toolbar + meSLineD->height() + 4);
}

void LineReader::StepLineReaderIntervalUp()
{
    platform::Timer *timer = m_form.timers().tiSLineD;
    timer->setInterval(core::StepLineReaderIntervalUp(timer->interval()));
    // Stored in whole seconds, the unit `SetupLineReader` reads back: 5000 ms is written as 5. The
    // timer is changed first, because the stored value is taken from it.
    m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("Speed"), timer->interval() / 1000);
    (void)m_form.ProjectIni().updateFile();
}

void LineReader::StepLineReaderIntervalDown()
{
    platform::Timer *timer = m_form.timers().tiSLineD;
    timer->setInterval(core::StepLineReaderIntervalDown(timer->interval()));
    m_form.ProjectIni().writeInteger(core::LineReaderSection, QStringLiteral("Speed"), timer->interval() / 1000);
    (void)m_form.ProjectIni().updateFile();
}

void LineReader::miSLDUpSpeedClick()
{
    StepLineReaderIntervalUp();
}

void LineReader::miSLDDownSpeedClick()
{
    StepLineReaderIntervalDown();
}

// Changing the mode starts the text over. The timers are stopped and the index reset before
// `btnSLDForwardClick`, which then shows the first line in the new mode.
void LineReader::miSLDAutoClick()
{
    toggle(miSLDAuto, "Auto");
    const MainFormTimers &t = m_form.timers();
    t.tiSLineD->stop();
    t.tiSLDPause->stop();
    SLDIndex = -1;
    showPlay(false);
    setBackVisible(false);
    ShowLineReaderPageButtons(QStringLiteral("speed"), miSLDAuto->isChecked() || m_form.EditMode());
    btnSLDForwardClick();
}

void LineReader::ToolButton1Click()
{
    PopupMenuSLD->popup(QCursor::pos());
}

// Runs a handler by its name, for callers that only have the command as text. The name must match
// exactly, including case; an unknown name does nothing.
void LineReader::RunCommand(const QString &handler)
{
    const struct
    {
        const char *name;
        void (LineReader::*run)();
    } handlers[] = {
        {"btnSLDForwardClick", &LineReader::btnSLDForwardClick},
        {"btnSLDBackClick", &LineReader::btnSLDBackClick},
        {"btnSLDPauseClick", &LineReader::btnSLDPauseClick},
        {"miSLDUpSpeedClick", &LineReader::miSLDUpSpeedClick},
        {"miSLDDownSpeedClick", &LineReader::miSLDDownSpeedClick},
        {"miSLDAutoClick", &LineReader::miSLDAutoClick},
        {"miSLDPlaySoundClick", &LineReader::miSLDPlaySoundClick},
        {"PopupMenuSLD", &LineReader::ToolButton1Click},
        {"btnSLDFontClick", &LineReader::btnSLDFontClick},
    };
    for (const auto &h : handlers) {
        if (handler == QLatin1String(h.name)) {
            (this->*h.run)();
            return;
        }
    }
}

// Gives null while there is no main window or no reader on it, and the two functions below rely on
// that check.
LineReader *lineReader()
{
    TMainForm *form = MainForm();
    return form ? form->findChild<LineReader *>(QStringLiteral("LineReader"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool PageHasLineReader()
{
    LineReader *reader = lineReader();
    return reader && reader->PageHasLineReader();
}

void SetupLineReader()
{
    if (LineReader *reader = lineReader())
        reader->SetupLineReader();
}

} // namespace quorelle::editor
