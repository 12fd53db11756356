#pragma once

#include "media/play/text_answers.h"

#include <QString>

class QWidget;

namespace quorelle::editor {

/// Sends a word or caption from `sender` (a text field or a button) into the page's
/// receiving text field, in test mode only.
void SendTextToReceiver(QWidget *sender, const QString &text);
/// The hint after two wrong words: the page's button sending `word` grows and shows red
/// on yellow; every other button takes its stored colours.
void HighlightExpectedWordButton(const QString &word);
/// Every button of the page gets its stored size, font and colours back.
void RestoreWordButtons();
/// A released button in test mode sends its caption.
void SendButtonCaption(QWidget *button);

using media::kAnswerFromTyping;

/// Judges the field's text against its `RightText` and runs its right or wrong actions.
void CheckTextAnswer(QWidget *field, const QString &origin);

/// A text field's text changed: it is saved, and in test mode the answer is checked.
void TextFieldChanged(QWidget *field);

} // namespace quorelle::editor
