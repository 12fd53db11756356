/*
 * Puts speaker buttons beside page objects and runs the main window's record and delete-sound
 * buttons. A speaker button carries its object's name as a property, and a click finds the object
 * again by that name before its text is spoken. The record and delete buttons serve one object at
 * a time: the ShowRecButtons hook places them and stores the object's name in the recorder's
 * RecSelectName, which both click handlers rely on. InstallViewerSpeechButtons has to run first,
 * since it sets the loudspeaker picture, creates the recorder and fills the mouse hooks.
 */
#include "viewer/media/viewer_speech_buttons.h"

#include "controls/objects/image2.h"
#include "controls/page/mouse_road.h"
#include "controls/pictures/loudspeaker_picture.h"
#include "core/files/safe_names.h"
#include "media/sound/speaker_text.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/media/viewer_sound_recorder.h"
#include "viewer/objects/viewer_objects.h"

#include <QLabel>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

constexpr int kSpeakerSize = 80;
// Name of the dynamic property that links a speaker button to its object. CreateSpeechButton
// writes it and btnZuzeRavaClick reads it, so both must use this constant.
const char *const kSpeakerOf = "SpeakerOf";

TMainform *viewerSpeechButtonsMainform()
{
    return viewerWindows().Mainform;
}

/// The main window's record and delete-sound buttons' object: the recorder's chosen name,
/// in `lyd`; empty when that name is not one safe path component ("K/../x" would record
/// outside the project).
QString recordStem()
{
    TfmSoundRec *recorder = fmSoundRec();
    if (!recorder || !core::isSafePathComponent(recorder->RecSelectName))
        return QString();
    return viewerState().dataFolder() + QStringLiteral("lyd/") + recorder->RecSelectName;
}

} // namespace

// Returns without a change when there is no main window, no control for the object, or already a
// button, so repeated calls do not stack buttons.
void CreateSpeechButton(TMyObject &node)
{
    TMainform *w = viewerSpeechButtonsMainform();
    if (!w || node.SPointTextToSpeech || !node.AObject)
        return;
    const QRect object = node.AObject->geometry();
    auto *button = new controls::TImage2(w);
    button->setObjectName(QStringLiteral("TT") + node.Navn);
    // For an object at left 200, top 100 and height 150 the button starts at 200 - 83 = 117 and
    // ends at 197, 3 pixels short of the object. Its top is 100 + 150 - 80 = 170, so both end at
    // 250.
    button->setGeometry(object.left() - 83, object.top() + object.height() - kSpeakerSize, kSpeakerSize, kSpeakerSize);
    // The picture is copied from `imgSpeak` at this moment. While that label has no pixmap the
    // button is still made, only without a picture.
    if (const QPixmap picture = w->imgSpeak()->pixmap(); !picture.isNull())
        button->setPicture(picture.toImage());
    button->setCenter(true);
    button->setProperty(kSpeakerOf, node.Navn);
    button->setCursor(Qt::PointingHandCursor);
    button->setVisible(viewerState().ProjectIni.readBool(node.Navn, QStringLiteral("VisObjekt"), true));
    button->raise();
    // The button is also the context object of these connections, so they end with it and the
    // captured pointer cannot outlive it.
    QObject::connect(button, &controls::TImage2::click, button, [button] { btnZuzeRavaClick(button); });
    QObject::connect(button, &controls::TImage2::mouseEnter, button, [] { btnZuzeRavaMouseEnter(); });
    QObject::connect(button, &controls::TImage2::mouseLeave, button, [] { epStandardMouseLeave(); });
    node.SPointTextToSpeech = button;
}

void FreeSpeechButtons()
{
    // Reaches only the nodes still in the page's list, so it must run before they are taken out.
    // The buttons are children of the main window and would otherwise stay on it. Clearing the
    // pointer lets CreateSpeechButton make a new one.
    for (TMyObject &node : viewerObjects()) {
        delete node.SPointTextToSpeech.data();
        node.SPointTextToSpeech = nullptr;
    }
}

void btnZuzeRavaClick(QWidget *sender)
{
    // A name that no longer belongs to an object on the page, or a null sender, ends the click
    // silently.
    const TMyObject *node = sender ? FindViewerObject(sender->property(kSpeakerOf).toString()) : nullptr;
    if (!node || !node->AObject)
        return;
    // No value means there is nothing to read for this object, and SpeakText is not called.
    if (const std::optional<QString> text = media::SpeakerButtonText(node->Navn, node->AObject, viewerState().dataFolder(),
                                                                     viewerState().ProjectIni))
        SpeakText(*text);
}

void btnZuzeRavaMouseEnter()
{
    setWarningBeepOn(false);
}

void SetRecButtons(QWidget *control, bool show)
{
    TMainform *w = viewerSpeechButtonsMainform();
    if (!w)
        return;
    // A null control hides both buttons even when `show` is true, so the code below can use
    // `control` freely.
    const bool visible = show && control;
    w->btnRec1()->setVisible(visible);
    w->btnSletLyd()->setVisible(visible);
    if (!visible)
        return;
    // An object inside a pop-up or panel is placed by where it stands on the window.
    const QRect object(control->parentWidget() == w ? control->pos() : control->mapTo(w, QPoint(0, 0)), control->size());
    controls::PlaceRecButtons(w->btnRec1(), w->btnSletLyd(), object, w->height());
}

void btnRec1Click()
{
    TfmSoundRec *recorder = fmSoundRec();
    TMainform *w = viewerSpeechButtonsMainform();
    if (!recorder || !w)
        return;
    // The event word is set before the press. The same call starts or stops a take, for the object
    // last stored in RecSelectName.
    recorder->RecEventFactor = QStringLiteral("MusKlik");
    recorder->PressRecordButton(w->btnRec1(), viewerState().dataFolder() + QStringLiteral("lyd/"));
}

void btnSletLydClick()
{
    TfmSoundRec *recorder = fmSoundRec();
    if (!recorder)
        return;
    // A running take replaces the object's sound when it ends, so deleting is refused until it has
    // been stopped.
    if (recorder->IsRecording()) {
        ShowViewerMessage(TranslateViewerText(QStringLiteral("Stop lydoptageren")));
        return;
    }
    recorder->RecEventFactor = QStringLiteral("MusKlik");
    recorder->RECFileName = recordStem() + QStringLiteral(".wav");
    DeleteViewerEventSound(QStringLiteral("MusKlik"), recorder->RecSelectName);
}

// The click handlers fetch the recorder at each click, so they can be connected before
// CreateViewerSoundRecorder has made it.
void InstallViewerSpeechButtons(TMainform &form)
{
    form.imgSpeak()->setPixmap(controls::LoudspeakerPicture(kSpeakerSize));
    QObject::connect(form.btnRec1(), &QPushButton::clicked, &form, [] { btnRec1Click(); });
    QObject::connect(form.btnSletLyd(), &QPushButton::clicked, &form, [] { btnSletLydClick(); });
    CreateViewerSoundRecorder(form);
    ViewerMouseHooks &hooks = viewerMouseHooks();
    hooks.ShowRecButtons = [](QWidget *control) {
        // An object whose name cannot name a file gets no buttons to record one with.
        if (!control || !core::isSafePathComponent(control->objectName())) {
            SetRecButtons(nullptr, false);
            return;
        }
        // The name is stored only on this path. Hiding the buttons leaves RecSelectName at the
        // last object shown.
        SetRecButtons(control, true);
        if (TfmSoundRec *recorder = fmSoundRec(); recorder && control)
            recorder->RecSelectName = control->objectName();
    };
    hooks.HideRecButtons = [] { SetRecButtons(nullptr, false); };
    // isHidden() tells whether the button itself was hidden, so the answer does not turn false
    // merely because the main window is not on screen yet.
    hooks.RecButtonsVisible = [] {
        TMainform *w = viewerSpeechButtonsMainform();
        return w && !w->btnRec1()->isHidden();
    };
}

} // namespace quorelle::viewer
