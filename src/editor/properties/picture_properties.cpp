/*
 * Builds the five-tab tool window for picture objects and runs its commands on the selected
 * pictures. Many commands follow one path: find the picture's file inside the project, take an
 * undo step, load the file, change the pixels, save under the same name and let the control load
 * it again. Commands for the whole selection go through forEachSelectedPicture, which moves the
 * current selection from name to name. Cropping, copying, filling and picking a colour only switch
 * on a mode in the main window; a later click on the page finishes fills and picks through
 * FloodFillImageAtPoint and PickColorFromPage. The picked colour is shared state, shown in the
 * fill and frame swatches and used by both commands.
 */
#include "editor/properties/picture_properties.h"
#include "editor/media/images_board.h"
#include "editor/properties/editor_choice_form.h"
#include "editor/properties/puzzle_form.h"

#include "controls/objects/image2.h"
#include "controls/objects/shape2.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/folders.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_edits.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_optimisation.h"
#include "core/pictures/png_operations.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/outside_editor.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_press_fields.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/common/windows/used_colors.h"
#include "editor/media/hint_panels.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/project_load.h"
#include "platform/wait.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace quorelle::editor {

namespace {

// Becomes null when Qt destroys the window, so code that runs later can test it instead of holding
// a plain pointer.
QPointer<TfmEgenskBillede> pictureFormInstance;
// The one object behind pictureWindowNeighbours(). It lives as long as the program, so the
// reference handed out stays valid.
PictureWindowNeighbours pictureStandInNeighbours;

// The object name given here is the key by which TranslateEgenskBilledeForm finds the control, so
// the two must be changed together.
template <typename T>
T *pictureWindowNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    return controls::makeNamed<T>(parent, name, text);
}

// A small fixed square that shows a colour through its brush. It has no click handler here; the
// buttons beside it change the colour.
controls::TShape2 *pictureWindowSwatch(QWidget *parent, const char *name)
{
    auto *shape = pictureWindowNamed<controls::TShape2>(parent, name);
    shape->setFixedSize(24, 24);
    return shape;
}

} // namespace

PictureWindowNeighbours::~PictureWindowNeighbours() = default;

void PictureWindowNeighbours::ShowPuzzleSplit()
{
    ShowPuzzleWindow(PuzzleMode::Split);
}

void PictureWindowNeighbours::SetFitNewPicturesToPage(bool fit)
{
    ImagesBoard()->setFitToPage(fit);
}

// The window reaches the puzzle window and the picture board only through this object, which keeps
// those calls in one place.
PictureWindowNeighbours &pictureWindowNeighbours()
{
    return pictureStandInNeighbours;
}

// The order matters: the tabs create the controls, connectCommands needs them all to exist,
// takePickedColor paints two of the swatches, and the captions are set last on controls found by
// name.
TfmEgenskBillede::TfmEgenskBillede(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmEgenskBillede"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = pictureWindowNamed<QTabWidget>(this, "PageControl1");
    layout->addWidget(PageControl1);
    // The array position ties a tab's object name, its first title and the build call below
    // together, so a tab that is moved must be moved in all three.
    const char *tabs[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5"};
    const QString titles[] = {QStringLiteral("Rediger"), QStringLiteral("Arranger"), QStringLiteral("Ramme"),
                              QStringLiteral("Popup"), QStringLiteral("Tekst-Til-Tale")};
    QWidget *pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = pictureWindowNamed<QWidget>(PageControl1, tabs[i]);
        PageControl1->addTab(pages[i], titles[i]);
    }
    buildEditTab(pages[0]);
    buildArrangeTab(pages[1]);
    buildFrameTab(pages[2]);
    buildPopupTab(pages[3]);
    buildSpeechTab(pages[4]);
    PageControl1->setCurrentIndex(0);
    // Closing is the title bar's too; the button is for those who look for one in the window.
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(MakeWindowCloseButton(this));
    layout->addLayout(closeRow);
    connectCommands();
    // Gives the fill and frame swatches the colour picked earlier, so they show from the start
    // what a fill or a frame would use.
    takePickedColor(PagePickColor());
    TranslateEgenskBilledeForm();
}

TfmEgenskBillede::~TfmEgenskBillede() = default;

void TfmEgenskBillede::buildEditTab(QWidget *tab)
{
    auto *grid = new QGridLayout(tab);
    auto button = [tab](const char *name, const QString &text) { return pictureWindowNamed<QPushButton>(tab, name, text); };
    int row = 0;
    // A label, then the row's controls from column 1 on; none leaves its column empty.
    auto addRow = [&](const char *labelName, const QString &text, std::initializer_list<QWidget *> cells) {
        auto *label = pictureWindowNamed<QLabel>(tab, labelName, text);
        // A box without a caption of its own is named by the row's label.
        if (cells.size() > 0 && *cells.begin())
            label->setBuddy(*cells.begin());
        grid->addWidget(label, row, 0);
        int column = 1;
        // A null cell still advances the column and so leaves a gap. In the last row btnSplit
        // lands in column 1, two nulls skip 2 and 3, and btnHelp1 lands in column 4, under the
        // colour pick button of the fill row.
        for (QWidget *cell : cells) {
            if (cell)
                grid->addWidget(cell, row, column);
            ++column;
        }
        ++row;
    };
    btnRotateLeft = button("btnRotateLeft", QStringLiteral("\u21BA 90"));
    btnRotate180 = button("btnRotate180", QStringLiteral("180"));
    btnRotateRight = button("btnRotateRight", QStringLiteral("90 \u21BB"));
    addRow("lbRoter", QStringLiteral("Roter"), {btnRotateLeft, btnRotate180, btnRotateRight});
    btnMirror = button("btnMirror", QStringLiteral("\u21C4"));
    addRow("lbMirror", QStringLiteral("Spejl"), {btnMirror});
    btnLighter = button("btnLighter", QStringLiteral("+"));
    btnDarker = button("btnDarker", QStringLiteral("\u2212"));
    btnContrast = button("btnContrast", QStringLiteral("\u25D1"));
    addRow("lbBrightnes", QStringLiteral("Lysstyrke"), {btnLighter, btnDarker, btnContrast});
    btnCut = button("btnCut", QStringLiteral("\u2702"));
    btnCopyArea = button("btnCopyArea", QStringLiteral("\u2750"));
    btnCopyToButton = button("btnCopyToButton", QStringLiteral("\u2750\u279C\u25AD"));
    btnCopyToButton->setToolTip(QStringLiteral("Kopier område til knap"));
    addRow("lbCrob", QStringLiteral("Beskær/Kopier"), {btnCut, btnCopyArea, btnCopyToButton});
    btnFloodFill = button("btnFloodFill", QStringLiteral("\u25A7"));
    shFloodFill = pictureWindowSwatch(tab, "shFloodFill");
    btnFloodColor = button("btnFloodColor", QStringLiteral("..."));
    btnFloodPick = button("btnFloodPick", QStringLiteral("\u2316"));
    addRow("lbFloodFill", QStringLiteral("Fyld"), {btnFloodFill, shFloodFill, btnFloodColor, btnFloodPick});
    cbVisible = pictureWindowNamed<QCheckBox>(tab, "cbVisible");
    cbVisible->setChecked(true);
    addRow("lbVisible", QStringLiteral("Synlig"), {cbVisible});
    btnEdit = button("btnEdit", QStringLiteral("Åben"));
    btnEditPaint = button("btnEditPaint", QStringLiteral("\u270E"));
    btnResize = button("btnResize", QStringLiteral("Resize"));
    addRow("lbEdit", QStringLiteral("Rediger i Editor"), {btnEdit, btnEditPaint, btnResize});
    cbTransperant = pictureWindowNamed<QCheckBox>(tab, "cbTransperant");
    shTransparent = pictureWindowSwatch(tab, "shTransparent");
    // Only a starting colour: FillFromPress, a pick from the page or a tick in cbTransperant
    // replaces it.
    shTransparent->setBrushColor(core::clWhite);
    btnPickTransperant = button("btnPickTransperant", QStringLiteral("\u2316"));
    addRow("lbTransperant", QStringLiteral("Gennemsigtig farve"), {cbTransperant, shTransparent, btnPickTransperant});
    btnNewFile = button("btnNewFile", QStringLiteral("..."));
    btnPaste = button("btnPaste", QStringLiteral("\u2398"));
    addRow("lbChangefile", QStringLiteral("Skift billede"), {btnNewFile, btnPaste});
    btnSplit = button("btnSplit", QStringLiteral("\u229E"));
    btnHelp1 = button("btnHelp1", QStringLiteral("?"));
    // The null cells push the help button to the right-hand column; without them it would stand
    // next to btnSplit.
    addRow("lbSplit", QStringLiteral("Opdel"), {btnSplit, nullptr, nullptr, btnHelp1});

    connect(btnHelp1, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("4")); });
}

void TfmEgenskBillede::buildArrangeTab(QWidget *tab)
{
    auto *grid = new QGridLayout(tab);
    btnCentrer = pictureWindowNamed<QPushButton>(tab, "btnCentrer", QStringLiteral("Centrer"));
    btnCentrer->setToolTip(QStringLiteral("Genvej:   Shift+Ctrl+C"));
    btnNatSize = pictureWindowNamed<QPushButton>(tab, "btnNatSize", QStringLiteral("Naturlig størrelse"));
    btnNatSize->setToolTip(QStringLiteral("Genvej:   Shift+Ctrl+N"));
    btnTilpasTilSide = pictureWindowNamed<QPushButton>(tab, "btnTilpasTilSide", QStringLiteral("Tilpas til Side"));
    btnTilpasTilSide->setToolTip(QStringLiteral("Genvej:   Shift+Ctrl+T"));
    btnStraek = pictureWindowNamed<QPushButton>(tab, "btnStraek", QStringLiteral("Stræk"));
    btnStraek->setToolTip(QStringLiteral("Genvej:   Shift+Ctrl+S"));
    btnAlign = pictureWindowNamed<QPushButton>(tab, "btnAlign", QStringLiteral("Juster"));
    cbTilpasTilSide = pictureWindowNamed<QCheckBox>(tab, "cbTilpasTilSide", QStringLiteral("Tilpas nye til side"));
    seMargen = pictureWindowNamed<QSpinBox>(tab, "seMargen");
    seMargen->setSingleStep(10);
    // A wide first range. SetMarginForPageHeight lowers the maximum once the page's height is
    // known.
    seMargen->setRange(0, 1000);
    grid->addWidget(btnCentrer, 0, 0);
    grid->addWidget(btnNatSize, 1, 0);
    grid->addWidget(btnTilpasTilSide, 2, 0);
    grid->addWidget(btnStraek, 3, 0);
    grid->addWidget(btnAlign, 4, 0);
    grid->addWidget(cbTilpasTilSide, 5, 0);
    grid->addWidget(pictureWindowNamed<QLabel>(tab, "lbMargen", QStringLiteral("Margen")), 6, 0);
    grid->addWidget(seMargen, 6, 1);
}

void TfmEgenskBillede::buildFrameTab(QWidget *tab)
{
    auto *grid = new QGridLayout(tab);
    rbEdge = pictureWindowNamed<QRadioButton>(tab, "rbEdge", QStringLiteral("Kant"));
    rbShadow = pictureWindowNamed<QRadioButton>(tab, "rbShadow", QStringLiteral("Skygge"));
    // Checked before the handlers are connected. The width of 5 set below is the same one
    // rbEdgeClick gives, so the two start in step.
    rbEdge->setChecked(true);
    seFrameWidth = pictureWindowNamed<QSpinBox>(tab, "seFrameWidth");
    // A negative width means no frame: the field offers none.
    seFrameWidth->setRange(0, 200);
    seFrameWidth->setValue(5);
    shFrame = pictureWindowSwatch(tab, "shFrame");
    btnFrameColor = pictureWindowNamed<QPushButton>(tab, "btnFrameColor", QStringLiteral("..."));
    btnFramePick = pictureWindowNamed<QPushButton>(tab, "btnFramePick", QStringLiteral("\u2316"));
    btnFrame = pictureWindowNamed<QPushButton>(tab, "btnFrame", QStringLiteral("Udfør"));
    btnHelp2 = pictureWindowNamed<QPushButton>(tab, "btnHelp2", QStringLiteral("?"));
    grid->addWidget(rbEdge, 0, 0);
    grid->addWidget(rbShadow, 0, 1);
    grid->addWidget(pictureWindowNamed<QLabel>(tab, "Label2", QStringLiteral("Bredde")), 1, 0);
    grid->addWidget(seFrameWidth, 1, 1);
    grid->addWidget(shFrame, 2, 0);
    grid->addWidget(btnFrameColor, 2, 1);
    grid->addWidget(btnFramePick, 2, 2);
    grid->addWidget(btnFrame, 3, 0);
    grid->addWidget(btnHelp2, 3, 2);
    // The frame tab shares its topic on the maker's site with the text window; the shipped manual
    // tells of a picture's frame with the pictures.
    connect(btnHelp2, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("7"), QStringLiteral("objects#pictures")); });
}

void TfmEgenskBillede::buildPopupTab(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    cbShowInPopup = pictureWindowNamed<QCheckBox>(tab, "cbShowInPopup", QStringLiteral("Vis i \"PopUp\" - vindue"));
    cbCloseOnPageChange = pictureWindowNamed<QCheckBox>(tab, "cbCloseOnPageChange", QStringLiteral("Luk vindue ved ved sideskift"));
    // Ticked but disabled at first, as it only has a meaning together with cbShowInPopup, whose
    // handler enables it.
    cbCloseOnPageChange->setChecked(true);
    cbCloseOnPageChange->setEnabled(false);
    column->addWidget(cbShowInPopup);
    column->addWidget(cbCloseOnPageChange);
    column->addStretch();
}

void TfmEgenskBillede::buildSpeechTab(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    lbTTT = pictureWindowNamed<QLabel>(tab, "lbTTT", QStringLiteral("Tekst der læses op"));
    edTTT = pictureWindowNamed<QPlainTextEdit>(tab, "edTTT");
    column->addWidget(lbTTT);
    column->addWidget(edTTT);
}

// An empty name means the window itself, and a control may appear twice, once for its caption and
// once for its hint. The first list is Danish and the second English, with matching entries; a
// text added to one needs its partner in the other. Both are built at the first call only.
void TfmEgenskBillede::TranslateEgenskBilledeForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Rediger billeder")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Rediger billede")},
            {QStringLiteral("TabSheet2"), P::Caption, QStringLiteral("Arranger billede")},
            {QStringLiteral("TabSheet3"), P::Caption, QStringLiteral("Ramme")},
            {QStringLiteral("TabSheet4"), P::Caption, QStringLiteral("Popup")},
            {QStringLiteral("TabSheet5"), P::Caption, QStringLiteral("Tekst-Til-Tale")},
            {QStringLiteral("lbTTT"), P::Caption, QStringLiteral("Tekst der læses op")},
            {QStringLiteral("lbSplit"), P::Caption, QStringLiteral("Opdel")},
            {QStringLiteral("lbRoter"), P::Caption, QStringLiteral("Roter")},
            {QStringLiteral("lbCrob"), P::Caption, QStringLiteral("Beskær/Kopier")},
            {QStringLiteral("lbEdit"), P::Caption, QStringLiteral("Rediger i Editor")},
            {QStringLiteral("lbVisible"), P::Caption, QStringLiteral("Synlig")},
            {QStringLiteral("lbMirror"), P::Caption, QStringLiteral("Spejl")},
            {QStringLiteral("lbBrightnes"), P::Caption, QStringLiteral("Lysstyrke")},
            {QStringLiteral("lbFloodFill"), P::Caption, QStringLiteral("Fyld")},
            {QStringLiteral("lbTransperant"), P::Caption, QStringLiteral("Gennemsigtig farve")},
            {QStringLiteral("lbChangefile"), P::Caption, QStringLiteral("Skift billede")},
            {QStringLiteral("btnCentrer"), P::Caption, QStringLiteral("Centrer")},
            {QStringLiteral("btnCentrer"), P::Hint, QStringLiteral("Genvej:   Shift+Ctrl+C")},
            {QStringLiteral("btnNatSize"), P::Caption, QStringLiteral("Naturlig størrelse")},
            {QStringLiteral("btnNatSize"), P::Hint, QStringLiteral("Genvej:   Shift+Ctrl+N")},
            {QStringLiteral("btnTilpasTilSide"), P::Caption, QStringLiteral("Tilpas til Side")},
            {QStringLiteral("btnTilpasTilSide"), P::Hint, QStringLiteral("Genvej:   Shift+Ctrl+T")},
            {QStringLiteral("btnStraek"), P::Caption, QStringLiteral("Stræk")},
            {QStringLiteral("btnStraek"), P::Hint, QStringLiteral("Genvej:   Shift+Ctrl+S")},
            {QStringLiteral("btnFrame"), P::Caption, QStringLiteral("Udfør")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Åben")},
            {QStringLiteral("cbTilpasTilSide"), P::Caption, QStringLiteral("Tilpas nye til side")},
            {QStringLiteral("lbMargen"), P::Caption, QStringLiteral("Margen")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Bredde")},
            {QStringLiteral("rbEdge"), P::Caption, QStringLiteral("Kant")},
            {QStringLiteral("rbShadow"), P::Caption, QStringLiteral("Skygge")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Vis i \"PopUp\" - vindue")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Luk vindue ved ved sideskift")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Edit pictures")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Edit picture")},
            {QStringLiteral("TabSheet2"), P::Caption, QStringLiteral("Arrange picture")},
            {QStringLiteral("TabSheet3"), P::Caption, QStringLiteral("Frame")},
            {QStringLiteral("TabSheet4"), P::Caption, QStringLiteral("Popup")},
            {QStringLiteral("TabSheet5"), P::Caption, QStringLiteral("Text-To-Speech")},
            {QStringLiteral("lbTTT"), P::Caption, QStringLiteral("Text read aloud")},
            {QStringLiteral("lbSplit"), P::Caption, QStringLiteral("Split")},
            {QStringLiteral("lbRoter"), P::Caption, QStringLiteral("Rotate")},
            {QStringLiteral("lbCrob"), P::Caption, QStringLiteral("Crop/Copy")},
            {QStringLiteral("lbEdit"), P::Caption, QStringLiteral("Edit in editor")},
            {QStringLiteral("lbVisible"), P::Caption, QStringLiteral("Visible")},
            {QStringLiteral("lbMirror"), P::Caption, QStringLiteral("Mirror")},
            {QStringLiteral("lbBrightnes"), P::Caption, QStringLiteral("Brightness")},
            {QStringLiteral("lbFloodFill"), P::Caption, QStringLiteral("Fill")},
            {QStringLiteral("lbTransperant"), P::Caption, QStringLiteral("Transparent colour")},
            {QStringLiteral("lbChangefile"), P::Caption, QStringLiteral("Change picture")},
            {QStringLiteral("btnCentrer"), P::Caption, QStringLiteral("Centre")},
            {QStringLiteral("btnCentrer"), P::Hint, QStringLiteral("Shortcut:   Shift+Ctrl+C")},
            {QStringLiteral("btnNatSize"), P::Caption, QStringLiteral("Natural size")},
            {QStringLiteral("btnNatSize"), P::Hint, QStringLiteral("Shortcut:   Shift+Ctrl+N")},
            {QStringLiteral("btnTilpasTilSide"), P::Caption, QStringLiteral("Fit to page")},
            {QStringLiteral("btnTilpasTilSide"), P::Hint, QStringLiteral("Shortcut:   Shift+Ctrl+T")},
            {QStringLiteral("btnStraek"), P::Caption, QStringLiteral("Stretch")},
            {QStringLiteral("btnStraek"), P::Hint, QStringLiteral("Shortcut:   Shift+Ctrl+S")},
            {QStringLiteral("btnFrame"), P::Caption, QStringLiteral("Apply")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Open")},
            {QStringLiteral("cbTilpasTilSide"), P::Caption, QStringLiteral("Fit new ones to the page")},
            {QStringLiteral("lbMargen"), P::Caption, QStringLiteral("Margin")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Width")},
            {QStringLiteral("rbEdge"), P::Caption, QStringLiteral("Edge")},
            {QStringLiteral("rbShadow"), P::Caption, QStringLiteral("Shadow")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Show in \"PopUp\" window")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Close window on page change")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// Paints only the fill and frame swatches. The transparent swatch stays out of it, because it
// shows a colour that belongs to the selected picture and not the shared picked colour.
void TfmEgenskBillede::takePickedColor(const QColor &colour)
{
    const core::WinColor value = core::colorToWindows(colour);
    shFrame->setBrushColor(value);
    shFloodFill->setBrushColor(value);
}

// Unlike btnPickTransperantClick, this leaves PickTransperantColor alone, so a click on a picture
// gives its colour without making that picture the selection.
void TfmEgenskBillede::btnFloodPickClick()
{
    // The page's mouse-up spreads the colour to both swatches.
    WaitForPagePick(this);
}

void TfmEgenskBillede::btnFramePickClick()
{
    WaitForPagePick(this);
}

// The caption routine and the project priming are set up only when a window is made, while the
// tool window registration with its colour hook is renewed at each call. The priming looks at the
// guarded pointer when it runs, so it does nothing once the window is gone.
TfmEgenskBillede *fmEgenskBillede()
{
    if (!pictureFormInstance) {
        pictureFormInstance = new TfmEgenskBillede;
        registerCaptionRoutine(QStringLiteral("TfmEgenskBillede"), pictureFormInstance,
                               [f = pictureFormInstance.data()] { f->TranslateEgenskBilledeForm(); });
        // At the first load of a project the margin follows the page's height.
        registerProjectPriming(ProjectPriming::PictureProperties, QStringLiteral("TfmEgenskBillede"), [] {
            if (MainWindowServices *w = mainWindow(); w && pictureFormInstance)
                pictureFormInstance->SetMarginForPageHeight(w->Form()->height());
        });
    }
    ToolWindowHooks hooks;
    hooks.takePickedColor = [f = pictureFormInstance.data()](const QColor &colour) { f->takePickedColor(colour); };
    keepToolWindowRegistered(QStringLiteral("TfmEgenskBillede"), pictureFormInstance, hooks);
    return pictureFormInstance;
}

TfmEgenskBillede *existingFmEgenskBillede()
{
    return pictureFormInstance;
}

// Ends a colour pick with a click at `at`, given in the coordinates of `control`. Returns true
// only when a pick was under way and took its colour; false means that the click is still free for
// other use.
bool PickColorFromPage(QWidget *control, const QPoint &at)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return false;
    TfmEgenskBillede *form = existingFmEgenskBillede();
    // While a transparent colour is being picked, the clicked picture becomes the selection.
    // btnPickTransperantClick asks for the selected picture after its wait and so writes the
    // colour to the picture that was clicked, not to the one selected before.
    if (form && form->PickTransperantColor && qobject_cast<controls::TImage2 *>(control)) {
        w->SelectObject().Ctrl = control;
        w->SelectObject().sTag.clear();
    }
    if (!w->colorPickMode())
        return false;
    w->setCutAreaMode(false);
    w->setCopyAreaMode(false);
    QWidget *window = w->Form();
    // The colour is read in window coordinates, so a click inside a child is moved by the child's
    // place: (10, 5) in a picture at (100, 50) becomes (110, 55). For the window itself, or a
    // control outside it, the point is used as it is.
    const QPoint point = (window && control != window && window->isAncestorOf(control)) ? control->mapTo(window, at) : at;
    const QColor colour = GetPagePixel(point);
    // The mode is switched off before the colour is spread, so nothing that reacts to the new
    // colour still finds a pick under way.
    w->setColorPickMode(false);
    SetPickedColor(colour);
    return true;
}

} // namespace quorelle::editor

// ---- the commands ------------------------------------------------------------------------

namespace quorelle::editor {

namespace {

namespace pic = core::pictures;

// The kind that ObjectKindFromName gives for picture objects. It is compared as text, so it must
// match that spelling.
const QString kPictureKind = QStringLiteral("billede");

/// The picture file of an object, or empty when it is missing, its name and `fileext` would
/// not make one picture file name inside the picture folder, or it is a link out.
QString pictureFileOf(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !core::isSafePathComponent(name))
        return {};
    // An object without the key counts as a bitmap, so a picture whose file has another extension
    // must have `fileext` written.
    const QString ext = w->ProjectIni().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    static const QStringList kPictureExtensions = {QStringLiteral(".bmp"), QStringLiteral(".png"), QStringLiteral(".jpg"),
                                                   QStringLiteral(".jpeg"), QStringLiteral(".gif"), QStringLiteral(".ico"),
                                                   QStringLiteral(".tif")};
    // Case is ignored in the test, but the file name is built with the stored spelling: ".PNG"
    // passes and gives a name ending in ".PNG".
    if (!kPictureExtensions.contains(ext.toLower()))
        return {};
    // Every tool here reads the file and writes it back: one linked out of the project is
    // neither read nor written (logged), as it is not drawn.
    return core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), name + ext);
}

// Writes the whole project ini to disk and hands the outcome to ReportWrite, so a failed write
// does not pass unnoticed. Changes made with the ini's write calls are followed by this where they
// must be on disk at once.
void flushPictureProject()
{
    if (MainWindowServices *w = mainWindow())
        core::ReportWrite(w->ProjectIni().updateFile());
}

// Null when there is no main window, when the selection is no picture, or when its control is of
// another class. Callers treat these alike.
controls::TImage2 *selectedPictureControl()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsImageSelected())
        return nullptr;
    return qobject_cast<controls::TImage2 *>(w->SelectObject().Ctrl);
}

/// Makes each name of the selection list the current selection and runs `act` on those
/// that are pictures.
void forEachSelectedPicture(const std::function<void(controls::TImage2 *)> &act)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The list is copied first, because selecting a name and running `act` can both change the
    // selection while the loop is going. The selection that stood before is not put back
    // afterwards.
    const QStringList names = w->meSelectList();
    for (const QString &name : names) {
        if (!SelectObjectByName(name))
            continue;
        auto *picture = qobject_cast<controls::TImage2 *>(w->SelectObject().Ctrl);
        if (!picture)
            continue;
        // Either sign is enough: the kind recorded for the name, or what the selection itself is
        // now taken for.
        if (core::ObjectKindFromName(name, w->ProjectIni()) == kPictureKind || IsImageSelected())
            act(picture);
    }
}

// Both a question and a message: on false the user has already been told, so callers just return.
bool pictureNeedsEditMode()
{
    MainWindowServices *w = mainWindow();
    if (w && w->EditMode())
        return true;
    SayNotInEditMode();
    return false;
}

void sayClickPictureFirst()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et billede")));
}

/// Wait cursor for the length of a command.
struct PictureWaitCursor
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on early returns too, and copying is forbidden because a copy would restore a
    // second time.
    PictureWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PictureWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    PictureWaitCursor(const PictureWaitCursor &) = delete;
    PictureWaitCursor &operator=(const PictureWaitCursor &) = delete;
};

/// The main window's progress bar over the object while a picture is worked on.
class PictureProgress
{
public:
    explicit PictureProgress(QWidget *object)
    {
        MainWindowServices *w = mainWindow();
        // Without a main window or bar the object stays inert: both set and the destructor test
        // the pointer, so commands need no test of their own.
        m_bar = w ? w->ProgressBar1() : nullptr;
        if (!m_bar)
            return;
        m_bar->setRange(0, 100);
        m_bar->setValue(0);
        // Lays the bar along the top edge of the picture, as wide as the picture but with its own
        // height. raise() below is needed, or the picture could cover it.
        m_bar->setGeometry(object->x(), object->y(), object->width(), m_bar->height());
        m_bar->show();
        m_bar->raise();
    }
    ~PictureProgress()
    {
        if (m_bar)
            m_bar->hide();
    }
    void set(int percent)
    {
        if (m_bar)
            m_bar->setValue(qBound(0, percent, 100));
    }
    PictureProgress(const PictureProgress &) = delete;
    PictureProgress &operator=(const PictureProgress &) = delete;

private:
    QPointer<QProgressBar> m_bar;
};

/// The page's background colour (`Siden`), white without a page.
QColor pictureShadowBackground()
{
    MainWindowServices *w = mainWindow();
    if (auto *page = w ? qobject_cast<controls::TShape2 *>(w->Siden()) : nullptr)
        return core::colorFromWindows(page->brushColor());
    return Qt::white;
}

// Loads the picture into the control from the project ini and the data folder, so sizes and keys
// have to be written before this call to count. The result is dropped on purpose.
void reloadPictureControl(controls::TImage2 *picture)
{
    if (MainWindowServices *w = mainWindow())
        (void)controls::LoadImageObjectPicture(*picture, w->ProjectIni(), w->DataFolder());
}

/// Runs a colour dialog of the main window, the recent colours offered; the chosen colour
/// goes first among them and spreads to the swatches.
void choosePictureDialogColour()
{
    QObject *found = nullptr;
    // The dialog belongs to the main window and is looked up by name; when it is not there, or is
    // of another class, the command does nothing.
    if (!FindMainFormControl(QStringLiteral("ColorDialog1"), &found))
        return;
    auto *dialog = qobject_cast<QColorDialog *>(found);
    if (!dialog)
        return;
    // The recent colours go in before the dialog opens. A cancelled dialog returns below, leaving
    // both the list and the picked colour as they were.
    LoadUsedColorsIntoDialog();
    if (ShowModal(dialog) != QDialog::Accepted)
        return;
    AddUsedColor();
    SetPickedColor(dialog->currentColor());
}

} // namespace

void TfmEgenskBillede::btnRotateClick(int angle)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    forEachSelectedPicture([&](controls::TImage2 *picture) {
        const QString name = picture->objectName();
        const QString file = pictureFileOf(name);
        AddUndoEntry(QStringLiteral("Cut"), name);
        pic::PngPicture png;
        if (file.isEmpty() || !pic::LoadPictureAsPng(file, png) || !pic::RotatePng(png, angle)
            || !pic::SavePngByExtension(png, file))
            return;
        // A quarter turn swaps the sides, so the stored size is swapped too: a picture of 300 by
        // 200 gets width 200 and height 300. Both values are read before either is written, and
        // they are stored before the reload, which is given the same ini. A half turn keeps the
        // size.
        if (angle != 180) {
            const int width = picture->width();
            const int height = picture->height();
            w->ProjectIni().writeInteger(name, QStringLiteral("width"), height);
            w->ProjectIni().writeInteger(name, QStringLiteral("height"), width);
            flushPictureProject();
        }
        reloadPictureControl(picture);
        picture->setAutoSize(true);
        picture->setAutoSize(false);
    });
    // Any area marking is given up after a turn, and the pointer goes back to normal. This happens
    // once, after all the pictures, and also when none could be turned.
    w->setCutAreaMode(false);
    w->setCopyAreaMode(false);
    LoadNamedCursor(QStringLiteral("Default"));
}

void TfmEgenskBillede::btnMirrorClick()
{
    forEachSelectedPicture([&](controls::TImage2 *picture) {
        const QString name = picture->objectName();
        const QString file = pictureFileOf(name);
        pic::PngPicture png;
        if (file.isEmpty() || !pic::LoadPictureAsPng(file, png))
            return;
        // Taken after the file was read but before it is written: an unreadable file then leaves
        // no undo step behind, and the step still holds the old picture.
        AddUndoEntry(QStringLiteral("Cut"), name);
        pic::MirrorPng(png);
        if (pic::SavePngByExtension(png, file))
            reloadPictureControl(picture);
    });
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
}

namespace {

// Shared by the two brightness buttons: a positive step makes the picture lighter, a negative one
// darker. It works on the single selected picture, not on the whole selection list.
void adjustPictureBrightness(int step)
{
    controls::TImage2 *picture = selectedPictureControl();
    if (!picture) {
        sayClickPictureFirst();
        return;
    }
    const QString name = picture->objectName();
    const QString file = pictureFileOf(name);
    if (file.isEmpty())
        return;
    // Both this and the progress object below end with the function, so each return puts the
    // pointer back and hides the bar.
    PictureWaitCursor wait;
    AddUndoEntry(QStringLiteral("Cut"), name);
    PictureProgress progress(picture);
    pic::Bitmap bitmap;
    if (!pic::LoadPictureAsBitmap(file, bitmap))
        return;
    // Works on the image in place and reports its progress in percent, which the bar limits to 0
    // to 100.
    pic::AdjustBitmapBrightness(bitmap.image, step, [&](int percent) { progress.set(percent); });
    if (pic::SaveBitmapByExtension(bitmap, file)) {
        reloadPictureControl(picture);
        // Counts only steps that were saved. Two presses on lighter and one on darker add 20 + 20
        // - 20, so the sum ends 20 higher than before.
        if (TfmEgenskBillede *window = existingFmEgenskBillede())
            window->BrightnessStep += step;
    }
}

} // namespace

void TfmEgenskBillede::btnLighterClick()
{
    adjustPictureBrightness(20);
}

void TfmEgenskBillede::btnDarkerClick()
{
    adjustPictureBrightness(-20);
}

void TfmEgenskBillede::btnContrastClick()
{
    MainWindowServices *w = mainWindow();
    controls::TImage2 *picture = selectedPictureControl();
    if (!w || !picture) {
        sayClickPictureFirst();
        return;
    }
    const QString name = picture->objectName();
    // Only asks whether there is a usable file before anything is changed; the path itself is
    // looked up again after the optimisation.
    if (pictureFileOf(name).isEmpty())
        return;
    PictureWaitCursor wait;
    // Must come before the optimisation, which already rewrites the picture; a step taken later
    // would bring back the shrunken one.
    AddUndoEntry(QStringLiteral("Cut"), name);
    // The file first shrinks to the shown size: the fill then works on the pixels shown.
    pic::OptimizeObjectPicture(name, w->DataFolder() + QStringLiteral("billeder/"), w->ProjectIni(),
                               pic::PictureScaleFactor(w->Form()->height()), false);
    PictureProgress progress(picture);
    // The shrink may have given the picture another file name.
    const QString file = pictureFileOf(name);
    pic::Bitmap bitmap;
    if (file.isEmpty() || !pic::LoadPictureAsBitmap(file, bitmap))
        return;
    pic::ApplyContrast(bitmap.image);
    if (pic::SaveBitmapByExtension(bitmap, file))
        reloadPictureControl(picture);
}

// Waits for a click on the page and makes the colour found there the transparent colour of the
// clicked picture, then stores it and ticks the box.
void TfmEgenskBillede::btnPickTransperantClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // PickColorFromPage reads this flag while the wait below lasts and then makes the clicked
    // picture the selection. It is cleared right after, whether or not a colour was picked, so
    // later picks leave the selection alone.
    PickTransperantColor = true;
    const bool picked = WaitForPagePick(this);
    PickTransperantColor = false;
    // Asked for only after the wait, because the click may have changed the selection.
    controls::TImage2 *picture = selectedPictureControl();
    if (!picked || !picture)
        return;
    const QString name = picture->objectName();
    const core::WinColor colour = core::colorToWindows(PagePickColor());
    AddUndoEntry(QStringLiteral("Transperant"), name);
    shTransparent->setBrushColor(colour);
    w->ProjectIni().writeBool(name, QStringLiteral("Transperant"), true);
    w->ProjectIni().writeInteger(name, QStringLiteral("TransperantColor"), colour);
    flushPictureProject();
    // setChecked sends no clicked signal, so cbTransperantClick does not run and neither a second
    // undo step nor a second write follows.
    cbTransperant->setChecked(true);
    reloadPictureControl(picture);
}

// Ties the controls to their handlers and must run once, after the tabs are built. Handlers
// without arguments stand in the table; those that need an angle or a flag get a lambda below it.
void TfmEgenskBillede::connectCommands()
{
    using Self = TfmEgenskBillede;
    const std::pair<QAbstractButton *, void (Self::*)()> clicks[] = {
        {btnMirror, &Self::btnMirrorClick},
        {btnLighter, &Self::btnLighterClick},
        {btnDarker, &Self::btnDarkerClick},
        {btnContrast, &Self::btnContrastClick},
        {btnFloodFill, &Self::btnFloodFillClick},
        {btnFloodColor, &Self::btnFloodColorClick},
        {btnFloodPick, &Self::btnFloodPickClick},
        {cbVisible, &Self::cbVisibleClick},
        {btnResize, &Self::btnResizeClick},
        {cbTransperant, &Self::cbTransperantClick},
        {btnPickTransperant, &Self::btnPickTransperantClick},
        {btnNewFile, &Self::btnNewFileClick},
        {btnPaste, &Self::btnPasteClick},
        {btnSplit, &Self::btnSplitClick},
        {btnCentrer, &Self::btnCentrerClick},
        {btnNatSize, &Self::btnNatSizeClick},
        {btnTilpasTilSide, &Self::btnTilpasTilSideClick},
        {btnStraek, &Self::btnStraekClick},
        {btnAlign, &Self::btnAlignClick},
        {cbTilpasTilSide, &Self::cbTilpasTilSideClick},
        {rbEdge, &Self::rbEdgeClick},
        {rbShadow, &Self::rbShadowClick},
        {btnFrameColor, &Self::btnFrameColorClick},
        {btnFramePick, &Self::btnFramePickClick},
        {btnFrame, &Self::btnFrameClick},
        {cbShowInPopup, &Self::cbShowInPopupClick},
        {cbCloseOnPageChange, &Self::cbCloseOnPageChangeClick},
    };
    // The signal is clicked and not toggled, also for the boxes and radio buttons: only the user's
    // own clicks reach the handlers, and FillFromPress can fill the boxes without writing to the
    // project.
    for (const auto &[button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, handler);
    // The three turns pass the clockwise angle RotatePng takes.
    connect(btnRotateLeft, &QAbstractButton::clicked, this, [this] { btnRotateClick(270); });
    connect(btnRotate180, &QAbstractButton::clicked, this, [this] { btnRotateClick(180); });
    connect(btnRotateRight, &QAbstractButton::clicked, this, [this] { btnRotateClick(90); });
    connect(btnEdit, &QAbstractButton::clicked, this, [this] { btnEditClick(false); });
    connect(btnEditPaint, &QAbstractButton::clicked, this, [this] { btnEditClick(true); });
    // The area modes start on the press, before the pointer leaves for the page.
    connect(btnCut, &QAbstractButton::pressed, this, &Self::btnCutMouseDown);
    connect(btnCopyArea, &QAbstractButton::pressed, this, &Self::btnCopyAreaMouseDown);
    connect(btnCopyToButton, &QAbstractButton::pressed, this, &Self::btnCopyToButtonMouseDown);
    // Unlike clicked, textChanged is also sent when code sets the text, which is why FillFromPress
    // blocks the signals of this field.
    connect(edTTT, &QPlainTextEdit::textChanged, this, &Self::edTTTChange);
}

// Changes no picture itself: it arms the fill, and the next click on the page is handled by
// FloodFillImageAtPoint, which also ends the mode.
void TfmEgenskBillede::btnFloodFillClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->setFloodFillMode(true);
    // Only one page mode may be on at a time, or the next click could be taken for a crop, a copy
    // or a colour pick instead of a fill.
    w->setCutAreaMode(false);
    w->setCopyAreaMode(false);
    w->setColorPickMode(false);
    LoadNamedCursor(QStringLiteral("FloodFill"));
    // Set on the page window itself, so FloodFillImageAtPoint has to undo it with unsetCursor as
    // well as loading the default cursor.
    w->Form()->setCursor(CustomCursor(1));
}

void TfmEgenskBillede::btnFloodColorClick()
{
    choosePictureDialogColour();
}

// Starts the area marking that the main window then carries on; the pen tells it what to do with
// the marked area. The two handlers below differ only in that pen.
void TfmEgenskBillede::btnCutMouseDown()
{
    LoadNamedCursor(QStringLiteral("Default"));
    if (MainWindowServices *w = mainWindow())
        w->StartPictureAreaMode(PictureAreaPen::Cut);
}

void TfmEgenskBillede::btnCopyAreaMouseDown()
{
    LoadNamedCursor(QStringLiteral("Default"));
    if (MainWindowServices *w = mainWindow())
        w->StartPictureAreaMode(PictureAreaPen::CopyAsPicture);
}

void TfmEgenskBillede::btnCopyToButtonMouseDown()
{
    LoadNamedCursor(QStringLiteral("Default"));
    if (MainWindowServices *w = mainWindow())
        w->StartPictureAreaMode(PictureAreaPen::CopyToButton);
}

void TfmEgenskBillede::cbVisibleClick()
{
    SetSelectionVisible(cbVisible->isChecked());
}

// Hands the picture's file to an outside program and takes the result back into the object. With
// `paint` true the default editor is used whatever the settings say; otherwise the stored one, or
// the default when none is stored.
void TfmEgenskBillede::btnEditClick(bool paint)
{
    MainWindowServices *w = mainWindow();
    if (!w || !pictureNeedsEditMode())
        return;
    controls::TImage2 *picture = selectedPictureControl();
    if (!picture) {
        sayClickPictureFirst();
        return;
    }
    const QString name = picture->objectName();
    const QString file = pictureFileOf(name);
    if (file.isEmpty())
        return;
    const QString stored = core::SettingsIni().readString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), QString());
    const QString program = paint || stored.isEmpty() ? core::DefaultPictureEditor() : core::PictureEditorFromStored(stored);
    if (program.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Der er ikke valgt redigeringsprogram!!")));
        ShowEditorChoice();
        return;
    }
    // The page stays usable while the program runs, so the two buttons are locked against a second
    // start on top of the first. Each way out from here on must enable them again.
    btnEdit->setEnabled(false);
    btnEditPaint->setEnabled(false);
    // Before the program starts, as it writes over the file that the step must be able to bring
    // back.
    AddUndoEntry(QStringLiteral("Cut"), name);
    // The editor stays live while the outside program runs, and during the pause below: the
    // author may delete the picture meanwhile.
    QPointer<controls::TImage2> guarded(picture);
    // Two cases end here: the program gave no result to take in, or the picture was deleted while
    // it ran. The pointer must not be used in the second.
    if (!RunOutsideEditor(program, file, this) || !guarded) {
        btnEdit->setEnabled(true);
        btnEditPaint->setEnabled(true);
        return;
    }
    picture->hide();
    pic::Bitmap bitmap;
    // The height test keeps the division below from dividing by zero. With a shown height of 200
    // and an edited picture of 300 by 150, the new width is 200 * 300 / 150 = 400. When the file
    // cannot be read the old size stays.
    if (pic::LoadPictureAsBitmap(file, bitmap) && bitmap.image.height() > 0) {
        // The height stays; the width follows the edited picture's proportions.
        picture->resize(int(std::lround(double(picture->height()) * bitmap.image.width() / bitmap.image.height())),
                        picture->height());
    }
    reloadPictureControl(picture);
    w->PlaceResizeGrips(picture);
    w->FreeSelectionPoints(picture);
    WriteImageObjectKeys(picture);
    platform::WaitWithMessages(500);
    // Tested again because events ran during the pause, and the picture hidden above may have been
    // deleted since.
    if (guarded)
        picture->show();
    btnEdit->setEnabled(true);
    btnEditPaint->setEnabled(true);
    w->Form()->raise();
    BringToolWindowsToFront(this);
}

// Turns transparency on or off for the selected picture. Only keys in the project are written; the
// picture's file is not changed.
void TfmEgenskBillede::cbTransperantClick()
{
    MainWindowServices *w = mainWindow();
    controls::TImage2 *picture = selectedPictureControl();
    if (!w || !picture)
        return;
    const QString name = picture->objectName();
    core::IniDocument &ini = w->ProjectIni();
    AddUndoEntry(QStringLiteral("Transperant"), name);
    if (cbTransperant->isChecked()) {
        pic::PngPicture png;
        const QString file = pictureFileOf(name);
        // A file that cannot be read still lets the command go on, with an empty picture as the
        // source of the fallback colour.
        if (file.isEmpty() || !pic::LoadPictureAsPng(file, png))
            png = pic::PngPicture();
        ini.writeBool(name, QStringLiteral("Transperant"), true);
        // A colour stored earlier wins; the one taken from the picture is only the fallback for a
        // missing key. It is written back below, so the key exists from then on.
        const int colour = ini.readInteger(name, QStringLiteral("TransperantColor"), int(pic::GetPngTransparentColor(png)));
        shTransparent->setBrushColor(colour);
        ini.writeInteger(name, QStringLiteral("TransperantColor"), colour);
    } else {
        // Only the switch is removed. The stored colour stays, so ticking the box again brings the
        // same colour back.
        ini.deleteKey(name, QStringLiteral("Transperant"));
    }
    flushPictureProject();
    reloadPictureControl(picture);
}

void TfmEgenskBillede::btnNewFileClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        QString(), w->LastOpenFolder(),
        QStringLiteral("Billeder (*.bmp *.png *.jpg *.jpeg *.gif *.ico *.tif)"));
    if (!file)
        return;
    // Set up after the file dialog has closed, so the wait cursor covers only the replacing
    // itself. The one chosen file then goes into each selected picture.
    PictureWaitCursor wait;
    forEachSelectedPicture([&](controls::TImage2 *picture) { ReplaceImageObjectFile(picture, *file); });
}

void TfmEgenskBillede::btnPasteClick()
{
    if (!selectedPictureControl())
        return;
    // The clipboard may hold text or nothing at all; the image is then null and the command ends
    // without a message.
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return;
    // The picture goes through a file of our own that nobody else writes to.
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/quorelle-paste-XXXXXX.bmp"));
    if (!temporary.open() || !image.save(&temporary, "BMP"))
        return;
    // Closed so that the data is written out and the file can be opened by name. It is deleted
    // when `temporary` goes out of scope, so the replacing has to be finished within this
    // function.
    temporary.close();
    forEachSelectedPicture([&](controls::TImage2 *picture) { ReplaceImageObjectFile(picture, temporary.fileName()); });
}

void TfmEgenskBillede::btnSplitClick()
{
    pictureWindowNeighbours().ShowPuzzleSplit();
}

void TfmEgenskBillede::btnCentrerClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !pictureNeedsEditMode())
        return;
    if (!IsAnyObjectSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et objekt")));
        return;
    }
    callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("centrer"), w->SelectObject().Ctrl);
}

// Gives each selected picture, GIF or video its natural size. It has a loop of its own because
// forEachSelectedPicture passes over objects that are not pictures.
void TfmEgenskBillede::btnNatSizeClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !pictureNeedsEditMode())
        return;
    const QStringList names = w->meSelectList();
    for (const QString &name : names) {
        if (!SelectObjectByName(name))
            continue;
        QWidget *control = w->SelectObject().Ctrl;
        const QString kind = core::ObjectKindFromName(name, w->ProjectIni());
        // GIFs are kept out of this branch even when their control passes the cast. Only a picture
        // is loaded again after the change of size; GIFs and videos are just resized below.
        if (auto *picture = qobject_cast<controls::TImage2 *>(control);
            picture && (kind == kPictureKind || IsImageSelected()) && !IsGifSelected()) {
            callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("natsize"), picture);
            reloadPictureControl(picture);
        } else if (IsGifSelected() || IsVideoSelected()) {
            callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("natsize"), control);
        }
    }
}

void TfmEgenskBillede::btnTilpasTilSideClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !pictureNeedsEditMode())
        return;
    // Works on the current selection alone, and unlike stretching it accepts a video too.
    if (!IsImageSelected() && !IsVideoSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et billede eller en video")));
        return;
    }
    callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("tilpas"), w->SelectObject().Ctrl);
}

void TfmEgenskBillede::btnStraekClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !pictureNeedsEditMode())
        return;
    // Without a picture as the current selection nothing happens, even if the selection list holds
    // pictures further on.
    if (!IsSelectionOfKind(kPictureKind))
        return;
    forEachSelectedPicture([](controls::TImage2 *picture) { callIfFilled(editingRoutines().moveSizeSelectedObject, QStringLiteral("straek"), picture); });
}

// Runs the optimisation on each name in the selection after ResizeAskUser has agreed. Names are
// not sorted by kind here; OptimizeObjectPicture gets the object's name and the project ini.
void TfmEgenskBillede::btnResizeClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !ResizeAskUser())
        return;
    {
        PictureWaitCursor wait;
        const QStringList names = w->meSelectList();
        for (const QString &name : names) {
            if (!SelectObjectByName(name))
                continue;
            AddUndoEntry(QStringLiteral("Cut"), name);
            pic::OptimizeObjectPicture(name, w->DataFolder() + QStringLiteral("billeder/"), w->ProjectIni(),
                                       pic::PictureScaleFactor(w->Form()->height()), false);
        }
    }
    // The block above has ended, so the wait cursor is gone before the page is shown anew. Drawing
    // the whole page replaces a reload of each picture.
    w->ShowPage();
}

void TfmEgenskBillede::btnAlignClick()
{
    callIfFilled(editingRoutines().showAlignWindow);
}

void TfmEgenskBillede::cbTilpasTilSideClick()
{
    pictureWindowNeighbours().SetFitNewPicturesToPage(cbTilpasTilSide->isChecked());
}

// Each frame type brings its own usual width. The signal is clicked, so pressing the type already
// chosen also puts its width back, over a value the user typed.
void TfmEgenskBillede::rbEdgeClick()
{
    seFrameWidth->setValue(5);
}

void TfmEgenskBillede::rbShadowClick()
{
    seFrameWidth->setValue(14);
}

void TfmEgenskBillede::btnFrameColorClick()
{
    choosePictureDialogColour();
}

// Draws an edge on, or puts a shadow behind, each selected picture and writes the result into its
// file. An edge keeps the picture's size, while a shadow makes the object larger.
void TfmEgenskBillede::btnFrameClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const int frameWidth = std::max(0, seFrameWidth->value());
    // The colour comes from the shared pick and not from the swatch, which only shows it. It is
    // read once, so the whole selection gets the same colour.
    const QColor colour = PagePickColor();
    forEachSelectedPicture([&](controls::TImage2 *picture) {
        const QString name = picture->objectName();
        const QString file = pictureFileOf(name);
        if (file.isEmpty())
            return;
        AddUndoEntry(QStringLiteral("Cut"), name);
        reloadPictureControl(picture);
        pic::PngPicture png;
        if (!pic::LoadPictureAsPng(file, png) || png.isEmpty())
            return;
        if (rbEdge->isChecked()) {
            // Brought to a 32-bit format before drawing, with an alpha channel only when the file
            // had one; the result below is rebuilt in the same way, so transparency is not lost.
            QImage framed = png.toImage().convertToFormat(png.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            // The width is meant for the picture as shown, so it grows with the file. A file 1600
            // pixels wide shown at 400 gives scale 4, and a width of 5 becomes 20 file pixels. A
            // file smaller than shown would round to 0 and is raised to 1 below.
            const int scale = picture->width() > 0 ? int(std::lround(double(png.width()) / picture->width())) : 1;
            pic::DrawEdge(framed, frameWidth * std::max(1, scale), colour);
            pic::PngPicture result = png.hasAlpha() ? pic::PngPicture::fromImageWithAlpha(framed)
                                                    : pic::PngPicture::fromBitmap(framed);
            // The result is a new picture made from plain pixels, so the transparent colour of the
            // old one has to be carried over by hand.
            result.setTransparentColor(png.transparentColor());
            if (pic::SavePngByExtension(result, file))
                reloadPictureControl(picture);
            return;
        }
        // A width that gives no shadow at all leaves the file as it is.
        if (pic::ShadowSize(frameWidth) == 0)
            return;
        const QColor background = pictureShadowBackground();
        // The shadow is made at the size shown on the page, with the page colour as background, so
        // its width needs no scaling as the edge does.
        const QImage shadowed = pic::MakeShadow(png.toImage(), picture->width(), picture->height(), frameWidth,
                                                background, colour);
        const int s = pic::ShadowSize(frameWidth);
        pic::PngPicture result = pic::PngPicture::fromBitmap(shadowed);
        // The page colour around the shadow becomes the transparent colour of the file. The mask
        // keeps only the 24 colour bits.
        result.setTransparentColor(pic::ColorRef(core::colorToWindows(background)) & 0xFFFFFF);
        if (!pic::SavePngByExtension(result, file))
            return;
        // The object grows by the shadow on both sides, or the picture with its shadow would be
        // squeezed into the old frame. With a shadow size of 10, 300 by 200 becomes 310 by 210.
        // The keys are written before the reload, which is given the ini.
        picture->resize(picture->width() + s, picture->height() + s);
        WriteImageObjectKeys(picture);
        reloadPictureControl(picture);
    });
}

void TfmEgenskBillede::cbShowInPopupClick()
{
    MainWindowServices *w = mainWindow();
    controls::TImage2 *picture = selectedPictureControl();
    // Done before the selection is tested, so the second box follows the first even when no
    // picture is selected; only the writing needs one.
    cbCloseOnPageChange->setEnabled(cbShowInPopup->isChecked());
    if (!w || !picture)
        return;
    w->ProjectIni().writeBool(picture->objectName(), QStringLiteral("ShowPopUp"), cbShowInPopup->isChecked());
    flushPictureProject();
}

void TfmEgenskBillede::cbCloseOnPageChangeClick()
{
    MainWindowServices *w = mainWindow();
    controls::TImage2 *picture = selectedPictureControl();
    if (!w || !picture)
        return;
    w->ProjectIni().writeBool(picture->objectName(), QStringLiteral("CloseOnPageChange"), cbCloseOnPageChange->isChecked());
    flushPictureProject();
}

// Runs at each change of the text and writes the project file each time, so nothing typed waits
// for the window to close. Outside edit mode the text is not stored.
void TfmEgenskBillede::edTTTChange()
{
    MainWindowServices *w = mainWindow();
    controls::TImage2 *picture = selectedPictureControl();
    if (!w || !picture || !w->EditMode())
        return;
    const QString text = edTTT->toPlainText();
    // An emptied field removes the key instead of storing an empty text, so a picture without
    // speech has no such key.
    if (text.isEmpty())
        w->ProjectIni().deleteKey(picture->objectName(), QStringLiteral("TTT"));
    else
        w->ProjectIni().writeString(picture->objectName(), QStringLiteral("TTT"), text);
    flushPictureProject();
}

void TfmEgenskBillede::FillFromPress(const PicturePropertyFields &fields)
{
    // setPlainText would otherwise set off edTTTChange, which would write the text just read into
    // whatever picture is selected. The boxes need no blocker, as setChecked sends no clicked
    // signal.
    const QSignalBlocker blockText(edTTT);
    edTTT->setPlainText(fields.edTTT);
    cbVisible->setChecked(fields.cbVisible);
    cbShowInPopup->setChecked(fields.cbShowInPopup);
    cbCloseOnPageChange->setChecked(fields.cbCloseOnPageChange);
    cbCloseOnPageChange->setEnabled(fields.closeOnPageChangeEnabled);
    // When the transparency was not filled in, box and swatch keep what they showed. With it off,
    // only the box is cleared and the swatch keeps its last colour.
    if (fields.transparencyFilled) {
        cbTransperant->setChecked(fields.cbTransperant);
        if (fields.cbTransperant)
            shTransparent->setBrushColor(core::WinColor(fields.transparentColor));
    }
}

// The maximum is set before the value, because the spin box limits a value to its range. A page
// height of 768 gives a maximum of 768 / 2 - 10 = 374 and a margin of 7 * 10 = 70, since the
// division drops the remainder. Heights below 100 give a margin of 0.
void TfmEgenskBillede::SetMarginForPageHeight(int pageHeight)
{
    seMargen->setMaximum(std::max(0, pageHeight / 2 - 10));
    seMargen->setValue(pageHeight / 100 * 10);
}

// Uses a click on the page while the fill mode is on; `at` is in the coordinates of `control`.
// False means that the mode was off and the click is still free. Once the mode is on the result is
// true and the mode ends, even when nothing could be filled.
bool FloodFillImageAtPoint(QWidget *control, const QPoint &at)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->floodFillMode())
        return false;
    auto *picture = qobject_cast<controls::TImage2 *>(control);
    // Only the picture that is already selected is filled; a click on another object just ends the
    // mode.
    if (picture && IsImageSelected() && w->SelectObject().Ctrl == control) {
        const QString name = picture->objectName();
        const QString file = pictureFileOf(name);
        pic::PngPicture png;
        if (!file.isEmpty() && pic::LoadPictureAsPng(file, png) && !png.isEmpty()) {
            AddUndoEntry(QStringLiteral("Cut"), name);
            // Moves the click from the size shown on the page to the pixels of the file, since the
            // two can differ. The point is tested against the image below before any pixel is
            // read.
            const QPoint point = pic::MapClickToFile(at, picture->size(), {png.width(), png.height()});
            QImage image = png.toImage().convertToFormat(png.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (image.valid(point)) {
                // The file's own pixel is the colour to replace: the page shows the picture
                // smoothed, and its shown colour may be in no pixel of the file.
                pic::FloodFillSurface(image, point, image.pixel(point), PagePickColor().rgb());
                pic::PngPicture result = png.hasAlpha() ? pic::PngPicture::fromImageWithAlpha(image)
                                                        : pic::PngPicture::fromBitmap(image);
                // The fill produced a new picture from plain pixels, so the old transparent colour
                // is set on it again before saving.
                result.setTransparentColor(png.transparentColor());
                if (pic::SavePngByExtension(result, file))
                    reloadPictureControl(picture);
            }
        }
    }
    // Reached on success and failure alike: mode and cursor go back together, so the next click on
    // the page is an ordinary one.
    w->setFloodFillMode(false);
    w->Form()->unsetCursor();
    LoadNamedCursor(QStringLiteral("Default"));
    return true;
}

} // namespace quorelle::editor
