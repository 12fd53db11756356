#pragma once

#include "core/templates/task_templates.h"

#include <QImage>
#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

class TfmAutomation;
struct CaptionTexts;

/// The panel `pnlKlikStav` ("Klik og stav"): the author types words or sentences, one a
/// line, and gets one spelling page per line with a picture field, an answer field that
/// knows the line, an on-screen keyboard and, when asked, a hidden help button that shows
/// the line when the picture field is clicked. The page turns once the line is spelled.
class TSpellPanel : public QObject
{
public:
    explicit TSpellPanel(TfmAutomation *form);

    QLabel *Label19 = nullptr;
    QCheckBox *cbQWERTY = nullptr, *cbAlfabet = nullptr, *cbFromWord = nullptr, *cbNumbers = nullptr,
              *cbHelp = nullptr;
    QPushButton *btnClickWriteEx = nullptr;
    /// Shows the swap key's picture; a double click puts a lone swap key on the page.
    QLabel *Image5 = nullptr;
    QToolButton *imgInfo = nullptr;
    /// Never shown: the swap key's picture and the keys' font.
    QLabel *imgSwap = nullptr;
    QLabel *mbClick = nullptr;

    /// Makes the spelling pages from the word box, the last line on the current page and
    /// every other line on a page inserted before it.
    void btnClickWriteExClick();
    /// A swap key of the main window's width div 12 at (100, 100).
    void imgSwapDblClick();
    /// The keyboard boxes are one choice: the box released is ticked, the others not.
    void cbQWERTYMouseUp(QCheckBox *sender);
    /// A key that switches the page's letter keys between capitals and small letters,
    /// carrying the swap picture; none when no button could be made.
    controls::TZelbutton *AddSwapKey(int size, int left, int top, bool visible);

    /// The keyboard the boxes choose.
    core::SpellKeyboard chosenKeyboard() const;

private:
    /// The page of one line as the current page and the chosen keyboard lay it.
    core::SpellPageLayout layoutFor(const QString &line) const;
    /// Whether the page can hold the layout's keys, as the page will be laid, clear of the
    /// page-turn arrows of every screen.
    bool keysFitOnPage(const core::SpellPageLayout &layout) const;
    void buildSpellPage(const QString &line, const core::SpellPageLayout &layout);
    /// The keys of a new page moved, as one keyboard, clear of the page-turn arrows of every
    /// screen, below the fields named in `above`, made no smaller than `smallest` of their
    /// size now.
    void keepKeysClearOfArrows(const QStringList &keyNames, const QStringList &above, double smallest);
    void addKeyboardKey(const core::SpellKey &key, bool locked, double fontFactor, QStringList &names);
    bool renameCurrentPage(const QString &line);

    TfmAutomation *m_form;
};

/// The swap key's picture from a file of the program's data; when the file is missing or
/// no picture, one drawn here, so the key never comes out blank.
QImage SpellSwapKeyPicture(const QString &file);
/// Where the program's data keeps the swap key's picture.
QString SpellSwapKeyPictureFile();

/// Adds the panel's captions to the window's caption routine.
void AppendSpellPanelCaptions(CaptionTexts &texts);

} // namespace quorelle::editor
