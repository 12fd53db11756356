/*
 * Lets the author pick a transition effect and its length, and writes the pick into the project
 * document while the window is still open. The constructor builds the widgets, fills the names and
 * loads the stored choice; after that a click in the list or a step of the duration goes through
 * StoreTransitionChoice() to writeKey(), which notes the earlier state of a key before changing
 * it. Leaving by reject() plays those notes back, while accepting has nothing more to write. The
 * use handed in decides the sections and keys, and ChooseTransition() wraps the whole run for
 * callers.
 */
#include "editor/project/pstyle_form.h"

#include "controls/page/transition_effect.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/object_effect_rules.h"
#include "core/play/transitions/transition_triggers.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/transition_names.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorelle::editor {

namespace {

using Trigger = core::TransitionTrigger;

const QString kChooserPage = QStringLiteral("Siden");
const QString kChooserStandardPage = QStringLiteral("StandardSiden");
constexpr int kChooserDefaultDuration = 1000;
constexpr int kChooserShortestDuration = 100;
// The preview shows the effect's movement, not its real length.
constexpr int kChooserPreviewDuration = 500;

/// The keys of the effect number and its duration for a trigger group.
struct ChooserEffectKeys
{
    QString effect;
    QString time;
    // Empty for timeline events, which have no delay key here.
    QString delay;
};

// Maps a trigger to the key names its effect is kept under. Show and hide on an object need
// different names because both live in the object's one section.
ChooserEffectKeys chooserEffectKeysOf(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Show:
        return {QString(core::keys::ShowEffect), QString(core::keys::ShowEffectTime), QStringLiteral("ShowDelay")};
    case Trigger::Hide:
        return {QString(core::keys::HideEffect), QString(core::keys::HideEffectTime), QStringLiteral("HideDelay")};
    case Trigger::TimelineShow:
    case Trigger::TimelineHide:
        // Showing and hiding can share these names, since each timeline event has a section to
        // itself.
        return {QStringLiteral("Effect"), QStringLiteral("EffectTime"), QString()};
    case Trigger::None:
        break;
    }
    // All names empty: LoadTransitionChoice() tests the effect name and then reads nothing.
    return {};
}

QLabel *chooserPreviewPanel(QWidget *parent, const char *name, const QColor &colour)
{
    // Skips the three letters "pnl", so "pnlA" shows a large "A". A name passed here must have at
    // least three characters.
    auto *panel = new QLabel(QLatin1String(name + 3), parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    QFont font = panel->font();
    font.setPointSize(48);
    font.setBold(true);
    panel->setFont(font);
    return panel;
}

} // namespace

// The order at the end matters: the names must be in the list before LoadTransitionChoice(), which
// checks the stored number against the row count, and the caption by use must follow the general
// translation, which sets the window title too.
TfmPStyle::TfmPStyle(const TransitionUse &use, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_use(use)
{
    setObjectName(QStringLiteral("fmPStyle"));
    resize(521, 479);
    auto *layout = new QHBoxLayout(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    lbPStyle = new QListWidget;
    lbPStyle->setObjectName(QStringLiteral("lbPStyle"));
    // The scroll box scrolls the whole list; the list itself shows every row.
    lbPStyle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbPStyle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidget(lbPStyle);
    layout->addWidget(ScrollBox1, 1);

    auto *side = new QVBoxLayout;
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setReadOnly(true);
    side->addWidget(edName);
    auto *durationRow = new QHBoxLayout;
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    seSpeed = new QSpinBox(this);
    seSpeed->setObjectName(QStringLiteral("seSpeed"));
    seSpeed->setRange(0, 60000);
    seSpeed->setSingleStep(200);
    seSpeed->setValue(kChooserDefaultDuration);
    // Steps only: the field takes no typing.
    if (auto *edit = seSpeed->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    durationRow->addWidget(Label2);
    durationRow->addWidget(seSpeed);
    durationRow->addWidget(Label3);
    side->addLayout(durationRow);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    side->addWidget(CheckBox1);

    EffectsGroupBox1 = new QGroupBox(this);
    EffectsGroupBox1->setObjectName(QStringLiteral("EffectsGroupBox1"));
    auto *preview = new QGridLayout(EffectsGroupBox1);
    pnlA = chooserPreviewPanel(EffectsGroupBox1, "pnlA", QColor(Qt::yellow));
    pnlB = chooserPreviewPanel(EffectsGroupBox1, "pnlB", QColor(Qt::green));
    preview->addWidget(pnlA, 0, 0);
    // Both panels share one grid cell, so that one can take the other's place in the preview; only
    // one is shown at a time.
    preview->addWidget(pnlB, 0, 0);
    pnlB->hide();
    EffectsGroupBox1->setMinimumSize(220, 200);
    side->addWidget(EffectsGroupBox1, 1);

    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    side->addLayout(buttons);
    layout->addLayout(side);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfmPStyle::reject);
    connect(lbPStyle, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { lbPStyleClick(lbPStyle->row(item)); });
    // The first click of the pair has already stored the effect through itemClicked, so accepting
    // is all that is left.
    connect(lbPStyle, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(seSpeed, &QSpinBox::valueChanged, this, [this](int value) {
        // Values set by the constructor or by loading are not the author's choice and must not be
        // written to the project.
        if (!isVisible() || m_loading)
            return;
        if (value < kChooserShortestDuration) {
            // The range begins at 0 so that stepping down can reach the shortest length: from 200
            // a step of 200 gives 0, which becomes 100 here. This setValue() signals again with
            // 100, and that nested call does the storing, hence the return.
            seSpeed->setValue(kChooserShortestDuration);
            return;
        }
        StoreTransitionChoice();
    });
    // The wheel is caught at the dialog and at both viewports, because the list itself has no
    // scrolling of its own to do and the outer box must move instead.
    for (QWidget *wheelTarget : {static_cast<QWidget *>(this), lbPStyle->viewport(), ScrollBox1->viewport()})
        wheelTarget->installEventFilter(this);

    TranslatePStyleForm();
    FillTransitionNames(lbPStyle);
    setWindowCaptionByUse();
    LoadTransitionChoice();
}

TfmPStyle::~TfmPStyle() = default;

void TfmPStyle::TranslatePStyleForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Vælg sideskiftsstil")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Varihed")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("millisekund")},
            {QStringLiteral("btnOK"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("&Annuller")},
            {QStringLiteral("EffectsGroupBox1"), P::Caption, QStringLiteral("Effekt")},
            {QStringLiteral("CheckBox1"), P::Caption, QStringLiteral("Vis Effekt")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Select effect")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Duration")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("milliseconds")},
            {QStringLiteral("btnOK"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("&Cancel")},
            {QStringLiteral("EffectsGroupBox1"), P::Caption, QStringLiteral("Effect")},
            {QStringLiteral("CheckBox1"), P::Caption, QStringLiteral("Show effect")},
        },
    };
    // This sets the general window title; a caller that translates an open chooser again loses the
    // title chosen by setWindowCaptionByUse() until that runs again.
    ApplyCaptionTexts(this, texts);
}

// Replaces the general title with one for the use; a key that fits none of the cases keeps the
// general one. The page change is recognised here by the key, but by the section when loading and
// storing, so a page use has to carry "Siden" in both.
void TfmPStyle::setWindowCaptionByUse()
{
    const Trigger trigger = core::transitionTriggerOf(m_use.key);
    if (m_use.key == kChooserPage)
        setWindowTitle(core::TranslateText(QStringLiteral("Vælg effekt til sideskiftet")));
    else if (trigger == Trigger::Hide || trigger == Trigger::TimelineHide)
        setWindowTitle(core::TranslateText(QStringLiteral("Vælg effekt når objektet skjules")));
    else if (trigger == Trigger::Show || trigger == Trigger::TimelineShow)
        setWindowTitle(core::TranslateText(QStringLiteral("Vælg effekt når objektet vises")));
}

void TfmPStyle::LoadTransitionChoice()
{
    MainWindowServices *w = mainWindow();
    // Keeps the setValue() below from being taken for a step by the author when this runs in a
    // visible window.
    m_loading = true;
    // Stays -1 only if no place is read at all. A place that is read but has no effect key gives
    // 0, the first row.
    int effect = -1;
    int duration = kChooserDefaultDuration;
    if (w) {
        const core::IniDocument &ini = w->ProjectIni();
        const auto readPlace = [&](const QString &section, const QString &effectKey, const QString &timeKey) {
            effect = ini.readInteger(section, effectKey, 0);
            duration = ini.readInteger(section, timeKey, kChooserDefaultDuration);
        };
        if (m_use.section == kChooserPage) {
            if (m_use.allPages)
                readPlace(kChooserStandardPage, QStringLiteral("PStyle"), QStringLiteral("PStyleSpeed"));
            // Read after the standard page, so with both boxes set the values of the current page
            // are the ones shown.
            if (m_use.thisPage)
                readPlace(core::pageSection(w->CurrentPage()), QStringLiteral("PStyle"), QStringLiteral("PStyleSpeed"));
        }
        const ChooserEffectKeys keys = chooserEffectKeysOf(core::transitionTriggerOf(m_use.key));
        if (!keys.effect.isEmpty() && !m_use.section.isEmpty())
            readPlace(m_use.section, keys.effect, keys.time);
    }
    // A stored number outside the list selects nothing, like a use no rule knows.
    if (effect < 0 || effect >= lbPStyle->count())
        effect = -1;
    lbPStyle->setCurrentRow(effect);
    // Taking away the current row is followed by clearing the selection, so that no row looks
    // chosen.
    if (effect < 0)
        lbPStyle->clearSelection();
    // A stored 40 is shown as 100, and the field's own range cuts values above 60000. The document
    // keeps its number until something is stored.
    seSpeed->setValue(std::max(duration, kChooserShortestDuration));
    m_chosen = std::max(effect, 0);
    // The number reject() goes back to. It is 0 when nothing was selected, since callers get a
    // plain effect number and not -1.
    m_saved = m_chosen;
    edName->setText(effect >= 0 ? lbPStyle->item(effect)->text() : QString());
    m_loading = false;
}

// Writes one number and remembers what was there before the first write. If the document holds 5
// and the author clicks 8 and then 12, the note is made once with 5, and cancelling returns to 5
// and not to 8.
void TfmPStyle::writeKey(const QString &section, const QString &key, int value)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const bool known = std::any_of(m_written.begin(), m_written.end(),
                                   [&](const WrittenKey &k) { return k.section == section && k.key == key; });
    // Must come before the write below, or the note would hold the new value. Whether the key
    // existed is kept apart from its text, because a missing key has to be deleted again and not
    // left behind empty.
    if (!known)
        m_written.append({section, key, ini.valueExists(section, key), ini.readString(section, key, QString())});
    ini.writeInteger(section, key, value);
}

// Undoes the writes of this window key by key: keys that were there get their old text, keys the
// window added are removed. The file is updated as well, because the earlier stores had already
// written it.
void TfmPStyle::putBackWrittenKeys()
{
    MainWindowServices *w = mainWindow();
    if (!w || m_written.isEmpty())
        return;
    core::IniDocument &ini = w->ProjectIni();
    for (const WrittenKey &k : std::as_const(m_written)) {
        if (k.existed)
            ini.writeString(k.section, k.key, k.value);
        else
            ini.deleteKey(k.section, k.key);
    }
    // The notes are used up; a later write would start with a fresh one.
    m_written.clear();
    core::ReportWrite(ini.updateFile());
}

// Does nothing without a main window or a section. All keys go through writeKey(), which is what
// makes cancelling complete; a direct write to the document here would survive "&Annuller".
void TfmPStyle::StoreTransitionChoice()
{
    MainWindowServices *w = mainWindow();
    if (!w || m_use.section.isEmpty())
        return;
    const int duration = seSpeed->value();
    if (m_use.section == kChooserPage) {
        if (m_use.allPages) {
            // With both boxes set the same pair is written to the standard page and to the current
            // page; with neither, no key is written.
            writeKey(kChooserStandardPage, QStringLiteral("PStyle"), m_chosen);
            writeKey(kChooserStandardPage, QStringLiteral("PStyleSpeed"), duration);
        }
        if (m_use.thisPage) {
            const QString page = core::pageSection(w->CurrentPage());
            writeKey(page, QStringLiteral("PStyle"), m_chosen);
            writeKey(page, QStringLiteral("PStyleSpeed"), duration);
        }
    } else {
        // Only the trigger's own group: a show effect never touches the hide delay. The
        // timeline editor writes its events' keys itself.
        const Trigger trigger = core::transitionTriggerOf(m_use.key);
        if (trigger == Trigger::Show || trigger == Trigger::Hide) {
            const ChooserEffectKeys keys = chooserEffectKeysOf(trigger);
            // The delay comes from the use and not from a field of this window, so it is written
            // again unchanged with each store, and is put back on cancel like the other two keys.
            writeKey(m_use.section, keys.delay, core::ObjectDelayToStore(m_use.delay));
            writeKey(m_use.section, keys.effect, m_chosen);
            writeKey(m_use.section, keys.time, duration);
        }
    }
    // One file update after the whole group of keys, so effect and duration reach the file
    // together.
    core::ReportWrite(w->ProjectIni().updateFile());
}

void TfmPStyle::lbPStyleClick(int position)
{
    if (position < 0 || position >= lbPStyle->count())
        return;
    // Set before storing, because StoreTransitionChoice() writes this member and does not look at
    // the selected row.
    m_chosen = position;
    edName->setText(lbPStyle->item(position)->text());
    StoreTransitionChoice();
    if (CheckBox1->isChecked())
        previewEffect(position);
    raise();
}

// Runs the effect from the panel now shown to the other one. The constructor hides pnlB, so the
// first preview goes from A to B, the next from B to A, and so on.
void TfmPStyle::previewEffect(int number)
{
    // An effect of its own: the shared list's effects keep the durations the page change
    // and the show and hide steps gave them.
    controls::TransitionEffect effect(number);
    effect.setDuration(kChooserPreviewDuration);
    QLabel *next = pnlB->isVisible() ? pnlA : pnlB;
    QLabel *shown = next == pnlA ? pnlB : pnlA;
    // Called while the old panel still shows; the panels change places next, and only then does
    // execute() run. The area covers both panels.
    effect.prepare(EffectsGroupBox1, shown->geometry().united(next->geometry()));
    next->show();
    shown->hide();
    effect.execute();
    effect.unprepare();
}

// The duration is read from the field, which reject() does not reset, while the effect is. The
// accepted flag keeps its default of false here and is filled in by ChooseTransition().
ChosenTransition TfmPStyle::chosen() const
{
    return {m_chosen, seSpeed->value()};
}

void TfmPStyle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ScrollBox1->verticalScrollBar()->setValue(0);
    // Gives the list the height of all its rows, so that the scroll box has something to scroll.
    // For example 47 rows of 18 pixels with a frame of 1 need 47 × 18 + 2 = 848 pixels.
    lbPStyle->setFixedHeight(lbPStyle->sizeHintForRow(0) * lbPStyle->count() + 2 * lbPStyle->frameWidth());
    lbPStyle->setFocus();
}

bool TfmPStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = ScrollBox1->verticalScrollBar();
        // A usual wheel notch is 120, and 120 / 16 is 7 in whole numbers, so one notch moves the
        // list 7 pixels. Turns smaller than 16 move nothing.
        bar->setValue(bar->value() - wheel->angleDelta().y() / 16);
        // The event ends here; passed on, it could be handled a second time by the widget below.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The button, the Escape key and closing the window all arrive here, so each of them undoes the
// writes. Accepting does not pass through.
void TfmPStyle::reject()
{
    putBackWrittenKeys();
    m_chosen = m_saved;
    QDialog::reject();
}

ChosenTransition ChooseTransition(const TransitionUse &use)
{
    MainWindowServices *w = mainWindow();
    TfmPStyle chooser(use, w ? w->Form() : nullptr);
    const int result = ShowModal(&chooser);
    // Copied out while the chooser still exists. After a cancel the caller gets the effect from
    // before, and has to look at accepted to tell the two endings apart.
    ChosenTransition chosen = chooser.chosen();
    chosen.accepted = result == QDialog::Accepted;
    return chosen;
}

} // namespace quorelle::editor
