/*
 * Lets the author pick page objects by clicking them, and hands their names to a caller that
 * waits. ExecuteSelectbox resets the list, shows the window and blocks in a nested event loop with
 * an application-wide event filter installed. The filter turns clicks into ToggleName calls, which
 * edit the list widget holding the names so far. Hiding the window makes hideEvent quit the loop,
 * and ExecuteSelectbox then joins the list into SelectString. A non-null m_loop marks a running
 * pick for these methods.
 */
#include "editor/events/select_form.h"

#include "core/base/dialog_service.h"
#include "core/play/event_keys.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/common/windows/window_placement.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Indexed directly by the `text` argument of ExecuteSelectbox, so the order is fixed and the empty
// slot 0 only fills the place before 1. A `text` of 2 gives the "slippes på" prompt; a value
// outside 1 to 4 leaves the label as it was. A new prompt needs the range check there widened too.
const char *const kPrompts[] = {
    "",
    "Klik NU på det Objekt der skal skjules eller vises.",
    "Klik NU på det Objekt der skal \"slippes på\"",
    "Klik NU på det Objekt der skal fravælges som \"målobjekt\"",
    "Vælg en video",
};

} // namespace

// CustomizeWindowHint drops the default title-bar buttons, leaving just the title, so the visible
// way to give up is a cancel button.
TfmSelect::TfmSelect(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmSelect"));
    m_pnlSelect = new QWidget(this);
    m_pnlSelect->setObjectName(QStringLiteral("pnlSelect"));
    auto *layout = new QVBoxLayout(m_pnlSelect);
    m_lbSelect = new QLabel(m_pnlSelect);
    m_lbSelect->setObjectName(QStringLiteral("lbSelect"));
    m_libSelect = new QListWidget(m_pnlSelect);
    m_libSelect->setObjectName(QStringLiteral("libSelect"));
    m_btnAnnuller2 = new QPushButton(m_pnlSelect);
    m_btnAnnuller2->setObjectName(QStringLiteral("btnAnnuller2"));
    layout->addWidget(m_lbSelect);
    layout->addWidget(m_libSelect);
    layout->addWidget(m_btnAnnuller2);

    m_pnlSelectOne = new QWidget(this);
    m_pnlSelectOne->setObjectName(QStringLiteral("pnlSelectOne"));
    // This panel shares a grid cell with the list panel, which stays shown beneath it. Without a
    // background of its own the list would show through.
    m_pnlSelectOne->setAutoFillBackground(true);
    auto *one = new QVBoxLayout(m_pnlSelectOne);
    m_lbSelect2 = new QLabel(m_pnlSelectOne);
    m_lbSelect2->setObjectName(QStringLiteral("lbSelect2"));
    m_lbSelect2->setWordWrap(true);
    m_btnAnnuller = new QPushButton(m_pnlSelectOne);
    m_btnAnnuller->setObjectName(QStringLiteral("btnAnnuller"));
    one->addWidget(m_lbSelect2);
    one->addWidget(m_btnAnnuller);
    m_pnlSelectOne->hide();
    // Both panels fill the window, the single pick's over the list's; the window grows past
    // its 276 x 103 where the captions need it (a larger font, the English prompts).
    auto *panels = new QGridLayout(this);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->addWidget(m_pnlSelect, 0, 0);
    panels->addWidget(m_pnlSelectOne, 0, 0);
    resize(276, 103);

    connect(m_btnAnnuller, &QPushButton::clicked, this, &TfmSelect::btnAnnullerClick);
    connect(m_btnAnnuller2, &QPushButton::clicked, this, &TfmSelect::btnAnnullerClick);
    TranslateSelectForm();
}

TfmSelect::~TfmSelect() = default;

// The single-pick prompt is not set here, because ExecuteSelectbox translates it anew for a pick.
void TfmSelect::TranslateSelectForm()
{
    setWindowTitle(core::TranslateText(QStringLiteral("Vælg objekt")));
    m_lbSelect->setText(core::TranslateText(QStringLiteral("Klik NU på det 'Objekt' der")));
    m_btnAnnuller->setText(core::TranslateText(QStringLiteral("&Annuller")));
    m_btnAnnuller2->setText(core::TranslateText(QStringLiteral("&Annuller")));
}

bool TfmSelect::ExecuteSelectbox(bool showPnlSelectOne, int text)
{
    // The wait below lets every message through, the action editor's buttons included.
    if (m_loop)
        return false;
    if (text >= 1 && text <= 4)
        m_lbSelect2->setText(core::TranslateText(QString::fromUtf8(kPrompts[text])));
    HideOrRestoreToolWindows(true);
    // The same window serves one pick after another, so names and the cancel mark of the last one
    // must go first.
    SelectString.clear();
    m_libSelect->clear();
    m_cancelled = false;
    // Set before adjustSize, since a layout leaves hidden widgets out of the size it asks for.
    m_pnlSelectOne->setVisible(showPnlSelectOne);
    adjustSize();
    // The author must see the object she is asked to click: the picker keeps off the page's
    // objects as far as the screen lets it.
    if (MainWindowServices *w = mainWindow(); w && w->Siden()) {
        QList<QRect> objects;
        for (QObject *child : w->Siden()->children())
            if (auto *object = qobject_cast<QWidget *>(child); object && object->isVisible())
                objects << GlobalRect(object);
        MoveCoveringLeast(this, objects);
    }
    show();
    raise();

    // The pick ends when the window hides: a completed pick, a key release or a cancel.
    QEventLoop loop;
    // Points at a local of this call, so it must be cleared before returning; until then it also
    // refuses a second pick.
    m_loop = &loop;
    m_pickPage = mainWindow() ? mainWindow()->CurrentPage() : 0;
    // Events handled in the loop may destroy this window. The guard tells whether members may
    // still be touched afterwards.
    QPointer<TfmSelect> self(this);
    // Installed on the application, the filter sees a click before the page object it is meant
    // for.
    qApp->installEventFilter(this);
    // If the window is already hidden, no further hide event would come to quit the loop, and the
    // wait would not end.
    if (isVisible())
        loop.exec();
    qApp->removeEventFilter(this);
    if (!self)
        return false;
    m_loop = nullptr;

    QStringList names;
    for (int i = 0; i < m_libSelect->count(); ++i)
        names << m_libSelect->item(i)->text();
    // Clicks on A, B and A again leave "B"; Shift-clicks on A and B leave "A B". A cancel gives an
    // empty string, which the caller sees as false.
    SelectString = m_cancelled ? QString() : names.join(QLatin1Char(' ')).trimmed();

    // Prompt 4 accepts videos only. The kind is judged from the first name, up to the first blank;
    // another kind empties the result, so the call returns false after the message.
    if (text == 4 && !SelectString.isEmpty()) {
        const QString first = SelectString.section(QLatin1Char(' '), 0, 0);
        MainWindowServices *w = mainWindow();
        if (!w || core::ObjectKindFromName(first, w->ProjectIni()) != QLatin1String("video")) {
            SelectString.clear();
            core::dialogs().information(core::TranslateText(QStringLiteral("Vælg en video")));
        }
    }
    if (QWidget *status = toolWindow(QStringLiteral("TfmStatus")))
        if (QWidget *panel = status->findChild<QWidget *>(QStringLiteral("pnlShowHide")))
            panel->setVisible(core::SettingsIni().readBool(QStringLiteral("QTB"), core::keys::ShowEffectsPanel, false));
    HideOrRestoreToolWindows(false);
    m_pnlSelectOne->hide();
    return !SelectString.isEmpty();
}

// A plain click on a name already listed removes it and still ends the pick: Shift-click A,
// Shift-click B, then plain click B gives "A".
void TfmSelect::ToggleName(const QString &name, bool multiPick)
{
    if (!isVisible())
        return;
    const QList<QListWidgetItem *> found = m_libSelect->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        m_libSelect->addItem(name);
    else
        delete found.first();
    if (!multiPick)
        hide();
}

bool TfmSelect::SinglePickShown() const
{
    // isHidden reads the panel's own flag, whereas isVisible would also be false whenever the
    // window itself is hidden.
    return !m_pnlSelectOne->isHidden();
}

bool TfmSelect::Picking() const
{
    return m_loop && isVisible();
}

void TfmSelect::EndPick()
{
    // The list is left alone, so ExecuteSelectbox collects what was picked.
    hide();
}

void TfmSelect::btnAnnullerClick()
{
    SelectString.clear();
    m_libSelect->clear();
    m_cancelled = true;
    hide();
}

bool TfmSelect::eventFilter(QObject *watched, QEvent *event)
{
    // The release of a press the picker took is the picker's too, also after a single pick
    // has closed it: the object's own mouse road must not see half a click.
    if (event->type() == QEvent::MouseButtonRelease && m_pickPress && watched == m_pickPress) {
        m_pickPress = nullptr;
        return true;
    }
    MainWindowServices *w = mainWindow();
    if (!m_loop || !w || !isVisible())
        return false;
    // Compared on events as they arrive, so a page change is noticed whichever way it came about.
    // The event itself is passed on.
    if (w->CurrentPage() != m_pickPage) {
        btnAnnullerClick();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QStringList objects = w->meObject();
        // A click may land on a child inside an object, so the search climbs the parents until a
        // name from meObject matches, stopping at the form.
        for (auto *widget = qobject_cast<QWidget *>(watched); widget && widget != w->Form();
             widget = widget->parentWidget()) {
            // The window test keeps a widget of the same name in another window, the picker
            // included, from counting as a page object.
            if (widget->window() != w->Form()->window() || !objects.contains(widget->objectName()))
                continue;
            // The modifiers are compared as a whole: Ctrl+Shift makes a plain click, which ends
            // the pick.
            const bool multiPick = w->EditMode() && press->modifiers() == Qt::ShiftModifier && !SinglePickShown();
            m_pickPress = watched;
            ToggleName(widget->objectName(), multiPick);
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key can send auto-repeat releases, which must not end the pick. The queued call
        // lets this release reach its receiver before the window hides.
        if (!key->isAutoRepeat() && w->EditMode())
            QMetaObject::invokeMethod(this, &TfmSelect::EndPick, Qt::QueuedConnection);
    }
    return false;
}

void TfmSelect::keyPressEvent(QKeyEvent *event)
{
    // The picker may hold the keyboard focus during a pick, so keys are handed on to the main
    // window's own handlers.
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmSelect::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// The common end of completed, ended and cancelled picks. Outside a pick m_loop is null and hiding
// has no further effect.
void TfmSelect::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_loop)
        m_loop->quit();
}

TfmSelect *fmSelect()
{
    // Becomes null if the window is destroyed, so the next call makes and registers a new one.
    static QPointer<TfmSelect> form;
    if (!form) {
        form = new TfmSelect;
        registerCaptionRoutine(QStringLiteral("TfmSelect"), form, [] {
            if (QWidget *w = toolWindow(QStringLiteral("TfmSelect")))
                static_cast<TfmSelect *>(w)->TranslateSelectForm();
        });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSelect"), form);
    return form;
}

bool TargetPickerPicking()
{
    // The cast gives null when no picker is registered, and the answer is then false.
    const auto *picker = qobject_cast<TfmSelect *>(toolWindow(QStringLiteral("TfmSelect")));
    return picker && picker->Picking();
}

} // namespace quorelle::editor
