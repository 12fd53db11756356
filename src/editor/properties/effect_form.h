#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

struct ObjectEffectFields;

/// The effect window "Fremhævning": the animation an object runs while it is shown (none,
/// pulse, circling, right-left, up-down, with tempo and duration) and the highlight an
/// active object shows under the pointer in test mode and in the Viewer. A small preview
/// plays the chosen animation on a sample picture. Made on first use (fmEffect()).
class TfmEffect : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEffect(QWidget *parent = nullptr);
    ~TfmEffect() override;

    /// True while the window fills its controls: the change handlers then write nothing.
    bool updating = false;
    /// Kept for the windows that ask whether the effects were dealt with.
    bool effectsDone = false;

    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbEffect[5] = {};
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    /// "Tempo" (steps of 100) and "Varighed" (steps of 1000).
    QSpinBox *SpinEdit2 = nullptr, *SpinEdit1 = nullptr;
    QGroupBox *egbHighlight = nullptr;
    QCheckBox *cbAnimate = nullptr, *cbFrame = nullptr, *cbShadow = nullptr;
    QPushButton *btnFrameColor = nullptr, *btnShadowColor = nullptr, *btnHelp = nullptr;
    QWidget *pnlPreview = nullptr;
    QLabel *imgSample = nullptr;
    platform::Timer *tiPreview = nullptr;
    platform::Timer *tiDuration = nullptr;

    /// The checked animation, 0 (none) to 4.
    int EffectIndex() const;

    /// Shows an object's settings (`updating` set meanwhile); with no object selected the
    /// controls are disabled. The action editor's refresh and the window's own show both
    /// come here.
    void FillFields(const ObjectEffectFields &fields);
    void DisableForNoObject();
    /// The selected object's settings, or the disabled controls without one.
    void FillFromSelection();

    /// The preview of animation `index` from the sample's first place.
    void StartEffectPreview(int index);

    // Change handlers.
    void RadioGroup1Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void HighlightBoxClick(QCheckBox *box);
    void btnFrameColorClick();
    void btnShadowColorClick();

    // The preview's ticks.
    void PulseTick();
    void CircleTick();
    void RightLeftTick();
    void UpDownTick();

    void TranslateEffectForm();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void previewTick();
    void chooseHighlightColour(const QString &key, int fallback);

    int m_circleStep = 0;
};

/// The effect window, made and registered as "TfmEffect" on first use.
TfmEffect *fmEffect();
/// The effect window when it is made, else none.
TfmEffect *existingFmEffect();

/// "Animer objekt": the window made when needed, its captions set, filled from the
/// selection, shown and brought to the front.
void ShowEffectWindow();

} // namespace quorelle::editor
