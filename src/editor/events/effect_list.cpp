#include "editor/events/effect_list.h"

#include "core/dialog_service.h"
#include "core/event_keys.h"
#include "core/ini_document.h"
#include "core/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/action_writers.h"
#include "editor/events/link_panel.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_writers.h"

#include <QListWidget>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

/// The hide lists, whose targets take hide effects; every other list takes show effects.
bool isHideKey(const QString &key)
{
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
    if (key == k::SideVisVis || key == k::SideVisSkjul)
        return {page, core::showHideActionKey(key, QString())};
    if (key == k::OnScoreVis || key == k::OnScoreSkjul || key == k::MemoryVis || key == k::MemorySkjul)
        return {page, key};
    return {actionEditorState().EditedSection, key};
}

struct RowKeys {
    const char *row;
    QLatin1String show;
    QLatin1String hide;
};

// The memory window's buttons ("MD") list the page's memory lists.
constexpr RowKeys kRowKeys[] = {
    {"MK", k::MusKlikVis, k::MusKlikSkjul}, {"MI", k::MusIndVis, k::MusIndSkjul},
    {"MU", k::MusUdVis, k::MusUdSkjul},     {"RT", k::SuccesVis, k::SuccesSkjul},
    {"WT", k::ErrorVis, k::ErrorSkjul},     {"SV", k::SideVisVis, k::SideVisSkjul},
    {"MD", k::MemoryVis, k::MemorySkjul},
};

QString rowKey(const QString &row, bool show, bool textLink)
{
    if (row == QLatin1String("MK") && textLink)
        return show ? k::LinkKlikVis : k::LinkKlikSkjul;
    for (const RowKeys &r : kRowKeys)
        if (row == QLatin1String(r.row))
            return show ? r.show : r.hide;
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

} // namespace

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
    status->clbEffect->setCurrentRow(-1);
}

} // namespace quorelle::editor
