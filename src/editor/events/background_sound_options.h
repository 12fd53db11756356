#pragma once

// The action editor's "Baggrundslyd" group on its second tab: the page's background sound
// (record, fetch, delete), its repeat, and the project's two background volumes; and the
// sound panel's page option that blocks object clicks while the page sound plays.

class QWidget;

namespace quorelle::editor {

class TfmStatus;

/// Lays out the group's controls inside `gbBaggrundslyd` and connects them; made once.
void BuildBackgroundSoundGroup(TfmStatus &status);
/// The group's translated captions.
void TranslateBackgroundSoundGroup(TfmStatus &status);

/// Each time the action editor shows: the two track bars and their labels from
/// [Project] `BgDefaultVol` and `BgVol`, and "Gentag" from `BgLoop`.
void FormShow(TfmStatus &status);

void btnRecBackgroundSoundClick();
void btnGetBackgroundSoundClick();
void btnDeleteBackgroundSoundClick();
/// "Baggrundslyd eksisterer" only shows: a click puts it back to the truth.
void cbSoundExMouseUp();
void cbLoopMouseUp();
void TrackBarBackgroundDefaultChange();
void TrackBarBackgroundDecreaseChange();
void cbDisableClickOnPageSoundMouseUp();
/// The group's information button.
void SpeedButton1Click();

/// True when the current page has a background sound (lyd/<page>BG .wav, .mp3 or .wma).
bool BackgroundSoundExists();

} // namespace quorelle::editor
