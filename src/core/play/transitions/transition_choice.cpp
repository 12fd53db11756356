/*
 * Turns the stored transition settings of a page and of the whole project into the effect and
 * duration for one page change. The keys are first read unchecked into a plain struct, and the
 * choice is then made from that struct alone, so it needs no project file. Stored numbers are
 * brought into range only at the end, after the last rule has had its say.
 */
#include "core/play/transitions/transition_choice.h"

#include "core/base/random_source.h"
#include "core/play/transitions/transition_effects.h"
#include "core/project/ini_document.h"

#include <QString>

namespace quorelle::core {

namespace {

constexpr int RandomDurationMs = 1000;

TransitionChoice randomChoice()
{
    // The last effect is never drawn.
    return {RandomSource::bounded(transitionEffectCount() - 1), RandomDurationMs};
}

} // namespace

TransitionKeys readTransitionKeys(const IniDocument &project, int page)
{
    const QString side = QStringLiteral("Side") + QString::number(page);
    const QString standard = QStringLiteral("StandardSiden");
    TransitionKeys keys;
    keys.pageStyle = project.readInteger(side, QStringLiteral("PStyle"), 0);
    keys.pageRandom = project.readBool(side, QStringLiteral("PStyleRandom"), false);
    keys.pageChoose = project.readBool(side, QStringLiteral("PStyleChoose"), false);
    keys.pageSpeed = project.readInteger(side, QStringLiteral("PStyleSpeed"), 1000);
    keys.allRandom = project.readBool(standard, QStringLiteral("PStyleAllRandom"), false);
    keys.allChoose = project.readBool(standard, QStringLiteral("PStyleAllChoose"), false);
    keys.standardStyle = project.readInteger(standard, QStringLiteral("PStyle"), 0);
    keys.standardSpeed = project.readInteger(standard, QStringLiteral("PStyleSpeed"), 1000);
    return keys;
}

TransitionChoice chooseTransition(const TransitionKeys &keys, bool editMode)
{
    if (editMode)
        return {0, 1};
    TransitionChoice choice;
    choice.effect = keys.pageStyle;
    if (keys.pageRandom)
        choice = randomChoice();
    // Later assignments replace the whole choice, duration included. With page style 3, speed 500
    // and both page flags set, the random draw is discarded and the result is effect 3 for 500 ms.
    if (keys.pageChoose)
        choice = {keys.pageStyle, keys.pageSpeed};
    if (keys.allRandom)
        choice = randomChoice();
    if (keys.allChoose)
        choice = {keys.standardStyle, keys.standardSpeed};
    choice.effect = checkedTransitionEffect(choice.effect);
    // An absent duration must stay absent, because the clamp would turn it into a real one.
    if (choice.duration)
        choice.duration = checkedTransitionDuration(*choice.duration);
    return choice;
}

} // namespace quorelle::core
