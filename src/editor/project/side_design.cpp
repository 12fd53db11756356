/*
 * Builds the page design window and carries its background and page-change choices between three
 * places: the check boxes and buttons, the project ini, and the page shape on screen. Handlers
 * fetch the main window, page section and shape afresh, so they act on whichever page is current
 * when they run. Background edits record an undo entry before changing anything, then write keys
 * and update the shape. The boxes are both display and source of what gets written, so
 * LoadPageDesignSettings must refill them on showing. The window is a single instance, made on
 * first request.
 */
#include "editor/project/side_design.h"

#include "controls/services/named_widget.h"

#include "controls/objects/many_shape.h"
#include "controls/page/page_surface.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/folders.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/page_design.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/common/windows/used_colors.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/open_project.h"
#include "editor/project/page_fore_color.h"
#include "editor/project/print_preparation.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/pstyle_form.h"
#include "platform/process.h"
#include "platform/wait.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// A QPointer turns null by itself when the window is destroyed, so SideDesign() then builds a new
// window instead of handing out a dangling pointer.
QPointer<TSideDesign> sideDesignInstance;

// Ini section holding the design shared by pages; a page's own section holds what differs from it.
// MakePageDesignStandard fills it, and the all-pages effect flags live here too.
const QString kDesignStandardPage = QStringLiteral("StandardSiden");
// Ini section for values of the whole project, here the frame colour and whether the frame follows
// the page colour.
const QString kDesignProjekt = QStringLiteral("Projekt");
// Undo type handed to AddUndoEntry by the background handlers in this window. Entries must be
// added before the change they belong to.
const QString kDesignUndoType = QStringLiteral("SkiftSideDesign");
// Start colour for the second-colour dialog when there is no page shape to ask.
constexpr core::WinColor kDesignEditorPageColor = 0xC08000;

// Older direction keys, one key per direction. They are removed whenever the numeric
// GDFillDirection is written, so the two forms cannot disagree. One name holds a letter outside
// ASCII, so these arrays are read with QString::fromUtf8; QLatin1String would give a different key
// and the removal would miss it.
const char *const kDesignOldDirectionKeys[] = {"Neden", "Oven", "Venstre", "Højre"};
// The page keys dropped when a page gives up its own background, both in MakePageDesignStandard
// and in ResetPageDesignToStandard. A new background key must be added here, or it would stay
// behind in the page's section and keep its value after a reset.
const char *const kDesignBackgroundKeys[] = {"ForeColor", "GradientColor", "OneColor", "TwoColor", "Bricks", "Neden",
                                       "Oven",      "Venstre",       "Højre",    "GDFillDirection"};
// The Danish tab names callers use, in tab order.
const char *const kDesignTabNames[] = {"Baggrund", "Sideskift - effekt", "Sideskiftpile", "Mus", "Tastatur"};

// Can be null when there is no main window, so callers test the result before touching the
// project.
MainWindowServices *designServices()
{
    return mainWindow();
}

// Section of the page current at the moment of the call. It must not be kept across a page change.
// Without a main window it names the section of page 0.
QString designPageSectionNow()
{
    MainWindowServices *w = designServices();
    return core::pageSection(w ? w->CurrentPage() : 0);
}

// The cast gives null both when there is no page and when the page object is of another class.
// Callers then skip the drawing part, and several of them still write the ini.
controls::TManyShape *designPageShape()
{
    MainWindowServices *w = designServices();
    return w ? qobject_cast<controls::TManyShape *>(w->Siden()) : nullptr;
}

// Path without an extension; callers append ".png" or ".bmp". The folder is joined as it stands,
// so DataFolder() must end in a slash: "C:/Proj/" and "backImage3" give
// "C:/Proj/billeder/backImage3".
QString designPictureBase(const QString &name)
{
    MainWindowServices *w = designServices();
    return w ? w->DataFolder() + QStringLiteral("billeder/") + name : QString();
}

// Removes both possible forms of a picture. A file that does not exist makes QFile::remove return
// false, which is ignored because its absence is the wanted result.
void designDeletePictureFiles(const QString &base)
{
    QFile::remove(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".bmp"));
}

// Each page has its own picture, told apart by page number: page 3 uses "backImage3" and page 12
// "backImage12". Like designPictureBase it gives the path without an extension.
QString designOwnPictureBase()
{
    MainWindowServices *w = designServices();
    return designPictureBase(QStringLiteral("backImage") + QString::number(w ? w->CurrentPage() : 0));
}

// Called after background changes, through the neighbour table, so that the labels describing the
// copied background are brought up to date.
void designRefreshCopyLabels()
{
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
}

} // namespace

// Builds the tabs from code. The names given to makeNamed are the keys of the caption table in
// TranslateSideDesignForm, so renaming a control here means renaming it there in both languages.
// Handlers are attached to user signals where possible, so that loading settings into the boxes
// does not write them back.
TSideDesign::TSideDesign(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SideDesign"));
    auto *outer = new QVBoxLayout(this);
    PageControl1 = controls::makeNamed<QTabWidget>(this, "PageControl1");
    // All five tabs stay in sight: the window is as wide as they are.
    PageControl1->setUsesScrollButtons(false);
    outer->addWidget(PageControl1);
    // Closing is the title bar's too; the button is for those who look for one in the window.
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(MakeWindowCloseButton(this));
    outer->addLayout(closeRow);
    TabSheet1 = controls::makeNamed<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = controls::makeNamed<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = controls::makeNamed<QWidget>(PageControl1, "TabSheet3");
    TabSheet4 = controls::makeNamed<QWidget>(PageControl1, "TabSheet4");
    TabSheet5 = controls::makeNamed<QWidget>(PageControl1, "TabSheet5");
    // The tabs are added without titles; TranslateSideDesignForm fills them in. Their order must
    // stay that of kDesignTabNames, since showTab uses the position in that array as the tab
    // index.
    for (QWidget *tab : {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5})
        PageControl1->addTab(tab, QString());

    // "Baggrund": the background kind, its colours and pictures, the standard, the frame.
    auto *background = new QGridLayout(TabSheet1);
    GroupBox5 = controls::makeNamed<QGroupBox>(TabSheet1, "GroupBox5");
    auto *kind = new QVBoxLayout(GroupBox5);
    cbOneColor = controls::makeNamed<QCheckBox>(GroupBox5, "cbOneColor");
    cb2Color = controls::makeNamed<QCheckBox>(GroupBox5, "cb2Color");
    cbBricks = controls::makeNamed<QCheckBox>(GroupBox5, "cbBricks");
    for (QCheckBox *box : {cbOneColor, cb2Color, cbBricks}) {
        kind->addWidget(box);
        // Qt emits pressed before a box changes and clicked after it, which lets the undo entry
        // see the old state and the handler the new one. Setting a box from code emits neither.
        connect(box, &QCheckBox::pressed, this, &TSideDesign::backgroundKindPressed);
        connect(box, &QCheckBox::clicked, this, [this, box] { backgroundKindClicked(box); });
    }
    auto *pageColorRow = new QHBoxLayout;
    btnPageColor = controls::makeNamed<QPushButton>(GroupBox5, "btnPageColor");
    btnPickPageColor = controls::makeNamed<QPushButton>(GroupBox5, "btnPickPageColor");
    // The picker buttons show a symbol in every language, so the caption table gives them only a
    // hint.
    btnPickPageColor->setText(QStringLiteral("\u2316"));
    pageColorRow->addWidget(btnPageColor, 1);
    pageColorRow->addWidget(btnPickPageColor);
    kind->addLayout(pageColorRow);
    background->addWidget(GroupBox5, 0, 0);

    pnl2farvet = controls::makeNamed<QWidget>(TabSheet1, "pnl2farvet");
    auto *twoColours = new QVBoxLayout(pnl2farvet);
    auto *gradientRow = new QHBoxLayout;
    btnGradient = controls::makeNamed<QPushButton>(pnl2farvet, "btnGradient");
    btnPickGradientColor = controls::makeNamed<QPushButton>(pnl2farvet, "btnPickGradientColor");
    btnPickGradientColor->setText(QStringLiteral("\u2316"));
    gradientRow->addWidget(btnGradient, 1);
    gradientRow->addWidget(btnPickGradientColor);
    twoColours->addLayout(gradientRow);
    GroupBox4 = controls::makeNamed<QGroupBox>(pnl2farvet, "GroupBox4");
    auto *directions = new QGridLayout(GroupBox4);
    RadioButton1 = controls::makeNamed<QRadioButton>(GroupBox4, "RadioButton1");
    RadioButton2 = controls::makeNamed<QRadioButton>(GroupBox4, "RadioButton2");
    RadioButton3 = controls::makeNamed<QRadioButton>(GroupBox4, "RadioButton3");
    RadioButton4 = controls::makeNamed<QRadioButton>(GroupBox4, "RadioButton4");
    // Unchecking all four must be possible: a code outside 1..4 shows no direction.
    for (QRadioButton *button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        // Switching off Qt's own exclusion also lets a click on a checked button uncheck it. The
        // clicked handler below repairs this by checking the clicked button and unchecking the
        // other three, so after a click exactly one direction is on.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::pressed, this, &TSideDesign::directionPressed);
        connect(button, &QRadioButton::clicked, this, [this, button] {
            for (QRadioButton *other : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
                other->setChecked(other == button);
            directionClicked();
        });
    }
    // The buttons are laid out like arrow keys: top above, then left, bottom and right in the row
    // below. The button numbers are the stored direction codes, so the places may change but the
    // numbers may not.
    directions->addWidget(RadioButton1, 1, 1);
    directions->addWidget(RadioButton2, 0, 1);
    directions->addWidget(RadioButton3, 1, 0);
    directions->addWidget(RadioButton4, 1, 2);
    twoColours->addWidget(GroupBox4);
    background->addWidget(pnl2farvet, 0, 1);

    pnlBagrund = controls::makeNamed<QWidget>(TabSheet1, "pnlBagrund");
    auto *pictures = new QVBoxLayout(pnlBagrund);
    btnBaggrungImg = controls::makeNamed<QPushButton>(pnlBagrund, "btnBaggrungImg");
    btnFormImageAsBackground = controls::makeNamed<QPushButton>(pnlBagrund, "btnFormImageAsBackground");
    btnEdit = controls::makeNamed<QPushButton>(pnlBagrund, "btnEdit");
    for (QPushButton *button : {btnBaggrungImg, btnFormImageAsBackground, btnEdit})
        pictures->addWidget(button);
    background->addWidget(pnlBagrund, 1, 1);

    GroupBox6 = controls::makeNamed<QGroupBox>(TabSheet1, "GroupBox6");
    auto *standard = new QVBoxLayout(GroupBox6);
    btnSetStandard = controls::makeNamed<QPushButton>(GroupBox6, "btnSetStandard");
    btnGivStandard = controls::makeNamed<QPushButton>(GroupBox6, "btnGivStandard");
    standard->addWidget(btnSetStandard);
    standard->addWidget(btnGivStandard);
    background->addWidget(GroupBox6, 1, 0);

    gbFrameColor = controls::makeNamed<QGroupBox>(TabSheet1, "gbFrameColor");
    auto *frame = new QHBoxLayout(gbFrameColor);
    btnFrameColor = controls::makeNamed<QPushButton>(gbFrameColor, "btnFrameColor");
    SpeedButton1 = controls::makeNamed<QPushButton>(gbFrameColor, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("\u2316"));
    cbAsBackground = controls::makeNamed<QCheckBox>(gbFrameColor, "cbAsBackground");
    frame->addWidget(btnFrameColor);
    frame->addWidget(SpeedButton1);
    frame->addWidget(cbAsBackground);
    background->addWidget(gbFrameColor, 2, 0);
    imgInfo = controls::makeNamed<QPushButton>(TabSheet1, "imgInfo");
    imgInfo->setText(QStringLiteral("?"));
    background->addWidget(imgInfo, 2, 1, Qt::AlignRight);

    connect(btnPageColor, &QPushButton::clicked, this, &TSideDesign::btnPageColorClick);
    connect(btnGradient, &QPushButton::clicked, this, &TSideDesign::btnGradientClick);
    // The button passes OwnButton, which makes the handler open the file dialog; other origins
    // bring their file along.
    connect(btnBaggrungImg, &QPushButton::clicked, this, [this] { btnBaggrungImgClick(BackgroundOrigin::OwnButton); });
    connect(btnFormImageAsBackground, &QPushButton::clicked, this, &TSideDesign::btnFormImageAsBackgroundClick);
    connect(btnEdit, &QPushButton::clicked, this, &TSideDesign::btnEditClick);
    connect(btnSetStandard, &QPushButton::clicked, this, &TSideDesign::MakePageDesignStandard);
    connect(btnGivStandard, &QPushButton::clicked, this, &TSideDesign::ResetPageDesignToStandard);
    connect(btnFrameColor, &QPushButton::clicked, this, &TSideDesign::btnFrameColorClick);
    // Connected to toggled, unlike the other boxes, so it also runs when LoadPageDesignSettings
    // changes the box. The frame colour is thereby applied on loading whenever the loaded value
    // differs from the box.
    connect(cbAsBackground, &QCheckBox::toggled, this, &TSideDesign::cbAsBackgroundClick);
    connect(imgInfo, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("9")); });
    // The pickers pass the same setters that the colour dialogs use, so a colour from the page and
    // one from the dialog are stored in the same way.
    connect(btnPickPageColor, &QPushButton::clicked, this, [this] { pickFromPage(&TSideDesign::setPageColor); });
    connect(btnPickGradientColor, &QPushButton::clicked, this, [this] { pickFromPage(&TSideDesign::setGradientColor); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { pickFromPage(&TSideDesign::setFrameColor); });

    // "Sideskift - effekt": five boxes acting as one choice.
    auto *effects = new QVBoxLayout(TabSheet2);
    EffectsGroupBox2 = controls::makeNamed<QGroupBox>(TabSheet2, "EffectsGroupBox2");
    auto *thisPage = new QVBoxLayout(EffectsGroupBox2);
    cbNoEffect = controls::makeNamed<QCheckBox>(EffectsGroupBox2, "cbNoEffect");
    cbRandomEffect = controls::makeNamed<QCheckBox>(EffectsGroupBox2, "cbRandomEffect");
    cbChooseEffect = controls::makeNamed<QCheckBox>(EffectsGroupBox2, "cbChooseEffect");
    for (QCheckBox *box : {cbNoEffect, cbRandomEffect, cbChooseEffect})
        thisPage->addWidget(box);
    EffectsGroupBox3 = controls::makeNamed<QGroupBox>(TabSheet2, "EffectsGroupBox3");
    auto *allPages = new QVBoxLayout(EffectsGroupBox3);
    cbAllRandom = controls::makeNamed<QCheckBox>(EffectsGroupBox3, "cbAllRandom");
    cbAllChoose = controls::makeNamed<QCheckBox>(EffectsGroupBox3, "cbAllChoose");
    allPages->addWidget(cbAllRandom);
    allPages->addWidget(cbAllChoose);
    effects->addWidget(EffectsGroupBox2);
    effects->addWidget(EffectsGroupBox3);
    btnInfo = controls::makeNamed<QPushButton>(TabSheet2, "btnInfo");
    btnInfo->setText(QStringLiteral("?"));
    effects->addWidget(btnInfo, 0, Qt::AlignRight);
    effects->addStretch(1);
    // The clicked signal is used because effectBoxClicked sets these boxes itself; with toggled
    // each of those changes would call the handler again.
    for (QCheckBox *box : effectBoxes())
        connect(box, &QCheckBox::clicked, this, [this, box] { effectBoxClicked(box); });
    // Made here although it belongs to the arrows tab, because the loop below gives both help
    // buttons the same handler.
    btnInfo2 = controls::makeNamed<QPushButton>(TabSheet3, "btnInfo2");
    btnInfo2->setText(QStringLiteral("?"));
    for (QPushButton *help : {btnInfo, btnInfo2})
        connect(help, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("10")); });

    buildArrowsTab();
    buildMouseTab();
    buildKeyboardTab();

    luk1 = new QAction(this);
    luk1->setObjectName(QStringLiteral("luk1"));
    luk1->setShortcut(QKeySequence(Qt::Key_F10));
    luk1->setShortcutContext(Qt::WindowShortcut);
    connect(luk1, &QAction::triggered, this, &QWidget::close);
    // A window shortcut works only when its action belongs to a widget in that window. Without
    // this line F10 would do nothing here.
    addAction(luk1);

    PageControl1->setCurrentIndex(0);
    // No background box is checked yet, so both the two-colour and the picture panel start hidden;
    // loading the settings on show corrects this.
    showBackgroundPanels();
    // Must come last: captions are matched to controls by object name, so all tabs have to be
    // built first.
    TranslateSideDesignForm();
}

TSideDesign::~TSideDesign() = default;

// Can be called again at a language change, since SideDesign() registers it as the window's
// caption routine. It changes only texts, not boxes or settings.
void TSideDesign::TranslateSideDesignForm()
{
    using P = CaptionProperty;
    // Built once, on the first call. The first block is Danish, the second English, and both list
    // the same controls, so a new control needs an entry in each. An empty name stands for the
    // window itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Sidedesign")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Baggrund")},
            {QStringLiteral("TabSheet2"), P::Caption, QStringLiteral("Sideskift - effekt")},
            {QStringLiteral("TabSheet3"), P::Caption, QStringLiteral("Sideskiftpile")},
            {QStringLiteral("TabSheet4"), P::Caption, QStringLiteral("Mus")},
            {QStringLiteral("TabSheet5"), P::Caption, QStringLiteral("Tastatur")},
            {QStringLiteral("GroupBox5"), P::Caption, QStringLiteral("Baggrund")},
            {QStringLiteral("cbOneColor"), P::Caption, QStringLiteral("Én farve")},
            {QStringLiteral("cb2Color"), P::Caption, QStringLiteral("To farver")},
            {QStringLiteral("cbBricks"), P::Caption, QStringLiteral("Billede")},
            {QStringLiteral("btnPageColor"), P::Caption, QStringLiteral("Sidefarve")},
            {QStringLiteral("btnPickPageColor"), P::Hint, QStringLiteral("Hent farve fra skærmen")},
            {QStringLiteral("btnGradient"), P::Caption, QStringLiteral("Farve 2")},
            {QStringLiteral("btnPickGradientColor"), P::Hint, QStringLiteral("Hent farve fra skærmen")},
            {QStringLiteral("GroupBox4"), P::Caption, QStringLiteral("Retning")},
            {QStringLiteral("RadioButton1"), P::Caption, QStringLiteral("Neden")},
            {QStringLiteral("RadioButton2"), P::Caption, QStringLiteral("Oven")},
            {QStringLiteral("RadioButton3"), P::Caption, QStringLiteral("Venstre")},
            {QStringLiteral("RadioButton4"), P::Caption, QStringLiteral("Højre")},
            {QStringLiteral("btnBaggrungImg"), P::Caption, QStringLiteral("Vælg billede")},
            {QStringLiteral("btnFormImageAsBackground"), P::Caption, QStringLiteral("Kopier skærm og indsæt som baggrund")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Rediger")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Standard")},
            {QStringLiteral("btnSetStandard"), P::Caption, QStringLiteral("Gør til \"Standard\"")},
            {QStringLiteral("btnGivStandard"), P::Caption, QStringLiteral("Giv  \"Standard\" farver")},
            {QStringLiteral("gbFrameColor"), P::Caption, QStringLiteral("\"Rammefarve\"")},
            {QStringLiteral("btnFrameColor"), P::Caption, QStringLiteral("Farve")},
            {QStringLiteral("SpeedButton1"), P::Hint, QStringLiteral("Hent farve fra skærmen")},
            {QStringLiteral("cbAsBackground"), P::Caption, QStringLiteral("Som baggrund")},
            {QStringLiteral("EffectsGroupBox2"), P::Caption, QStringLiteral("Denne side")},
            {QStringLiteral("EffectsGroupBox3"), P::Caption, QStringLiteral("Alle sider")},
            {QStringLiteral("cbNoEffect"), P::Caption, QStringLiteral("Ingen sideskifts-effekt")},
            {QStringLiteral("cbRandomEffect"), P::Caption, QStringLiteral("Tilfældig effekt (Denne side)")},
            {QStringLiteral("cbChooseEffect"), P::Caption, QStringLiteral("Valgt effekt (Denne side)")},
            {QStringLiteral("cbAllRandom"), P::Caption, QStringLiteral("Tilfældig effekt (Alle sider)")},
            {QStringLiteral("cbAllChoose"), P::Caption, QStringLiteral("Valgt effekt (Alle sider)")},
            {QStringLiteral("luk1"), P::Caption, QStringLiteral("luk")},
            {QStringLiteral("gbSize"), P::Caption, QStringLiteral("Størrelse")},
            {QStringLiteral("lbSize"), P::Caption, QStringLiteral("Større    Mindre")},
            {QStringLiteral("gbColor"), P::Caption, QStringLiteral("Farve")},
            {QStringLiteral("btnLeftColor"), P::Caption, QStringLiteral("Venstre ")},
            {QStringLiteral("btnRightColor"), P::Caption, QStringLiteral("Højre    ")},
            {QStringLiteral("rbStandardArrow"), P::Caption, QStringLiteral("Standardpile")},
            {QStringLiteral("rbImageArrow"), P::Caption, QStringLiteral("Billedpile")},
            {QStringLiteral("gbImageArrows"), P::Caption, QStringLiteral("Billedpile")},
            {QStringLiteral("lbSelectArrow"), P::Caption, QStringLiteral("Vælg billede:")},
            {QStringLiteral("gbShowHide"), P::Caption, QStringLiteral("Skjul/vis pile")},
            {QStringLiteral("cbShowAll"), P::Caption, QStringLiteral("Vis begge pile som standard")},
            {QStringLiteral("cbShowRight"), P::Caption, QStringLiteral("Vis højre pil (Denne side)")},
            {QStringLiteral("cbShowLeft"), P::Caption, QStringLiteral("Vis Venstre pil. (Denne side)")},
            {QStringLiteral("lbMoveArrows"), P::Caption, QStringLiteral("Flyt sideskiftspilene")},
            {QStringLiteral("cbNedarv"), P::Caption, QStringLiteral("Overfør indstillinger til underprojekter")},
            {QStringLiteral("cbAutoSkift"), P::Caption, QStringLiteral("Automatisk sideskift")},
            {QStringLiteral("cbAutoTerminate"), P::Caption, QStringLiteral("Afslut projektet automatisk efter sidste side ")},
            {QStringLiteral("cbGoToFirstPage"), P::Caption, QStringLiteral("Hop til start efter sidste side")},
            {QStringLiteral("cbTilladSideskiftVedSidelyd"), P::Caption, QStringLiteral("Tillad sideskift mens sidelyd afspilles")},
            {QStringLiteral("pnlImageArrows"), P::Caption, QStringLiteral("Sideskiftspile:")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("Byt højre/venstre pil")},
            {QStringLiteral("btnOk"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("Annuller")},
            {QStringLiteral("lbClickDelay"), P::Caption, QStringLiteral("\"Bloker\" for museklik i")},
            {QStringLiteral("lbClickDelayMs"), P::Caption, QStringLiteral("ms.")},
            {QStringLiteral("lbNotScanning"), P::Caption, QStringLiteral("Ikke ved \"skanning\"")},
            {QStringLiteral("lbHoldMouseDelay"), P::Caption, QStringLiteral("Udfør kun museklik hvis musen  'holdes nede i :")},
            {QStringLiteral("lbHoldMouseDelayMs"), P::Caption, QStringLiteral("ms.")},
            {QStringLiteral("lbNotBoth"), P::Caption, QStringLiteral("NB!! Begge funktioner kan ikke bruges samtidigt!!")},
            {QStringLiteral("gbCursor"), P::Caption, QStringLiteral("Vælg \"aktiv\" cursor")},
            {QStringLiteral("cbDisable"), P::Caption, QStringLiteral("Benyt ikke aktiv cursor  på denne side")},
            {QStringLiteral("cbCenter"), P::Caption, QStringLiteral("Centrer mus på objekter")},
            {QStringLiteral("cbPagechangeOnClick"), P::Caption, QStringLiteral("Skift side ved \"Museklik\"")},
            {QStringLiteral("lbForward"), P::Caption, QStringLiteral("Sideskift (frem)")},
            {QStringLiteral("lbBack"), P::Caption, QStringLiteral("Sideskift (tilbage)")},
            {QStringLiteral("lbSoundKey"), P::Caption, QStringLiteral("Afspil sidelyd")},
            {QStringLiteral("lbSkannerMove"), P::Caption, QStringLiteral("Skanner (flyt)")},
            {QStringLiteral("lbSkannerSelect"), P::Caption, QStringLiteral("Skanner (vælg)")},
            {QStringLiteral("btnForward"), P::Caption, QStringLiteral("Skift")},
            {QStringLiteral("btnBack"), P::Caption, QStringLiteral("Skift")},
            {QStringLiteral("btnPageSound"), P::Caption, QStringLiteral("Skift")},
            {QStringLiteral("btnScanMove"), P::Caption, QStringLiteral("Skift")},
            {QStringLiteral("btnScanClick"), P::Caption, QStringLiteral("Skift")},
            {QStringLiteral("lbKeypressDelay"), P::Caption, QStringLiteral("Bloker for nyt tastetryk i:")},
            {QStringLiteral("lbKeypressDelayMs"), P::Caption, QStringLiteral("Millisekunder")},
            {QStringLiteral("cbKanSideKlarLyd"), P::Caption, QStringLiteral("Afspil sidelyd ved: \"Sideskift\"")},
            {QStringLiteral("cbIgnoreHiddenArrows"), P::Caption, QStringLiteral("Tillad sideskift med tastatur, også når ")},
            {QStringLiteral("Label14"), P::Caption, QStringLiteral("\"sideskiftpilene\" er skjulte.")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Page design")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Background")},
            {QStringLiteral("TabSheet2"), P::Caption, QStringLiteral("Page change - effect")},
            {QStringLiteral("TabSheet3"), P::Caption, QStringLiteral("Page change arrows")},
            {QStringLiteral("TabSheet4"), P::Caption, QStringLiteral("Mouse")},
            {QStringLiteral("TabSheet5"), P::Caption, QStringLiteral("Keyboard")},
            {QStringLiteral("GroupBox5"), P::Caption, QStringLiteral("Background")},
            {QStringLiteral("cbOneColor"), P::Caption, QStringLiteral("One colour")},
            {QStringLiteral("cb2Color"), P::Caption, QStringLiteral("Two colours")},
            {QStringLiteral("cbBricks"), P::Caption, QStringLiteral("Picture")},
            {QStringLiteral("btnPageColor"), P::Caption, QStringLiteral("Page colour")},
            {QStringLiteral("btnPickPageColor"), P::Hint, QStringLiteral("Pick a colour from the screen")},
            {QStringLiteral("btnGradient"), P::Caption, QStringLiteral("Colour 2")},
            {QStringLiteral("btnPickGradientColor"), P::Hint, QStringLiteral("Pick a colour from the screen")},
            {QStringLiteral("GroupBox4"), P::Caption, QStringLiteral("Direction")},
            {QStringLiteral("RadioButton1"), P::Caption, QStringLiteral("Bottom")},
            {QStringLiteral("RadioButton2"), P::Caption, QStringLiteral("Top")},
            {QStringLiteral("RadioButton3"), P::Caption, QStringLiteral("Left")},
            {QStringLiteral("RadioButton4"), P::Caption, QStringLiteral("Right")},
            {QStringLiteral("btnBaggrungImg"), P::Caption, QStringLiteral("Choose picture")},
            {QStringLiteral("btnFormImageAsBackground"), P::Caption, QStringLiteral("Copy the screen and use it as background")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Edit")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Standard")},
            {QStringLiteral("btnSetStandard"), P::Caption, QStringLiteral("Make \"Standard\"")},
            {QStringLiteral("btnGivStandard"), P::Caption, QStringLiteral("Give \"Standard\" colours")},
            {QStringLiteral("gbFrameColor"), P::Caption, QStringLiteral("\"Frame colour\"")},
            {QStringLiteral("btnFrameColor"), P::Caption, QStringLiteral("Colour")},
            {QStringLiteral("SpeedButton1"), P::Hint, QStringLiteral("Pick a colour from the screen")},
            {QStringLiteral("cbAsBackground"), P::Caption, QStringLiteral("As background")},
            {QStringLiteral("EffectsGroupBox2"), P::Caption, QStringLiteral("This page")},
            {QStringLiteral("EffectsGroupBox3"), P::Caption, QStringLiteral("All pages")},
            {QStringLiteral("cbNoEffect"), P::Caption, QStringLiteral("No page change effect")},
            {QStringLiteral("cbRandomEffect"), P::Caption, QStringLiteral("Random effect (This page)")},
            {QStringLiteral("cbChooseEffect"), P::Caption, QStringLiteral("Chosen effect (This page)")},
            {QStringLiteral("cbAllRandom"), P::Caption, QStringLiteral("Random effect (All pages)")},
            {QStringLiteral("cbAllChoose"), P::Caption, QStringLiteral("Chosen effect (All pages)")},
            {QStringLiteral("luk1"), P::Caption, QStringLiteral("close")},
            {QStringLiteral("gbSize"), P::Caption, QStringLiteral("Size")},
            {QStringLiteral("lbSize"), P::Caption, QStringLiteral("Larger    Smaller")},
            {QStringLiteral("gbColor"), P::Caption, QStringLiteral("Colour")},
            {QStringLiteral("btnLeftColor"), P::Caption, QStringLiteral("Left ")},
            {QStringLiteral("btnRightColor"), P::Caption, QStringLiteral("Right    ")},
            {QStringLiteral("rbStandardArrow"), P::Caption, QStringLiteral("Standard arrows")},
            {QStringLiteral("rbImageArrow"), P::Caption, QStringLiteral("Picture arrows")},
            {QStringLiteral("gbImageArrows"), P::Caption, QStringLiteral("Picture arrows")},
            {QStringLiteral("lbSelectArrow"), P::Caption, QStringLiteral("Choose picture:")},
            {QStringLiteral("gbShowHide"), P::Caption, QStringLiteral("Hide/show arrows")},
            {QStringLiteral("cbShowAll"), P::Caption, QStringLiteral("Show both arrows as standard")},
            {QStringLiteral("cbShowRight"), P::Caption, QStringLiteral("Show right arrow (This page)")},
            {QStringLiteral("cbShowLeft"), P::Caption, QStringLiteral("Show left arrow (This page)")},
            {QStringLiteral("lbMoveArrows"), P::Caption, QStringLiteral("Move the page-change arrows")},
            {QStringLiteral("cbNedarv"), P::Caption, QStringLiteral("Pass settings on to sub-projects")},
            {QStringLiteral("cbAutoSkift"), P::Caption, QStringLiteral("Automatic page change")},
            {QStringLiteral("cbAutoTerminate"), P::Caption, QStringLiteral("End the project automatically after the last page ")},
            {QStringLiteral("cbGoToFirstPage"), P::Caption, QStringLiteral("Go to the start after the last page")},
            {QStringLiteral("cbTilladSideskiftVedSidelyd"), P::Caption, QStringLiteral("Allow page change while the page sound plays")},
            {QStringLiteral("pnlImageArrows"), P::Caption, QStringLiteral("Page-change arrows:")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("Swap right/left arrow")},
            {QStringLiteral("btnOk"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("Cancel")},
            {QStringLiteral("lbClickDelay"), P::Caption, QStringLiteral("\"Block\" mouse clicks for")},
            {QStringLiteral("lbClickDelayMs"), P::Caption, QStringLiteral("ms.")},
            {QStringLiteral("lbNotScanning"), P::Caption, QStringLiteral("Not when \"scanning\"")},
            {QStringLiteral("lbHoldMouseDelay"), P::Caption, QStringLiteral("Only click when the mouse is held down for:")},
            {QStringLiteral("lbHoldMouseDelayMs"), P::Caption, QStringLiteral("ms.")},
            {QStringLiteral("lbNotBoth"), P::Caption, QStringLiteral("NB!! The two functions cannot be used together!!")},
            {QStringLiteral("gbCursor"), P::Caption, QStringLiteral("Choose the \"active\" cursor")},
            {QStringLiteral("cbDisable"), P::Caption, QStringLiteral("No active cursor on this page")},
            {QStringLiteral("cbCenter"), P::Caption, QStringLiteral("Centre the mouse on objects")},
            {QStringLiteral("cbPagechangeOnClick"), P::Caption, QStringLiteral("Change page on \"mouse click\"")},
            {QStringLiteral("lbForward"), P::Caption, QStringLiteral("Page change (forward)")},
            {QStringLiteral("lbBack"), P::Caption, QStringLiteral("Page change (back)")},
            {QStringLiteral("lbSoundKey"), P::Caption, QStringLiteral("Play page sound")},
            {QStringLiteral("lbSkannerMove"), P::Caption, QStringLiteral("Scanner (move)")},
            {QStringLiteral("lbSkannerSelect"), P::Caption, QStringLiteral("Scanner (select)")},
            {QStringLiteral("btnForward"), P::Caption, QStringLiteral("Change")},
            {QStringLiteral("btnBack"), P::Caption, QStringLiteral("Change")},
            {QStringLiteral("btnPageSound"), P::Caption, QStringLiteral("Change")},
            {QStringLiteral("btnScanMove"), P::Caption, QStringLiteral("Change")},
            {QStringLiteral("btnScanClick"), P::Caption, QStringLiteral("Change")},
            {QStringLiteral("lbKeypressDelay"), P::Caption, QStringLiteral("Block new key presses for:")},
            {QStringLiteral("lbKeypressDelayMs"), P::Caption, QStringLiteral("Milliseconds")},
            {QStringLiteral("cbKanSideKlarLyd"), P::Caption, QStringLiteral("Play page sound on: \"Page change\"")},
            {QStringLiteral("cbIgnoreHiddenArrows"), P::Caption, QStringLiteral("Allow page change with the keyboard, also when ")},
            {QStringLiteral("Label14"), P::Caption, QStringLiteral("the \"page-change arrows\" are hidden.")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// The three boxes for this page come first, then the two for all pages. Together they act as one
// choice, so code that clears or saves the choice goes through this list.
QList<QCheckBox *> TSideDesign::effectBoxes() const
{
    return {cbNoEffect, cbRandomEffect, cbChooseEffect, cbAllRandom, cbAllChoose};
}

// Maps the stored codes to buttons: 1 bottom, 2 top, 3 left, 4 right. Other codes give null, so
// callers that use the result unchecked must keep their loops within 1 to 4.
QRadioButton *TSideDesign::directionButton(int code) const
{
    switch (code) {
    case 1:
        return RadioButton1;
    case 2:
        return RadioButton2;
    case 3:
        return RadioButton3;
    case 4:
        return RadioButton4;
    default:
        return nullptr;
    }
}

// Gives the code of the first checked button, or 0 when none is checked. Since 0 is no direction,
// callers use the result directly as a condition for writing.
int TSideDesign::checkedDirection() const
{
    for (int code = 1; code <= 4; ++code)
        if (directionButton(code)->isChecked())
            return code;
    return 0;
}

// Ends a group of key changes: updateFile writes the project ini and ReportWrite receives the
// outcome. Handlers set all their keys first and flush afterwards, so related keys are written
// together. Without a main window nothing happens.
void TSideDesign::flush()
{
    if (MainWindowServices *w = designServices())
        core::ReportWrite(w->ProjectIni().updateFile());
}

// The panels depend on the boxes alone, so this must run after any code that sets them. With one
// colour, or with no kind checked, both panels are hidden.
void TSideDesign::showBackgroundPanels()
{
    pnl2farvet->setVisible(cb2Color->isChecked());
    pnlBagrund->setVisible(cbBricks->isChecked());
}

// Fills the controls for the current page, partly from the ini and partly from the shape. The
// background kind comes from the shape, so the stored design must have been applied to it first.
// Called on showing and after a reset.
void TSideDesign::LoadPageDesignSettings()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();

    // Loading writes nothing through the mouse handlers; the frame box's handler writes its
    // value back as the stored program did.
    cbAsBackground->setChecked(ini.readBool(kDesignProjekt, QStringLiteral("FrameColorAsPage"), false));

    // The kind is read from what the page really shows. A surface other than these three clears
    // all the boxes, and without a shape they keep their earlier state.
    if (controls::TManyShape *shape = designPageShape()) {
        const controls::TSurfaceType surface = shape->surfaceType();
        cbOneColor->setChecked(surface == controls::stBrushTransparent);
        cb2Color->setChecked(surface == controls::stGradientFill);
        cbBricks->setChecked(surface == controls::stBrushImage);
    }
    showBackgroundPanels();
    // Goes through SetPageFillDirection, which also gives the shape the direction, so the buttons
    // and the drawing agree after loading.
    SetPageFillDirection(core::ReadPageFillDirection(ini, w->CurrentPage()));

    // The all-pages flags are read first because they overrule the page's own choice.
    cbAllRandom->setChecked(ini.readBool(kDesignStandardPage, QStringLiteral("PStyleAllRandom"), false));
    cbAllChoose->setChecked(ini.readBool(kDesignStandardPage, QStringLiteral("PStyleAllChoose"), false));
    if (!cbAllRandom->isChecked() && !cbAllChoose->isChecked()) {
        // PStyleNo defaults to true, so a page that has never had an effect chosen shows "no
        // effect" rather than no choice.
        cbNoEffect->setChecked(ini.readBool(page, QStringLiteral("PStyleNo"), true));
        cbRandomEffect->setChecked(ini.readBool(page, QStringLiteral("PStyleRandom"), false));
        cbChooseEffect->setChecked(ini.readBool(page, QStringLiteral("PStyleChoose"), false));
    } else {
        // While an effect applies to all pages, an effect stored for this page alone no longer
        // counts, so its key is removed.
        ini.deleteKey(page, QStringLiteral("PStyle"));
        cbNoEffect->setChecked(false);
    }
    loadArrowAndKeySettings();
}

// Shows a direction code on the buttons and gives it to the shape; it writes nothing to the ini.
// Code 3 checks RadioButton3 and clears the rest. A code without a direction, such as 0, leaves
// the shape's direction alone and clears all four buttons.
void TSideDesign::SetPageFillDirection(int code)
{
    const std::optional<int> direction = controls::FillDirectionOfCode(code);
    if (direction) {
        if (controls::TManyShape *shape = designPageShape())
            shape->setFillDirection(controls::TFillDirection(*direction));
    }
    // Requires a valid direction as well as a matching number, so each button is explicitly set on
    // or off and no earlier choice stays visible.
    for (int c = 1; c <= 4; ++c)
        directionButton(c)->setChecked(direction && c == code);
}

// Stores the direction of the checked button in the page's section. SavePageToDepot needs the same
// state in the page before it is saved.
void TSideDesign::WritePageFillDirection()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    for (const char *key : kDesignOldDirectionKeys)
        ini.deleteKey(page, QString::fromUtf8(key));
    // Code 0 means no button is checked; nothing is written then, and a code already stored stays.
    // With RadioButton4 checked, GDFillDirection becomes 4.
    if (const int code = checkedDirection())
        ini.writeInteger(page, QStringLiteral("GDFillDirection"), code);
    flush();
}

void TSideDesign::backgroundKindPressed()
{
    // Recorded before the box changes: the entry keeps the boxes as they were.
    AddUndoEntry(kDesignUndoType, QString());
}

// Makes the three kinds one choice and stores it. A click on the box already checked has just
// turned it off, and the loop turns it on again, so one kind stays chosen.
void TSideDesign::backgroundKindClicked(QCheckBox *box)
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    for (QCheckBox *other : {cbOneColor, cb2Color, cbBricks})
        other->setChecked(other == box);
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    // All three flags are written each time, so a flag left from the earlier kind cannot compete.
    // Choosing two colours gives OneColor false, TwoColor true, Bricks false.
    ini.writeBool(page, QStringLiteral("OneColor"), cbOneColor->isChecked());
    ini.writeBool(page, QStringLiteral("TwoColor"), cb2Color->isChecked());
    ini.writeBool(page, QStringLiteral("Bricks"), cbBricks->isChecked());
    flush();
    showBackgroundPanels();
    // Comes after the write, so the design applied to the page is the new one. callIfFilled lets
    // the window work when no such routine has been registered.
    callIfFilled(editorWindowRoutines().applyPageDesign);
    designRefreshCopyLabels();
}

// The dialog starts at the page's present colour. Cancelling gives no value, and then neither the
// ini nor the undo list is touched.
void TSideDesign::btnPageColorClick()
{
    const std::optional<QColor> colour = ChooseColor(core::colorFromWindows(PageForeColor()));
    if (colour)
        setPageColor(*colour);
}

// Shared by the colour dialog and the page picker. The colour is converted to the Windows form
// before it is stored, because the ini and the shape hold that form rather than a QColor.
void TSideDesign::setPageColor(const QColor &colour)
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    AddUndoEntry(kDesignUndoType, QString());
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    const core::WinColor value = core::colorToWindows(colour);
    // With one colour, both keys get the same value. Switching to two colours later therefore
    // begins with an even surface in the chosen colour, until a second colour is picked. With two
    // colours only the first changes.
    ini.writeInteger(page, QStringLiteral("ForeColor"), value);
    // A flat gradient waits for a later switch to two colours.
    if (cbOneColor->isChecked())
        ini.writeInteger(page, QStringLiteral("GradientColor"), value);
    // The page shape, the glass buttons and the main window take the colour.
    callIfFilled(editorWindowRoutines().applyPageDesign);
    // When the frame follows the page colour it must change at once; otherwise it would keep the
    // old page colour until the box is toggled. FrameColor itself is not overwritten.
    if (ini.readBool(kDesignProjekt, QStringLiteral("FrameColorAsPage"), false))
        callIfFilled(projectRoutines().setBackdropColor, value);
    designRefreshCopyLabels();
    flush();
}

// Starts from the colour the shape shows now, so small adjustments are easy; a cancelled dialog
// changes nothing.
void TSideDesign::btnGradientClick()
{
    controls::TManyShape *shape = designPageShape();
    const std::optional<QColor> colour =
        ChooseColor(core::colorFromWindows(shape ? shape->gradientToColor() : kDesignEditorPageColor));
    if (colour)
        setGradientColor(*colour);
}

// Stores the second colour and sets it straight on the shape, with no need to apply the whole page
// design. Without a shape the key is still written and serves the next time the design is applied.
void TSideDesign::setGradientColor(const QColor &colour)
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    AddUndoEntry(kDesignUndoType, QString());
    const core::WinColor value = core::colorToWindows(colour);
    if (controls::TManyShape *shape = designPageShape())
        shape->setGradientToColor(value);
    w->ProjectIni().writeInteger(designPageSectionNow(), QStringLiteral("GradientColor"), value);
    flush();
    designRefreshCopyLabels();
}

// Waits while the user points at a colour on the page, then hands it to the given setter. The
// setter is a member function pointer, so one routine serves page, gradient and frame colour.
void TSideDesign::pickFromPage(void (TSideDesign::*apply)(const QColor &))
{
    // A key released or the window closed ends the pick without a colour.
    if (!WaitForPagePick(this))
        return;
    AddUsedColor();
    (this->*apply)(PagePickColor());
    // The page and gradient setters refresh the labels themselves, but setFrameColor does not, so
    // the refresh here covers all three.
    designRefreshCopyLabels();
}

void TSideDesign::directionPressed()
{
    AddUndoEntry(kDesignUndoType, QString());
}

// Runs after the button handler has left exactly one button checked. Clicking "left" stores 3,
// reads 3 back and gives the shape that direction. Reading it back makes the shape follow the
// stored value rather than the button.
void TSideDesign::directionClicked()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    WritePageFillDirection();
    SetPageFillDirection(w->ProjectIni().readInteger(designPageSectionNow(), QStringLiteral("GDFillDirection"), 1));
    designRefreshCopyLabels();
}

// Lets the page get a picture from the dialog or from a file the caller already has. Nothing
// happens outside edit mode. An empty path, which is also what a cancelled dialog gives, leaves
// the background alone.
void TSideDesign::btnBaggrungImgClick(BackgroundOrigin origin, const QString &file)
{
    MainWindowServices *w = designServices();
    if (!w || !w->EditMode())
        return;
    AddUndoEntry(kDesignUndoType, QString());
    QString chosen = file;
    if (origin == BackgroundOrigin::OwnButton) {
        const std::optional<QString> picked = core::dialogs().chooseOpenFile(
            QString(), w->LastOpenFolder(),
            QStringLiteral("All (*.jpg *.jpeg *.bmp *.gif *.ico *.png *.tif)"));
        chosen = picked.value_or(QString());
    }
    if (!chosen.isEmpty())
        UsePictureFileAsBackground(chosen);
    designRefreshCopyLabels();
}

// Makes the file the page's own background and returns true, or returns false with the page
// unchanged. It records no undo entry, so callers that want the step undoable must add one first,
// as btnBaggrungImgClick does.
bool TSideDesign::UsePictureFileAsBackground(const QString &file)
{
    MainWindowServices *w = designServices();
    if (!w)
        return false;
    // The file is read before anything goes: a file that is no picture leaves the page's
    // picture, its files and its keys as they were.
    core::pictures::Bitmap bitmap;
    // Both tests are needed: loading can fail, and the resulting image can be empty.
    if (!core::pictures::LoadPictureAsBitmap(file, bitmap).ok() || bitmap.image.isNull())
        return false;
    // The page now shows a picture of its own, not the standard one. MakePageDesignStandard sets
    // this flag to true.
    StandardImageLoaded() = false;
    w->setLastOpenFolder(QFileInfo(file).absolutePath() + QLatin1Char('/'));
    // Setting boxes from code does not run backgroundKindClicked, so the shape, the Bricks key and
    // the panels are updated by hand below.
    cbBricks->setChecked(true);
    cb2Color->setChecked(false);
    cbOneColor->setChecked(false);
    const QString base = designOwnPictureBase();
    // A leftover .bmp would be found before the new .png by btnEditClick, so both forms go first.
    // Because the picture is already in memory, this works even when the chosen file is the page's
    // own.
    designDeletePictureFiles(base);
    // The copy in the project is written as PNG whatever the format of the source, so the page
    // does not depend on the chosen file staying where it was.
    core::ReportWrite(core::pictures::SaveBitmapByExtension(bitmap, base + QStringLiteral(".png")));
    if (controls::TManyShape *shape = designPageShape()) {
        shape->setSurfaceType(controls::stBrushImage);
        shape->setImage(bitmap.image);
    }
    w->ProjectIni().writeBool(designPageSectionNow(), QStringLiteral("Bricks"), true);
    flush();
    showBackgroundPanels();
    return true;
}

// Turns the main window as it looks now into this page's background. It follows the steps of
// UsePictureFileAsBackground, but the picture comes from memory and not from a file.
void TSideDesign::btnFormImageAsBackgroundClick()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    AddUndoEntry(kDesignUndoType, QString());
    // The two calls belong together: the first prepares the page for a picture of it, the second
    // ends that state. An early return between them would leave the page prepared for print.
    PreparePageForPrint(true);
    // QWidget::grab draws the widget and its children themselves, so this page design window,
    // though it stays on top, does not appear in the picture.
    const QImage screen = w->Form()->grab().toImage();
    PreparePageForPrint(false);
    StandardImageLoaded() = false;
    cbBricks->setChecked(true);
    cb2Color->setChecked(false);
    cbOneColor->setChecked(false);
    if (controls::TManyShape *shape = designPageShape()) {
        shape->setSurfaceType(controls::stBrushImage);
        shape->setImage(screen);
    }
    const QString base = designOwnPictureBase();
    designDeletePictureFiles(base);
    core::ReportWrite(core::pictures::SaveImageAsPng(screen, base + QStringLiteral(".png")));
    w->ProjectIni().writeBool(designPageSectionNow(), QStringLiteral("Bricks"), true);
    flush();
    showBackgroundPanels();
}

// Opens the page's picture in an outside program and waits until it ends. The file is changed in
// place, so the page's picture must already be stored under its own name; a page showing only the
// standard picture gets the message instead.
void TSideDesign::btnEditClick()
{
    const QString base = designOwnPictureBase();
    QString file;
    // The first form found wins, so a .bmp is edited in preference to a .png.
    for (const char *ext : {".bmp", ".png"}) {
        if (QFileInfo::exists(base + QLatin1String(ext))) {
            file = base + QLatin1String(ext);
            break;
        }
    }
    if (file.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Der er ikke indsat noget baggrundsbillede")));
        return;
    }
    // Recorded before the program starts, since the picture file may change while it runs.
    AddUndoEntry(kDesignUndoType, QString());
    // The user's stored choice of program is used, with the default picture editor as the fallback
    // when the setting has no value.
    const QString editor = core::PictureEditorFromStored(
        core::SettingsIni().readString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), core::DefaultPictureEditor()));
    // The tool windows are hidden so they do not cover the other program. The matching call with
    // false must follow on each path, so no return may be placed between the two.
    HideOrRestoreToolWindows(true);
    // The whole path as one argument, no shell between: blanks in folder names are safe.
    const platform::RunResult run = platform::IsProgramFile(editor)
        ? platform::RunAndWait(editor, {QFileInfo(file).absoluteFilePath()}, platform::ShowMode::Normal)
        : platform::RunResult{};
    // Restored before the outcome is tested, so the tool windows are back also when the warning
    // below is shown.
    HideOrRestoreToolWindows(false);
    if (!run.started) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Billedprogrammet kunne ikke startes:"))
                                + QLatin1Char(' ') + editor);
        return;
    }
    // RunAndWait has returned, so the file holds the user's final version. If it can no longer be
    // read as a picture, the shape keeps the one it shows.
    core::pictures::Bitmap bitmap;
    if (core::pictures::LoadPictureAsBitmap(file, bitmap).ok())
        if (controls::TManyShape *shape = designPageShape())
            shape->setImage(bitmap.image);
}

// Moves this page's background into the shared standard. Colours and picture are taken from the
// shape, since the page may have no keys of its own, and so nothing is done without one. The
// page's keys are removed so that it follows the standard from now on.
void TSideDesign::MakePageDesignStandard()
{
    MainWindowServices *w = designServices();
    controls::TManyShape *shape = designPageShape();
    if (!w || !shape)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    for (const char *key : kDesignBackgroundKeys)
        ini.deleteKey(page, QString::fromUtf8(key));
    // The page's own effect choice is dropped along with the background, but the standard gets
    // only background values here.
    for (const char *key : {"PStyleNo", "PStyleRandom", "PStyleChoose"})
        ini.deleteKey(page, QLatin1String(key));
    ini.writeInteger(kDesignStandardPage, QStringLiteral("ForeColor"), shape->foreColor());
    ini.writeInteger(kDesignStandardPage, QStringLiteral("GradientColor"), shape->gradientToColor());
    // The old direction keys are removed from the standard too, so the number written next is the
    // only direction there.
    for (const char *key : kDesignOldDirectionKeys)
        ini.deleteKey(kDesignStandardPage, QString::fromUtf8(key));
    if (const int code = checkedDirection())
        ini.writeInteger(kDesignStandardPage, QStringLiteral("GDFillDirection"), code);
    ini.writeBool(kDesignStandardPage, QStringLiteral("OneColor"), cbOneColor->isChecked());
    ini.writeBool(kDesignStandardPage, QStringLiteral("TwoColor"), cb2Color->isChecked());
    ini.writeBool(kDesignStandardPage, QStringLiteral("Bricks"), cbBricks->isChecked());
    // The picture in memory is saved as the standard one, and only then are the page's own files
    // removed. On page 4, StandardbackImage.png is written and backImage4.png and backImage4.bmp
    // go. For a colour background no picture file is touched.
    if (cbBricks->isChecked()) {
        const QString standard = designPictureBase(QStringLiteral("StandardbackImage"));
        designDeletePictureFiles(standard);
        core::ReportWrite(core::pictures::SaveImageAsPng(shape->image(), standard + QStringLiteral(".png")));
        designDeletePictureFiles(designOwnPictureBase());
    }
    flush();
    StandardImageLoaded() = true;
}

// Gives up the page's own background in favour of the standard. It removes the page's keys and
// picture files and writes no new values, so a later change of the standard reaches this page too.
// The undo entry comes first, while the keys and files still exist.
void TSideDesign::ResetPageDesignToStandard()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    AddUndoEntry(kDesignUndoType, QString());
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    for (const char *key : kDesignBackgroundKeys)
        ini.deleteKey(page, QString::fromUtf8(key));
    designDeletePictureFiles(designOwnPictureBase());
    flush();
    // The order matters: LoadPageDesignSettings reads the background kind from the shape, so the
    // standard design must be on the shape before the boxes are refilled.
    callIfFilled(editorWindowRoutines().applyPageDesign);
    LoadPageDesignSettings();
}

// The dialog starts at the stored frame colour, not at the page colour the frame may be showing at
// the moment. Without a stored value it starts at 0.
void TSideDesign::btnFrameColorClick()
{
    MainWindowServices *w = designServices();
    const core::WinColor stored = w ? w->ProjectIni().readInteger(kDesignProjekt, QStringLiteral("FrameColor"), 0) : 0;
    if (const std::optional<QColor> colour = ChooseColor(core::colorFromWindows(stored)))
        setFrameColor(*colour);
}

// Shows the colour around the page at once and stores it for the whole project, not for one page.
void TSideDesign::setFrameColor(const QColor &colour)
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    const core::WinColor value = core::colorToWindows(colour);
    callIfFilled(projectRoutines().setBackdropColor, value);
    w->ProjectIni().writeInteger(kDesignProjekt, QStringLiteral("FrameColor"), value);
    flush();
}

// Switches the frame between the page colour and its own. FrameColor is only read here, so
// unticking brings back the colour chosen earlier, or 0 when there is none. Also runs when loading
// changes the box.
void TSideDesign::cbAsBackgroundClick()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const bool asPage = cbAsBackground->isChecked();
    ini.writeBool(kDesignProjekt, QStringLiteral("FrameColorAsPage"), asPage);
    callIfFilled(projectRoutines().setBackdropColor,
                 asPage ? PageForeColor() : ini.readInteger(kDesignProjekt, QStringLiteral("FrameColor"), 0));
    flush();
}

// Turns the five boxes into one choice, stores it, and opens the effect chooser when an effect has
// to be picked. The order is fixed: note the old state, change the boxes, write, then ask, so that
// cancelling has something to return to.
void TSideDesign::effectBoxClicked(QCheckBox *box)
{
    // The click has already turned the box over.
    const bool boxBefore = !box->isChecked();
    const bool forAllPages = box == cbAllRandom || box == cbAllChoose;
    // A page box is a choice; an all-pages box stays as the click left it.
    if (!forAllPages)
        box->setChecked(true);
    // Unticking "chosen effect (all pages)" must not open the chooser, hence the extra test. The
    // page box has just been checked above, so a click on it opens the chooser each time, also to
    // change the effect.
    const bool choosing = box == cbChooseEffect || (box == cbAllChoose && box->isChecked());
    // "Annuller" in the chooser gives back the boxes and the keys the click wrote, so the page
    // never asks to choose an effect it has none for.
    QList<UndoSection> held;
    QList<QPair<QCheckBox *, bool>> boxesBefore;
    MainWindowServices *w = designServices();
    if (choosing && w) {
        // Both sections are saved because WritePageTransitionMode changes keys in both: the page's
        // flags and the all-pages flags. This must happen before that call.
        held = {SnapshotProjectSection(designPageSectionNow()), SnapshotProjectSection(kDesignStandardPage)};
        // The clicked box has already changed, so its earlier state comes from boxBefore; the
        // others are still as they were. If "random" was on and "choose" is clicked, the list
        // holds random true and choose false.
        for (QCheckBox *each : effectBoxes())
            boxesBefore.append({each, each == box ? boxBefore : each->isChecked()});
    }
    for (QCheckBox *other : effectBoxes())
        if (other != box)
            other->setChecked(false);
    WritePageTransitionMode();
    if (!choosing)
        return;
    TransitionUse use{QStringLiteral("Siden"), QStringLiteral("Siden")};
    // Exactly one of these two is true here, because the loop above cleared every box but the
    // clicked one. They tell the chooser whether the effect is for all pages or for this one.
    use.allPages = cbAllChoose->isChecked();
    use.thisPage = cbChooseEffect->isChecked();
    // An accepted effect keeps what was written. Without a main window nothing was saved above, so
    // there is nothing to restore.
    if (ChooseTransition(use).accepted || !w)
        return;
    // The keys are restored before the boxes and written out by the flush at the end, because
    // WritePageTransitionMode has already flushed the cancelled choice.
    for (const UndoSection &section : std::as_const(held))
        RestoreProjectSection(section);
    for (const auto &[each, checked] : std::as_const(boxesBefore)) {
        const QSignalBlocker quiet(each);
        each->setChecked(checked);
    }
    flush();
}

// Writes the choice shown by the five boxes; they must already be reduced to one choice. Ticking
// "random" for the page gives PStyleRandom true, PStyleNo and PStyleChoose false, and both
// all-pages flags false.
void TSideDesign::WritePageTransitionMode()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = designPageSectionNow();
    // Without an effect, the stored effect and its speed have no use, so they go.
    if (cbNoEffect->isChecked()) {
        ini.deleteKey(page, QStringLiteral("PStyle"));
        ini.deleteKey(page, QStringLiteral("PStyleSpeed"));
    }
    // Either the page has its flags or an all-pages effect rules; in the second case this page's
    // effect keys are removed. Only the current page's section is cleaned, while other pages keep
    // theirs.
    if (!cbAllChoose->isChecked() && !cbAllRandom->isChecked()) {
        ini.writeBool(page, QStringLiteral("PStyleNo"), cbNoEffect->isChecked());
        ini.writeBool(page, QStringLiteral("PStyleRandom"), cbRandomEffect->isChecked());
        ini.writeBool(page, QStringLiteral("PStyleChoose"), cbChooseEffect->isChecked());
    } else {
        for (const char *key : {"PStyle", "PStyleNo", "PStyleRandom", "PStyleChoose", "PStyleSpeed"})
            ini.deleteKey(page, QLatin1String(key));
    }
    // Written in both cases, so choosing an effect for one page also ends an all-pages effect.
    ini.writeBool(kDesignStandardPage, QStringLiteral("PStyleAllRandom"), cbAllRandom->isChecked());
    ini.writeBool(kDesignStandardPage, QStringLiteral("PStyleAllChoose"), cbAllChoose->isChecked());
    flush();
}

// Opens the window at a tab given by its Danish name, whatever language is shown. An unknown name
// leaves the tab that was open last, and the window is still shown.
void TSideDesign::showTab(const QString &tab)
{
    for (int i = 0; i < int(std::size(kDesignTabNames)); ++i)
        if (tab == QString::fromUtf8(kDesignTabNames[i]))
            PageControl1->setCurrentIndex(i);
    MainWindowServices *w = designServices();
    CenterFormOver(this, w ? w->Form() : nullptr);
    // Showing a hidden window brings showEvent, which loads the settings of the current page. A
    // window already visible only comes to the front.
    show();
    raise();
}

// Keys released while this window has the focus are passed to the main window as well, so its key
// handling goes on working from here.
void TSideDesign::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = designServices())
        w->FormKeyUp(event);
    QWidget::keyReleaseEvent(event);
}

// The page may have changed while the window was hidden, so the controls are filled anew on
// showing instead of being kept from last time.
void TSideDesign::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    LoadPageDesignSettings();
}

// Returns the window and makes it when there is none. The caption and priming routines are
// registered only when it is made. Use existingSideDesign() where the window must not come into
// being just by asking.
TSideDesign *SideDesign()
{
    if (!sideDesignInstance) {
        sideDesignInstance = new TSideDesign;
        registerCaptionRoutine(QStringLiteral("TSideDesign"), sideDesignInstance,
                               [f = sideDesignInstance.data()] { f->TranslateSideDesignForm(); });
        // The project load fills the timing spin edits while the start window shows, and the
        // sound delay after the page objects.
        registerProjectPriming(ProjectPriming::ClickDelays, QStringLiteral("TSideDesign"), [] {
            // Looked up when the project loads, not captured at registration, so a window
            // destroyed in the meantime is simply skipped.
            if (TSideDesign *design = existingSideDesign())
                design->LoadClickDelays();
        });
        registerProjectPriming(ProjectPriming::SoundDelay, QStringLiteral("TSideDesign"), [] {
            if (TSideDesign *design = existingSideDesign())
                design->LoadSoundDelay();
        });
    }
    // Outside the creation block, so the registration is renewed on each call, also for a window
    // that already exists.
    keepToolWindowRegistered(QStringLiteral("TSideDesign"), sideDesignInstance);
    return sideDesignInstance;
}

// Gives null before first use and after the window has been destroyed.
TSideDesign *existingSideDesign()
{
    return sideDesignInstance;
}

// The ordinary way to open the window. It works only in edit mode and makes the page itself the
// selected object first, so that the selection matches what the window edits.
void ShowPageDesignWindow()
{
    MainWindowServices *w = designServices();
    if (!w)
        return;
    if (!w->EditMode()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
        return;
    }
    // Cleared before the page is set as the selection; the other way round, the page would be
    // deselected again.
    w->DeselectAllObjects();
    w->SelectObject().Ctrl = w->Siden();
    w->SelectObject().sTag.clear();
    TSideDesign *design = SideDesign();
    // Other property windows are closed only when this one is about to appear. If it is already
    // open, calling again just brings it forward at the background tab.
    if (!design->isVisible())
        callIfFilled(projectRoutines().closePropertyForms, QStringLiteral("TSideDesign"));
    design->showTab(QStringLiteral("Baggrund"));
}

// Goes straight to the given tab, making the window if needed. Unlike ShowPageDesignWindow it
// neither tests for edit mode nor changes the selection, so that is up to the caller.
void ShowPageDesignTab(const QString &tab)
{
    SideDesign()->showTab(tab);
}

} // namespace quorelle::editor
