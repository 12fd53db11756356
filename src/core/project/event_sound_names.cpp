#include "core/project/event_sound_names.h"

#include "core/files/safe_names.h"

namespace quorelle::core {

namespace {

// How a kind's stem is made.
enum class StemForm {
    NameAndSuffix, // <name> + affix
    DropTarget,    // <name> + affix + <target>
    PageAndSuffix, // <page> + affix
    PrefixAndPage, // affix + <page>
    RowPage,       // <row> + <page> + affix
    LineBlock,     // <page> + affix + <index>
    Fixed,         // affix alone, one file for the whole project
    None,          // no stem of its own (`Caption` is its text, `AutomationSounds` a full path)
};

struct KindRow
{
    const char *kind;
    StemForm form;
    const char *affix;
    bool objectOwned; // the file belongs to the object alone, so it goes and comes with it
};

// Every kind word with its stem; the one place that knows how event sounds are named.
const KindRow kKinds[] = {
    {"MusKlik", StemForm::NameAndSuffix, "", true},
    {"LinkKlik", StemForm::NameAndSuffix, "", false},
    {"OnVideoPos", StemForm::NameAndSuffix, "", true},
    {"MusInd", StemForm::NameAndSuffix, "MI", true},
    {"MusUd", StemForm::NameAndSuffix, "MU", true},
    {"Skanne", StemForm::NameAndSuffix, "SK", true},
    {"RowSound", StemForm::RowPage, "RS", false},
    {"RightText", StemForm::NameAndSuffix, "RT", true},
    {"WrongText", StemForm::NameAndSuffix, "WT", true},
    {"DragDrop", StemForm::DropTarget, "_DD_", false},
    {"SideVis", StemForm::PageAndSuffix, "", false},
    {"Background", StemForm::PageAndSuffix, "BG", false},
    {"OnScore", StemForm::PageAndSuffix, "PO", false},
    {"PageVisited", StemForm::Fixed, "PV", false},
    {"MemoryDone", StemForm::PageAndSuffix, "MD", false},
    {"MemoryRight", StemForm::PageAndSuffix, "MR", false},
    {"MemoryWrong", StemForm::PageAndSuffix, "MW", false},
    {"FremMusInd", StemForm::PrefixAndPage, "Frem", false},
    {"TilbageMusInd", StemForm::PrefixAndPage, "Tilbage", false},
    {"SLineD", StemForm::LineBlock, "SLD", false},
    {"Timeline", StemForm::NameAndSuffix, "", false},
    {"Caption", StemForm::None, "", false},
    {"AutomationSounds", StemForm::None, "", false},
};

const KindRow *rowOf(const QString &kind)
{
    for (const KindRow &row : kKinds)
        if (kind == QLatin1String(row.kind))
            return &row;
    return nullptr;
}

} // namespace

QString eventSoundStem(const QString &kind, const QString &name, const EventSoundPlace &place)
{
    const KindRow *row = rowOf(kind);
    if (!row)
        return QString();
    const QString page = QString::number(place.page);
    const QLatin1String affix(row->affix);
    QString stem;
    switch (row->form) {
    case StemForm::NameAndSuffix:
        stem = name + affix;
        break;
    case StemForm::DropTarget:
        stem = name + affix + place.dropTarget;
        break;
    case StemForm::PageAndSuffix:
        stem = page + affix;
        break;
    case StemForm::PrefixAndPage:
        stem = affix + page;
        break;
    case StemForm::RowPage:
        stem = QString::number(place.row) + page + affix;
        break;
    case StemForm::LineBlock:
        stem = page + affix + QString::number(place.lineBlock);
        break;
    case StemForm::Fixed:
        stem = affix;
        break;
    case StemForm::None:
        break;
    }
    return isSafePathComponent(stem) ? stem : QString();
}

std::optional<QString> eventSoundSuffix(const QString &kind)
{
    const KindRow *row = rowOf(kind);
    if (!row || row->form != StemForm::NameAndSuffix)
        return std::nullopt;
    return QString::fromLatin1(row->affix);
}

QStringList objectEventSoundSuffixes()
{
    QStringList suffixes;
    for (const KindRow &row : kKinds) {
        const QString suffix = QString::fromLatin1(row.affix);
        if (row.objectOwned && row.form == StemForm::NameAndSuffix && !suffixes.contains(suffix))
            suffixes << suffix;
    }
    return suffixes;
}

} // namespace quorelle::core
