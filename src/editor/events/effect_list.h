#pragma once

#include <QString>
#include <Qt>

class QListWidget;
class QObject;
class QPoint;
class QWidget;

namespace quorelle::editor {

/// The show or hide list whose targets the effect list shows ("MusKlikVis", "SideVisSkjul", ...).
QString &EffectActionKey();

/// Opens the effect list of the show list (or hide list) of the sender's trigger row.
void btnShowEffektMKClick(QObject *sender);
void btnHideEffektMKClick(QObject *sender);

/// Lets the effect chooser set the effect of the target on the current line.
void clbEffectDblClick();

/// Gives the effect of the effect list's current line to every target of the list; an
/// effect of 0 removes the effect keys of every target.
void SammeEffect1Click();

/// Marks the target on the current line of the visibility box with its selection points.
void clbVisibleClick();
/// Marks the target of the effect box's current line and lets the effect chooser set its effect.
void clbEffectClick();
/// The right button opens the effect list's pop-up ("Denne "effekt" til alle") at `globalPos`.
void clbEffectMouseUp(Qt::MouseButton button, const QPoint &globalPos);
/// A mouse movement over either box gives the scroll box the focus, so the wheel scrolls it.
void clbEffectMouseMove();
/// Moves the scroll box by the wheel distance / 16, towards the top for a positive distance.
void ScrollBox1MouseWheel(int wheelDelta);
/// Stores whether the effect list opens by itself after a target pick.
void CheckBox1Click();
/// "&Luk": hides only the effect list.
void imgClose3Click();

/// Puts the two boxes of the effect list into its scroll box and adds its check box and
/// close button, wiring every effect-list event.
void BuildEffectListPanel(QWidget *panel, QListWidget *clbVisible, QListWidget *clbEffect);

/// Fills the effect list again from the stored list of EffectActionKey.
void ReloadEffectList();

} // namespace quorelle::editor
