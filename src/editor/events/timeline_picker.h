#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// Asks which of the page's timelines a trigger starts or stops. Made by the caller,
/// shown modally, read through `chosen()`, freed.
class TfmChooseTimeline : public QDialog
{
    Q_OBJECT
public:
    /// `timelines`: the page's timeline names; with exactly one it is chosen at once.
    explicit TfmChooseTimeline(const QStringList &timelines, QWidget *parent = nullptr);

    /// The chosen name; empty for none.
    QString chosen() const { return m_chosen; }

    QListWidget *lbTimelines = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeSelected();
    QString m_chosen;
};

/// The prompt to click the object that receives copied actions or a copied sound.
class TfmTransmitEvent : public QWidget
{
    Q_OBJECT
public:
    explicit TfmTransmitEvent(QWidget *parent = nullptr);
    void TranslateTransmitForm();
    /// The Danish caption the next showing gets in the chosen language, as the command that
    /// shows the prompt names it.
    void setDanishCaption(const QString &caption);
    QPushButton *btnAnnuller = nullptr;

protected:
    /// The prompt is captioned as it shows: the language may have changed since it was made.
    void showEvent(QShowEvent *event) override;

private:
    QString m_danishCaption = QStringLiteral("Overfør handlinger");
};
/// The copy target: "Unassigned" until the main window's click names the receiving object.
QString &TransmitTarget();
/// The one prompt, made on the first call.
TfmTransmitEvent *fmTransmitEvent();

/// The time-events window: lists the date and time every ten seconds while it shows.
class TfmTimeEvents : public QWidget
{
    Q_OBJECT
public:
    explicit TfmTimeEvents(QWidget *parent = nullptr);
    QListWidget *ListBox1 = nullptr;
    platform::Timer *Timer1 = nullptr;
    /// Appends the seven lines of the present moment.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
TfmTimeEvents *fmTimeEvents();

} // namespace quorelle::editor
