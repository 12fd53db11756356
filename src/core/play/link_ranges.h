#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;

/// One link of a text field: `length` characters of its text from `start` (0-based, in the
/// offsets of the text control, where a line break counts as one character).
struct LinkRange
{
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
};

/// The link list of the one text field whose links are being worked on, in list order, and
/// the entry the last position search found (empty when none).
struct TextFieldLinkList
{
    QString field;
    QStringList entries;
    QString currentLink;
};

/// What a text field's key-down remembers for its key-up: the replaced range [a, b) and the
/// text length before the key. `ready` is clear only between the two.
struct LinkEditSnapshot
{
    bool ready = true;
    int a = 0;
    int b = 0;
    int length = 0;
};

/// Reads one entry "<start>_<length>": two plain decimal numbers, the start not negative and
/// the length at least 1; nothing otherwise.
std::optional<LinkRange> ParseLinkEntry(const QString &entry);
/// The entry of a range: "<start>_<length>".
QString LinkEntry(int start, int length);
/// The project-file section of a field's link: "L" + field + "_" + entry.
QString LinkSectionName(const QString &field, const QString &entry);

/// The entries of a field's stored `Linkstr` that can be used on a text of `textLength`
/// characters, in stored order. An entry that does not parse, runs past the text's end or
/// shares a character with an earlier kept entry is skipped with a warning naming `field`.
QStringList ParseLinkstr(const QString &stored, int textLength, const QString &field);

/// Writes the list as the field's `Linkstr` (entries joined by blanks), or deletes the key
/// when the list is empty, then writes the project file (a failed write is logged).
void StoreTextFieldLinks(IniDocument &project, const QString &field, const QStringList &entries);

/// Fills the list with the field's stored links that fit a text of `textLength` characters
/// (ParseLinkstr) and makes it the list of that field; returns the entries.
QStringList LoadTextFieldLinkList(TextFieldLinkList &list, const IniDocument &project, const QString &field,
                                  int textLength);

/// The first entry of the list whose range covers `position` (both ends included); empty
/// when none does.
QString FindLinkAtPosition(const QStringList &entries, int position);

/// One entry whose text changed with an edit: its section and sounds move to the new name.
struct LinkRename
{
    QString from;
    QString to;
};

/// The link list after an edit that replaced the characters [a, b) of a text of
/// `oldLength` characters, leaving `newLength`.
struct ShiftedLinks
{
    QStringList entries;
    /// In an order in which no entry is renamed onto a name still to be moved away.
    QList<LinkRename> renamed;
    /// True when an entry moved, changed its length or was dropped.
    bool changed = false;
};

/// Moves the ranges with an edit of the text: ranges after the edit move by the number of
/// characters gained or lost, a range holding the edit grows or shrinks with it, a range
/// that ends before the edit or that the edit runs past the end of stays, and a range whose
/// characters were all replaced (or that shrinks below one character) is dropped.
ShiftedLinks ShiftLinkRanges(const QStringList &entries, const LinkEditSnapshot &edit, int newLength);

/// Renames a section of the project and the event sounds named by it
/// (MoveObjectSectionsAndSounds for the one rename).
void MoveObjectSectionAndSounds(IniDocument &project, const QString &dataFolder, const QString &oldSection,
                                const QString &newSection);

/// A section to rename, with its sounds.
struct SectionRename
{
    QString from;
    QString to;
};

/// Renames sections of the project in memory, in order: a section already named `to` (a
/// dropped link's leftover) is erased, every key of `from` is copied into `to` and `from` is
/// erased; a missing section is passed over. True when the document changed.
bool MoveObjectSections(IniDocument &project, const QList<SectionRename> &renames);

/// The sounds of those renamed link sections in `dataFolder`, in order: a leftover's
/// lyd/<to>.wav, .mp3 and .wma are deleted and lyd/<from>.wav, .mp3 and .wma are made
/// writable and renamed to the new name (names compared without regard to case). A missing
/// file or a failed rename is passed over.
void MoveLinkSounds(const QString &dataFolder, const QList<SectionRename> &renames);

/// MoveLinkSounds once the project file holds the moved sections: at once when its last write
/// was made, else when its pending write is made (never, when that is given up), so the file's
/// sections always name sounds that are there.
void MoveLinkSoundsAfterWrite(const IniDocument &project, const QString &dataFolder, const QList<SectionRename> &renames);

/// MoveObjectSections, one write of the project file for all (a key typed before a thousand
/// links renames them all), then MoveLinkSoundsAfterWrite.
void MoveObjectSectionsAndSounds(IniDocument &project, const QString &dataFolder, const QList<SectionRename> &renames);

/// The link sections of a field to rename after its entries were renamed, in the same order.
QList<SectionRename> LinkSectionRenames(const QString &field, const QList<LinkRename> &renamed);

} // namespace quorelle::core

namespace quorelle::core {

/// True when the link shares a character with the range [start, start + length] or only
/// touches it: both ends count, so a link right before or after a new one joins it.
bool LinkOverlapsRange(const LinkRange &link, int start, int length);

/// The entries of the list that overlap the range, from the last of the list to the first;
/// entries that do not parse are passed over.
QStringList LinksOverlappingRange(const QStringList &entries, int start, int length);

/// What a new link over [start, start + length) does to the list: with exactly one
/// overlapping entry it is `merged`, and the new link becomes `widened`, the union of the
/// two; with none the range stays; with two or more nothing may change.
struct LinkMergePlan
{
    int overlapping = 0;
    QString merged;
    LinkRange widened;
};
LinkMergePlan PlanLinkMerge(const QStringList &entries, int start, int length);

} // namespace quorelle::core
