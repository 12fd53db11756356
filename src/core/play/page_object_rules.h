#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace quorelle::core {

class IniDocument;

// Rules by which a page's objects are built from their sections, the same in the editor's
// test mode and the Viewer; what the two programs make different is an argument here.

/// What a button's caption depends on besides its section.
struct ButtonCaptionPlace
{
    /// The section of the page the button is on ("Side" + number).
    QString pageSection;
    /// Editing: the spelling button keeps its caption, the author's only sign of it.
    bool editMode = false;
    /// The on-screen keyboard writes capitals.
    bool upperCaseKeys = false;
    /// The program's translation of its own texts.
    std::function<QString(const QString &)> translate;
};

/// The caption a button object shows: its `Caption`, empty for the new-button placeholder
/// "Dobbeltklik for at ændre tekst og farve" and for the spelling button "Staveknap" (both
/// as translated); a crossword's swap button (`CRWButton` "crw:swap") says "Match" when the
/// page's `CWStyle` is 1, else "Træk"; a key of the on-screen keyboard (`AKey`) follows
/// the keyboard's case.
QString ShownButtonCaption(const IniDocument &project, const QString &name, const ButtonCaptionPlace &place);

/// A memory card (`MemValue` other than 0) on a page without `MemoryOpenCards` shows its
/// back when the page is built.
bool MemoryCardStartsFaceDown(const IniDocument &project, const QString &name, const QString &pageSection);

/// Whether a text field has its single border when its page is built: the page's answer
/// field (`TextTarget`) by `ReceiverAddFrame` (default true); another field shown by
/// `VisObjekt` always when it is writable, by `AddFrame` (default false) when read-only.
bool TextFieldFramedAtBuild(const IniDocument &project, const QString &name, const QString &pageSection, bool readOnly);

/// A text field's paragraph alignment from its `stAlignment`. The stored names are those of
/// the original alignment type, where "Justify" means aligned to that side: "taLeftJustify"
/// is plain left alignment, not justified text.
Qt::Alignment StoredParagraphAlignment(const QString &value);

} // namespace quorelle::core
