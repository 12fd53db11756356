/*
 * Turns lines of text into a series of spelling pages, one per line, each with a picture field, an
 * answer field, an optional help button and a keyboard. The panel's constructor builds the
 * controls, and the Execute button runs the series. That run first lays out every line and tests
 * it against the page-turn arrows, and changes the project only when all of them fit. Each page is
 * then built from its stored layout: objects are created, written to the project's ini document,
 * centred and moved clear of the arrows. Objects are handed from step to step by name, because
 * showing the page again replaces the controls. The swap key, which the panel can also place
 * alone, takes its picture from a file or has it drawn here.
 */
#include "editor/access/spell_template.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/project_scale.h"
#include "core/files/program_folders.h"
#include "core/files/project_data_file.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/access/automation_form.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/project/page_lists.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quorelle::editor {

namespace {

/// Restores the cursor however the run ends.
struct SpellBusyCursor
{
    // Qt keeps override cursors on a stack, so this push needs exactly one pop; the destructor
    // gives it, also on an early return.
    SpellBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SpellBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time.
    SpellBusyCursor(const SpellBusyCursor &) = delete;
    SpellBusyCursor &operator=(const SpellBusyCursor &) = delete;
};

/// The swap picture in the panel: a double click puts a lone swap key on the page.
class SpellSwapImage : public QLabel
{
public:
    using QLabel::QLabel;
    // May be left empty; the handler tests it before the call.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && onDoubleClick)
            onDoubleClick();
    }
};

/// The keys' font: Arial, 36 point, bold, black, through the font table.
constexpr int kSpellKeyFontSize = 36;
/// The swap key's caption block is small: the picture is what the learner sees.
constexpr int kSpellSwapFontSize = 8;

/// A button's font at a stored size (points at 96 pixels per inch), as the writers store it.
QFont spellButtonFont(const QFont &base, int storedSize, int ppi)
{
    // Qt refuses a point size of 0 or less and keeps the old one, so a tiny stored size is lifted
    // to 1.
    QFont font = base;
    font.setPointSize(std::max(1, core::screenFontSize(storedSize, ppi)));
    return font;
}

} // namespace

// Fills the form's pnlKlikStav and keeps pointers to the new widgets, which the panel owns as
// their Qt parent. The word box meClickWrite already belongs to the form and is merely given its
// place in the grid.
TSpellPanel::TSpellPanel(TfmAutomation *form)
    : QObject(form)
    , m_form(form)
{
    QFrame *panel = form->pnlKlikStav;
    // Laid out, not placed: the English captions are longer than the Danish ones, and a
    // larger screen font needs more room than the pixels the panel was drawn with.
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);

    Label19 = new QLabel(panel);
    Label19->setObjectName(QStringLiteral("Label19"));
    grid->addWidget(Label19, 0, 0, 1, 2);
    form->meClickWrite->setMinimumSize(160, 120);
    // The word box spans rows 1 to 6 of the first column. Beside it the four keyboard boxes take
    // rows 1 to 4, the button with the swap picture row 5, and an empty stretching row 6 takes up
    // spare height. That leaves row 7 for the help box, so another row added through the counter
    // means changing the span and that 7 too.
    grid->addWidget(form->meClickWrite, 1, 0, 6, 1);

    int row = 1;
    // Each call takes the next grid row: the counter is captured by reference and goes on being
    // used after the boxes are made.
    auto box = [panel, grid, &row](const char *name, bool ticked) {
        auto *check = new QCheckBox(panel);
        check->setObjectName(QLatin1String(name));
        check->setChecked(ticked);
        grid->addWidget(check, row++, 1, 1, 2);
        return check;
    };
    cbQWERTY = box("cbQWERTY", true);
    cbAlfabet = box("cbAlfabet", false);
    cbFromWord = box("cbFromWord", false);
    cbNumbers = box("cbNumbers", false);
    // A click on a keyboard box ends in its release: the box released is the choice.
    for (QCheckBox *choice : {cbQWERTY, cbAlfabet, cbFromWord, cbNumbers})
        connect(choice, &QCheckBox::clicked, this, [this, choice] { cbQWERTYMouseUp(choice); });

    auto *example = new QHBoxLayout;
    btnClickWriteEx = new QPushButton(panel);
    btnClickWriteEx->setObjectName(QStringLiteral("btnClickWriteEx"));
    example->addWidget(btnClickWriteEx);
    connect(btnClickWriteEx, &QPushButton::clicked, this, [this] { btnClickWriteExClick(); });

    // A hidden label that serves as the store of the swap picture at its full size. AddSwapKey
    // reads it from here, while the visible Image5 shows the same pixmap squeezed into 40 by 40.
    imgSwap = new QLabel(panel);
    imgSwap->setObjectName(QStringLiteral("imgSwap"));
    imgSwap->setPixmap(QPixmap::fromImage(SpellSwapKeyPicture(SpellSwapKeyPictureFile())));
    imgSwap->hide();

    auto *swapImage = new SpellSwapImage(panel);
    swapImage->setObjectName(QStringLiteral("Image5"));
    swapImage->setFixedSize(40, 40);
    swapImage->setScaledContents(true);
    swapImage->setPixmap(imgSwap->pixmap());
    swapImage->setCursor(Qt::PointingHandCursor);
    swapImage->onDoubleClick = [this] { imgSwapDblClick(); };
    Image5 = swapImage;
    example->addWidget(swapImage);
    example->addStretch(1);
    grid->addLayout(example, row++, 1, 1, 2);
    grid->setRowStretch(row++, 1);

    // The help box's caption is long: it has the panel's whole width under the word box.
    cbHelp = new QCheckBox(panel);
    cbHelp->setObjectName(QStringLiteral("cbHelp"));
    cbHelp->setChecked(true);
    grid->addWidget(cbHelp, 7, 0, 1, 3);

    imgInfo = new QToolButton(panel);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setText(QStringLiteral("?"));
    grid->addWidget(imgInfo, 0, 2, Qt::AlignRight | Qt::AlignTop);
    connect(imgInfo, &QToolButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("40")); });

    // Hidden as well: it carries the font that addKeyboardKey gives to keys of full size.
    mbClick = new QLabel(panel);
    mbClick->setObjectName(QStringLiteral("mbClick"));
    mbClick->setFont(core::fontFromStored(QStringLiteral("Arial"), kSpellKeyFontSize, core::FontStyleBold));
    mbClick->hide();

    // Comes last, when the widgets exist; the names in the caption list are the object names given
    // above.
    CaptionTexts texts;
    AppendSpellPanelCaptions(texts);
    ApplyCaptionTexts(panel, texts);
}

// All four arguments are bools, so the compiler would not notice two of them changing places. The
// numbers box goes before the from-word box here, unlike the order on the panel.
core::SpellKeyboard TSpellPanel::chosenKeyboard() const
{
    return core::ChosenSpellKeyboard(cbQWERTY->isChecked(), cbAlfabet->isChecked(), cbNumbers->isChecked(),
                                     cbFromWord->isChecked());
}

// Makes the four check boxes act like radio buttons. A click on the box already ticked has just
// cleared it, and this loop ticks it again, so one choice remains. setChecked does not emit
// clicked, so the handler does not set itself off.
void TSpellPanel::cbQWERTYMouseUp(QCheckBox *sender)
{
    for (QCheckBox *choice : {cbQWERTY, cbAlfabet, cbFromWord, cbNumbers})
        choice->setChecked(choice == sender);
}

void TSpellPanel::imgSwapDblClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The side is a twelfth of the page's width: a page 960 wide gives a key of 80 by 80, put at
    // 100, 100.
    AddSwapKey(w->Form()->width() / 12, 100, 100, true);
}

// Makes a square button, stores it, gives it a picture file of its own and then adds the swap
// key's task keys. Used for the lone key from the panel and for the swap keys of a spelling page.
// Returns null, with nothing placed, when there is no main window or the new object is not a
// button.
controls::TZelbutton *TSpellPanel::AddSwapKey(int size, int left, int top, bool visible)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(size, size, visible));
    if (!button)
        return nullptr;
    button->setGeometry(left, top, size, size);
    WriteButtonObjectKeys(button);
    button->setCaption(QString());

    // The object's name is also the name of its picture file, so each swap key has a separate copy
    // that does not depend on the program data.
    const QString name = button->objectName();
    const QString pictures = w->DataFolder() + QStringLiteral("billeder/");
    QDir().mkpath(pictures);
    const QString file = pictures + name + QStringLiteral(".png");
    // The loader would take a picture of the same name in the older format first.
    QFile::remove(pictures + name + QStringLiteral(".bmp"));
    // The label may hold no picture; SpellSwapKeyPicture then draws one, as it is given no file to
    // load.
    QImage picture = imgSwap->pixmap().toImage();
    if (picture.isNull())
        picture = SpellSwapKeyPicture(QString());
    // A refused or failed save does not end the method: a failure is logged and the key is
    // finished all the same.
    if (core::MayWriteProjectDataFile(w->DataFolder(), file)) {
        const core::Status saved =
            core::pictures::SavePngByExtension(core::pictures::PngPicture::fromImageWithAlpha(picture), file);
        if (!saved)
            qWarning("The swap key's picture was not stored: %s", qPrintable(saved.details()));
    }
    // The same scaled margin goes to the picture's placing and to the stored keys, so the two
    // agree.
    const int margin = ScaleToProject(10, false);
    PlaceButtonImage(false, file, button, margin);
    button->setTextAlignment(controls::atBottom);
    button->setFont(spellButtonFont(button->font(), kSpellSwapFontSize, w->PixelsPerInch()));
    core::ApplyTaskKeys(w->ProjectIni(), core::SpellSwapKeyKeys(name, margin));
    // The lone key from the panel has no surrounding run that would write the project file, so the
    // method does it itself.
    WriteProjectFile();
    return button;
}

// Works on the shared page lists by reference and saves them when a line was really changed. False
// means the lists were left as they were. The main window is not tested here, so the caller must
// have done it.
bool TSpellPanel::renameCurrentPage(const QString &line)
{
    MainWindowServices *w = mainWindow();
    EditorPageList &pages = pageList();
    if (!core::RenamePageLine(pages.lists, w->CurrentPage(), line))
        return false;
    SavePageLists();
    return true;
}

// Makes one key from its layout entry and appends its name to `names`. A button that could not be
// made is left out, so the list holds just the keys that exist. The main window must be there.
void TSpellPanel::addKeyboardKey(const core::SpellKey &key, bool locked, double fontFactor, QStringList &names)
{
    MainWindowServices *w = mainWindow();
    // CreateButtonObject takes the height before the width, the reverse of setGeometry; a mix-up
    // would not show on square keys.
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(key.rect.height, key.rect.width, false));
    if (!button)
        return;
    const QString name = button->objectName();
    button->setGeometry(key.rect.left, key.rect.top, key.rect.width, key.rect.height);
    button->setCaption(key.caption);
    // Keys made smaller to fit the page keep their letter whole.
    button->setFont(fontFactor < 1.0 ? core::fontFromStored(QStringLiteral("Arial"),
                                                            std::max(8, int(std::lround(kSpellKeyFontSize * fontFactor))),
                                                            core::FontStyleBold)
                                     : mbClick->font());
    button->setFontColor(0);
    core::IniDocument &ini = w->ProjectIni();
    // The stored name of the key font; the writer keeps a Windows name that maps to the
    // family drawn.
    ini.writeString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
    WriteButtonObjectKeys(button);
    // Applied after the writer, so the task's own values are the last ones put under this name.
    core::ApplyTaskKeys(ini, core::SpellKeyboardKeyKeys(name, key.caption, locked));
    names << name;
}

// Depends on the ticked keyboard, the line, the project's scale and the page's size, and creates
// no objects. That is what lets the run lay out every line before it touches a page.
core::SpellPageLayout TSpellPanel::layoutFor(const QString &line) const
{
    MainWindowServices *w = mainWindow();
    return core::SpellPageLayoutFor(chosenKeyboard(), line, w->ProjectScale(), w->Form()->size());
}

// A rehearsal on plain rectangles of what buildSpellPage later does to real controls: centre the
// letters, then look for a place free of the arrows. The rectangles found are dropped and just the
// yes or no is used. A change to the centring or the clearing there needs the same change here, or
// the test answers for another page than the one built.
bool TSpellPanel::keysFitOnPage(const core::SpellPageLayout &layout) const
{
    if (!layout.keysFit)
        return false;
    MainWindowServices *w = mainWindow();
    const QSize page = w->Form()->size();
    QList<QRect> letters;
    QList<QRect> others;
    const bool fromWord = chosenKeyboard() == core::SpellKeyboard::FromWord;
    // Letters are kept apart for the word's own keyboard alone, since that is the one centred as a
    // group. With the other keyboards every key lands in `others` and the centring below has
    // nothing to move.
    for (const core::SpellKey &key : layout.keys)
        (fromWord && !key.swap ? letters : others) << QRect(key.rect.left, key.rect.top, key.rect.width, key.rect.height);
    // The letters of the word are centred on the page as a group before the arrows are looked at.
    QRect group;
    for (const QRect &letter : letters)
        group |= letter;
    // For a page 800 wide and a group 300 wide starting at 100, the shift is (800 - 300) / 2 - 100
    // = 150, so the group starts at 250 with equal room on both sides.
    const int shift = (page.width() - group.width()) / 2 - group.left();
    for (QRect &letter : letters)
        letter.translate(shift, 0);
    // The keys may use the page from below the lowest of the three fields, plus a gap, down to the
    // bottom edge.
    int roomTop = 0;
    for (const core::TaskRect &field : {layout.picture, layout.answer, layout.help})
        roomTop = std::max(roomTop, field.top + field.height + core::SpellKeyGap(w->ProjectScale()));
    // The last argument is how far the keys may still shrink. The layout may already have made
    // them smaller, so the limit is divided by that factor: were the limit 0.5 and the factor 0.8,
    // another 0.625 would be allowed. The cap of 1.0 keeps it from asking for larger keys.
    const core::ClearedGroup kept =
        core::KeepClearOfArrows(letters + others, PageTurnArrowAreas(),
                                QRect(0, roomTop, page.width(), page.height() - roomTop),
                                std::min(1.0, core::kSpellSmallestKeys / layout.keyFactor));
    return kept.clearance != core::ArrowClearance::None;
}

// Builds one task on the page that is current now, so a new page must have been inserted before
// the call. The layout must be the one made for this same line. An object that cannot be created
// leaves its name empty and the rest of the page is still built.
void TSpellPanel::buildSpellPage(const QString &line, const core::SpellPageLayout &layout)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &ini = w->ProjectIni();
    const int page = w->CurrentPage();
    const int clientHeight = w->Form()->height();
    const int ppi = w->PixelsPerInch();
    const core::SpellKeyboard keyboard = chosenKeyboard();
    ClearSelection();

    // The picture field: the author double-clicks it to give it the word's picture.
    QString pictureField;
    if (auto *picture = qobject_cast<controls::TZelbutton *>(
            CreateButtonObject(layout.picture.height, layout.picture.width, true))) {
        picture->setGeometry(layout.picture.left, layout.picture.top, layout.picture.width, layout.picture.height);
        WriteButtonObjectKeys(picture);
        pictureField = picture->objectName();
        // Set after the general writer has stored the button, so that the lock is the value that
        // stays.
        ini.writeBool(pictureField, QStringLiteral("Locked"), true);
    }

    QString answerField;
    if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(CreateTextFieldObject())) {
        const core::TaskRect &r = layout.answer;
        field->setGeometry(r.left, r.top, r.width, r.height);
        field->setReadOnly(false);
        QFont font = field->font();
        font.setPointSize(ScaleToProject(50, false));
        field->setFont(font);
        field->setCurrentFont(font);
        answerField = field->objectName();
        WriteTextFieldObjectKeys(field);
        // The answer field gets the line itself, along with its rectangle, the page number and the
        // page's height.
        core::ApplyTaskKeys(ini, core::SpellAnswerFieldKeys(answerField, r, line, page, clientHeight));
    }

    QString helpButton;
    if (cbHelp->isChecked()) {
        if (auto *help = qobject_cast<controls::TZelbutton *>(
                CreateButtonObject(layout.help.height, layout.help.width, true))) {
            help->setGeometry(layout.help.left, layout.help.top, layout.help.width, layout.help.height);
            help->setCaption(line);
            help->setColor(16777215);
            help->setColorOver(16777215);
            help->setColorDown(16777215);
            help->setFont(spellButtonFont(help->font(), ScaleToProject(30, false), ppi));
            helpButton = help->objectName();
            WriteButtonObjectKeys(help);
            core::ApplyTaskKeys(ini, core::SpellHelpButtonKeys(helpButton, line));
        }
    }

    // The letters of the word change places when the page opens; the others stay put.
    const bool fromWord = keyboard == core::SpellKeyboard::FromWord;
    // Names of the keys made, in two lists: the letters can be handed on as a group of their own,
    // and both are joined again for the arrow check at the end.
    QStringList letterKeys;
    QStringList swapKeys;
    for (const core::SpellKey &key : layout.keys) {
        if (!key.swap) {
            addKeyboardKey(key, !fromWord, layout.keyFactor, letterKeys);
            continue;
        }
        // The letters made so far are centred before the swap key exists, so it takes no part in
        // their group. This counts on the layout listing the letters ahead of the swap key. The
        // selection is emptied afterwards so that it does not leak into the next step.
        if (fromWord && !letterKeys.isEmpty()) {
            w->setMeSelectList(letterKeys);
            callIfFilled(editingRoutines().centreSelectionHorizontally, false);
            ClearSelection();
            w->setMeSelectList({});
        }
        if (const controls::TZelbutton *swap = AddSwapKey(key.rect.width, key.rect.left, key.rect.top, false))
            swapKeys << swap->objectName();
    }

    // Runs once all the names are known. The letter names are passed for the from-word keyboard
    // alone; the other keyboards give an empty list.
    core::ApplyTaskKeys(ini, core::SpellPageKeys(page, answerField, pictureField, helpButton,
                                                 fromWord ? letterKeys : QStringList()));

    // Only the point timeline: the answer field's success starts it, and it turns the page.
    m_form->cbRightTimeline->setChecked(false);
    m_form->cbWrongTimeline->setChecked(false);
    m_form->cbPointTimeline->setChecked(true);
    m_form->lbAddRightWrongTimelinesDblClick(core::FeedbackVariant::Normal);

    // The page was shown again: its objects are new controls, centred as one group.
    w->setMeSelectList(w->meObject());
    callIfFilled(editingRoutines().centreSelectionHorizontally, true);
    keepKeysClearOfArrows(letterKeys + swapKeys, {pictureField, answerField, helpButton},
                          std::min(1.0, core::kSpellSmallestKeys / layout.keyFactor));
}

// Moves or shrinks the named keys until they are clear of the page-turn arrows, and stores those
// that changed. It looks the controls up by name, so it can follow a step that made them anew.
// Names that are empty or no longer on the page are passed over.
void TSpellPanel::keepKeysClearOfArrows(const QStringList &keyNames, const QStringList &above, double smallest)
{
    MainWindowServices *w = mainWindow();
    QWidget *page = w ? w->Form() : nullptr;
    if (!page)
        return;
    // The keyboard may rise up to the fields above it, never over them.
    int roomTop = 0;
    for (const QString &name : above)
        if (const QWidget *field = name.isEmpty() ? nullptr : MainFormWidget(name))
            roomTop = std::max(roomTop, field->geometry().bottom() + 1 + core::scaleToProject(w->ProjectScale(), 5, true));
    // The two lists grow together, so that index i means the same key in both and in the result.
    QList<QWidget *> keys;
    QList<QRect> places;
    for (const QString &name : keyNames)
        if (QWidget *key = MainFormWidget(name)) {
            keys << key;
            places << key->geometry();
        }
    const QList<QRect> kept =
        KeepTargetsClearOfArrows(places, QRect(0, roomTop, page->width(), page->height() - roomTop), smallest);
    for (qsizetype i = 0; i < keys.size() && i < kept.size(); ++i) {
        // A key that kept its place needs no new geometry and no writing.
        if (kept.at(i) == places.at(i))
            continue;
        QWidget *key = keys.at(i);
        // A key made smaller keeps its letter whole: its font goes with it.
        if (kept.at(i).width() < places.at(i).width() && places.at(i).width() > 0) {
            // A key going from 80 to 60 wide has f = 0.75, so a 48 pixel font becomes 36.
            const double f = double(kept.at(i).width()) / places.at(i).width();
            QFont font = key->font();
            // A QFont is sized in pixels or in points and reports -1 for the other, so the unit in
            // use is the one scaled.
            if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * f))));
            else if (font.pointSizeF() > 0)
                font.setPointSizeF(std::max(1.0, font.pointSizeF() * f));
            key->setFont(font);
        }
        key->setGeometry(kept.at(i));
        // Written after the font and geometry are set, so that the stored keys can match what is
        // shown.
        WriteButtonObjectKeys(key);
    }
}

// Runs the series in three stages: lay out and test all lines, ask about the page's name, then
// build. Until the last stage nothing in the project is changed, so the early returns leave it as
// it was.
void TSpellPanel::btnClickWriteExClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Outside edit mode no page can be inserted: every word would pile onto one page.
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    // With the lines cat, dog and sun the list is sun, dog, cat: sun goes on the current page, and
    // dog and cat each get an inserted page.
    const QStringList lines = core::SpellLinesLastFirst(m_form->meClickWrite->toPlainText());
    // Every page is laid before the first is made: a line whose keys the page cannot hold
    // would leave a task the learner cannot finish, and half a series is worse than none.
    QList<core::SpellPageLayout> layouts;
    for (const QString &line : lines) {
        layouts << layoutFor(line);
        // The first line that does not fit ends the whole run, and the warning names it.
        if (!keysFitOnPage(layouts.last())) {
            core::dialogs().warning(
                core::TranslateText(QStringLiteral("Tasterne til \"%1\" kan ikke være på siden fri af sideskiftpilene. "
                                                   "Skriv færre forskellige tegn på linjen, vælg et andet tastatur "
                                                   "eller gør siden større."))
                    .arg(line),
                core::TranslateText(QStringLiteral("Klik og stav")));
            return;
        }
    }
    // The page the author stands on takes the last word as its name: the name may have been
    // chosen with care, so it is changed only when the author says so (the tasks are made
    // either way).
    bool rename = false;
    if (!lines.isEmpty()) {
        const QString now = core::GetPageCaption(pageList().lists, w->CurrentPage());
        const QString next = core::PageNameForList(lines.first());
        // An equal name skips the question, as there is nothing for the author to decide.
        rename = now == next
                 || core::dialogs().question(core::TranslateText(QStringLiteral("Den aktuelle side \"%1\" får navnet \"%2\".\n"
                                                                                "Vil du omdøbe siden?"))
                                                 .arg(now, next),
                                             core::TranslateText(QStringLiteral("Klik og stav")));
    }
    // Locals are destroyed in reverse order, so the write batch ends first and the wait cursor
    // stays up until it has.
    SpellBusyCursor busy;
    ProjectFileWriteBatch oneWrite;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (i == 0) {
            if (rename)
                renameCurrentPage(line);
        }
        else if (!callIfFilled(editingRoutines().insertNewPage, PageInsertCaller::TaskTemplate, line, false, false))
            break;
        buildSpellPage(line, layouts.at(i));
    }
    WriteProjectFile();
}

// The parts are joined without a separator, so the installed data folder has to end in one.
QString SpellSwapKeyPictureFile()
{
    return core::InstalledDataFolder() + QStringLiteral("keys/swapkey.png");
}

// Gives a usable picture in every case: the file's if it loads and is not empty, otherwise one
// drawn here. A missing file is logged when a name was given.
QImage SpellSwapKeyPicture(const QString &file)
{
    QImage picture;
    core::pictures::PngPicture png;
    if (!file.isEmpty() && core::pictures::LoadPictureAsPng(file, png).ok() && !png.isEmpty())
        picture = png.toImage();
    if (!picture.isNull())
        return picture;
    if (!file.isEmpty())
        qWarning("The swap key's picture is missing from the program data (%s); a plain one is drawn",
                 qPrintable(file));
    // A key face with an arrow up and an arrow down, as the program data's picture shows.
    constexpr int size = 85;
    picture = QImage(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; the corners outside the rounded
    // face then stay see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 3));
    painter.setBrush(QColor(245, 240, 225));
    // The 3 wide pen lies half on each side of the edge. With edges at 2 and 83 it covers 0.5 to
    // 84.5, so the outline is not cut off in an 85 wide picture.
    painter.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 11, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 60, 140));
    const QPolygonF up({{27, 15}, {44, 37}, {35, 37}, {35, 66}, {20, 66}, {20, 37}, {10, 37}});
    // The up arrow turned half round in the 85 square: each point x, y becomes 85 - x, 85 - y, so
    // the tip 27, 15 turns into 58, 70.
    const QPolygonF down({{58, 70}, {75, 48}, {65, 48}, {65, 19}, {50, 19}, {50, 48}, {41, 48}});
    painter.drawPolygon(up);
    painter.drawPolygon(down);
    return picture;
}

// Each entry pairs an object name with its Danish and its English text. A name changed in the
// constructor must be changed here as well.
void AppendSpellPanelCaptions(CaptionTexts &t)
{
    t.add("Label19", u"Skriv ord eller sætninger under hinanden", u"Enter words or phrases below each other");
    t.add("cbQWERTY", u"Indsæt QWERTY tastatur", u"Insert QWERTY keyboard");
    t.add("cbAlfabet", u"Indsæt Alfabetisk tastatur", u"Insert alphabetical keyboard");
    t.add("cbFromWord", u"Indsæt kun bogstaver fra ord", u"Insert only letters from words");
    t.add("cbNumbers", u"Indsæt tal (0...9)", u"Insert numbers (0...9)");
    t.add("cbHelp", u"Indsæt hjælpetekst (Vises ved klik på billedfelt)",
          u"Insert a help text (Appears when clicking on the image)");
    t.add("btnClickWriteEx", u"Udfør", u"Execute");
}

} // namespace quorelle::editor
