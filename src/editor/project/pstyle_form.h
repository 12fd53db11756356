#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace quorelle::editor {

/// What the transition chooser is opened for. `key` names the use: "Siden" for the page
/// change, a show or hide trigger ("MusKlikVis", "SideVisSkjul", ...) or a timeline event
/// ("TimelineVis"); `section` receives the choice: "Siden" for the page, an object's name
/// or a timeline event's section `<timeline>_<event>`. For the page change, `allPages` and
/// `thisPage` are the page design's "Valgt effekt (Alle sider)" and "Valgt effekt (Denne
/// side)" boxes, and choose `StandardSiden` and `Side<current page>` as the places.
/// `delay` (the action editor's field, in ms) is stored with a show or hide effect, in whole
/// seconds.
struct TransitionUse
{
    QString key;
    QString section;
    bool allPages = false;
    bool thisPage = false;
    int delay = 0;
};

/// The effect number and its duration in ms as the chooser hands them back.
struct ChosenTransition
{
    int effect = 0;
    int duration = 1000;
    /// False when the author left with "&Annuller" (or closed the window).
    bool accepted = false;
};

/// The transition chooser ("Vælg sideskiftsstil"): the 47 effects in a list, the duration,
/// a preview of two panels. Every click stores the choice in the project document at
/// once; "&Annuller" puts back every key written since the window opened.
class TfmPStyle : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPStyle(const TransitionUse &use, QWidget *parent = nullptr);
    ~TfmPStyle() override;

    QScrollArea *ScrollBox1 = nullptr;
    QListWidget *lbPStyle = nullptr;
    QLineEdit *edName = nullptr;
    QSpinBox *seSpeed = nullptr;
    QCheckBox *CheckBox1 = nullptr; ///< "Vis Effekt"
    QGroupBox *EffectsGroupBox1 = nullptr;
    QLabel *pnlA = nullptr;
    QLabel *pnlB = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void TranslatePStyleForm();
    /// Selects the stored effect of the use and shows its duration.
    void LoadTransitionChoice();
    /// Writes the current effect and duration where the use keeps them.
    void StoreTransitionChoice();
    /// A click on effect `position`: chosen, stored and, with "Vis Effekt", previewed.
    void lbPStyleClick(int position);

    /// The effect last clicked (the loaded one before any click; 0 when none was loaded).
    int chosenTransition() const { return m_chosen; }
    /// What the caller gets: after "&Annuller" the effect from before the window opened.
    ChosenTransition chosen() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    struct WrittenKey
    {
        QString section;
        QString key;
        bool existed = false;
        QString value;
    };
    void writeKey(const QString &section, const QString &key, int value);
    void putBackWrittenKeys();
    void previewEffect(int number);
    void setWindowCaptionByUse();

    TransitionUse m_use;
    int m_chosen = 0;
    int m_saved = 0;
    bool m_loading = false;
    QList<WrittenKey> m_written;
};

/// Shows the chooser modally for `use` and hands back the effect and the duration field's
/// value.
ChosenTransition ChooseTransition(const TransitionUse &use);

} // namespace quorelle::editor
