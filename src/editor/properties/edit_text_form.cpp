/*
 * Edits a page's text field in place: a layer over the main window shows a darkened picture of it,
 * with an editable box where the field stands and a movable toolbar panel. EditTextInPlace drives
 * one edit from start to end: it copies the field into the box as RTF, shows the layer, waits in a
 * nested event loop, and hands the text to GiveEditedTextBack. Meanwhile the toolbar handlers
 * format the box, and some also write to the project under the name in editedObj. FUpdating is
 * raised while code fills the controls, so that their change handlers do not take this for the
 * user's input.
 */
#include "editor/properties/edit_text_form.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/button_texts.h"
#include "controls/services/paste_guard.h"
#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_edits.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/text_field_link_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// The editor is a child of the main window's form and dies with it. The QPointer then turns null
// by itself, and fmEditText makes a new one.
QPointer<TfmEditText> editTextInstance;

// The field on the page, not the box in this layer. Several commands use it as a precondition and
// do nothing when no text field is selected.
controls::TRichEditWithLinks *selectedField()
{
    return SelectedTextFieldControl();
}

QToolButton *toolButton(QToolBar *bar, const char *name, const QString &text, const QString &hint, bool checkable = false)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    // Without this a click would take the focus out of the text box. The buttons work on the box's
    // selection, and typing should go on straight after a click.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

// The font is stored by the text properties window, so nothing is stored when that window has not
// been made. The lookup does not create it.
void storeFieldFont()
{
    if (TFmTekst *window = existingFmTekst())
        window->StoreTextFieldFont();
}

} // namespace

// Builds the controls first, connects them next and translates them last. The range of edFontSize
// is set before its signal is connected, because raising the minimum to 1 moves the value from 0
// and would already call edFontSizeChange.
TfmEditText::TfmEditText(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmEditText"));
    // Tells Qt not to clear the background before painting. Prepare stretches Image1 over the
    // whole layer, so the picture covers it anyway.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->installEventFilter(this);

    RichEditWithLinks1 = new controls::TRichEditWithLinks(this);
    RichEditWithLinks1->setObjectName(QStringLiteral("RichEditWithLinks1"));
    RichEditWithLinks1->setAcceptRichText(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->installEventFilter(this);
    auto *rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(3, 3, 3, 3);
    rows->setSpacing(1);
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    StandardToolBar = new QToolBar(Panel1);
    StandardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    // The toolbars cover much of the panel, so a press on their empty parts must start a drag as
    // well. The buttons have no filter and keep their clicks.
    for (QToolBar *bar : {ToolBar1, StandardToolBar})
        bar->installEventFilter(this);

    btnLoadFile = toolButton(ToolBar1, "btnLoadFile", QStringLiteral("📂"), QStringLiteral("Indlæs tekstfil"));
    ToolBar1->addSeparator();
    CutButton = toolButton(ToolBar1, "CutButton", QStringLiteral("✂"), QStringLiteral("Klip tekst"));
    CopyButton = toolButton(ToolBar1, "CopyButton", QStringLiteral("⎘"), QStringLiteral("Kopier tekst"));
    PasteButton = toolButton(ToolBar1, "PasteButton", QStringLiteral("📋"), QStringLiteral("Indsæt tekst"));
    UndoButton = toolButton(ToolBar1, "UndoButton", QStringLiteral("↶"), QStringLiteral("Fortryd"));
    ToolBar1->addSeparator();
    LeftAlign = toolButton(ToolBar1, "LeftAlign", QStringLiteral("⯇"), QStringLiteral("Venstrestil tekst"), true);
    CenterAlign = toolButton(ToolBar1, "CenterAlign", QStringLiteral("≡"), QStringLiteral("Center tekst"), true);
    RightAlign = toolButton(ToolBar1, "RightAlign", QStringLiteral("⯈"), QStringLiteral("Højrestil tekst"), true);
    ToolBar1->addSeparator();
    MargenDown = toolButton(ToolBar1, "MargenDown", QStringLiteral("⇤"), QStringLiteral("Mindre margen"));
    MargenUp = toolButton(ToolBar1, "MargenUp", QStringLiteral("⇥"), QStringLiteral("Større margen"));
    ToolBar1->addSeparator();
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", QStringLiteral("🔗"), QStringLiteral("Indsæt hyperlink"));
    // The hint is left empty here and comes from TranslateEditTextForm, which the constructor
    // calls at its end.
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", QStringLiteral("⛓✕"), QString());
    btnOK = new QPushButton(QStringLiteral("OK"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFocusPolicy(Qt::NoFocus);

    FontName = new QComboBox(StandardToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QStringLiteral("Fontnavn"));
    FontName->setMaxVisibleItems(10);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontName->addItems(families);
    // The list takes the focus by a click but not by the Tab key. FontNameChange ends in
    // afterFormat, which gives the focus back to the text box.
    FontName->setFocusPolicy(Qt::ClickFocus);
    StandardToolBar->addWidget(FontName);
    edFontSize = new QSpinBox(StandardToolBar);
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    edFontSize->setToolTip(QStringLiteral("Fontstørrelse"));
    edFontSize->setRange(1, 200);
    StandardToolBar->addWidget(edFontSize);
    StandardToolBar->addSeparator();
    BoldButton = toolButton(StandardToolBar, "BoldButton", QStringLiteral("F"), QStringLiteral("Fed skrift"), true);
    ItalicButton = toolButton(StandardToolBar, "ItalicButton", QStringLiteral("K"), QStringLiteral("Italic"), true);
    UnderlineButton = toolButton(StandardToolBar, "UnderlineButton", QStringLiteral("U"), QStringLiteral("Understreg"), true);
    BulletsButton = toolButton(StandardToolBar, "BulletsButton", QStringLiteral("•"), QStringLiteral("Punktopstilling"), true);
    StandardToolBar->addSeparator();
    FontColor = toolButton(StandardToolBar, "FontColor", QStringLiteral("A"), QStringLiteral("Tekstfarve"));
    SelBackColor = toolButton(StandardToolBar, "SelBackColor", QStringLiteral("▇"),
                              QStringLiteral("Baggrundsfarve for markeret tekst"));
    QFont bold = BoldButton->font();
    bold.setBold(true);
    BoldButton->setFont(bold);

    auto *top = new QHBoxLayout;
    top->addWidget(ToolBar1);
    top->addStretch();
    top->addWidget(btnOK);
    rows->addLayout(top);
    rows->addWidget(StandardToolBar);
    Panel1->adjustSize();
    Panel1->hide();

    connect(btnOK, &QPushButton::clicked, this, &QWidget::hide);
    connect(btnLoadFile, &QToolButton::clicked, this, [this] { btnLoadFileClick(); });
    connect(CutButton, &QToolButton::clicked, this, [this] { CutButtonClick(); });
    connect(CopyButton, &QToolButton::clicked, this, [this] { CopyButtonClick(); });
    connect(PasteButton, &QToolButton::clicked, this, [this] { PasteButtonClick(); });
    connect(UndoButton, &QToolButton::clicked, this, [this] { UndoButtonClick(); });
    connect(LeftAlign, &QToolButton::clicked, this, [this] { AlignClick(Qt::AlignLeft); });
    connect(CenterAlign, &QToolButton::clicked, this, [this] { AlignClick(Qt::AlignHCenter); });
    connect(RightAlign, &QToolButton::clicked, this, [this] { AlignClick(Qt::AlignRight); });
    connect(MargenDown, &QToolButton::clicked, this, [this] { MargenClick(-3); });
    connect(MargenUp, &QToolButton::clicked, this, [this] { MargenClick(3); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    connect(BoldButton, &QToolButton::clicked, this, [this] { BoldButtonClick(); });
    connect(ItalicButton, &QToolButton::clicked, this, [this] { ItalicButtonClick(); });
    connect(UnderlineButton, &QToolButton::clicked, this, [this] { UnderlineButtonClick(); });
    connect(BulletsButton, &QToolButton::clicked, this, [this] { BulletsButtonClick(); });
    connect(FontColor, &QToolButton::clicked, this, [this] { FontColorClick(); });
    connect(SelBackColor, &QToolButton::clicked, this, [this] { SelBackColorClick(); });
    // textActivated comes from a choice by the user, not from setCurrentText in SelectionChange.
    // The spin box's valueChanged on the next line also fires when code sets the value, so
    // edFontSizeChange depends on FUpdating to tell the two apart.
    connect(FontName, &QComboBox::textActivated, this, [this] { FontNameChange(); });
    connect(edFontSize, &QSpinBox::valueChanged, this, [this] { edFontSizeChange(); });
    // Both signals are needed: a selection can be dropped without the cursor's position moving,
    // and then selectionChanged alone reports it.
    connect(RichEditWithLinks1, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(RichEditWithLinks1, &QTextEdit::selectionChanged, this, [this] { SelectionChange(); });

    hide();
    TranslateEditTextForm();
}

TfmEditText::~TfmEditText() = default;

void TfmEditText::showEvent(QShowEvent *event)
{
    // The toolbar is made once; a language chosen since then shows the next time it opens.
    TranslateEditTextForm();
    QWidget::showEvent(event);
}

void TfmEditText::keyPressEvent(QKeyEvent *event)
{
    // Esc ends the editing as OK does: the text goes back to the field either way.
    if (!controls::CloseOnEscape(this, event))
        QWidget::keyPressEvent(event);
}

// OK, Esc and a click on the frozen picture all end in a hide, so this is the one place that
// reports the end. EditTextInPlace waits for closed to leave its event loop.
void TfmEditText::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit closed();
}

bool TfmEditText::eventFilter(QObject *watched, QEvent *event)
{
    // A click beside the text box lands on the frozen picture and ends the edit just as OK does.
    // The text is still given back.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        hide();
        return true;
    }
    const bool onPanel = watched == Panel1 || watched == ToolBar1 || watched == StandardToolBar;
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    if (onPanel && mouseEvent) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The panel moves with the pointer, inside the layer: no window places are needed.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            // Keeps the distance between pointer and panel corner, in global coordinates. Pressed
            // at (500, 300) with the panel at (100, 40), it is (400, 260); a move to (520, 310)
            // then puts the panel at (120, 50).
            m_dragFrom = mouse->globalPosition().toPoint() - Panel1->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            QPoint to = mouse->globalPosition().toPoint() - m_dragFrom;
            // Keeps the panel inside the layer: 800 wide with a panel of 300 allows x from 0 to
            // 500. The inner max matters when the panel is wider than the layer, since std::clamp
            // needs an upper bound that is not below the lower one.
            to.setX(std::clamp(to.x(), 0, std::max(0, width() - Panel1->width())));
            to.setY(std::clamp(to.y(), 0, std::max(0, height() - Panel1->height())));
            Panel1->move(to);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lays the layer over its parent and centres the panel on the field, 5 pixels above it. A field at
// x 200, 300 wide, with a panel of 400 gives 200 + 150 - 200 = 150. With the field's top at 100
// and a panel 60 high the panel starts at 35; a field top of 40 would give -25, so the panel goes
// below instead. QRect::bottom() is the last row inside the field, hence the extra 1 there.
void TfmEditText::Prepare(const QImage &picture, const QRect &fieldRect)
{
    setGeometry(parentWidget() ? parentWidget()->rect() : QRect(QPoint(), picture.size()));
    Image1->setGeometry(rect());
    Image1->setPixmap(QPixmap::fromImage(picture));
    RichEditWithLinks1->setGeometry(fieldRect);
    // The panel's size must be settled before the sums below, which use its width and height.
    Panel1->adjustSize();
    const int left = fieldRect.left() + fieldRect.width() / 2 - Panel1->width() / 2;
    const int topAbove = fieldRect.top() - Panel1->height() - 5;
    // A field at the top of the page leaves no room above it: the panel goes below the box
    // rather than over it.
    const int top = topAbove >= 0 ? topAbove : fieldRect.bottom() + 1 + 5;
    Panel1->move(std::clamp(left, 0, std::max(0, width() - Panel1->width())), top);
    Panel1->show();
    Panel1->raise();
}

// Doubles as the gate of the formatting commands: false means the controls are being filled and
// the caller must stop, with the format left untouched. Otherwise it gives the format of the
// selected text or, without a selection, the one the next typed character will get.
bool TfmEditText::CurrText(QTextCharFormat &format) const
{
    if (FUpdating)
        return false;
    const QTextCursor cursor = RichEditWithLinks1->textCursor();
    format = cursor.hasSelection() ? cursor.charFormat() : RichEditWithLinks1->currentCharFormat();
    return true;
}

// Merging changes just the properties set in the given format, so a new colour leaves bold and
// size alone. Without a selection no text changes; the format then goes to the box's current
// format and shows in what is typed next.
void TfmEditText::applyFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = RichEditWithLinks1->textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    RichEditWithLinks1->mergeCurrentCharFormat(format);
}

// The focus goes back to the text after a dialog or the font list has held it. The font is stored
// last, once the handler has finished with the box's own font.
void TfmEditText::afterFormat(bool storeFont)
{
    RichEditWithLinks1->setFocus();
    if (storeFont)
        storeFieldFont();
}

// The button has already flipped when clicked arrives, so isChecked() is the wanted state and not
// the old one. The QFont setter serves twice: it changes the box's font, and comparing it tells
// which character property to set. Any setter other than setBold and setItalic is treated as
// underline.
void TfmEditText::toggleStyle(QToolButton *button, void (QFont::*set)(bool))
{
    // The format read here is not used further; the call is made for its answer on whether the
    // command may run.
    QTextCharFormat f;
    if (!CurrText(f))
        return;
    // The style goes on the text and on the box's own font, which the field's stored font follows.
    QFont font = RichEditWithLinks1->font();
    (font.*set)(button->isChecked());
    QTextCharFormat style;
    if (set == &QFont::setBold)
        style.setFontWeight(button->isChecked() ? QFont::Bold : QFont::Normal);
    else if (set == &QFont::setItalic)
        style.setFontItalic(button->isChecked());
    else
        style.setFontUnderline(button->isChecked());
    applyFormat(style);
    RichEditWithLinks1->setFont(font);
    afterFormat(true);
}

void TfmEditText::BoldButtonClick()
{
    toggleStyle(BoldButton, &QFont::setBold);
}

void TfmEditText::ItalicButtonClick()
{
    toggleStyle(ItalicButton, &QFont::setItalic);
}

void TfmEditText::UnderlineButtonClick()
{
    if (selectedField())
        toggleStyle(UnderlineButton, &QFont::setUnderline);
}

void TfmEditText::FontNameChange()
{
    QTextCharFormat f;
    if (!CurrText(f))
        return;
    QTextCharFormat change;
    change.setFontFamilies({FontName->currentText()});
    applyFormat(change);
    QFont font = RichEditWithLinks1->font();
    font.setFamily(FontName->currentText());
    RichEditWithLinks1->setFont(font);
    afterFormat(true);
}

// Runs on each change of the value, also when SelectionChange or EditTextInPlace sets it. CurrText
// stops those calls because FUpdating is up, and nothing is written while the editor is hidden.
void TfmEditText::edFontSizeChange()
{
    QTextCharFormat f;
    if (!CurrText(f) || !isVisible())
        return;
    const int size = edFontSize->value();
    if (RichEditWithLinks1->textCursor().hasSelection()) {
        QTextCharFormat change;
        change.setFontPointSize(size);
        RichEditWithLinks1->textCursor().mergeCharFormat(change);
    } else {
        // No selection: the whole box takes the size, as its default does.
        QTextCursor all(RichEditWithLinks1->document());
        all.select(QTextCursor::Document);
        QTextCharFormat change;
        change.setFontPointSize(size);
        all.mergeCharFormat(change);
        // The merge above reaches existing characters. This one carries the size to text typed
        // next, which matters above all in an empty box.
        RichEditWithLinks1->mergeCurrentCharFormat(change);
    }
    QFont font = RichEditWithLinks1->font();
    font.setPointSize(size);
    RichEditWithLinks1->setFont(font);
    RichEditWithLinks1->setFocus();
    // The project keeps one size for the field: the last one chosen, whether it went to a
    // selection or to the whole box. EditTextInPlace reads the same key when the next edit starts.
    if (MainWindowServices *w = mainWindow(); w && !editedObj.isEmpty()) {
        w->ProjectIni().writeInteger(editedObj, QStringLiteral("stFontSize"), size);
        WriteProjectFile();
    }
}

void TfmEditText::FontColorClick()
{
    QTextCharFormat f;
    if (!CurrText(f))
        return;
    // The dialog opens on the text's present colour. Cancelling gives no value: text and box
    // colour stay as they are, and only the focus and font steps below still run.
    const std::optional<QColor> colour = ChooseColor(f.foreground().color());
    if (colour) {
        QTextCharFormat change;
        change.setForeground(*colour);
        applyFormat(change);
        // The box remembers this as its plain text colour, and SetHyperlinkColor goes back to it
        // when a link is removed.
        RichEditWithLinks1->setFontColor(core::colorToWindows(*colour));
    }
    afterFormat(true);
}

void TfmEditText::SelBackColorClick()
{
    QTextCharFormat f;
    if (!CurrText(f) || !selectedField())
        return;
    // The dialog starts at yellow and not at the present background. The colour is merged through
    // a copy of the cursor, so without a selection no text changes. The font is not stored, as a
    // background is no part of it.
    const std::optional<QColor> colour = ChooseColor(Qt::yellow);
    if (colour) {
        QTextCharFormat change;
        change.setBackground(*colour);
        QTextCursor cursor = RichEditWithLinks1->textCursor();
        cursor.mergeCharFormat(change);
    }
    RichEditWithLinks1->setFocus();
}

void TfmEditText::AlignClick(Qt::Alignment alignment)
{
    if (FUpdating)
        return;
    RichEditWithLinks1->setAlignment(alignment);
    // The three buttons are checkable but form no exclusive group, so each is set by hand. This
    // also presses a button again when the user clicks the one already down, which would otherwise
    // pop up while its alignment still holds.
    LeftAlign->setChecked(alignment == Qt::AlignLeft);
    CenterAlign->setChecked(alignment == Qt::AlignHCenter);
    RightAlign->setChecked(alignment == Qt::AlignRight);
    RichEditWithLinks1->setFocus();
    if (MainWindowServices *w = mainWindow(); w && !editedObj.isEmpty()) {
        // The project stores the alignment as one of three words; anything that is neither centred
        // nor right is stored as left.
        const char *stored = alignment == Qt::AlignHCenter ? "taCenter"
                             : alignment == Qt::AlignRight ? "taRightJustify"
                                                           : "taLeftJustify";
        w->ProjectIni().writeString(editedObj, QStringLiteral("stAlignment"), QLatin1String(stored));
    }
}

void TfmEditText::BulletsButtonClick()
{
    if (FUpdating)
        return;
    QTextCursor cursor = RichEditWithLinks1->textCursor();
    if (BulletsButton->isChecked()) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList *list = cursor.currentList()) {
        // Every paragraph of the selection leaves the list.
        const int from = std::min(cursor.anchor(), cursor.position());
        // The anchor lies after the position when the user selected backwards, so the two are put
        // in order first. With anchor 40 and position 12 the loop runs from the paragraph holding
        // 12 through the last one that starts at 40 or before.
        const int to = std::max(cursor.anchor(), cursor.position());
        for (QTextBlock b = RichEditWithLinks1->document()->findBlock(from); b.isValid() && b.position() <= to;
             b = b.next()) {
            if (QTextList *l = b.textList()) {
                l->remove(b);
                QTextCursor c(b);
                // The format must be read after remove(): before it, the format still ties the
                // paragraph to the list, and setting it again would put the paragraph back. Qt
                // also adds the list's indent to a removed paragraph, which is why the indent is
                // set to 0.
                QTextBlockFormat plain = b.blockFormat();
                plain.setIndent(0);
                c.setBlockFormat(plain);
            }
        }
        Q_UNUSED(list);
    }
    RichEditWithLinks1->setFocus();
}

// The first-line indent moves by the step and the right margin follows it, but not below 0. From
// 0, two steps of 3 give 6 for both; one step of -3 gives an indent of -3 and a margin of 0. With
// a selection, the paragraphs in it all get the format read at the cursor.
void TfmEditText::MargenClick(int step)
{
    if (FUpdating)
        return;
    QTextCursor cursor = RichEditWithLinks1->textCursor();
    QTextBlockFormat f = cursor.blockFormat();
    const double first = f.textIndent() + step;
    f.setTextIndent(first);
    f.setRightMargin(std::max(0.0, first));
    cursor.setBlockFormat(f);
}

// The text is cut from the box, but the editor's key routines are called with the field on the
// page, as if Ctrl+X had been typed there: key down before the change and key up after it.
// PasteButtonClick does the same with Ctrl+V.
void TfmEditText::CutButtonClick()
{
    controls::TRichEditWithLinks *field = selectedField();
    if (field)
        callIfFilled(editingRoutines().textFieldKeyDown, field, Qt::Key_X, Qt::ControlModifier);
    RichEditWithLinks1->cut();
    if (field)
        callIfFilled(editingRoutines().textFieldKeyUp, field, Qt::Key_X, Qt::ControlModifier);
}

void TfmEditText::CopyButtonClick()
{
    RichEditWithLinks1->copy();
}

void TfmEditText::PasteButtonClick()
{
    controls::TRichEditWithLinks *field = selectedField();
    if (field)
        callIfFilled(editingRoutines().textFieldKeyDown, field, Qt::Key_V, Qt::ControlModifier);
    controls::PasteFromClipboard(RichEditWithLinks1);
    if (field)
        callIfFilled(editingRoutines().textFieldKeyUp, field, Qt::Key_V, Qt::ControlModifier);
}

// Steps back within the box's own history. The undo entry for the edit as a whole is a separate
// one, made in EditTextInPlace before the box opens.
void TfmEditText::UndoButtonClick()
{
    if (selectedField())
        RichEditWithLinks1->undo();
}

// The file is loaded into the selected field on the page and not into the box, so it needs both
// the main window and a selected text field. The box is then refilled from the field through RTF.
void TfmEditText::btnLoadFileClick()
{
    controls::TRichEditWithLinks *field = selectedField();
    if (!mainWindow() || !field)
        return;
    callIfFilled(editingRoutines().loadTextFileIntoSelectedField);
    // The box shows what the field now holds, or closing would put the old text back.
    const QByteArray rtf = core::writeRtf(field->document());
    RichEditWithLinks1->clear();
    (void)core::readRtf(rtf, RichEditWithLinks1->document());
}

// Changes the look alone: blue and underlined for a link, the box's plain colour without underline
// otherwise. What makes the text a link is its entry in TextFieldLinks, which the callers keep.
void TfmEditText::SetHyperlinkColor(bool Hyperlink)
{
    QTextCharFormat change;
    if (Hyperlink) {
        change.setFontUnderline(true);
        change.setForeground(QColor(Qt::blue));
    } else {
        change.setFontUnderline(false);
        change.setForeground(core::colorFromWindows(RichEditWithLinks1->fontColor()));
    }
    applyFormat(change);
}

void TfmEditText::ToolButton1Click()
{
    if (!selectedField())
        return;
    QTextCursor cursor = RichEditWithLinks1->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    // With two or more existing links in the selection it would be unclear which one the new link
    // extends, so the command stops before it changes the look or adds an entry.
    if (MergeOverlappingLink(RichEditWithLinks1, start, length) >= 2) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Der må højst være ét eksisterende link i \"markeringen\"")));
        return;
    }
    SetHyperlinkColor(true);
    // The selection is read again because the merge above works on the box itself; the entry must
    // match the selection as it is now. Entries hold start and length: a selection from 10 to 15
    // becomes (10, 5). An empty selection adds none.
    cursor = RichEditWithLinks1->textCursor();
    const int from = cursor.selectionStart();
    const int count = cursor.selectionEnd() - from;
    MainWindowServices *w = mainWindow();
    if (w && count > 0) {
        w->TextFieldLinks().entries.append(core::LinkEntry(from, count));
        StoreTextFieldLinks(editedObj);
    }
}

void TfmEditText::ToolButton3Click()
{
    if (!selectedField())
        return;
    const QTextCursor cursor = RichEditWithLinks1->textCursor();
    // Takes a start and a length, not two ends. The entries go first, then the link look, and the
    // remaining list is stored last.
    RemoveLinksInRange(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    SetHyperlinkColor(false);
    StoreTextFieldLinks(editedObj);
}

// Brings the toolbar in line with the text at the cursor. The early return for a hidden editor
// matters to EditTextInPlace: it fills the box before showing it with FUpdating already up, and
// running through here would lower that flag too soon.
void TfmEditText::SelectionChange()
{
    if (!isVisible())
        return;
    FUpdating = true;
    const auto done = qScopeGuard([this] { FUpdating = false; });
    const QTextCharFormat f = RichEditWithLinks1->textCursor().charFormat();
    const QFont font = f.font();
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderlineButton->setChecked(font.underline());
    BulletsButton->setChecked(RichEditWithLinks1->textCursor().currentList() != nullptr);
    // A format without a size of its own reports 0, and the spin box then keeps its value.
    // Fractions are cut off, so 10.5 shows as 10; FUpdating keeps edFontSizeChange from writing
    // that 10 back into the text.
    if (f.fontPointSize() > 0)
        edFontSize->setValue(int(f.fontPointSize()));
    if (!font.family().isEmpty())
        FontName->setCurrentText(font.family());
    const Qt::Alignment a = RichEditWithLinks1->alignment();
    // Left stands for whatever is neither right nor centred, so justified text also shows as left.
    LeftAlign->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter)));
    RightAlign->setChecked(a & Qt::AlignRight);
    CenterAlign->setChecked(a & Qt::AlignHCenter);
}

// The first list holds the Danish texts and the second the English ones. The entries name the
// controls by the object names given in the constructor, so a renamed control must be renamed here
// in both lists. The underline letter is U in both languages and needs no entry.
void TfmEditText::TranslateEditTextForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QStringLiteral("btnLoadFile"), P::Hint, QStringLiteral("Indlæs tekstfil")},
            {QStringLiteral("CutButton"), P::Hint, QStringLiteral("Klip tekst")},
            {QStringLiteral("CopyButton"), P::Hint, QStringLiteral("Kopier tekst")},
            {QStringLiteral("PasteButton"), P::Hint, QStringLiteral("Indsæt tekst")},
            {QStringLiteral("UndoButton"), P::Hint, QStringLiteral("Fortryd")},
            {QStringLiteral("LeftAlign"), P::Hint, QStringLiteral("Venstrestil tekst")},
            {QStringLiteral("CenterAlign"), P::Hint, QStringLiteral("Center tekst")},
            {QStringLiteral("RightAlign"), P::Hint, QStringLiteral("Højrestil tekst")},
            {QStringLiteral("MargenDown"), P::Hint, QStringLiteral("Mindre margen")},
            {QStringLiteral("MargenUp"), P::Hint, QStringLiteral("Større margen")},
            {QStringLiteral("ToolButton1"), P::Hint, QStringLiteral("Indsæt hyperlink")},
            {QStringLiteral("ToolButton3"), P::Hint, QStringLiteral("Slet hyperlink")},
            {QStringLiteral("FontName"), P::Hint, QStringLiteral("Fontnavn")},
            {QStringLiteral("edFontSize"), P::Hint, QStringLiteral("Fontstørrelse")},
            {QStringLiteral("BoldButton"), P::Hint, QStringLiteral("Fed skrift")},
            {QStringLiteral("ItalicButton"), P::Hint, QStringLiteral("Italic")},
            {QStringLiteral("UnderlineButton"), P::Hint, QStringLiteral("Understreg")},
            {QStringLiteral("BulletsButton"), P::Hint, QStringLiteral("Punktopstilling")},
            {QStringLiteral("FontColor"), P::Hint, QStringLiteral("Tekstfarve")},
            {QStringLiteral("SelBackColor"), P::Hint, QStringLiteral("Baggrundsfarve for markeret tekst")},
            {QStringLiteral("BoldButton"), P::Caption, QStringLiteral("F")},
            {QStringLiteral("ItalicButton"), P::Caption, QStringLiteral("K")},
        },
        {
            {QStringLiteral("btnLoadFile"), P::Hint, QStringLiteral("Load a textfile")},
            {QStringLiteral("CutButton"), P::Hint, QStringLiteral("Cut text")},
            {QStringLiteral("CopyButton"), P::Hint, QStringLiteral("Copy text")},
            {QStringLiteral("PasteButton"), P::Hint, QStringLiteral("Paste text")},
            {QStringLiteral("UndoButton"), P::Hint, QStringLiteral("Undo")},
            {QStringLiteral("LeftAlign"), P::Hint, QStringLiteral("Left justify text")},
            {QStringLiteral("CenterAlign"), P::Hint, QStringLiteral("Center justify text")},
            {QStringLiteral("RightAlign"), P::Hint, QStringLiteral("Right justify text")},
            {QStringLiteral("MargenDown"), P::Hint, QStringLiteral("Decrease margin")},
            {QStringLiteral("MargenUp"), P::Hint, QStringLiteral("Increase margin")},
            {QStringLiteral("ToolButton1"), P::Hint, QStringLiteral("Insert hyperlink")},
            {QStringLiteral("ToolButton3"), P::Hint, QStringLiteral("Delete hyperlink")},
            {QStringLiteral("FontName"), P::Hint, QStringLiteral("Font name")},
            {QStringLiteral("edFontSize"), P::Hint, QStringLiteral("Font Size")},
            {QStringLiteral("BoldButton"), P::Hint, QStringLiteral("Bold")},
            {QStringLiteral("ItalicButton"), P::Hint, QStringLiteral("Italic")},
            {QStringLiteral("UnderlineButton"), P::Hint, QStringLiteral("Underline")},
            {QStringLiteral("BulletsButton"), P::Hint, QStringLiteral("Bullets")},
            {QStringLiteral("FontColor"), P::Hint, QStringLiteral("Text color")},
            {QStringLiteral("SelBackColor"), P::Hint, QStringLiteral("Background color (selected text)")},
            // The letters on the bold and italic buttons are the initials of the words.
            {QStringLiteral("BoldButton"), P::Caption, QStringLiteral("B")},
            {QStringLiteral("ItalicButton"), P::Caption, QStringLiteral("I")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Gives the one editor, made at first use, or null while there is no main form to lay it over. If
// the form has been replaced, the old editor is deleted and a new one is made on the present form,
// since the layer must cover its parent.
TfmEditText *fmEditText()
{
    MainWindowServices *w = mainWindow();
    QWidget *host = w ? w->Form() : nullptr;
    if (!host)
        return nullptr;
    if (!editTextInstance || editTextInstance->parentWidget() != host) {
        delete editTextInstance.data();
        editTextInstance = new TfmEditText(host);
        registerCaptionRoutine(QStringLiteral("TfmEditText"), editTextInstance,
                               [f = editTextInstance.data()] { f->TranslateEditTextForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmEditText"), editTextInstance);
    return editTextInstance;
}

void GiveEditedTextBack(const QTextDocument *edited, controls::TRichEditWithLinks *field)
{
    // The text comes back in memory, through the same codec as the files, so the field holds
    // exactly what its file will.
    const QByteArray rtf = core::writeRtf(edited);
    (void)core::readRtf(rtf, field->document());
    // The field's text has just been replaced, so its cursor is set afresh at the start, without a
    // selection.
    field->setTextCursor(QTextCursor(field->document()));
    core::ReportWrite(SaveTextFieldContent(field));
    MarkTextFieldLinks(field, true);
}

// Returns when the edit is over, not when the editor opens, because it waits in its own event
// loop. That loop lets the rest of the program run, so a second call can arrive meanwhile; the
// isVisible check turns it away.
void EditTextInPlace(controls::TRichEditWithLinks *given, QWidget *tekstWindow)
{
    MainWindowServices *w = mainWindow();
    TfmEditText *editor = fmEditText();
    if (!w || !editor || editor->isVisible())
        return;
    editor->FUpdating = true;
    // Lowers the flag on the early returns below. On the normal path it is dismissed, because the
    // flag must fall before the waiting starts.
    auto clearUpdating = qScopeGuard([editor] { editor->FUpdating = false; });
    // A given field becomes the selection, and the code below then reads the selection. Both ways
    // of calling thus continue alike, and the toolbar commands find the same field.
    if (given) {
        ClearSelection();
        SelectObjectByName(QString(), given);
    }
    controls::TRichEditWithLinks *field = selectedField();
    if (!field)
        return;
    const QString name = field->objectName();
    // The box starts from the field as the page holds it, not from its file: a file that
    // cannot be read now (a pulled stick) would start the edit empty, and the edit would be
    // saved over the real text once the file is back.
    const QByteArray shown = core::writeRtf(field->document());
    const core::Status readable = TextFieldTextHeld(field);
    // A trial run into a scratch document. If the text cannot be read in full, the user gets a
    // warning and the edit ends before the undo entry is made, the window is hidden or the box is
    // touched.
    QTextDocument probe;
    const core::Status copied = readable ? core::readRtf(shown, &probe) : readable;
    if (!copied) {
        qWarning("Text of %s not edited: %s", qPrintable(name), qPrintable(copied.details()));
        core::QueueWarning(core::TranslateText(QStringLiteral("Teksten kan ikke redigeres, fordi den ikke kunne læses:"))
                           + QStringLiteral("\n") + QDir::toNativeSeparators(TextFieldFilePath(name)) + QStringLiteral("\n\n")
                           + core::TranslateText(copied.message()));
        return;
    }
    // The name, not the pointer, identifies the field from here on. The toolbar uses it as the
    // project key, and the end of the edit uses it to find the field again.
    editor->editedObj = name;
    AddUndoEntry(QStringLiteral("EditText"), name);
    // Noted before the hide, since isVisible() would answer false afterwards.
    const bool tekstWasVisible = tekstWindow && tekstWindow->isVisible();
    if (tekstWindow)
        tekstWindow->hide();

    // The frozen picture is the main window as it draws itself, darkened.
    QWidget *host = w->Form();
    QImage picture = host->grab().toImage().convertToFormat(QImage::Format_RGB888);
    core::pictures::AdjustBitmapBrightness(picture, -210);
    // The layer fills the form from its top left corner, so a place in the form's coordinates is
    // also the right place in the layer.
    const QRect fieldRect(field->mapTo(host, QPoint(0, 0)), field->size());
    editor->Prepare(picture, fieldRect);

    controls::TRichEditWithLinks *box = editor->RichEditWithLinks1;
    // The box takes over the field's frame, palette and fonts so that the text looks as it does on
    // the page. The font colour is also what SetHyperlinkColor returns to.
    box->setFrameShape(field->frameShape());
    box->setPalette(field->palette());
    box->setFont(field->font());
    box->setFontColor(field->fontColor());
    box->clear();
    const core::Status filled = core::readRtf(shown, box->document());
    if (!filled)
        qWarning("Text of %s shown in part: %s", qPrintable(name), qPrintable(filled.details()));
    MarkTextFieldLinks(field, false);
    editor->show();
    editor->raise();
    // FUpdating is still up here, so setting the stored size, or 20 when there is none, does not
    // resize the text or write the project.
    if (!box->textCursor().hasSelection())
        editor->edFontSize->setValue(w->ProjectIni().readInteger(name, QStringLiteral("stFontSize"), 20));
    // The flag has to fall now and not at the end of the function: the loop below runs inside this
    // call, and CurrText would refuse the formatting commands for the whole edit.
    clearUpdating.dismiss();
    editor->FUpdating = false;
    box->setFocus();
    box->moveCursor(QTextCursor::End);

    // The rest of the editor stays responsive meanwhile; the loop also ends when the program
    // closes or the field leaves the page.
    QPointer<controls::TRichEditWithLinks> watched(field);
    QEventLoop loop;
    QObject::connect(editor, &TfmEditText::closed, &loop, &QEventLoop::quit);
    QObject::connect(field, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Closing of the program sends no signal here, so it is looked up ten times a second. The same
    // check also catches a field that is gone or an editor that is no longer visible.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (w->Closing() || !watched || !editor->isVisible())
            loop.quit();
    });
    watch.start(100);
    // If the editor is not visible at this point there is nothing to wait for, and the loop is not
    // entered.
    if (editor->isVisible())
        loop.exec();
    watch.stop();
    // The loop can end with the layer still up, as when the field is destroyed. From here on the
    // old field pointer is not used any more.
    editor->hide();
    if (w->Closing())
        return;

    // The selection may have changed while the loop ran. If no text field is selected, the edited
    // one is looked up by name; the name check after it keeps the text from landing in a different
    // field.
    if (!IsTextFieldSelected())
        SelectObjectByName(editor->editedObj);
    controls::TRichEditWithLinks *target = selectedField();
    if (!target || target->objectName() != editor->editedObj)
        return;
    GiveEditedTextBack(box->document(), target);
    if (tekstWindow && tekstWasVisible)
        tekstWindow->show();
}

} // namespace quorelle::editor
