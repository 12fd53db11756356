/*
 * Shows the characters of a symbol font as a text table and inserts the one the author picks as a
 * text label. A press in the table puts the symbol in the preview reSelSymbol, whose font and text
 * are the source for the insertion; the colours are kept in m_background and m_textColor. The
 * window inserts nothing by itself: SpeedButton2Click hands text, font, colours and look to the
 * text label window and runs that window's insert command. fmSymbols() makes and registers the
 * single instance.
 */
#include "editor/properties/symbols_form.h"
#include "controls/services/button_texts.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/help/context_help.h"
#include "core/text/symbol_fonts.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/properties/tekst_label_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Turns null when the window is destroyed, which happens together with the main form once that is
// its parent; fmSymbols() then builds a new window.
QPointer<TfmSymbols> symbolsFormInstance;

// The table's characters are drawn 37 pixels high at first.
constexpr int kTablePixels = 37;

/// The family a key of `fontName` is drawn in: the font itself when installed, else the
/// family that holds the key's pictograph.
QString drawnFamily(const QString &fontName, const QString &shown)
{
    // An installed font is used as it is. Otherwise an empty `shown`, as for the whole table,
    // gives the general pictograph family, and a given symbol gets the family looked up for it
    // below.
    if (core::isFontInstalled(fontName) || shown.isEmpty())
        return core::isFontInstalled(fontName) ? fontName : core::pictographFamily();
    return core::pictographFamilyFor(shown);
}

void setColours(QTextEdit *box, const QColor &background, const QColor &text)
{
    // Works on a copy of the box's own palette, so the roles other than background and text stay
    // as they were.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    box->setPalette(palette);
}

} // namespace

TfmSymbols::TfmSymbols(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    using controls::makeNamed;
    setObjectName(QStringLiteral("fmSymbols"));
    auto *layout = new QHBoxLayout(this);

    reSymbols = makeNamed<controls::TRichEditWithLinks>(this, "reSymbols");
    reSymbols->setReadOnly(true);
    reSymbols->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, each line of the table stays one row however narrow the window is.
    reSymbols->setLineWrapMode(QTextEdit::NoWrap);
    // A text edit gets its mouse events on the viewport, so a filter on reSymbols itself would not
    // see the presses.
    reSymbols->viewport()->installEventFilter(this);
    reSymbols->setMinimumSize(420, 360);
    layout->addWidget(reSymbols, 1);

    auto *side = new QVBoxLayout;
    ComboBox1 = makeNamed<QComboBox>(this, "ComboBox1");
    ComboBox1->addItems(core::symbolFontNames());
    ComboBox1->setCurrentText(QStringLiteral("Webdings"));
    side->addWidget(ComboBox1);
    reSelSymbol = makeNamed<QTextEdit>(this, "reSelSymbol");
    reSelSymbol->setReadOnly(true);
    reSelSymbol->setFixedSize(120, 100);
    reSelSymbol->setAlignment(Qt::AlignCenter);
    side->addWidget(reSelSymbol);
    SpinEdit1 = makeNamed<QSpinBox>(this, "SpinEdit1");
    SpinEdit1->setRange(1, 500);
    side->addWidget(SpinEdit1);

    GroupBox1 = makeNamed<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Baggrund"));
    auto *background = new QGridLayout(GroupBox1);
    btnColor = makeNamed<QPushButton>(GroupBox1, "btnColor", QStringLiteral("🎨"));
    btnPickColor = makeNamed<QPushButton>(GroupBox1, "btnPickColor", QStringLiteral("✎"));
    rbLabelStyle = makeNamed<QRadioButton>(GroupBox1, "rbLabelStyle", QStringLiteral("Baggrundsfarve (anbefales)"));
    rbJustText = makeNamed<QRadioButton>(GroupBox1, "rbJustText", QStringLiteral("Transparent"));
    // Both radio buttons have GroupBox1 as parent, which makes them exclude each other; one is
    // checked from the start, so there is always a look to hand on.
    rbLabelStyle->setChecked(true);
    background->addWidget(btnColor, 0, 0);
    background->addWidget(btnPickColor, 0, 1);
    background->addWidget(rbLabelStyle, 1, 0, 1, 2);
    background->addWidget(rbJustText, 2, 0, 1, 2);
    side->addWidget(GroupBox1);

    GroupBox2 = makeNamed<QGroupBox>(this, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Tekst"));
    auto *text = new QHBoxLayout(GroupBox2);
    ToolButton1 = makeNamed<QToolButton>(GroupBox2, "ToolButton1", QStringLiteral("A"));
    btnFontColor = makeNamed<QToolButton>(GroupBox2, "btnFontColor", QStringLiteral("A̲"));
    btnPickFontColor = makeNamed<QToolButton>(GroupBox2, "btnPickFontColor", QStringLiteral("✎"));
    imgInfo = makeNamed<QToolButton>(GroupBox2, "imgInfo", QStringLiteral("?"));
    for (QToolButton *b : {ToolButton1, btnFontColor, btnPickFontColor, imgInfo})
        text->addWidget(b);
    side->addWidget(GroupBox2);

    SpeedButton2 = makeNamed<QPushButton>(this, "SpeedButton2", QStringLiteral("Indsæt"));
    side->addWidget(SpeedButton2);
    side->addStretch(1);
    layout->addLayout(side);

    // `textActivated` comes only from a choice by the user. Setting the text in code does not load
    // a table; ComboBox1Change must be called for that.
    connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString &name) { ComboBox1Change(name); });
    // Changes the size alone and keeps family and style. It also runs when showEvent or
    // ToolButton1Click sets a new number, but not when the number stays the same.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int size) {
        QFont font = reSelSymbol->font();
        font.setPointSize(size);
        reSelSymbol->setFont(font);
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(btnColor, &QPushButton::clicked, this, [this] { btnColorClick(false); });
    connect(btnPickColor, &QPushButton::clicked, this, [this] { btnColorClick(true); });
    connect(btnFontColor, &QToolButton::clicked, this, [this] { btnFontColorClick(false); });
    connect(btnPickFontColor, &QToolButton::clicked, this, [this] { btnFontColorClick(true); });
    connect(imgInfo, &QToolButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("1")); });

    ComboBox1Change(QStringLiteral("Wingdings 2"));
    ComboBox1->setCurrentText(QStringLiteral("Webdings"));
    TranslateSymbolsForm();
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmSymbols::~TfmSymbols() = default;

void TfmSymbols::ComboBox1Change(const QString &fontName)
{
    // Remembered for showPicked, which needs the font's name to find a family for each symbol.
    m_symbolFont = fontName;
    QFont font(drawnFamily(fontName, QString()));
    font.setPixelSize(kTablePixels);
    reSymbols->setFont(font);
    reSymbols->setPlainText(core::symbolTableLinesIn(fontName).join(QLatin1Char('\n')));
    QFont picked = reSelSymbol->font();
    // The symbol in the preview stays when the font changes, but its family is worked out anew for
    // the new font.
    picked.setFamily(drawnFamily(fontName, reSelSymbol->toPlainText()));
    reSelSymbol->setFont(picked);
}

void TfmSymbols::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QFont font = reSymbols->font();
    // The table font is set in pixels and the size box counts points, so the size is converted at
    // 96 pixels per inch: 37 pixels give 27.75 points, shown as 28 in the box. A font without a
    // pixel size already has its size in points.
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    font.setPointSizeF(points);
    reSelSymbol->setFont(font);
    // Asks only for an existing label window, so that showing the symbols does not create one.
    // Without it the background chosen last remains.
    if (TfmTekstLabel *label = existingFmTekstLabel())
        m_background = label->boxColor();
    setColours(reSelSymbol, m_background, m_textColor);
    SpinEdit1->setValue(qRound(points));
    // The window opens with no symbol picked, even if one was left from the last time.
    reSelSymbol->clear();
}

bool TfmSymbols::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == reSymbols->viewport()) {
        // Returning true keeps the press from the text edit, which would otherwise move its cursor
        // or begin a text selection. The position is relative to the viewport.
        if (event->type() == QEvent::MouseButtonPress) {
            reSymbolsMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        // Qt sends an ordinary press before the double click, so the symbol is normally picked
        // already; it is picked again here, from the place of the second click, before it is
        // inserted.
        if (event->type() == QEvent::MouseButtonDblClick) {
            reSymbolsMouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
            SpeedButton2Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmSymbols::reSymbolsMouseDown(const QPoint &at)
{
    // Text left in the label window from earlier is removed as soon as a new symbol is chosen.
    if (TfmTekstLabel *label = fmTekstLabel())
        label->meTekstLabel->clear();
    // The spaces around the symbol are cut off, since the preview's text is inserted exactly as it
    // stands. An empty word empties the preview.
    showPicked(reSymbols->GetWordAtPoint(at.x(), at.y()).trimmed());
}

void TfmSymbols::showPicked(const QString &symbol)
{
    // Starts from the preview's current font, so a size or style already chosen survives the next
    // pick and only the family follows the symbol.
    QFont font = reSelSymbol->font();
    font.setFamily(drawnFamily(m_symbolFont, symbol));
    reSelSymbol->setFont(font);
    reSelSymbol->setPlainText(symbol);
    // Alignment belongs to the paragraph, and setPlainText has just replaced the paragraphs, so it
    // is set again after the text.
    reSelSymbol->setAlignment(Qt::AlignCenter);
}

void TfmSymbols::SpeedButton2Click()
{
    // The reset must come first, as everything below fills the emptied editor. The insert command
    // comes last, when all the values are in place.
    ResetTextLabelEditor();
    TfmTekstLabel *label = fmTekstLabel();
    label->setBoxFont(reSelSymbol->font());
    label->setText(reSelSymbol->toPlainText());
    // The colours chosen here are the label's: the reset must not drop them.
    label->setBoxColor(m_background);
    label->setFontColor(m_textColor);
    label->rbJustText->setChecked(rbJustText->isChecked());
    label->rbLabelStyle->setChecked(rbLabelStyle->isChecked());
    // The label window has looks that are not offered here. They are switched off so that the look
    // chosen in this window is the one that counts.
    for (QRadioButton *look : {label->rbBoxStyle, label->rbBubbleStyle, label->rbCopyBackground})
        look->setChecked(false);
    label->btnInsertClick();
}

void TfmSymbols::ToolButton1Click()
{
    const std::optional<QFont> chosen = core::dialogs().chooseFont(reSelSymbol->font());
    if (!chosen)
        return;
    // The size box goes first, because its handler changes the preview's size and is limited to 1
    // to 500; setting the whole font last undoes that. A chosen size of 600 shows as 500 in the
    // box while the preview keeps 600.
    SpinEdit1->setValue(chosen->pointSize());
    fmTekstLabel()->setBoxFont(*chosen);
    reSelSymbol->setFont(*chosen);
}

void TfmSymbols::setPickedColors(const QColor &background, const QColor &text)
{
    // Both colours are always set together; a caller that changes one passes the other back from
    // its member. The members are needed besides the label's own copy, because SpeedButton2Click
    // resets the label before it gives it the colours.
    m_background = background;
    m_textColor = text;
    setColours(reSelSymbol, background, text);
    TfmTekstLabel *label = fmTekstLabel();
    label->setBoxColor(background);
    label->setFontColor(text);
}

void TfmSymbols::btnColorClick(bool pickFromPage)
{
    // The dialog starts from the current background. Both ways can end without a colour, and then
    // nothing changes.
    const std::optional<QColor> chosen = pickFromPage ? ColorPickedFromPage(this) : ChooseColor(m_background);
    if (chosen)
        setPickedColors(*chosen, m_textColor);
}

void TfmSymbols::btnFontColorClick(bool pickFromPage)
{
    const std::optional<QColor> chosen = pickFromPage ? ColorPickedFromPage(this) : ChooseColor(m_textColor);
    if (chosen)
        setPickedColors(m_background, *chosen);
}

void TfmSymbols::TranslateSymbolsForm()
{
    using P = CaptionProperty;
    // Danish first, then English, with the empty name for the window itself. The buttons that
    // carry only a sign are not listed and look the same in both languages.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Symboler")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Baggrund")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Tekst")},
            {QStringLiteral("rbLabelStyle"), P::Caption, QStringLiteral("Baggrundsfarve (anbefales)")},
            {QStringLiteral("rbJustText"), P::Caption, QStringLiteral("Transparent")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Indsæt")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Symbols")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Background")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Text")},
            {QStringLiteral("rbLabelStyle"), P::Caption, QStringLiteral("Background color (recommended)")},
            {QStringLiteral("rbJustText"), P::Caption, QStringLiteral("Transparent")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Insert")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

TfmSymbols *fmSymbols()
{
    if (!symbolsFormInstance) {
        symbolsFormInstance = new TfmSymbols;
        // The flags are passed along because setParent without them would clear the window flags
        // and turn the tool window into a plain child inside the main form. With no main form the
        // window stays without a parent.
        if (MainWindowServices *w = mainWindow(); w && w->Form())
            symbolsFormInstance->setParent(w->Form(), symbolsFormInstance->windowFlags());
        registerCaptionRoutine(QStringLiteral("TfmSymbols"), symbolsFormInstance,
                               [f = symbolsFormInstance.data()] { f->TranslateSymbolsForm(); });
    }
    // Registers only when the name is free, so repeated calls do not register the window twice.
    if (!toolWindow(QStringLiteral("TfmSymbols")))
        registerToolWindow(QStringLiteral("TfmSymbols"), symbolsFormInstance);
    return symbolsFormInstance;
}

} // namespace quorelle::editor
