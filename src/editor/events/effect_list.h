#pragma once

#include <QString>

class QObject;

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

/// Fills the effect list again from the stored list of EffectActionKey.
void ReloadEffectList();

} // namespace quorelle::editor
