/*
 * Edits how the selected object is animated when shown and how it is highlighted, with a small
 * face that previews the animation. FillFields shows the object's stored values, and the handlers
 * write the author's changes back to the project document under the object's name, then save the
 * project. The `updating` flag separates the two directions: while it is set, values put into the
 * spin boxes are not taken for edits. The preview runs on two timers, tiPreview for the steps and
 * tiDuration for the end. There is one window at a time, made by fmEffect on first use and kept in
 * step with the selection by a routine given to the action editor.
 */
#include "editor/properties/effect_form.h"
#include "controls/services/button_texts.h"

#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/help/context_help.h"
#include "core/play/object_effect_rules.h"
#include "core/project/ini_document.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/objects/object_writers.h"
#include "editor/properties/property_switching.h"
#include "platform/timer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <limits>
#include <optional>

namespace quorelle::editor {

namespace {

// Turns null by itself when the window is destroyed, so fmEffect then makes a new one instead of
// using a dead pointer.
QPointer<TfmEffect> effectFormInstance;

// The section of the highlight colours, which belong to the whole project; the other values lie in
// the section named after the object.
const QString kEffectProject = QStringLiteral("Project");
// The resting place, used for both x and y. The tick methods compare against it, and CircleTick
// repeats it as a plain 10, so they must change together.
constexpr int kSampleLeft = 10;
constexpr int kSampleSize = 100;
/// How long an endless animation plays in the preview.
constexpr int kEndlessPreview = 10000;

// The names given here are the keys of the caption table in TranslateEffectForm.
template <typename T>
T *effectNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    return controls::makeNamed<T>(parent, name, text);
}

/// The selected object, or empty when the selection is none, the page or a page-turn arrow.
QString effectSelectedObject()
{
    return IsAnyObjectSelected() ? SelectedObjectName() : QString();
}

// Null without a main window; each caller tests for that before reading or writing.
core::IniDocument *effectProjectDoc()
{
    MainWindowServices *w = mainWindow();
    return w ? &w->ProjectIni() : nullptr;
}

void sayChooseObject()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Vælg et objekt")));
}

/// The sample the preview moves: a framed face, drawn once.
QPixmap samplePicture()
{
    // Drawn at 112 pixels, above the 106 that PulseTick reaches, so the label shrinks the picture
    // and does not have to enlarge it.
    QPixmap picture(kSampleSize + 12, kSampleSize + 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 210, 40));
    p.setPen(QPen(QColor(120, 80, 0), 3));
    p.drawEllipse(QRectF(4, 4, picture.width() - 8, picture.height() - 8));
    p.setBrush(QColor(60, 40, 0));
    p.drawEllipse(QRectF(picture.width() * 0.32, picture.height() * 0.33, 10, 14));
    p.drawEllipse(QRectF(picture.width() * 0.59, picture.height() * 0.33, 10, 14));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: from 200
    // through 140 degrees the arc passes the bottom at 270 and makes a smile.
    p.drawArc(QRectF(picture.width() * 0.28, picture.height() * 0.38, picture.width() * 0.44, picture.height() * 0.36),
              200 * 16, 140 * 16);
    return picture;
}

} // namespace

// Starting values are set before the signals are connected, so building the window writes nothing
// to the project.
TfmEffect::TfmEffect(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmEffect"));
    auto *root = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    RadioGroup1 = effectNamed<QGroupBox>(this, "RadioGroup1", QStringLiteral("Animer objekter ved visning"));
    auto *radios = new QVBoxLayout(RadioGroup1);
    auto *group = new QButtonGroup(this);
    const char *radioNames[] = {"RadioGroup1Item0", "RadioGroup1Item1", "RadioGroup1Item2", "RadioGroup1Item3",
                                "RadioGroup1Item4"};
    // The button's id is the number stored as OEEffect, so the order of the buttons must not
    // change. Their texts come from TranslateEffectForm.
    for (int i = 0; i < 5; ++i) {
        rbEffect[i] = effectNamed<QRadioButton>(RadioGroup1, radioNames[i]);
        group->addButton(rbEffect[i], i);
        radios->addWidget(rbEffect[i]);
    }
    rbEffect[0]->setChecked(true);
    left->addWidget(RadioGroup1);

    auto *fields = new QGridLayout;
    Label1 = effectNamed<QLabel>(this, "Label1", QStringLiteral("Tempo"));
    SpinEdit2 = effectNamed<QSpinBox>(this, "SpinEdit2");
    // A spin box stops at 99 unless given a range, which would cut the larger values used here.
    SpinEdit2->setRange(0, std::numeric_limits<int>::max());
    SpinEdit2->setSingleStep(100);
    SpinEdit2->setValue(200);
    Label3 = effectNamed<QLabel>(this, "Label3", QStringLiteral("Varighed"));
    SpinEdit1 = effectNamed<QSpinBox>(this, "SpinEdit1");
    // The lowest value, -1, is not a length of time but stands for endless.
    SpinEdit1->setRange(-1, std::numeric_limits<int>::max());
    SpinEdit1->setSingleStep(1000);
    SpinEdit1->setValue(-1);
    // A typed number is taken when it is finished, not at every digit.
    SpinEdit1->setKeyboardTracking(false);
    SpinEdit2->setKeyboardTracking(false);
    Label2 = effectNamed<QLabel>(this, "Label2", QStringLiteral("(-1 = uendelig)"));
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(SpinEdit2, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(SpinEdit1, 1, 1);
    fields->addWidget(Label2, 2, 1);
    left->addLayout(fields);
    root->addLayout(left);

    auto *right = new QVBoxLayout;
    pnlPreview = effectNamed<QWidget>(this, "pnlPreview");
    // 130 pixels square. The largest pulse, 106 pixels placed at 7, ends at 113 and so stays
    // inside the panel.
    pnlPreview->setFixedSize(kSampleSize + 2 * kSampleLeft + 10, kSampleSize + 2 * kSampleLeft + 10);
    pnlPreview->setAutoFillBackground(true);
    imgSample = effectNamed<QLabel>(pnlPreview, "imgSample");
    imgSample->setPixmap(samplePicture());
    // Makes the picture follow the label's size, which is how PulseTick grows and shrinks it.
    imgSample->setScaledContents(true);
    imgSample->setGeometry(kSampleLeft, kSampleLeft, kSampleSize, kSampleSize);
    right->addWidget(pnlPreview, 0, Qt::AlignHCenter);

    egbHighlight = effectNamed<QGroupBox>(this, "egbHighlight", QStringLiteral("Fremhæv aktive objekter"));
    auto *highlight = new QGridLayout(egbHighlight);
    cbAnimate = effectNamed<QCheckBox>(egbHighlight, "cbAnimate", QStringLiteral("Animér"));
    cbFrame = effectNamed<QCheckBox>(egbHighlight, "cbFrame", QStringLiteral("Ramme"));
    cbShadow = effectNamed<QCheckBox>(egbHighlight, "cbShadow", QStringLiteral("Skygge"));
    btnFrameColor = effectNamed<QPushButton>(egbHighlight, "btnFrameColor", QStringLiteral("..."));
    btnShadowColor = effectNamed<QPushButton>(egbHighlight, "btnShadowColor", QStringLiteral("..."));
    for (QPushButton *b : {btnFrameColor, btnShadowColor}) {
        b->setFixedWidth(28);
        b->setAutoDefault(false);
    }
    highlight->addWidget(cbAnimate, 0, 0);
    highlight->addWidget(cbFrame, 1, 0);
    highlight->addWidget(btnFrameColor, 1, 1);
    highlight->addWidget(cbShadow, 2, 0);
    highlight->addWidget(btnShadowColor, 2, 1);
    right->addWidget(egbHighlight);
    btnHelp = effectNamed<QPushButton>(this, "btnHelp", QStringLiteral("?"));
    btnHelp->setFixedWidth(28);
    btnHelp->setAutoDefault(false);
    right->addWidget(btnHelp, 0, Qt::AlignRight);
    root->addLayout(right);

    tiPreview = new platform::Timer(this);
    tiPreview->setObjectName(QStringLiteral("tiPreview"));
    tiDuration = new platform::Timer(this);
    tiDuration->setObjectName(QStringLiteral("tiDuration"));
    tiPreview->setInterval(100);
    connect(tiPreview, &platform::Timer::timeout, this, [this] { previewTick(); });
    // This timer does nothing but end; previewTick reads its stopped state as the sign that the
    // preview is over.
    connect(tiDuration, &platform::Timer::timeout, this, [this] { tiDuration->stop(); });

    // idClicked, like clicked on the boxes below, comes only from the user, not from setChecked.
    // valueChanged also comes from setValue, which is why the spin box handlers need the
    // `updating` flag.
    connect(group, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit2Change(); });
    for (QCheckBox *box : {cbAnimate, cbFrame, cbShadow})
        connect(box, &QCheckBox::clicked, this, [this, box] { HighlightBoxClick(box); });
    connect(btnFrameColor, &QPushButton::clicked, this, [this] { btnFrameColorClick(); });
    connect(btnShadowColor, &QPushButton::clicked, this, [this] { btnShadowColorClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("1")); });

    // The captions come first because the size is then fixed to what they need.
    TranslateEffectForm();
    adjustSize();
    setFixedSize(sizeHint());
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmEffect::~TfmEffect() = default;

void TfmEffect::TranslateEffectForm()
{
    using P = CaptionProperty;
    // Danish texts first, then English, built once. The entry with an empty name is the caption of
    // the window itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Fremhævning")},
            {QStringLiteral("RadioGroup1"), P::Caption, QStringLiteral("Animer objekter ved visning")},
            {QStringLiteral("RadioGroup1Item0"), P::Caption, QStringLiteral("Ingen effekt")},
            {QStringLiteral("RadioGroup1Item1"), P::Caption, QStringLiteral("Pulsér")},
            {QStringLiteral("RadioGroup1Item2"), P::Caption, QStringLiteral("Roter")},
            {QStringLiteral("RadioGroup1Item3"), P::Caption, QStringLiteral("Højre-Venstre")},
            {QStringLiteral("RadioGroup1Item4"), P::Caption, QStringLiteral("Op-Ned")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Tempo")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Varighed")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("(-1 = uendelig)")},
            {QStringLiteral("egbHighlight"), P::Caption, QStringLiteral("Fremhæv aktive objekter")},
            {QStringLiteral("cbAnimate"), P::Caption, QStringLiteral("Animér")},
            {QStringLiteral("cbFrame"), P::Caption, QStringLiteral("Ramme")},
            {QStringLiteral("cbShadow"), P::Caption, QStringLiteral("Skygge")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Highlight")},
            {QStringLiteral("RadioGroup1"), P::Caption, QStringLiteral("Animate objects when shown")},
            {QStringLiteral("RadioGroup1Item0"), P::Caption, QStringLiteral("No Effect")},
            {QStringLiteral("RadioGroup1Item1"), P::Caption, QStringLiteral("Flash")},
            {QStringLiteral("RadioGroup1Item2"), P::Caption, QStringLiteral("Rotate")},
            {QStringLiteral("RadioGroup1Item3"), P::Caption, QStringLiteral("Right-Left")},
            {QStringLiteral("RadioGroup1Item4"), P::Caption, QStringLiteral("Up-Down")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Speed")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Duration")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("(-1 = endless)")},
            {QStringLiteral("egbHighlight"), P::Caption, QStringLiteral("Highlight active objects")},
            {QStringLiteral("cbAnimate"), P::Caption, QStringLiteral("Animate")},
            {QStringLiteral("cbFrame"), P::Caption, QStringLiteral("Frame")},
            {QStringLiteral("cbShadow"), P::Caption, QStringLiteral("Shadow")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Gives the number of the checked button, from 0 to 4, and 0 when none is checked.
int TfmEffect::EffectIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (rbEffect[i]->isChecked())
            return i;
    return 0;
}

// Shows stored values without writing them back: `updating` is set for the whole call, and the
// guard clears it on leaving. The spin boxes hold values to their range, so a stored speed of -5
// shows as 0 while the project keeps -5.
void TfmEffect::FillFields(const ObjectEffectFields &fields)
{
    updating = true;
    const auto done = qScopeGuard([this] { updating = false; });
    // Undoes DisableForNoObject for all controls first; the highlight group is then set on its own
    // below.
    setEnabled(true);
    for (QWidget *control : findChildren<QWidget *>())
        control->setEnabled(true);
    // A stored number outside 0 to 4 shows no effect.
    rbEffect[fields.effect >= 0 && fields.effect <= 4 ? fields.effect : 0]->setChecked(true);
    SpinEdit2->setValue(fields.speed);
    SpinEdit1->setValue(fields.duration);
    // The colour buttons are not listed because they are children of egbHighlight, and Qt disables
    // the children of a disabled widget.
    for (QWidget *control : std::initializer_list<QWidget *>{egbHighlight, cbAnimate, cbFrame, cbShadow})
        control->setEnabled(fields.highlightEnabled);
    cbAnimate->setChecked(fields.animate);
    cbFrame->setChecked(fields.frame);
    cbShadow->setChecked(fields.shadow);
}

// Only greys the controls; they keep the values last shown until FillFields enables and fills them
// again.
void TfmEffect::DisableForNoObject()
{
    for (QWidget *control : findChildren<QWidget *>())
        control->setEnabled(false);
}

// Fills the window from the present selection; without an object or a project the controls are
// disabled instead.
void TfmEffect::FillFromSelection()
{
    const QString name = effectSelectedObject();
    core::IniDocument *doc = effectProjectDoc();
    if (name.isEmpty() || !doc) {
        DisableForNoObject();
        return;
    }
    FillFields(ReadObjectEffectFields(*doc, name));
}

// Stops a running preview and puts the sample back to its resting place and size before starting
// anew, so an effect does not begin where the last one left off. Index 0 ends there, which makes
// this the way to stop as well.
void TfmEffect::StartEffectPreview(int index)
{
    tiPreview->stop();
    tiDuration->stop();
    imgSample->setGeometry(kSampleLeft, kSampleLeft, kSampleSize, kSampleSize);
    m_circleStep = 0;
    // PulseTick changes this interval, so it is set back to 100 for the effects that leave it
    // alone.
    tiPreview->setInterval(100);
    if (index < 1 || index > 4)
        return;
    const int duration = SpinEdit1->value();
    tiDuration->setSingleShot(true);
    // An endless effect plays for 10000 milliseconds here. A duration of 3000 at the interval of
    // 100 gives about 30 steps of effect 2.
    tiDuration->setInterval(duration == -1 ? kEndlessPreview : duration);
    tiDuration->start();
    tiPreview->start();
}

// Looks first whether the time is up, and if so stops and moves the sample back. The effect is
// read from the buttons at each step, so the preview follows a change of button.
void TfmEffect::previewTick()
{
    if (!tiDuration->isActive()) {
        tiPreview->stop();
        imgSample->move(kSampleLeft, kSampleLeft);
        return;
    }
    switch (EffectIndex()) {
    case 1:
        PulseTick();
        break;
    case 2:
        CircleTick();
        break;
    case 3:
        RightLeftTick();
        break;
    case 4:
        UpDownTick();
        break;
    // Reached when FillFields shows an object without effect while a preview runs, as filling does
    // not stop the timers.
    default:
        tiPreview->stop();
        break;
    }
}

// Keeps its direction in the timer interval: equal to the tempo means growing, anything else
// shrinking. With tempo 200 the first tick finds 100, so the size goes 98, 96, 94; there the
// interval becomes 200 and the sample grows to 106, where 201 turns it round again. With tempo 100
// it grows first.
void TfmEffect::PulseTick()
{
    const int tempo = SpinEdit2->value();
    int size = imgSample->width();
    if (tiPreview->interval() == tempo) {
        size += 2;
        if (size >= 106)
            tiPreview->setInterval(tempo + 1);
    } else {
        size -= 2;
        if (size <= 94)
            tiPreview->setInterval(tempo);
    }
    // Moves the corner by half the change in size so that the centre stays put: size 106 goes to 7
    // and size 94 to 13. Sizes change by 2, so the half is a whole number.
    const int place = kSampleLeft - (size - kSampleSize) / 2;
    imgSample->setGeometry(place, place, size, size);
}

// Moves the sample round a square with sides of 3 pixels; the picture itself does not turn. The
// step is raised before use, so from rest the first move goes to (7, 10) and the fourth comes back
// to (10, 10).
void TfmEffect::CircleTick()
{
    static const QPoint corners[] = {{10, 10}, {7, 10}, {7, 7}, {10, 7}};
    m_circleStep = (m_circleStep + 1) % 4;
    imgSample->move(corners[m_circleStep]);
}

// Switches x between 10 and 7; from a place other than 10 it goes back to 10. UpDownTick does the
// same with y.
void TfmEffect::RightLeftTick()
{
    imgSample->move(imgSample->x() == kSampleLeft ? 7 : kSampleLeft, imgSample->y());
}

void TfmEffect::UpDownTick()
{
    imgSample->move(imgSample->x(), imgSample->y() == kSampleLeft ? 7 : kSampleLeft);
}

void TfmEffect::hideEvent(QHideEvent *event)
{
    // Nothing moves in a window nobody sees.
    tiPreview->stop();
    // Only StartEffectPreview starts the timers, so a window shown again stays still until an
    // effect is picked or the speed changes.
    tiDuration->stop();
    QWidget::hideEvent(event);
}

// Starts the preview before looking for an object, so the effects can be tried without one; the
// author is then told to choose an object and nothing is stored.
void TfmEffect::RadioGroup1Click()
{
    if (updating)
        return;
    const int index = EffectIndex();
    StartEffectPreview(index);
    const QString name = effectSelectedObject();
    core::IniDocument *doc = effectProjectDoc();
    if (name.isEmpty() || !doc) {
        sayChooseObject();
        return;
    }
    {
        // Setting the spin boxes calls their change handlers, which would write these values to
        // the project. The block ends the guard before the keys below are written.
        updating = true;
        const auto done = qScopeGuard([this] { updating = false; });
        if (index == 0) {
            SpinEdit1->setValue(-1);
            SpinEdit2->setValue(100);
        } else {
            // The defaults -1 and 200 are only shown. They are not stored until the author changes
            // the field.
            SpinEdit1->setValue(doc->readInteger(name, QStringLiteral("OEDuration"), -1));
            SpinEdit2->setValue(doc->readInteger(name, QStringLiteral("OESpeed"), 200));
        }
    }
    // No effect is stored as the absence of all three keys, not as a 0. Choosing an effect writes
    // its number alone and leaves a stored duration and speed in place.
    if (index == 0) {
        for (const char *key : {"OEEffect", "OEDuration", "OESpeed"})
            doc->deleteKey(name, QLatin1String(key));
    } else {
        doc->writeInteger(name, QStringLiteral("OEEffect"), index);
    }
    WriteProjectFile();
}

// Puts the value through the duration rule, shows the result if it differs and stores it. A
// running preview keeps its old end; the new duration counts from the next start. Without an
// object the field changes but nothing is stored.
void TfmEffect::SpinEdit1Change()
{
    // A value shown while filling is shown as stored.
    if (updating)
        return;
    const int value = SpinEdit1->value();
    const int ruled = core::EffectDurationRule(value);
    if (ruled != value) {
        // Keeps the corrected value from calling this handler a second time.
        const QSignalBlocker quiet(SpinEdit1);
        SpinEdit1->setValue(ruled);
    }
    const QString name = effectSelectedObject();
    if (core::IniDocument *doc = effectProjectDoc(); doc && !name.isEmpty()) {
        doc->writeInteger(name, QStringLiteral("OEDuration"), ruled);
        WriteProjectFile();
    }
}

// Works as SpinEdit1Change does, but also restarts the preview.
void TfmEffect::SpinEdit2Change()
{
    // A value shown while filling is shown as stored.
    if (updating)
        return;
    const int value = SpinEdit2->value();
    const int ruled = core::EffectSpeedRule(value);
    if (ruled != value) {
        const QSignalBlocker quiet(SpinEdit2);
        SpinEdit2->setValue(ruled);
    }
    // PulseTick compares the timer interval with the tempo, so an interval left from the old tempo
    // would be taken for shrinking. The restart gives it a known beginning.
    StartEffectPreview(EffectIndex());
    const QString name = effectSelectedObject();
    if (core::IniDocument *doc = effectProjectDoc(); doc && !name.isEmpty()) {
        doc->writeInteger(name, QStringLiteral("OESpeed"), ruled);
        WriteProjectFile();
    }
}

// Runs after Qt has switched the clicked box, so the boxes already show the new state. Animation
// may be combined with either frame or shadow.
void TfmEffect::HighlightBoxClick(QCheckBox *box)
{
    const QString name = effectSelectedObject();
    core::IniDocument *doc = effectProjectDoc();
    if (updating || name.isEmpty() || !doc)
        return;
    // Frame and shadow exclude each other.
    if (box == cbFrame && cbFrame->isChecked())
        cbShadow->setChecked(false);
    // setChecked does not send clicked, so clearing the other box does not call this handler again
    // and one write covers both boxes.
    if (box == cbShadow && cbShadow->isChecked())
        cbFrame->setChecked(false);
    // No code means there is nothing to store for these boxes, and the key is removed instead.
    const std::optional<int> code =
        core::HighlightCodeFromBoxes({cbAnimate->isChecked(), cbFrame->isChecked(), cbShadow->isChecked()});
    if (code)
        doc->writeInteger(name, QStringLiteral("HighlightStyle"), *code);
    else
        doc->deleteKey(name, QStringLiteral("HighlightStyle"));
    WriteProjectFile();
}

// Opens the colour dialog on the stored colour, or on the fallback if there is none, and stores
// the choice for the whole project. Cancelling leaves the key as it was, so a fallback is not
// written merely by looking.
void TfmEffect::chooseHighlightColour(const QString &key, int fallback)
{
    core::IniDocument *doc = effectProjectDoc();
    if (!doc)
        return;
    const std::optional<QColor> colour = ChooseColor(core::colorFromWindows(doc->readInteger(kEffectProject, key, fallback)));
    if (!colour)
        return;
    doc->writeInteger(kEffectProject, key, core::colorToWindows(*colour));
    WriteProjectFile();
}

void TfmEffect::btnFrameColorClick()
{
    // Windows colour numbers hold red in the lowest byte, so 255 is pure red; the shadow's
    // fallback of 0 is black.
    chooseHighlightColour(QStringLiteral("HLFrameColor"), 255);
}

void TfmEffect::btnShadowColorClick()
{
    chooseHighlightColour(QStringLiteral("HLShadowColor"), 0);
}

// Makes the window on the first call, without a parent, and again if it has been destroyed. The
// captions and the action editor's routine are set only when it is made.
TfmEffect *fmEffect()
{
    if (!effectFormInstance) {
        effectFormInstance = new TfmEffect;
        registerCaptionRoutine(QStringLiteral("TfmEffect"), effectFormInstance,
                               [f = effectFormInstance.data()] { f->TranslateEffectForm(); });
        // The action editor refreshes this window on every selection but lives below it.
        actionEditorRoutines().showObjectEffect = [](const core::IniDocument &project, const QString &section,
                                                     bool objectSelected) {
            // Asks for an existing window rather than calling fmEffect, so selecting objects does
            // not create one.
            if (TfmEffect *effect = existingFmEffect()) {
                if (objectSelected)
                    effect->FillFields(ReadObjectEffectFields(project, section));
                else
                    effect->DisableForNoObject();
            }
        };
    }
    // Done on each call, not only when the window is made.
    keepToolWindowRegistered(QStringLiteral("TfmEffect"), effectFormInstance);
    return effectFormInstance;
}

// Null before the first fmEffect call and after the window has been destroyed; it does not make
// one.
TfmEffect *existingFmEffect()
{
    return effectFormInstance;
}

// Brings captions and values up to date before the window appears, also when it is already open.
void ShowEffectWindow()
{
    TfmEffect *window = fmEffect();
    window->TranslateEffectForm();
    window->FillFromSelection();
    // Centred only when hidden, so an open window stays where the author has put it and is merely
    // brought to the front.
    if (MainWindowServices *w = mainWindow(); w && w->Form() && !window->isVisible())
        CentreOverMainWindow(*w->Form(), window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quorelle::editor
