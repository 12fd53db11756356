/*
 * Creates, programs, resets and deletes a crossword on the current page from a small tool window.
 * Building lays out button cells, and the author types into them through an off-screen edit box.
 * Programming deletes the empty cells, puts a target shape where each letter cell stands and only
 * then moves the letters to a palette; resetting takes letters back to matching targets and
 * deletes the targets used. The steps share the project's ini document: keys such as CWO, CWV and
 * CWSet on objects and page let a later step find what an earlier one made.
 */
#include "editor/access/crossword_form.h"
#include "controls/services/button_texts.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/play/drop_rules.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/templates/crossword_layout.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_placement.h"
#include "editor/events/action_editor.h"
#include "editor/events/status_form.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/properties/button_form.h"
#include "editor/tools/tools_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quorelle::editor {

namespace {

// The pointer turns null by itself when the window is destroyed, so fmCrossword() then makes a new
// window instead of handing out a dead one.
QPointer<TfmCrossword> crosswordFormInstance;

// The section for project-wide keys. Programming writes LockOnDrop here, while CrossW, CWSet,
// CWStyle and the point keys go into the page's own section.
const QString kCrosswordProjectSection = QStringLiteral("Project");
/// The page-change target "next page".
constexpr int kCrosswordNextPage = 999998;
// Size in pixels and font size in points of the switch button that imgSwapClick places on the
// page.
constexpr int kCrosswordSwapWidth = 40;
constexpr int kCrosswordSwapHeight = 50;
constexpr int kCrosswordSwapFontSize = 8;

// The Danish wording itself is handed to TranslateText; there is no separate key, so editing a
// literal also changes what is looked up.
QString crosswordText(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

QString crosswordPageSection(const MainWindowServices &w)
{
    return core::pageSection(w.CurrentPage());
}

/// The main window, unless the program is closing.
MainWindowServices *crosswordMainWindow()
{
    MainWindowServices *w = mainWindow();
    return w && !w->Closing() ? w : nullptr;
}

/// The cell's own picture (billeder/<name>.bmp or .png), or empty. A name that is not one
/// path component never becomes part of a path; such a cell counts as having a picture,
/// so that nothing is deleted or moved because of it.
enum class CrosswordPicture { None, Own, UnsafeName };
// FindBmpOrPng is given the path without an extension and reports a missing picture with the text
// "notfound", not with an empty string. Only None lets programming delete a cell without a letter.
CrosswordPicture crosswordCellPicture(const MainWindowServices &w, const QString &name)
{
    if (!core::isSafePathComponent(name))
        return CrosswordPicture::UnsafeName;
    return core::pictures::FindBmpOrPng(w.DataFolder() + QStringLiteral("billeder/") + name)
                   == QLatin1String("notfound")
               ? CrosswordPicture::None
               : CrosswordPicture::Own;
}

/// A button object exactly of the page's button class (not a kind derived from it).
controls::TZelbutton *crosswordButton(QWidget *control)
{
    // qobject_cast also accepts subclasses, so the meta object is compared as well; a derived kind
    // of button gives null here.
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    return button && button->metaObject() == &controls::TZelbutton::staticMetaObject ? button : nullptr;
}

// A missing key reads as 100, so a cell with no stored geometry at all would give a target of 100
// by 100 at (100, 100).
int crosswordStoredGeometry(const core::IniDocument &ini, const QString &name, const char *key)
{
    return ini.readInteger(name, QLatin1String(key), 100);
}

void setCrosswordFontSize(controls::TZelbutton *button, int size)
{
    // Works on a copy of the button's font so that family and style are kept. Qt refuses point
    // sizes of zero or less, hence the lower bound of 1.
    QFont font = button->font();
    font.setPointSize(std::max(1, size));
    button->setFont(font);
}

/// Restores the cursor however a long command ends.
struct CrosswordBusyCursor
{
    // Qt keeps override cursors on a stack, so each push here needs exactly one pop in the
    // destructor.
    CrosswordBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CrosswordBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor stack a second time when it is destroyed.
    CrosswordBusyCursor(const CrosswordBusyCursor &) = delete;
    CrosswordBusyCursor &operator=(const CrosswordBusyCursor &) = delete;
};

/// A label that answers a click, as the switch button's caption does.
class CrosswordClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (onClick)
            onClick();
    }
};

/// A radio button that reports the release of the mouse over it.
class CrosswordRadio : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;
    std::function<void()> onMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base class goes first: it updates the checked state on release, and the handler
        // called below reads rbMatch->isChecked().
        QRadioButton::mouseReleaseEvent(event);
        if (onMouseUp)
            onMouseUp();
    }
};

/// The style-switch picture drawn here when the program data lacks its file: two arrows
/// that turn into each other.
QImage crosswordDefaultSwapPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage of this format holds undefined pixels, so it must be cleared before the arrows
    // are painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawPolygon(QPolygon({QPoint(4, 10), QPoint(20, 10), QPoint(20, 4), QPoint(29, 13), QPoint(20, 22), QPoint(20, 16),
                            QPoint(4, 16)}));
    p.setBrush(QColor(40, 150, 70));
    p.drawPolygon(QPolygon({QPoint(28, 22), QPoint(12, 22), QPoint(12, 16), QPoint(3, 25), QPoint(12, 32),
                            QPoint(12, 28), QPoint(28, 28)}));
    return image;
}

const CaptionTexts &crosswordCaptionTexts()
{
    using P = CaptionProperty;
    // The first list is Danish, the second English, and both cover the same widgets. Entries refer
    // to widgets by the object names the constructor gives them, and the empty name stands for the
    // window itself. A renamed widget has to be renamed in both lists.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Krydsord")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Opret krydsord")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Feltstørrelse")},
            {QStringLiteral("btnAdjust"), P::Caption, QStringLiteral("Udfør")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Programmer krydsord")},
            {QStringLiteral("lblTypeLetters"), P::Caption, QStringLiteral("Klik på et felt og skriv bogstavet")},
            {QStringLiteral("btnSet"), P::Caption, QStringLiteral("Programmer")},
            {QStringLiteral("btnReset"), P::Caption, QStringLiteral("Reset")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Udfør med:")},
            {QStringLiteral("rbDragDrop"), P::Caption, QStringLiteral("Træk og slip")},
            {QStringLiteral("rbMatch"), P::Caption, QStringLiteral("Match")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Indsæt funktionsknap")},
            {QStringLiteral("EffectsGroupBox2"), P::Caption, QStringLiteral("Slet krydsord")},
            {QStringLiteral("EffectsGroupBox1"), P::Caption, QStringLiteral("Når krydsordet er løst")},
            {QStringLiteral("btnDelete"), P::Caption, QStringLiteral("Slet")},
            {QStringLiteral("cbNext"), P::Caption, QStringLiteral("Næste side")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Crossword")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Create crossword")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Field size")},
            {QStringLiteral("btnAdjust"), P::Caption, QStringLiteral("Create")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Program crossword")},
            {QStringLiteral("lblTypeLetters"), P::Caption, QStringLiteral("Click a cell and type its letter")},
            {QStringLiteral("btnSet"), P::Caption, QStringLiteral("Program")},
            {QStringLiteral("btnReset"), P::Caption, QStringLiteral("Reset")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Use:")},
            {QStringLiteral("rbDragDrop"), P::Caption, QStringLiteral("Drag and drop")},
            {QStringLiteral("rbMatch"), P::Caption, QStringLiteral("Match")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Add switch")},
            {QStringLiteral("EffectsGroupBox2"), P::Caption, QStringLiteral("Delete crossword")},
            {QStringLiteral("EffectsGroupBox1"), P::Caption, QStringLiteral("Actions when solved")},
            {QStringLiteral("btnDelete"), P::Caption, QStringLiteral("Delete")},
            {QStringLiteral("cbNext"), P::Caption, QStringLiteral("Next page")},
        },
    };
    return texts;
}

template <class Widget>
Widget *crosswordNamed(Widget *widget, const char *name)
{
    // Returns the pointer with its own type, so a widget can be created, named and assigned in one
    // expression. The caption tables find widgets by this name.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *crosswordPushButton(QWidget *parent, const char *name)
{
    auto *button = crosswordNamed(new QPushButton(parent), name);
    // An auto-default button that has the focus is pressed by Enter; switched off, Enter leaves
    // these commands alone.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfmCrossword::TfmCrossword(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmCrossword"));
    auto *layout = new QVBoxLayout(this);

    GroupBox1 = crosswordNamed(new QGroupBox(this), "GroupBox1");
    auto *create = new QHBoxLayout(GroupBox1);
    Label1 = crosswordNamed(new QLabel(GroupBox1), "Label1");
    SpinEdit1 = crosswordNamed(new QSpinBox(GroupBox1), "SpinEdit1");
    // The range has to come before the value: a spin box clamps a value to the range it has at
    // that moment, which is 0 to 99 at first.
    SpinEdit1->setRange(core::CrosswordMinCell, core::CrosswordMaxCell);
    SpinEdit1->setValue(core::CrosswordDefaultCell);
    btnAdjust = crosswordPushButton(GroupBox1, "btnAdjust");
    SpeedButton2 = crosswordNamed(new QToolButton(GroupBox1), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("?"));
    create->addWidget(Label1);
    create->addWidget(SpinEdit1);
    create->addWidget(btnAdjust);
    create->addWidget(SpeedButton2);
    layout->addWidget(GroupBox1);

    GroupBox2 = crosswordNamed(new QGroupBox(this), "GroupBox2");
    auto *program = new QVBoxLayout(GroupBox2);
    // Nothing else on screen says that the letters are typed into the page's cells.
    lblTypeLetters = crosswordNamed(new QLabel(GroupBox2), "lblTypeLetters");
    lblTypeLetters->setWordWrap(true);
    program->addWidget(lblTypeLetters);
    auto *programRow = new QHBoxLayout;
    btnSet = crosswordPushButton(GroupBox2, "btnSet");
    btnReset = crosswordPushButton(GroupBox2, "btnReset");
    programRow->addWidget(btnSet);
    programRow->addWidget(btnReset);
    program->addLayout(programRow);
    GroupBox3 = crosswordNamed(new QGroupBox(GroupBox2), "GroupBox3");
    auto *style = new QGridLayout(GroupBox3);
    auto *dragRadio = crosswordNamed(new CrosswordRadio(GroupBox3), "rbDragDrop");
    auto *matchRadio = crosswordNamed(new CrosswordRadio(GroupBox3), "rbMatch");
    // The style is stored on the mouse release and not on a toggle. applyButtonStates can
    // therefore check a radio button to show the page's style without writing to the project.
    dragRadio->onMouseUp = [this] { rbDragDropMouseUp(); };
    matchRadio->onMouseUp = [this] { rbDragDropMouseUp(); };
    rbDragDrop = dragRadio;
    rbMatch = matchRadio;
    rbDragDrop->setChecked(true);
    imgSwap = crosswordNamed(new QToolButton(GroupBox3), "imgSwap");
    imgSwap->setAutoRaise(true);
    auto *switchLabel = crosswordNamed(new CrosswordClickLabel(GroupBox3), "Label2");
    switchLabel->onClick = [this] { imgSwapClick(); };
    Label2 = switchLabel;
    style->addWidget(rbDragDrop, 0, 0);
    style->addWidget(rbMatch, 1, 0);
    style->addWidget(imgSwap, 0, 1, 2, 1);
    style->addWidget(Label2, 0, 2, 2, 1);
    program->addWidget(GroupBox3);
    layout->addWidget(GroupBox2);

    EffectsGroupBox1 = crosswordNamed(new QGroupBox(this), "EffectsGroupBox1");
    auto *solved = new QHBoxLayout(EffectsGroupBox1);
    cbNext = crosswordNamed(new QCheckBox(QStringLiteral("Næste side"), EffectsGroupBox1), "cbNext");
    cbNext->setChecked(true);
    SpeedButton1 = crosswordNamed(new QToolButton(EffectsGroupBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    solved->addWidget(cbNext);
    solved->addStretch();
    solved->addWidget(SpeedButton1);
    layout->addWidget(EffectsGroupBox1);

    EffectsGroupBox2 = crosswordNamed(new QGroupBox(this), "EffectsGroupBox2");
    auto *remove = new QHBoxLayout(EffectsGroupBox2);
    btnDelete = crosswordPushButton(EffectsGroupBox2, "btnDelete");
    remove->addWidget(btnDelete);
    layout->addWidget(EffectsGroupBox2);

    // Outside every layout: the box only carries the author's keys into a cell.
    edText = crosswordNamed(new QLineEdit(this), "edText");
    // The default limit of a line edit is 32767 characters. A longer caption would be cut when
    // shown, and the next key typed would store the cut text; 1 << 20 allows 1048576.
    edText->setMaxLength(1 << 20);

    connect(btnAdjust, &QPushButton::clicked, this, [this] { btnAdjustClick(); });
    connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(imgSwap, &QToolButton::clicked, this, [this] { imgSwapClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // textChanged also fires when the program sets the text, unlike textEdited; the Updating flag
    // tells the two cases apart.
    connect(edText, &QLineEdit::textChanged, this, [this] { edTextChange(); });

    // Both calls need the finished widgets: FormCreate places edText and sets the icon of imgSwap,
    // and the caption routine looks for the named children.
    FormCreate();
    TranslateCrosswordForm();
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmCrossword::~TfmCrossword() = default;

void TfmCrossword::FormCreate()
{
    // With no main window the resolution falls back to 96, which leaves the offset below unscaled.
    const MainWindowServices *w = mainWindow();
    const int ppi = w ? w->PixelsPerInch() : 96;
    // Puts the typing box left of the window's edge, by 300 pixels at 96 ppi and 450 at 144 ppi.
    // Being 120 wide, it ends well outside the visible area. It is moved away and not hidden,
    // because a hidden widget cannot take the keyboard focus.
    edText->setGeometry(-int(std::lround(ppi * 300.0 / 96.0)), 0, 120, std::max(24, edText->sizeHint().height()));

    const QString file = ProgramDataFolder() + QStringLiteral("data/billeder/crwswap.png");
    m_swapPicture = QImage(file);
    // The image is null when the file is missing and also when it cannot be decoded; both cases
    // get the drawn picture.
    if (m_swapPicture.isNull()) {
        qWarning("Quorelle: the style-switch picture %s is missing; a drawn one takes its place", qPrintable(file));
        m_swapPicture = crosswordDefaultSwapPicture();
    }
    imgSwap->setIcon(QPixmap::fromImage(m_swapPicture));
    // Takes the smaller value for each side, so a 48 by 20 picture gets an icon size of 32 by 20.
    // m_swapPicture keeps its full size, because imgSwapClick saves it as the button's picture.
    imgSwap->setIconSize(m_swapPicture.size().boundedTo(QSize(32, 32)));
}

void TfmCrossword::FormShow()
{
    // Runs at each showing because UpdateCrosswordButtons does nothing while the window is hidden;
    // the page may have changed in the meantime. Qt already counts the window as visible when the
    // show event arrives.
    UpdateCrosswordButtons();
    TranslateCrosswordForm();
}

void TfmCrossword::TranslateCrosswordForm()
{
    ApplyCaptionTexts(this, crosswordCaptionTexts());
}

void TfmCrossword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmCrossword::keyPressEvent(QKeyEvent *event)
{
    // Keys that the focused child leaves unhandled go to the main window's handler, so its
    // keyboard commands also work while this window is active.
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmCrossword::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

void TfmCrossword::applyButtonStates()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    // The states are worked out from what the project stores for the current page, not from what
    // the buttons show now, so this can be called at any time to bring the window back in line.
    const core::CrosswordButtonStates s = core::CrosswordButtonStatesOfPage(w->ProjectIni(), w->CurrentPage());
    btnAdjust->setEnabled(s.create);
    btnSet->setEnabled(s.program);
    btnReset->setEnabled(s.reset);
    btnDelete->setEnabled(s.remove);
    (s.match ? rbMatch : rbDragDrop)->setChecked(true);
}

void TfmCrossword::UpdateCrosswordButtons()
{
    // A hidden window is left alone; its next show event brings the states up to date.
    if (isVisible())
        applyButtonStates();
}

// ---- Building the grid ----

void TfmCrossword::btnAdjustClick()
{
    // Sets the buttons as they should stand after a successful build. Only a refused build has to
    // work them out again from the page.
    btnAdjust->setEnabled(false);
    btnReset->setEnabled(false);
    btnSet->setEnabled(true);
    btnDelete->setEnabled(true);
    // A refused build gives the page's own state back, "Udfør" with it.
    if (!BuildCrosswordGrid())
        applyButtonStates();
}

bool TfmCrossword::BuildCrosswordGrid()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w || !w->Form())
        return false;
    CrosswordBusyCursor busy;
    // True for the whole build, cells included. The guard clears it on each way out, also when the
    // grid does not fit.
    IsCreating = true;
    const auto done = qScopeGuard([this] { IsCreating = false; });
    w->DeselectAllObjects();
    const core::CrosswordGrid grid = core::CrosswordGridFor(w->Form()->width(), w->Form()->height(), SpinEdit1->value());
    // Checked before the first cell is made, so a refusal leaves the page without a partial grid.
    if (!grid.fits()) {
        core::dialogs().information(crosswordText(u"Vinduet er for smalt til krydsordet"));
        return false;
    }
    ProjectFileWriteBatch oneWrite;
    // The grid reaches the page's lower corners, where the page-turn arrows lie (the Viewer's
    // larger ones too): a letter there could not be placed, and a press meant for it turned the
    // page. Those cells are left out; every other cell keeps its place.
    const QList<QRect> arrows = PageTurnArrowAreas();
    for (int row = 1; row <= grid.rows; ++row)
        for (int column = 1; column <= grid.columns; ++column) {
            // Rows and columns count from 1, not from 0.
            const QRect cell = grid.cellRect(row, column);
            if (std::none_of(arrows.cbegin(), arrows.cend(), [&cell](const QRect &arrow) { return arrow.intersects(cell); }))
                AddCrosswordCell(cell);
        }
    // The grid fills the page's top right corner, where the tool-window switch waits.
    KeepToolSwitchOffObjects();
    w->DeselectAllObjects();
    // Marks the page as holding a crossword until btnDeleteClick removes the key. The cells
    // themselves are found by their own CWO key.
    w->ProjectIni().writeBool(crosswordPageSection(*w), QStringLiteral("CrossW"), true);
    WriteProjectFile();
    return true;
}

QWidget *TfmCrossword::AddCrosswordCell(const QRect &place)
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return nullptr;
    // CreateButtonObject takes the height first and the width second. A result that is not a
    // TZelbutton counts as a failure, and BuildCrosswordGrid then simply carries on with the next
    // cell.
    auto *cell = qobject_cast<controls::TZelbutton *>(CreateButtonObject(place.height(), place.width(), true));
    if (!cell)
        return nullptr;
    core::IniDocument &ini = w->ProjectIni();
    const QString name = cell->objectName();
    cell->setCaption(QString());
    // Appearance is set twice on purpose throughout this method: in the ini document for the
    // stored page and on the widget for the page on screen. Change one and the other has to
    // follow.
    ini.writeBool(name, QStringLiteral("SHBorder"), false);
    ini.writeString(name, QStringLiteral("Caption"), QString());
    // The mark of a letter cell. Programming, the palette and the return of letters all pass over
    // buttons without it.
    ini.writeBool(name, QStringLiteral("CWO"), true);
    // Holds the cell in the grid while the author types; programming removes the key from the
    // letter cells so that they can move.
    ini.writeBool(name, QStringLiteral("Locked"), true);
    cell->setShowBorder(false);
    ini.writeString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
    // The font size follows from the cell's width. The same function is used whenever a tile is
    // resized later, so letters stay in proportion to their tiles.
    cell->setFont(core::fontFromStoredSize(QStringLiteral("Arial"), core::CrosswordTileFontSize(place.width()), 0,
                                           w->PixelsPerInch()));
    // All three states are white, so a cell does not light up under the mouse or when pressed.
    cell->setColor(core::clWhite);
    cell->setColorOver(core::clWhite);
    cell->setColorDown(core::clWhite);
    ini.writeInteger(name, QStringLiteral("Color"), core::clWhite);
    ini.writeInteger(name, QStringLiteral("MouseOverColor"), core::clWhite);
    // The place must be set before the object's keys are written: programming reads left, top,
    // width and height from the project, not from the widget.
    cell->setGeometry(place);
    WriteButtonObjectKeys(cell);
    cell->show();
    return cell;
}

// ---- Typing ----

void TfmCrossword::ShowCellText(const QString &text)
{
    // Setting the text fires textChanged. Without the flag, merely showing a cell's letter would
    // run edTextChange and store it again as if it had been typed.
    Updating = true;
    const auto done = qScopeGuard([this] { Updating = false; });
    edText->setText(text);
}

void TfmCrossword::FocusTypingBox()
{
    edText->setReadOnly(false);
    // The author clicked on the page: the keys that follow belong to this window's box.
    activateWindow();
    edText->setFocus();
    // With the old text selected, the next key replaces it: typing B in a cell that holds A gives
    // B, not AB.
    edText->selectAll();
}

void TfmCrossword::edTextChange()
{
    if (Updating)
        return;
    // Storing a typed letter is left to the button window. The text is copied into its memo first,
    // and its handler is then called with the crossword window as origin.
    TfmButton *buttons = fmButton();
    {
        // The button window's own handler only acts while its memo has the focus; the
        // crossword's typing is stored by the call below.
        const bool wasUpdating = buttons->updating;
        // Silences the memo's own change handling during the copy. The earlier value is put back
        // instead of false, so that an update already under way there is not ended early.
        buttons->updating = true;
        buttons->edText->setPlainText(edText->text());
        buttons->updating = wasUpdating;
    }
    buttons->edTextChange(ButtonCommandOrigin::CrosswordWindow);
}

// ---- Deleting through the tool window ----

bool TfmCrossword::deleteObjects(const QStringList &names)
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return false;
    // An empty list is a success and leaves the selection untouched. Programming a page whose
    // cells all hold letters depends on this.
    if (names.isEmpty())
        return true;
    w->DeselectAllObjects();
    // With no control selected the delete takes the list, never the page itself.
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    w->setMeSelectList(names);
    Tools1()->btnSletClick(false);
    // Empties the list again so that it does not go on naming objects that are gone.
    w->setMeSelectList({});
    // Success is judged by looking at the page's objects afterwards, not by an answer from the
    // delete command. One name still present makes the result false, though other objects of the
    // list may already be gone.
    const QStringList left = w->meObject();
    for (const QString &name : names) {
        if (left.contains(name)) {
            // Outside edit mode the delete has said why already.
            if (w->EditMode())
                core::dialogs().warning(crosswordText(u"Krydsordets objekter kunne ikke slettes"));
            return false;
        }
    }
    return true;
}

// ---- Programming ----

void TfmCrossword::btnSetClick()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    CrosswordBusyCursor busy;
    ProjectFileWriteBatch oneWrite;
    // A refusal by the author or a failed delete ends the command before the page is marked as
    // programmed; the buttons then show the stored state again.
    if (!ProgramCrosswordTargets()) {
        applyButtonStates();
        return;
    }
    // The letters may move only now. ProgramCrosswordTargets has copied each cell's stored place
    // to its target; if the letters went to the palette first, the targets would land there too.
    ArrangeCrosswordLetters();
    btnReset->setEnabled(true);
    btnSet->setEnabled(false);
    core::IniDocument &ini = w->ProjectIni();
    const QString page = crosswordPageSection(*w);
    // Marks the page as programmed; reset and delete both take the key away.
    ini.writeBool(page, QStringLiteral("CWSet"), true);
    // Drag and drop is stored as the absence of the key, and 1 means match. imgSwapClick reads it
    // the same way, with 0 as the default.
    if (rbMatch->isChecked())
        ini.writeInteger(page, QStringLiteral("CWStyle"), 1);
    else
        ini.deleteKey(page, QStringLiteral("CWStyle"));
    if (cbNext->isChecked())
        ini.writeInteger(page, QStringLiteral("OnScorePage"), kCrosswordNextPage);
    WriteProjectFile();
}

bool TfmCrossword::ProgramCrosswordTargets()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return false;
    ClearSelection();
    w->DeselectAllObjects();
    core::IniDocument &ini = w->ProjectIni();
    // The list is taken before anything is deleted or created, so the targets made below are not
    // examined as cells.
    const QStringList objects = w->meObject();

    QStringList letters;
    QStringList emptyCells;
    // Cells fall into three groups: those with a letter are programmed, those with neither letter
    // nor picture are deleted, and the rest, such as picture cells, stay where they are.
    for (const QString &name : objects) {
        if (!ini.readBool(name, QStringLiteral("CWO"), false))
            continue;
        if (core::IsCrosswordLetterCell(ini, name))
            letters << name;
        else if (crosswordCellPicture(*w, name) == CrosswordPicture::None)
            emptyCells << name;
    }
    // With no letter typed, programming would take the whole grid away: the author may
    // simply not know yet that the letters go into the cells.
    if (letters.isEmpty() && !emptyCells.isEmpty()
        && !core::dialogs().question(crosswordText(u"Der er ingen bogstaver i krydsordet, så alle felterne slettes.\n"
                                                   u"Vil du fortsætte?"),
                                     crosswordText(u"Bekræft sletning!!")))
        return false;
    // The empty cells go first: a refused delete leaves the page as it was programmed
    // before, with no targets or point events for a grid that still has its empty cells.
    if (!deleteObjects(emptyCells))
        return false;

    const bool drag = !rbMatch->isChecked();
    QStringList events;
    for (const QString &name : letters) {
        // The lock from building has to go, or the letter could not leave its cell for the
        // palette.
        ini.deleteKey(name, QStringLiteral("Locked"));
        if (drag)
            ini.writeBool(name, QStringLiteral("Dragable"), true);
        auto *target = qobject_cast<controls::TManyShape *>(CreateShapeObject(true));
        // A letter without a target adds no event, so it does not count towards MaxPoint below.
        if (!target)
            continue;
        target->setOutlineColor(core::clWhite);
        // The target takes over the cell's stored rectangle and so marks the place the letter
        // belongs to.
        target->setGeometry(crosswordStoredGeometry(ini, name, "left"), crosswordStoredGeometry(ini, name, "top"),
                            crosswordStoredGeometry(ini, name, "width"), crosswordStoredGeometry(ini, name, "height"));
        WriteShapeObjectKeys(target);
        // The target remembers the letter itself, not the name of the cell. Any tile with the same
        // caption therefore fits it, which ReturnLetterToTarget relies on.
        ini.writeString(target->objectName(), QStringLiteral("CWV"), ini.readString(name, QStringLiteral("Caption"), QString()));
        ini.writeBool(target->objectName(), QStringLiteral("Locked"), true);
        ini.writeBool(kCrosswordProjectSection, QStringLiteral("LockOnDrop"), true);
        // The point event is the cell's name with CWO added; a cell named Button7 gives
        // Button7CWO.
        events << name + QStringLiteral("CWO");
    }
    const QString page = crosswordPageSection(*w);
    // Each event name has a space in front of it, the first one too: two letters give " Button3CWO
    // Button7CWO".
    if (!events.isEmpty())
        ini.writeString(page, QStringLiteral("PEvents"), QLatin1Char(' ') + events.join(QLatin1Char(' ')));
    // One point for each programmed letter, so five letters give a maximum of 5.
    ini.writeInteger(page, QStringLiteral("MaxPoint"), int(events.size()));
    w->StartPagePoints(events);
    w->DeselectAllObjects();
    ClearSelection();
    WriteProjectFile();
    return true;
}

void TfmCrossword::ArrangeCrosswordLetters()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w || !w->Form())
        return;
    const core::IniDocument &ini = w->ProjectIni();
    // The two lists run in parallel: captions.at(i) belongs to buttons.at(i), so an entry must be
    // added to both or to neither.
    QList<controls::TZelbutton *> buttons;
    QStringList captions;
    for (const QString &name : w->meObject()) {
        controls::TZelbutton *button = crosswordButton(MainFormWidget(name));
        if (!button || !ini.readBool(name, QStringLiteral("CWO"), false))
            continue;
        const QString caption = ini.readString(name, QStringLiteral("Caption"), QString());
        // A single space counts as empty, and a cell with a picture of its own is not a letter
        // tile; both keep their place.
        if (caption.isEmpty() || caption == QLatin1String(" ")
            || crosswordCellPicture(*w, name) != CrosswordPicture::None)
            continue;
        buttons << button;
        captions << caption;
    }
    const QStringList letters = core::CrosswordPaletteLetters(captions);
    const int height = w->Form()->height();
    for (int i = 0; i < buttons.size(); ++i) {
        controls::TZelbutton *button = buttons.at(i);
        // The place depends only on the letter's index, and the lookup uses lower case. Tiles
        // marked A and a therefore get the same index and lie on top of each other in one palette
        // place.
        const int index = int(letters.indexOf(captions.at(i).toLower()));
        button->move(core::CrosswordPalettePlace(index, int(letters.size()), height));
        const int side = core::CrosswordPaletteTileSide(int(letters.size()), height);
        // Tiles only ever shrink. With a side of 40, a 50 by 50 tile becomes 40 by 40 and gets a
        // new font size, while a 30 by 30 tile keeps both.
        if (button->width() > side || button->height() > side) {
            button->resize(side, side);
            setCrosswordFontSize(button, core::CrosswordTileFontSize(side));
        }
        // Written after the move and the resize so that the project stores the palette place.
        WriteButtonObjectKeys(button);
    }
}

// ---- Reset ----

void TfmCrossword::btnResetClick()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    CrosswordBusyCursor busy;
    ProjectFileWriteBatch oneWrite;
    ClearSelection();
    // The letters go back first, while their targets still exist; the page's mark is removed after
    // that.
    ResetCrossword();
    btnReset->setEnabled(false);
    btnSet->setEnabled(true);
    // Only CWSet goes. CrossW and the chosen style stay, so the same grid can be edited and
    // programmed again.
    w->ProjectIni().deleteKey(crosswordPageSection(*w), QStringLiteral("CWSet"));
    WriteProjectFile();
}

void TfmCrossword::ResetCrossword()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    for (const QString &name : w->meObject()) {
        // Called for each object on the page; anything that is not a button marked CWO returns at
        // once.
        if (QWidget *control = MainFormWidget(name))
            ReturnLetterToTarget(control);
        // Only the crossword's own objects: the author's other locked objects stay locked.
        if (core::IsCrosswordObject(ini, name))
            ini.deleteKey(name, QStringLiteral("Locked"));
    }
    WriteProjectFile();
    // The deletion waits until each letter has had its turn, because a hidden target is what tells
    // a used one from one still free.
    DeleteUsedCrosswordTargets();
}

void TfmCrossword::ReturnLetterToTarget(QWidget *object)
{
    MainWindowServices *w = crosswordMainWindow();
    auto *button = qobject_cast<controls::TZelbutton *>(object);
    if (!w || !button)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    // The author's ordinary buttons stop here, even when their caption matches a target's letter.
    if (!ini.readBool(button->objectName(), QStringLiteral("CWO"), false))
        return;
    const QString caption = ini.readString(button->objectName(), QStringLiteral("Caption"), QString());
    for (const QString &name : w->meObject()) {
        auto *target = qobject_cast<controls::TManyShape *>(MainFormWidget(name));
        // Takes the first target with the same letter that is not yet hidden. With two E tiles,
        // the first claims and hides one E target and the second passes it by and takes the other.
        // isHidden() asks about the target itself, not about whether the page is on screen.
        if (!target || target->isHidden() || ini.readString(name, QStringLiteral("CWV"), QString()) != caption)
            continue;
        // Hiding is the mark for "taken"; DeleteUsedCrosswordTargets collects the targets by it.
        target->hide();
        button->setGeometry(target->geometry());
        // The tile gets back the target's size, which undoes any shrinking in the palette, so the
        // font has to be worked out again from the new width.
        setCrosswordFontSize(button, core::CrosswordTileFontSize(button->width()));
        WriteButtonObjectKeys(button);
        return;
    }
}

void TfmCrossword::DeleteUsedCrosswordTargets()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    QStringList used;
    for (const QString &name : w->meObject()) {
        auto *target = qobject_cast<controls::TManyShape *>(MainFormWidget(name));
        // Both conditions matter: a hidden shape without a CWV letter is not a crossword target
        // and must stay, and a target still visible was claimed by no letter.
        if (target && target->isHidden() && !ini.readString(name, QStringLiteral("CWV"), QString()).isEmpty())
            used << name;
    }
    deleteObjects(used);
}

// ---- Style ----

void TfmCrossword::setStyleCaptions(bool match)
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    for (const QString &name : w->meObject()) {
        // Switch buttons are known by this key, which imgSwapClick writes. Only the caption on
        // screen is changed here; no key is written.
        if (ini.readString(name, QStringLiteral("CRWButton"), QString()) != QLatin1String("crw:swap"))
            continue;
        if (auto *button = qobject_cast<controls::TZelbutton *>(MainFormWidget(name)))
            button->setCaption(core::CrosswordSwapCaption(match));
    }
}

void TfmCrossword::rbDragDropMouseUp()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    const bool match = rbMatch->isChecked();
    // The project is changed and written first, and the switch buttons on screen follow.
    core::SetCrosswordStyle(w->ProjectIni(), w->CurrentPage(), w->meObject(), match);
    WriteProjectFile();
    setStyleCaptions(match);
}

void TfmCrossword::imgSwapClick()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    // Height comes before width here as well. The button is an ordinary page object until the
    // CRWButton key below makes it a switch.
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(kCrosswordSwapHeight, kCrosswordSwapWidth, true));
    if (!button)
        return;
    ProjectFileWriteBatch oneWrite;
    core::IniDocument &ini = w->ProjectIni();
    const QString name = button->objectName();
    const QString folder = w->DataFolder() + QStringLiteral("billeder");
    // The result is empty when the name cannot be used as a file directly inside the folder. The
    // condition below tests that first, so the path is not dereferenced in that case.
    const std::optional<QString> file = core::safeChildPath(folder, name + QStringLiteral(".png"));
    core::pictures::Bitmap picture{m_swapPicture, false, 0};
    // The result is not looked at: if the folder cannot be made, the save fails and the warning
    // tells the author.
    QDir().mkpath(folder);
    // A picture that cannot be saved does not stop the command; the author is warned and the
    // switch button works on with its caption alone.
    if (!file || !core::MayWriteProjectDataFile(w->DataFolder(), *file)
        || !core::pictures::SaveBitmapByExtension(picture, *file).ok())
        core::dialogs().warning(core::WithWriteFailureReason(
            crosswordText(u"Billedet kunne ikke gemmes: ") + folder + QLatin1Char('/') + name + QStringLiteral(".png"),
            folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    else
        PlaceButtonImage(false, *file, button, ButtonPictureMargin(button));
    // The caption follows the style stored for the page, not the radio buttons; a missing key
    // means drag and drop.
    const bool match = ini.readInteger(crosswordPageSection(*w), QStringLiteral("CWStyle"), 0) == 1;
    button->setCaption(core::CrosswordSwapCaption(match));
    button->setTextAlignment(controls::atBottom);
    ini.writeInteger(name, QStringLiteral("TAlignV"), 0);
    setCrosswordFontSize(button, kCrosswordSwapFontSize);
    ini.writeInteger(name, QStringLiteral("FontSize"), kCrosswordSwapFontSize);
    // Lets setStyleCaptions find this button again whenever the style changes.
    ini.writeString(name, QStringLiteral("CRWButton"), QStringLiteral("crw:swap"));
    WriteButtonObjectKeys(button);
    WriteProjectFile();
}

// ---- Delete ----

void TfmCrossword::btnDeleteClick()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    if (!core::dialogs().question(crosswordText(u"Vil du fjerne krydsordet?\nDet kan ikke fortrydes."),
                                  crosswordText(u"Bekræft sletning!!")))
        return;
    CrosswordBusyCursor busy;
    ProjectFileWriteBatch oneWrite;
    ClearSelection();
    w->DeselectAllObjects();
    // Only the crossword: its cells, its targets and its switch buttons. The author's other
    // objects on the page stay.
    QStringList crossword;
    // The names are gathered first and deleted in one go, so the page's object list does not
    // change while it is being read.
    for (const QString &name : w->meObject())
        if (core::IsCrosswordObject(w->ProjectIni(), name))
            crossword << name;
    // After a refused delete the buttons and the page's keys stay as they were, so the author can
    // try again.
    if (!deleteObjects(crossword))
        return;
    // Without a crossword only creating one makes sense, so the other three commands are switched
    // off.
    btnReset->setEnabled(false);
    btnSet->setEnabled(false);
    btnAdjust->setEnabled(true);
    btnDelete->setEnabled(false);
    core::IniDocument &ini = w->ProjectIni();
    const QString page = crosswordPageSection(*w);
    // OnScorePage goes with the crossword's own marks: it names the page to turn to once the
    // crossword is solved.
    for (const char *key : {"CWSet", "CrossW", "OnScorePage"})
        ini.deleteKey(page, QLatin1String(key));
    WriteProjectFile();
}

// ---- Help and the page's point actions ----

void TfmCrossword::SpeedButton1Click()
{
    MainWindowServices *w = crosswordMainWindow();
    if (!w)
        return;
    TfmStatus *editor = fmStatus();
    editor->show();
    editor->raise();
    // The page itself becomes the selected object, with no tag, before the action editor is
    // filled; the editor then shows the page's actions and not those of an object selected
    // earlier.
    w->SelectObject().Ctrl = w->Siden();
    w->SelectObject().sTag.clear();
    UpdateActionEditor(QStringLiteral("Siden"));
    if (editor->PageControl1) {
        // The tab is looked up by its object name. If there is none, the editor simply stays on
        // the tab it had.
        if (QWidget *points = editor->PageControl1->findChild<QWidget *>(QStringLiteral("tsPoint")))
            editor->PageControl1->setCurrentWidget(points);
    }
}

void TfmCrossword::SpeedButton2Click()
{
    core::ShowContextHelp(QStringLiteral("27"));
}

TfmCrossword *fmCrossword()
{
    // True at the first call and again after the window has been destroyed, so the caption routine
    // is registered once for each window made.
    if (!crosswordFormInstance) {
        crosswordFormInstance = new TfmCrossword;
        // The routine captures this plain pointer, so it belongs to this one window; the window is
        // also passed along in the registration.
        TfmCrossword *form = crosswordFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmCrossword"), form, [form] { form->TranslateCrosswordForm(); });
    }
    // Done on each call and not just at creation, so a window that already exists stays registered
    // under this name.
    keepToolWindowRegistered(QStringLiteral("TfmCrossword"), crosswordFormInstance);
    return crosswordFormInstance;
}

TfmCrossword *existingFmCrossword()
{
    // Never creates the window: null means that there is none, which lets a caller update it only
    // if it exists.
    return crosswordFormInstance;
}

} // namespace quorelle::editor
