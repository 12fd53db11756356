/*
 * Three small tool windows and a shared string. The picker dialog copies the clicked timeline name
 * into m_chosen, and its OK button only accepts what is already there. The copy prompt tells the
 * user to click a destination object, while the destination itself lives in the string behind
 * TransmitTarget(), which Cancel resets. The clock window appends readings to a list on a timer
 * that its show and hide handlers start and stop. The prompt and the clock window each have an
 * accessor that creates them on first use and again if they have been destroyed.
 */
#include "editor/events/timeline_picker.h"
#include "controls/services/button_texts.h"

#include "core/text/translate.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/tool_window_registry.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorelle::editor {

TfmChooseTimeline::TfmChooseTimeline(const QStringList &timelines, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmChooseTimeline"));
    auto *layout = new QVBoxLayout(this);
    lbTimelines = new QListWidget(this);
    lbTimelines->setObjectName(QStringLiteral("lbTimelines"));
    lbTimelines->addItems(timelines);
    // An item view receives its mouse events on the viewport, so a filter on the list widget
    // itself would miss the releases.
    lbTimelines->viewport()->installEventFilter(this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(lbTimelines);
    layout->addWidget(btnOK);
    // A sole timeline is chosen in advance, so OK works without a click; with none or several, a
    // row has to be picked first.
    if (timelines.size() == 1)
        m_chosen = timelines.first();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // This signal comes before the second button release reaches the filter, so the row is taken
    // here before the dialog closes.
    connect(lbTimelines, &QListWidget::itemDoubleClicked, this, [this] {
        takeSelected();
        accept();
    });
}

void TfmChooseTimeline::showEvent(QShowEvent *event)
{
    setWindowTitle(core::TranslateText(QStringLiteral("Vælg tidslinie")));
    // Clears an Accepted left from an earlier showing, which show() alone would keep.
    setResult(QDialog::Rejected);
    QDialog::showEvent(event);
}

// Only observes the release and passes it on, so the list still handles it. The press has already
// moved the current row by then.
bool TfmChooseTimeline::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbTimelines->viewport() && event->type() == QEvent::MouseButtonRelease)
        takeSelected();
    return QDialog::eventFilter(watched, event);
}

// Without a current row the earlier choice stands.
void TfmChooseTimeline::takeSelected()
{
    if (QListWidgetItem *item = lbTimelines->currentItem())
        m_chosen = item->text();
}

// Returns a reference to the one static string, so callers assign through it and all see the same
// value.
QString &TransmitTarget()
{
    static QString target = QStringLiteral("Unassigned");
    return target;
}

TfmTransmitEvent::TfmTransmitEvent(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmTransmitEvent"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    auto *warning = new QLabel(this);
    warning->setObjectName(QStringLiteral("Label2"));
    btnAnnuller = new QPushButton(this);
    btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    layout->addWidget(text);
    layout->addWidget(warning);
    layout->addWidget(btnAnnuller);
    connect(btnAnnuller, &QPushButton::clicked, this, [this] {
        TransmitTarget() = QStringLiteral("Unassigned");
        close();
    });
    // Must come after the labels and button are built, because the lookups by object name are
    // dereferenced unchecked.
    TranslateTransmitForm();
}

void TfmTransmitEvent::setDanishCaption(const QString &caption)
{
    // The Danish text is kept because each later translation starts from it, not from the title
    // shown.
    m_danishCaption = caption;
    setWindowTitle(core::TranslateText(caption));
}

void TfmTransmitEvent::showEvent(QShowEvent *event)
{
    TranslateTransmitForm();
    QWidget::showEvent(event);
}

void TfmTransmitEvent::TranslateTransmitForm()
{
    setWindowTitle(core::TranslateText(m_danishCaption));
    findChild<QLabel *>(QStringLiteral("Label1"))
        ->setText(core::TranslateText(
            QStringLiteral("Klik \"NU\" på det objekt hvor lyden eller \"handlingerne\" skal  kopieres til.")));
    findChild<QLabel *>(QStringLiteral("Label2"))
        ->setText(core::TranslateText(QStringLiteral("NB!! Objektes egne handlinger overskrives!!")));
    btnAnnuller->setText(core::TranslateText(QStringLiteral("Annuller")));
    // The prompt goes on over more lines in one language than in the other.
    layout()->activate();
    // Only grows the window: a needed height of 180 turns 120 into 180, while a needed 90 leaves
    // it at 120.
    if (const int needed = layout()->totalHeightForWidth(width()); height() < needed)
        resize(width(), needed);
}

TfmTransmitEvent *fmTransmitEvent()
{
    // QPointer becomes null when the window is deleted, so the next call builds a new one and
    // registers its caption routine again.
    static QPointer<TfmTransmitEvent> form;
    if (!form) {
        form = new TfmTransmitEvent;
        registerCaptionRoutine(QStringLiteral("TfmTransmitEvent"), form, [f = form.data()] { f->TranslateTransmitForm(); });
    }
    return form;
}

TfmTimeEvents::TfmTimeEvents(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("fmTimeEvents"));
    auto *layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(ListBox1);
    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &platform::Timer::timeout, this, &TfmTimeEvents::Timer1Timer);
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

void TfmTimeEvents::Timer1Timer()
{
    // One clock reading serves all seven rows; separate readings around midnight could pair the
    // new hour with the old day.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    ListBox1->addItems({
        QStringLiteral("Hour     = ") + QString::number(time.hour()),
        QStringLiteral("Minute   = ") + QString::number(time.minute()),
        QStringLiteral("Second   = ") + QString::number(time.second()),
        QStringLiteral("Year   = ") + QString::number(date.year()),
        QStringLiteral("Month   = ") + QString::number(date.month()),
        QStringLiteral("Day   = ") + QString::number(date.day()),
        QLocale::system().dayName(date.dayOfWeek()),
    });
}

// The list grows only while someone can read it.
void TfmTimeEvents::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Timer1->start();
}

void TfmTimeEvents::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The rows stay in the list, so the next showing continues below them.
    Timer1->stop();
}

TfmTimeEvents *fmTimeEvents()
{
    static QPointer<TfmTimeEvents> form;
    if (!form) {
        form = new TfmTimeEvents;
    }
    // Runs on every call, not just after creation, unlike the registration in fmTransmitEvent().
    keepToolWindowRegistered(QStringLiteral("TfmTimeEvents"), form);
    return form;
}

} // namespace quorelle::editor
