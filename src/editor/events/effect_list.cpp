/*
 * Lists the objects an action shows or hides beside the effect of each, and lets the author change
 * those effects. A show or hide button picks a list key, which is kept in shared state together
 * with the edited section; from these the reload finds the stored list in the project and fills
 * the panel. The two list boxes are read as one table: a row number in the effect box gives the
 * object name at the same row of the other. Changing an effect ends in a reload, so the key and
 * the section must be set before any of the row handlers run.
 */
#include "editor/events/effect_list.h"

#include "core/base/dialog_service.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/action_writers.h"
#include "editor/events/link_panel.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_writers.h"

#include "core/project/settings_store.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

/// The hide lists, whose targets take hide effects; every other list takes show effects.
bool isHideKey(const QString &key)
{
    // A key that is not named here, the empty one included, counts as a show key, so a new hide
    // list has to be added to this row.
    for (QLatin1String hide : {k::MusKlikSkjul, k::LinkKlikSkjul, k::MusIndSkjul, k::MusUdSkjul, k::SuccesSkjul,
                               k::ErrorSkjul, k::SideVisSkjul, k::OnScoreSkjul, k::MemorySkjul})
        if (key == hide)
            return true;
    return false;
}

/// The section and key holding the list of an effect-list key: the page's for the
/// page-shown, score and memory lists, the edited section's otherwise.
std::pair<QString, QString> listPlace(const QString &key)
{
    MainWindowServices *m = mainWindow();
    const QString page = core::pageSection(m ? m->CurrentPage() : 0);
    // The page-shown lists are stored under a key derived by showHideActionKey, while the score
    // and memory lists below use their own key unchanged.
    if (key == k::SideVisVis || key == k::SideVisSkjul)
        return {page, core::showHideActionKey(key, QString())};
    if (key == k::OnScoreVis || key == k::OnScoreSkjul || key == k::MemoryVis || key == k::MemorySkjul)
        return {page, key};
    // This section is whatever openEffectList stored last, so it has to be set before the list is
    // reloaded.
    return {actionEditorState().EditedSection, key};
}

struct EffectListRowKeys {
    const char *row;
    QLatin1String show;
    QLatin1String hide;
};

// The memory window's buttons ("MD") list the page's memory lists.
constexpr EffectListRowKeys kRowKeys[] = {
    {"MK", k::MusKlikVis, k::MusKlikSkjul}, {"MI", k::MusIndVis, k::MusIndSkjul},
    {"MU", k::MusUdVis, k::MusUdSkjul},     {"RT", k::SuccesVis, k::SuccesSkjul},
    {"WT", k::ErrorVis, k::ErrorSkjul},     {"SV", k::SideVisVis, k::SideVisSkjul},
    {"MD", k::MemoryVis, k::MemorySkjul},
};

QString rowKey(const QString &row, bool show, bool textLink)
{
    // Has to come before the table, which also has an "MK" row and would otherwise return the keys
    // for ordinary objects. A selected text link changes no other row.
    if (row == QLatin1String("MK") && textLink)
        return show ? k::LinkKlikVis : k::LinkKlikSkjul;
    for (const EffectListRowKeys &r : kRowKeys)
        if (row == QLatin1String(r.row))
            return show ? r.show : r.hide;
    // An unknown row gives an empty key, on which openEffectList stops before it changes any
    // state.
    return QString();
}

void openEffectList(QObject *sender, bool show)
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->SelectObject().Ctrl || !sender)
        return;
    const QString key = rowKey(ActionRowOf(sender), show, m->LinkSelected());
    if (key.isEmpty())
        return;
    // A text link is edited under its tag, other objects under their control's name. Both this
    // section and the key below are read by ReloadEffectList, so they are stored first.
    actionEditorState().EditedSection =
        m->LinkSelected() ? m->SelectObject().sTag : m->SelectObject().Ctrl->objectName();
    EffectActionKey() = key;
    ReloadEffectList();
    TfmStatus *status = fmStatus();
    if (QWidget *panel = status->findChild<QWidget *>(QStringLiteral("pnlShowHide")))
        panel->show();
    status->clbVisible->scrollToTop();
    status->clbEffect->scrollToTop();
    status->show();
}

/// Deselects everything and gives the target on `line` of the effect list its selection
/// points, so the author sees which object the line is.
void markTarget(int line)
{
    MainWindowServices *m = mainWindow();
    TfmStatus *status = fmStatus();
    if (!m || line < 0 || line >= status->clbVisible->count())
        return;
    m->DeselectAllObjects();
    QObject *control = nullptr;
    // The name comes from the visible-objects box even when the effect box was clicked. The old
    // selection is already gone here, so a name without a matching widget leaves nothing selected.
    if (FindMainFormControl(status->clbVisible->item(line)->text(), &control))
        if (auto *widget = qobject_cast<QWidget *>(control))
            m->CreateSelectionPoints(widget);
}

// Null until BuildEffectListPanel has created the scroll box, so callers test the result.
QScrollArea *scrollBox()
{
    return fmStatus()->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
}

/// Routes the mouse of the two boxes and the wheel of the scroll box to the handlers.
class EffectListMouse : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            clbEffectMouseMove();
            break;
        case QEvent::MouseButtonRelease:
            // The filter sits on three viewports, but only a release over the effect box may open
            // the menu.
            if (watched == fmStatus()->clbEffect->viewport()) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                clbEffectMouseUp(mouse->button(), mouse->globalPosition().toPoint());
            }
            break;
        case QEvent::Wheel:
            ScrollBox1MouseWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
            // Consuming the wheel keeps the list or scroll area from also scrolling by itself. The
            // other events are passed on, since the lists need them for their own click signals.
            return true;
        default:
            break;
        }
        return false;
    }
};

} // namespace

// Returned by reference so that openEffectList can assign to it. It is empty until a list is first
// opened, and ReloadEffectList then does nothing.
QString &EffectActionKey()
{
    static QString key;
    return key;
}

void ReloadEffectList()
{
    MainWindowServices *m = mainWindow();
    if (!m || EffectActionKey().isEmpty())
        return;
    const auto [section, key] = listPlace(EffectActionKey());
    ListShowHideTargets(m->ProjectIni().readString(section, key, QString()), EffectActionKey());
}

void btnShowEffektMKClick(QObject *sender)
{
    openEffectList(sender, true);
}

void btnHideEffektMKClick(QObject *sender)
{
    openEffectList(sender, false);
}

void clbEffectDblClick()
{
    TfmStatus *status = fmStatus();
    const int line = status->clbEffect->currentRow();
    if (line < 0 || line >= status->clbVisible->count())
        return;
    linkPanelNeighbours().ChooseEffect(status->clbVisible->item(line)->text(), EffectActionKey());
    ReloadEffectList();
}

// Gives every listed object the effect and duration of the current row. For example, a source with
// effect 3 and no stored time writes 3 and 1000 to each object, itself included.
void SammeEffect1Click()
{
    MainWindowServices *m = mainWindow();
    TfmStatus *status = fmStatus();
    const int line = status->clbEffect->currentRow();
    if (!m || line < 0 || line >= status->clbVisible->count()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Markèr først en \"effekt\"")));
        return;
    }
    const bool hide = isHideKey(EffectActionKey());
    const QString effectKey = hide ? QString(k::HideEffect) : QString(k::ShowEffect);
    const QString timeKey = hide ? QString(k::HideEffectTime) : QString(k::ShowEffectTime);
    core::IniDocument &ini = m->ProjectIni();
    const QString source = status->clbVisible->item(line)->text();
    const int effect = ini.readInteger(source, effectKey, 0);
    const int time = ini.readInteger(source, timeKey, 1000);
    for (int i = 0; i < status->clbVisible->count(); ++i) {
        const QString target = status->clbVisible->item(i)->text();
        // Zero is also what a missing effect reads as, so choosing a row without an effect clears
        // both keys from every row.
        if (effect == 0) {
            ini.deleteKey(target, effectKey);
            ini.deleteKey(target, timeKey);
        } else {
            ini.writeInteger(target, effectKey, effect);
            ini.writeInteger(target, timeKey, time);
        }
    }
    WriteProjectFile();
    ReloadEffectList();
    // With no current row, running the command again asks for a new choice instead of repeating
    // the last one.
    status->clbEffect->setCurrentRow(-1);
}

void clbVisibleClick()
{
    markTarget(fmStatus()->clbVisible->currentRow());
}

// A single click marks the target and then goes straight on to the choice of effect through the
// double-click handler.
void clbEffectClick()
{
    markTarget(fmStatus()->clbEffect->currentRow());
    clbEffectDblClick();
}

void clbEffectMouseUp(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button != Qt::RightButton)
        return;
    TfmStatus *status = fmStatus();
    auto *menu = status->clbEffect->findChild<QMenu *>(QStringLiteral("pmEffect"));
    // The menu is built on the first right click and found by name afterwards. It takes the list's
    // actions at that moment, so they must be in place before then.
    if (!menu) {
        menu = new QMenu(status->clbEffect);
        menu->setObjectName(QStringLiteral("pmEffect"));
        menu->addActions(status->clbEffect->actions());
    }
    menu->popup(globalPos);
}

void clbEffectMouseMove()
{
    if (QScrollArea *box = scrollBox())
        box->setFocus(Qt::MouseFocusReason);
}

void ScrollBox1MouseWheel(int wheelDelta)
{
    // Integer division sets the step: a delta of 120 lowers the value by 7, -120 raises it by 7,
    // and anything from -15 to 15 moves nothing. The scroll bar keeps the result within its range.
    if (QScrollArea *box = scrollBox())
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() - wheelDelta / 16);
}

void CheckBox1Click()
{
    auto *box = fmStatus()->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    if (box)
        core::SettingsIni().writeBool(QStringLiteral("QTB"), k::ShowEffectsPanel, box->isChecked());
}

// Only hides the panel; the key and section stay set, and openEffectList shows it again.
void imgClose3Click()
{
    if (QWidget *panel = fmStatus()->findChild<QWidget *>(QStringLiteral("pnlShowHide")))
        panel->hide();
}

void BuildEffectListPanel(QWidget *panel, QListWidget *clbVisible, QListWidget *clbEffect)
{
    // The scroll box doubles as the mark that the panel is built, so a second call adds no
    // duplicate widgets or connections.
    if (!panel || !clbVisible || !clbEffect || panel->findChild<QScrollArea *>(QStringLiteral("ScrollBox1")))
        return;
    // A widget holds one layout at a time, so the old one must go before the new one can be
    // installed. Deleting a layout does not delete its widgets, and both lists live on to be
    // placed in the scroll box.
    if (QLayout *old = panel->layout()) {
        old->removeWidget(clbVisible);
        old->removeWidget(clbEffect);
        delete old;
    }
    auto *layout = new QVBoxLayout(panel);
    auto *heads = new QHBoxLayout;
    for (const char *text : {"\"Objekt-navn\"", "\"Effekt\""})
        heads->addWidget(new QLabel(core::TranslateText(QString::fromUtf8(text)), panel));
    layout->addLayout(heads);
    auto *box = new QScrollArea(panel);
    box->setObjectName(QStringLiteral("ScrollBox1"));
    box->setWidgetResizable(true);
    box->setFocusPolicy(Qt::StrongFocus);
    auto *inner = new QWidget(box);
    auto *innerLayout = new QHBoxLayout(inner);
    // Both lists share one scroll area and are aligned to the top, so their rows move together and
    // stay side by side.
    innerLayout->addWidget(clbVisible, 0, Qt::AlignTop);
    innerLayout->addWidget(clbEffect, 0, Qt::AlignTop);
    box->setWidget(inner);
    layout->addWidget(box);
    auto *legend = new QHBoxLayout;
    for (const char *text : {"= Synlig ", "(fra start)", "= \"Effekt\"    (Dobbeltklik)"})
        legend->addWidget(new QLabel(core::TranslateText(QString::fromUtf8(text)), panel));
    layout->addLayout(legend);
    auto *automatic = new QCheckBox(core::TranslateText(QStringLiteral("Vis automatisk når objekter bliver valgt")), panel);
    automatic->setObjectName(QStringLiteral("CheckBox1"));
    automatic->setChecked(core::SettingsIni().readBool(QStringLiteral("QTB"), k::ShowEffectsPanel, false));
    layout->addWidget(automatic);
    auto *close = new QPushButton(core::TranslateText(QStringLiteral("&Luk")), panel);
    close->setObjectName(QStringLiteral("imgClose3"));
    layout->addWidget(close);

    clbVisible->setToolTip(core::TranslateText(QStringLiteral("Klik for at markere objektet på siden!!")));
    // The pop-up opens on the button's release, where the list's own context menu would
    // open a second one.
    clbEffect->setContextMenuPolicy(Qt::PreventContextMenu);
    // Owned by the panel, so the filter lives as long as the panel does.
    auto *mouse = new EffectListMouse(panel);
    for (QListWidget *list : {clbVisible, clbEffect}) {
        list->setMouseTracking(true);
        // Item views receive the mouse on their viewport, so tracking and the filter are set
        // there; without tracking, moves would arrive only while a button is held.
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(mouse);
    }
    box->viewport()->installEventFilter(mouse);
    QObject::connect(clbVisible, &QListWidget::itemClicked, panel, [] { clbVisibleClick(); });
    QObject::connect(clbEffect, &QListWidget::itemClicked, panel, [] { clbEffectClick(); });
    // The clicked signal is not sent by setChecked, so only the user's own click writes the
    // setting.
    QObject::connect(automatic, &QCheckBox::clicked, panel, [] { CheckBox1Click(); });
    QObject::connect(close, &QPushButton::clicked, panel, [] { imgClose3Click(); });
}

} // namespace quorelle::editor
