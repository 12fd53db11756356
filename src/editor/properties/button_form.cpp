/*
 * Edits page buttons: caption, font, colours, picture, animation and flags. Many commands run
 * through forEachSelectedButton, which makes each button of the selection list current before its
 * change goes to the project document and to the live control. LoadButtonEditor works the other
 * way, filling the fields from document and control while `updating` keeps the change handlers
 * from writing those values back. Picture and animation files carry the button's object name, and
 * the paths built here come from pictureFolderFile, which answers with an empty string when it
 * refuses one.
 */
#include "editor/properties/button_form.h"
#include "editor/common/call_if_filled.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/text/button_caption.h"
#include "core/text/translate.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/object_links.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace {

// A QPointer, so the accessors see null once the window has been deleted, and fmButton then makes
// a fresh one.
QPointer<TfmButton> buttonFormInstance;

namespace pic = core::pictures;

/// The endings an animation of a button may have, in the order they are looked for.
const char *const kAnimationEndings[] = {".gif", ".avi", ".wmv", ".mpg", ".mpeg"};

void clickButtonFirst()
{
    core::dialogs().information(core::TranslateText("Klik først på en knap"));
}

// Null only without a main window. The callbacks given to the two selection loops use the result
// unchecked, because those loops return before the first callback when there is no main window.
core::IniDocument *projectDoc()
{
    MainWindowServices *w = mainWindow();
    return w ? &w->ProjectIni() : nullptr;
}

controls::TZelbutton *selectedButton()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsButtonSelected())
        return nullptr;
    // The cast checks the control's real type after the selection's kind was tested. Null
    // therefore covers three cases: no main window, another kind of object, or a control that is
    // not a TZelbutton.
    return qobject_cast<controls::TZelbutton *>(w->SelectObject().Ctrl);
}

/// billeder/<name><ending> of the open project; empty for a name that is no file name or a
/// path that leads out of the project (logged).
QString pictureFolderFile(const QString &name, const QString &ending)
{
    MainWindowServices *w = mainWindow();
    // Name and ending are tested joined, since the joined text becomes the file name: "knap3" with
    // "_V.gif" gives billeder/knap3_V.gif. An empty ending is allowed and yields the stem that
    // buttonPictureFile searches with.
    if (!w || !core::isSafePathComponent(name + ending))
        return QString();
    // Read and written back by the button's tools: never through a link out of the project.
    const QString file = core::resolvePath(w->DataFolder(), QStringLiteral("billeder/") + name + ending);
    return core::IsProjectDataTarget(w->DataFolder(), file) ? file : QString();
}

/// The button's picture file (an older .bmp first), or empty.
QString buttonPictureFile(const QWidget *button)
{
    const QString stem = pictureFolderFile(button->objectName(), QString());
    if (stem.isEmpty())
        return QString();
    // The search reports a miss with the word "notfound" rather than an empty string. It is turned
    // into an empty one here, so callers need a single test for no name, no path and no file.
    const QString found = pic::FindBmpOrPng(stem);
    return found == QLatin1String("notfound") ? QString() : found;
}

// Reads the picture from its file again and places it with the button's current margin. It is
// called after a change of font, caption alignment or margin; a button without a picture file is
// left as it is.
void layPictureAgain(controls::TZelbutton *button)
{
    const QString file = buttonPictureFile(button);
    if (!file.isEmpty())
        PlaceButtonImage(false, file, button, ButtonPictureMargin(button));
}

bool anyAnimationFile(const QString &name)
{
    // Stops at the first ending that has a file. For "knap3" the tries run from knap3_V.gif to
    // knap3_V.mpeg, and a refused path counts as no file.
    return std::any_of(std::begin(kAnimationEndings), std::end(kAnimationEndings), [&](const char *ending) {
        const QString file = pictureFolderFile(name, QStringLiteral("_V") + QLatin1String(ending));
        return !file.isEmpty() && QFileInfo::exists(file);
    });
}

// Goes through all the endings and not just the first one found, because a new animation may have
// another ending than the old. Otherwise a knap3_V.avi could stay behind beside a new knap3_V.gif.
void deleteAnimationFiles(const QString &name)
{
    for (const char *ending : kAnimationEndings) {
        const QString file = pictureFolderFile(name, QStringLiteral("_V") + QLatin1String(ending));
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        // Adds write permission to whatever the file already has, since Windows refuses to delete
        // a read-only file.
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        QFile::remove(file);
    }
}

/// Runs `act` on every button of the main window's selection list, each made the current
/// selection first (the undo entries read the selection). The selection the command found
/// is given back afterwards. False, with the message, when no button was found.
template <typename Act>
bool forEachSelectedButton(Act act, bool tellWhenNone = true)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    // Control and tag are kept as a pair and given back as a pair, because the loop below changes
    // the current selection with every name it visits.
    QWidget *before = w->SelectObject().Ctrl;
    const QString beforeTag = w->SelectObject().sTag;
    bool any = false;
    for (const QString &name : w->meSelectList()) {
        // Names that can no longer be selected, and objects that are not buttons, are passed over
        // without a message, so a mixed selection works on its buttons alone.
        if (!SelectObjectByName(name) || !IsButtonSelected())
            continue;
        if (auto *button = qobject_cast<controls::TZelbutton *>(w->SelectObject().Ctrl)) {
            // Set before the callback runs, so a button on which the callback gives up still
            // counts as found and brings no "click a button first" message.
            any = true;
            act(button);
        }
    }
    // When nothing was selected before the command there is nothing to give back, and the last
    // object visited stays current.
    if (before) {
        w->SelectObject().Ctrl = before;
        w->SelectObject().sTag = beforeTag;
    }
    if (!any && tellWhenNone)
        clickButtonFirst();
    return any;
}

/// Every selected object whose kind word is "knap", by its control; no message.
template <typename Act>
void forEachSelectedKnap(Act act)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    for (const QString &name : w->meSelectList()) {
        if (core::ObjectKindFromName(name, w->ProjectIni()) != QLatin1String("knap"))
            continue;
        // Looks the control up in the page's object list instead of selecting it, so the current
        // selection stays untouched, unlike in forEachSelectedButton. The search ends at the first
        // node with the name, whether or not its control is a TZelbutton.
        for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
            if (node->Navn == name) {
                if (auto *button = qobject_cast<controls::TZelbutton *>(node->AObject))
                    act(button);
                break;
            }
        }
    }
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    // A mouse click does not move the keyboard focus to such a button; only the Tab key does. The
    // caption memo thus keeps its focus while the author presses a button beside it, which matters
    // because edTextChange looks at that focus.
    b->setFocusPolicy(Qt::TabFocus);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QGroupBox *makeGroup(QWidget *parent, const char *name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel *makeSwatch(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(22, 22);
    l->setFrameShape(QFrame::Box);
    // Makes the label paint its palette's Window colour. That palette entry is also the swatch's
    // value: setSwatch writes it, and the colour commands read it back as the dialog's starting
    // colour.
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

QSize ButtonFormClientSize(int pixelsPerInch)
{
    // Scales the 96 dpi size of 456 by 344: 120 pixels per inch gives 570 by 430. Zero or a
    // negative resolution counts as 96.
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return QSize(core::roundHalfEven(456.0 * ppi / 96), core::roundHalfEven(344.0 * ppi / 96));
}

TfmButton::TfmButton(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmButton"));

    auto *root = new QVBoxLayout(this);
    // The caption group is the client width less 7, its memo the client width less 30.
    root->setContentsMargins(3, 3, 4, 3);
    root->setSpacing(3);

    GroupBox1 = makeGroup(this, "GroupBox1", QStringLiteral("Knaptekst"));
    auto *captionLayout = new QVBoxLayout(GroupBox1);
    captionLayout->setContentsMargins(6, 4, 6, 4);
    edText = new QPlainTextEdit(GroupBox1);
    edText->setObjectName(QStringLiteral("edText"));
    edText->setFixedHeight(46);
    edText->installEventFilter(this);
    // Mouse presses inside the text reach the viewport and not the memo itself, so both carry the
    // filter that eventFilter uses to start an undo entry.
    edText->viewport()->installEventFilter(this);
    captionLayout->addWidget(edText, 0, Qt::AlignLeft);
    auto *fontRow = new QHBoxLayout;
    btnFont = makeButton(GroupBox1, "btnFont", QStringLiteral("Skrift"));
    btnFontColor = makeButton(GroupBox1, "btnFontColor", QStringLiteral("Tekstfarve"));
    btnPickFontColor = makeButton(GroupBox1, "btnPickFontColor", QStringLiteral("⊙"));
    btnAlignTop = makeButton(GroupBox1, "btnAlignTop", QStringLiteral("▔"));
    btnAlignMiddle = makeButton(GroupBox1, "btnAlignMiddle", QStringLiteral("═"));
    btnAlignBottom = makeButton(GroupBox1, "btnAlignBottom", QStringLiteral("▁"));
    for (QPushButton *small : {btnPickFontColor, btnAlignTop, btnAlignMiddle, btnAlignBottom})
        small->setFixedWidth(28);
    for (QPushButton *b : {btnFont, btnFontColor, btnPickFontColor})
        fontRow->addWidget(b);
    fontRow->addStretch();
    for (QPushButton *b : {btnAlignTop, btnAlignMiddle, btnAlignBottom})
        fontRow->addWidget(b);
    captionLayout->addLayout(fontRow);
    root->addWidget(GroupBox1);

    auto *middle = new QHBoxLayout;
    GroupBox2 = makeGroup(this, "GroupBox2", QStringLiteral("Farve"));
    auto *colours = new QGridLayout(GroupBox2);
    colours->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(QStringLiteral("Normal"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Mus over"), GroupBox2);
    Label2->setObjectName(QStringLiteral("Label2"));
    shNormal = makeSwatch(GroupBox2, "shNormal");
    shMouseOver = makeSwatch(GroupBox2, "shMouseOver");
    btnNormalColor = makeButton(GroupBox2, "btnNormalColor", QStringLiteral("..."));
    btnPickNormalColor = makeButton(GroupBox2, "btnPickNormalColor", QStringLiteral("⊙"));
    btnMouseOverColor = makeButton(GroupBox2, "btnMouseOverColor", QStringLiteral("..."));
    btnPickMouseOverColor = makeButton(GroupBox2, "btnPickMouseOverColor", QStringLiteral("⊙"));
    for (QPushButton *small : {btnNormalColor, btnPickNormalColor, btnMouseOverColor, btnPickMouseOverColor})
        small->setFixedWidth(28);
    colours->addWidget(Label1, 0, 0);
    colours->addWidget(shNormal, 0, 1);
    colours->addWidget(btnNormalColor, 0, 2);
    colours->addWidget(btnPickNormalColor, 0, 3);
    colours->addWidget(Label2, 1, 0);
    colours->addWidget(shMouseOver, 1, 1);
    colours->addWidget(btnMouseOverColor, 1, 2);
    colours->addWidget(btnPickMouseOverColor, 1, 3);
    cbSHBorder = makeCheck(GroupBox2, "cbSHBorder", QStringLiteral("Vis kanter"));
    colours->addWidget(cbSHBorder, 2, 0, 1, 4);
    middle->addWidget(GroupBox2);

    GroupBox3 = makeGroup(this, "GroupBox3", QStringLiteral("Billede"));
    auto *pictures = new QGridLayout(GroupBox3);
    pictures->setContentsMargins(6, 4, 6, 4);
    btnAddImage = makeButton(GroupBox3, "btnAddImage", QStringLiteral("Hent"));
    btnPasteBtnImage = makeButton(GroupBox3, "btnPasteBtnImage", QStringLiteral("Indsæt"));
    btnDeleteImage = makeButton(GroupBox3, "btnDeleteImage", QStringLiteral("Slet"));
    btnRotateLeft = makeButton(GroupBox3, "btnRotateLeft", QStringLiteral("⟲"));
    btnRotateRight = makeButton(GroupBox3, "btnRotateRight", QStringLiteral("⟳"));
    lbMargen = new QLabel(QStringLiteral("Margen"), GroupBox3);
    lbMargen->setObjectName(QStringLiteral("lbMargen"));
    seMargen = new QSpinBox(GroupBox3);
    seMargen->setObjectName(QStringLiteral("seMargen"));
    // The upper limit here is just a wide starting value; LoadButtonEditor narrows it to the
    // shorter side of the button being shown.
    seMargen->setRange(0, 10000);
    // Arrows only: a typed number would write a margin at every key.
    if (auto *typed = seMargen->findChild<QLineEdit *>())
        typed->setReadOnly(true);
    cbPopup = makeCheck(GroupBox3, "cbPopup", QStringLiteral("Popup ved klik"));
    pictures->addWidget(btnAddImage, 0, 0);
    pictures->addWidget(btnPasteBtnImage, 0, 1);
    pictures->addWidget(btnDeleteImage, 0, 2);
    pictures->addWidget(btnRotateLeft, 1, 0);
    pictures->addWidget(btnRotateRight, 1, 1);
    pictures->addWidget(lbMargen, 2, 0);
    pictures->addWidget(seMargen, 2, 1);
    pictures->addWidget(cbPopup, 3, 0, 1, 3);
    middle->addWidget(GroupBox3);
    root->addLayout(middle);

    auto *lower = new QHBoxLayout;
    auto *checks = new QGridLayout;
    checks->setVerticalSpacing(1);
    cbVisible = makeCheck(this, "cbVisible", QStringLiteral("Synlig"));
    cbTextSender = makeCheck(this, "cbTextSender", QStringLiteral("Send tekst til tekstmodtager"));
    cbClearText = makeCheck(this, "cbClearText", QStringLiteral("Ryd tekstboks"));
    cbSpeak = makeCheck(this, "cbSpeak", QStringLiteral("Oplæs knaptekst"));
    cbSpell = makeCheck(this, "cbSpell", QStringLiteral("Stav tekst"));
    checks->addWidget(cbVisible, 0, 0);
    checks->addWidget(cbClearText, 0, 1);
    checks->addWidget(cbTextSender, 1, 0, 1, 2);
    checks->addWidget(cbSpeak, 2, 0);
    checks->addWidget(cbSpell, 2, 1);
    checks->setRowStretch(3, 1);
    lower->addLayout(checks);

    GroupBox4 = makeGroup(this, "GroupBox4", QStringLiteral("Animation"));
    auto *animation = new QGridLayout(GroupBox4);
    animation->setContentsMargins(6, 4, 6, 4);
    btnAddAnimation = makeButton(GroupBox4, "btnAddAnimation", QStringLiteral("+"));
    btnDeleteAnimation = makeButton(GroupBox4, "btnDeleteAnimation", QStringLiteral("−"));
    btnAddAnimation->setFixedWidth(28);
    btnDeleteAnimation->setFixedWidth(28);
    // Stays disabled until LoadButtonEditor finds an animation file for the button or
    // btnAddAnimationClick has copied one in.
    btnDeleteAnimation->setEnabled(false);
    // The preview is itself a TZelbutton, so LayPictureOnButton can draw a frame on it as on a
    // button of the page. It belongs to this window and is not part of the page.
    btnAnimationPreview = new controls::TZelbutton(GroupBox4);
    btnAnimationPreview->setObjectName(QStringLiteral("btnAnimationPreview"));
    btnAnimationPreview->setFixedSize(64, 48);
    btnAnimationPreview->setColor(core::clBtnFace);
    btnAnimationPreview->setColorOver(core::clBtnFace);
    btnAnimationPreview->setColorDown(core::clBtnFace);
    btnAnimationPreview->setShowBorder(false);
    btnAnimationPreview->setTextAlignment(controls::atMiddle);
    cbVis = makeCheck(GroupBox4, "cbVis", QStringLiteral("Synlig ved sideskift"));
    animation->addWidget(btnAddAnimation, 0, 0);
    animation->addWidget(btnDeleteAnimation, 1, 0);
    animation->addWidget(btnAnimationPreview, 0, 1, 2, 1);
    animation->addWidget(cbVis, 2, 0, 1, 2);
    lower->addWidget(GroupBox4);
    root->addLayout(lower);

    auto *bottom = new QHBoxLayout;
    btnAlign = makeButton(this, "btnAlign", QStringLiteral("Juster"));
    btnLinkMedia = makeButton(this, "btnLinkMedia", QStringLiteral("Test link"),
                              QStringLiteral("Test link til Youtube - Mappe - Musik - Video"));
    bottom->addWidget(btnAlign);
    lbSound = new QLabel(this);
    lbSound->setObjectName(QStringLiteral("lbSound"));
    bottom->addWidget(lbSound);
    bottom->addStretch();
    bottom->addWidget(btnLinkMedia);
    bottom->addWidget(MakeWindowHelpButton(this));
    bottom->addWidget(MakeWindowCloseButton(this));
    root->addLayout(bottom);

    // The origin tells the handler who caused the change. From this window a change counts only
    // while the memo has the focus; the crossword window's calls are exempt from that test.
    connect(edText, &QPlainTextEdit::textChanged, this, [this] { edTextChange(ButtonCommandOrigin::ButtonWindow); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
    connect(btnFontColor, &QPushButton::clicked, this, [this] { btnFontColorClick(); });
    connect(btnPickFontColor, &QPushButton::clicked, this, [this] { PickFontColorFromPage(); });
    // The numbers are the stored values of TAlignV: 2 is top, 1 is middle and 0 is bottom.
    connect(btnAlignTop, &QPushButton::clicked, this, [this] { AlignCaption(2); });
    connect(btnAlignMiddle, &QPushButton::clicked, this, [this] { AlignCaption(1); });
    connect(btnAlignBottom, &QPushButton::clicked, this, [this] { AlignCaption(0); });
    connect(btnNormalColor, &QPushButton::clicked, this, [this] { btnNormalColorClick(); });
    connect(btnPickNormalColor, &QPushButton::clicked, this, [this] { PickNormalColorFromPage(); });
    connect(btnMouseOverColor, &QPushButton::clicked, this, [this] { btnMouseOverColorClick(); });
    connect(btnPickMouseOverColor, &QPushButton::clicked, this, [this] { PickMouseOverColorFromPage(); });
    // The check boxes are connected through clicked, which Qt does not emit for setChecked.
    // Filling them in LoadButtonEditor therefore writes nothing to the project; with toggled,
    // every newly shown button could trigger writes.
    connect(cbSHBorder, &QCheckBox::clicked, this, [this] { cbSHBorderClick(); });
    connect(cbVisible, &QCheckBox::clicked, this, [this] { cbVisibleClick(); });
    connect(cbPopup, &QCheckBox::clicked, this, [this] { cbPopupClick(); });
    connect(cbTextSender, &QCheckBox::clicked, this, [this] { cbTextSenderClick(); });
    connect(cbClearText, &QCheckBox::clicked, this, [this] { cbClearTextClick(); });
    connect(cbSpeak, &QCheckBox::clicked, this, [this] { cbSpeakClick(); });
    connect(cbSpell, &QCheckBox::clicked, this, [this] { cbSpellClick(); });
    connect(cbVis, &QCheckBox::clicked, this, [this] { cbVisClick(); });
    connect(btnAddImage, &QPushButton::clicked, this, [this] { btnAddImageClick(); });
    connect(btnPasteBtnImage, &QPushButton::clicked, this,
            [this] { btnPasteBtnImageClick(ButtonCommandOrigin::ButtonWindow); });
    connect(btnDeleteImage, &QPushButton::clicked, this,
            [this] { btnDeleteImageClick(ButtonCommandOrigin::ButtonWindow); });
    connect(btnRotateLeft, &QPushButton::clicked, this, [this] { RotateImages(false); });
    connect(btnRotateRight, &QPushButton::clicked, this, [this] { RotateImages(true); });
    // Unlike clicked, valueChanged also fires when code sets the value, which is why
    // seMargenChange needs the `updating` test and a signal blocker.
    connect(seMargen, &QSpinBox::valueChanged, this, [this] { seMargenChange(); });
    connect(btnAlign, &QPushButton::clicked, this, [this] { btnAlignClick(); });
    connect(btnLinkMedia, &QPushButton::clicked, this,
            [this] { btnLinkMediaClick(ButtonCommandOrigin::ButtonWindow); });
    connect(btnAddAnimation, &QPushButton::clicked, this, [this] { btnAddAnimationClick(); });
    connect(btnDeleteAnimation, &QPushButton::clicked, this, [this] { btnDeleteAnimationClick(); });

    const MainWindowServices *w = mainWindow();
    resize(ButtonFormClientSize(w ? w->PixelsPerInch() : 96));
    // Comes last because the texts are tied to object names, so the controls must have been made
    // and named by now.
    TranslateButtonForm();
}

TfmButton::~TfmButton() = default;

void TfmButton::TranslateButtonForm()
{
    using P = CaptionProperty;
    // Danish texts first, English second, with the empty name for the window title. Both lists
    // must name the same controls, or a control missing from one would keep the other language's
    // text after a switch.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Rediger Knapper")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("cbVis"), P::Caption, QStringLiteral("Synlig ved sideskift")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Knaptekst")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Farve")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Billede")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Normal")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Mus over")},
            {QStringLiteral("GroupBox4"), P::Caption, QStringLiteral("Animation")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Synlig")},
            {QStringLiteral("lbMargen"), P::Caption, QStringLiteral("Margen")},
            {QStringLiteral("cbSHBorder"), P::Caption, QStringLiteral("Vis kanter")},
            {QStringLiteral("cbTextSender"), P::Caption, QStringLiteral("Send tekst til tekstmodtager")},
            {QStringLiteral("cbClearText"), P::Caption, QStringLiteral("Ryd tekstboks")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Edit buttons")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("cbVis"), P::Caption, QStringLiteral("Visible at page change")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Button text")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Colour")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Picture")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Normal")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Mouse over")},
            {QStringLiteral("GroupBox4"), P::Caption, QStringLiteral("Animation")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Visible")},
            {QStringLiteral("lbMargen"), P::Caption, QStringLiteral("Margin")},
            {QStringLiteral("cbSHBorder"), P::Caption, QStringLiteral("Show edges")},
            {QStringLiteral("cbTextSender"), P::Caption, QStringLiteral("Send text to text receiver")},
            {QStringLiteral("cbClearText"), P::Caption, QStringLiteral("Clear text box")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The caption group follows the window (its margins leave 7 pixels); the memo is kept
    // 30 pixels narrower than the window.
    edText->setFixedWidth(std::max(40, width() - 30));
}

void TfmButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A sound given since the button was last pressed shows as well.
    if (controls::TZelbutton *button = selectedButton())
        showSoundNote(button->objectName());
    // Focus starts away from the caption memo, whose changes from this window count only while it
    // has the focus.
    cbVisible->setFocus();
}

bool TfmButton::eventFilter(QObject *watched, QEvent *event)
{
    // The press is noted and then passed on, so the memo still places its cursor as usual.
    if ((watched == edText || watched == edText->viewport()) && event->type() == QEvent::MouseButtonPress)
        edTextMouseDown();
    return QWidget::eventFilter(watched, event);
}

void TfmButton::setSwatch(QLabel *swatch, const QColor &colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

void TfmButton::LoadButtonEditor(controls::TZelbutton *button)
{
    core::IniDocument *doc = projectDoc();
    if (!button || !doc)
        return;
    // Setting the memo's text and the margin below emits change signals. With this flag set their
    // handlers return at once; without it, merely showing a button would write to the project. The
    // guard clears the flag on every way out.
    updating = true;
    const auto done = qScopeGuard([this] { updating = false; });
    const QString name = button->objectName();

    // Font and font colour are kept as the starting values of the next font and colour dialogs.
    // They are read from the live control, while the face colour below comes from the project
    // document.
    m_fontDialogFont = button->font();
    m_fontColor = core::colorFromWindows(button->fontColor());
    const core::WinColor face = doc->readInteger(name, QStringLiteral("Color"), core::clBtnFace);
    setSwatch(shNormal, core::colorFromWindows(face));

    const QStringList lines = core::DecodeButtonCaption(button->caption());
    edText->setPlainText(lines.join(QLatin1Char('\n')));
    // Has to be passed on explicitly, because the text change just made was ignored by
    // edTextChange.
    buttonFormNeighbours().CopyCaptionToCrossword(edText->toPlainText());

    // The last argument is what a missing key means: edges and visibility count as on, the other
    // flags as off. writeFlagOnButtons relies on this when it deletes a key instead of storing
    // false.
    cbSHBorder->setChecked(doc->readBool(name, QStringLiteral("SHBorder"), true));
    cbPopup->setChecked(doc->readBool(name, QStringLiteral("ExImageLink"), false));
    cbVisible->setChecked(doc->readBool(name, QStringLiteral("VisObjekt"), true));
    cbTextSender->setChecked(doc->readBool(name, QStringLiteral("SendText"), false));
    cbSpeak->setChecked(doc->readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
    cbSpell->setChecked(doc->readBool(name, QStringLiteral("spell"), false));
    cbClearText->setChecked(doc->readBool(name, QStringLiteral("ClearText"), false));

    // Falls back to the face colour just read, so a button without a stored mouse-over colour
    // shows the same colour in both swatches.
    setSwatch(shMouseOver, core::colorFromWindows(doc->readInteger(name, QStringLiteral("MouseOverColor"), face)));
    // A stored margin outside the button shows as the nearest one the field allows.
    seMargen->setMaximum(std::max(0, std::min(button->width(), button->height())));
    // The maximum must be set first, since setValue clamps to it: a 120 by 40 button allows at
    // most 40, so a margin of 60 shows as 40. Either call may emit valueChanged, which is ignored
    // while `updating` is set, so showing the button does not change its stored margin.
    seMargen->setValue(ButtonPictureMargin(button));
    // Puts the height back to its standard for the screen's resolution but keeps the width the
    // window has now.
    if (const MainWindowServices *w = mainWindow())
        resize(width(), ButtonFormClientSize(w->PixelsPerInch()).height());

    ButtonAnimationPreview(button);
    // Any of the known endings enables deletion, although the preview looks for a gif alone. A
    // button with an .avi thus has an empty preview and a working delete button.
    btnDeleteAnimation->setEnabled(anyAnimationFile(name));
    showSoundNote(name);
}

void TfmButton::showSoundNote(const QString &name)
{
    // The click sound is set in the tool window; here the author sees that the button has one.
    const QString sound = ObjectSoundNote(name);
    lbSound->setText(sound);
    lbSound->setVisible(!sound.isEmpty());
}

void TfmButton::ButtonAnimationPreview(controls::TZelbutton *button)
{
    MainWindowServices *w = mainWindow();
    // Outside edit mode the preview keeps whatever it showed before.
    if (!w || !button || !w->EditMode())
        return;
    const QString file = pictureFolderFile(button->objectName(), QStringLiteral("_V.gif"));
    // The first frame is decoded in memory: nothing goes through a shared temporary file.
    pic::Bitmap frame;
    if (file.isEmpty() || !QFileInfo(file).isFile() || !pic::LoadPictureAsBitmap(file, frame)) {
        // An empty picture wipes the preview. Without this step the frame of the button shown
        // earlier would remain when the new one has no readable gif.
        LayPictureOnButton(pic::PngPicture(), btnAnimationPreview, 10);
        return;
    }
    LayPictureOnButton(pic::PngPicture::fromBitmap(frame.image), btnAnimationPreview, 10);
}

// Used after the colour loops. By then forEachSelectedButton has given back the earlier selection,
// so the fields show that button again and not the last one the loop changed.
void TfmButton::refillFromSelection()
{
    if (controls::TZelbutton *button = selectedButton())
        LoadButtonEditor(button);
}

// One undo entry is added per mouse press in the memo, before any typing. The key strokes that
// follow add none of their own, since edTextChange only writes the caption.
void TfmButton::edTextMouseDown()
{
    if (IsButtonSelected())
        AddUndoEntry(QStringLiteral("ButtonCaption"), SelectedObjectName());
}

void TfmButton::edTextChange(ButtonCommandOrigin origin)
{
    if (updating)
        return;
    // Filters out text that code puts into the memo. The crossword window is let through because
    // the author types there while this memo has no focus.
    if (origin != ButtonCommandOrigin::CrosswordWindow && !edText->hasFocus())
        return;
    MainWindowServices *w = mainWindow();
    controls::TZelbutton *button = selectedButton();
    if (!w || !button) {
        clickButtonFirst();
        return;
    }
    if (!w->EditMode())
        return;
    // The memo's lines are joined into the one-line stored form that LoadButtonEditor decodes
    // again. Document and control get the same encoded text, and the project file is written at
    // every change.
    const QString caption = core::EncodeButtonCaption(edText->toPlainText().split(QLatin1Char('\n')));
    w->ProjectIni().writeString(button->objectName(), QStringLiteral("Caption"), caption);
    WriteProjectFile();
    button->setCaption(caption);
}

// With `picked` set, the colour comes from the page pick that WaitForPagePick has just completed;
// otherwise the colour dialog opens on `initial`. No value means no choice was made, and the
// callers then change nothing.
std::optional<QColor> TfmButton::askColour(const QColor &initial, bool picked)
{
    if (picked)
        return PagePickColor();
    return ChooseColor(initial);
}

void TfmButton::btnFontClick()
{
    // Tested before the dialog opens, so the author is not asked for a font that no button could
    // take.
    if (!IsSelectionOfKind(QStringLiteral("knap"))) {
        clickButtonFirst();
        return;
    }
    // Starts the dialog from the selected button's own font; if there is no such control, the font
    // last loaded or chosen is offered.
    if (controls::TZelbutton *button = selectedButton())
        m_fontDialogFont = button->font();
    const std::optional<QFont> chosen = core::dialogs().chooseFont(m_fontDialogFont);
    if (!chosen)
        return;
    const QFont font = *chosen;
    m_fontDialogFont = font;
    forEachSelectedButton([&](controls::TZelbutton *button) {
        // The entry is added while the button still has its old font. Added after setFont, it
        // would find the new one.
        AddUndoEntry(QStringLiteral("FarveButton"), button->objectName());
        button->setFont(font);
        WriteButtonObjectKeys(button);
        // Done last, so the picture is placed on a button that already has its new font.
        layPictureAgain(button);
    });
}

void TfmButton::btnFontColorClick(bool picked)
{
    if (!IsSelectionOfKind(QStringLiteral("knap"))) {
        clickButtonFirst();
        return;
    }
    const std::optional<QColor> colour = askColour(m_fontColor, picked);
    if (!colour)
        return;
    forEachSelectedButton([&](controls::TZelbutton *button) {
        AddUndoEntry(QStringLiteral("FarveButton"), button->objectName());
        button->setFontColor(core::colorToWindows(*colour));
        // Remembered inside the loop, so the colour becomes the next dialog's starting point only
        // if a button took it.
        m_fontColor = *colour;
        WriteButtonObjectKeys(button);
    });
}

void TfmButton::AlignCaption(int alignV)
{
    forEachSelectedButton([&](controls::TZelbutton *button) {
        core::IniDocument &doc = *projectDoc();
        // Middle is the default and is stored as a missing key; top and bottom are written as 2
        // and 0. The control is then set from the same number, so document and page agree.
        if (alignV == 1)
            doc.deleteKey(button->objectName(), QStringLiteral("TAlignV"));
        else
            doc.writeInteger(button->objectName(), QStringLiteral("TAlignV"), alignV);
        button->setTextAlignment(alignV == 2 ? controls::atTop : alignV == 0 ? controls::atBottom : controls::atMiddle);
        WriteProjectFile();
        layPictureAgain(button);
    });
}

void TfmButton::btnNormalColorClick(bool picked)
{
    if (!IsSelectionOfKind(QStringLiteral("knap"))) {
        clickButtonFirst();
        return;
    }
    const std::optional<QColor> colour = askColour(shNormal->palette().color(QPalette::Window), picked);
    if (!colour)
        return;
    const core::WinColor value = core::colorToWindows(*colour);
    forEachSelectedButton([&](controls::TZelbutton *button) {
        core::IniDocument &doc = *projectDoc();
        const QString name = button->objectName();
        AddUndoEntry(QStringLiteral("FarveButton"), name);
        button->setColor(value);
        doc.writeInteger(name, QStringLiteral("Color"), value);
        // A button whose mouse-over colour was never chosen keeps one face in both states.
        if (doc.readInteger(name, QStringLiteral("MouseOverColor"), core::clBtnFace) == core::clBtnFace)
            doc.writeInteger(name, QStringLiteral("MouseOverColor"), value);
        // Read back after the possible write above. With clBtnFace or no value stored, a new red
        // face makes this red as well; with blue stored, it stays blue while only the face turns
        // red.
        const core::WinColor over = doc.readInteger(name, QStringLiteral("MouseOverColor"), value);
        button->setColorOver(over);
        // The pressed state takes the mouse-over colour; the window offers no separate choice for
        // it.
        button->setColorDown(over);
        setSwatch(shNormal, *colour);
        WriteButtonObjectKeys(button);
    });
    // The loop leaves the swatches to the current selection's values: after several buttons with
    // different mouse-over colours, the fields show the one that is selected again.
    refillFromSelection();
}

void TfmButton::btnMouseOverColorClick(bool picked)
{
    if (!IsSelectionOfKind(QStringLiteral("knap"))) {
        clickButtonFirst();
        return;
    }
    const std::optional<QColor> colour = askColour(shMouseOver->palette().color(QPalette::Window), picked);
    if (!colour)
        return;
    const core::WinColor value = core::colorToWindows(*colour);
    forEachSelectedButton([&](controls::TZelbutton *button) {
        AddUndoEntry(QStringLiteral("FarveButton"), button->objectName());
        // The key is written for each button even if it equals the face colour. Once it holds
        // something other than clBtnFace, btnNormalColorClick leaves it alone.
        projectDoc()->writeInteger(button->objectName(), QStringLiteral("MouseOverColor"), value);
        button->setColorOver(value);
        button->setColorDown(value);
        setSwatch(shMouseOver, *colour);
        WriteButtonObjectKeys(button);
    });
    refillFromSelection();
}

// The three pick commands share one pattern: wait for a click on the page, then run the ordinary
// colour command with `picked` set so that askColour takes the page's colour instead of opening
// the dialog. A wait that returns false changes nothing.
void TfmButton::PickFontColorFromPage()
{
    if (WaitForPagePick(this))
        btnFontColorClick(true);
}

void TfmButton::PickNormalColorFromPage()
{
    if (WaitForPagePick(this))
        btnNormalColorClick(true);
}

void TfmButton::PickMouseOverColorFromPage()
{
    if (WaitForPagePick(this))
        btnMouseOverColorClick(true);
}

void TfmButton::writeFlagOnButtons(const QString &key, bool value, bool deleteWhenFalse)
{
    forEachSelectedButton([&](controls::TZelbutton *button) {
        core::IniDocument &doc = *projectDoc();
        // Deleting is equal to storing false for a flag that reads as false when missing, as the
        // three flags written through here do. It must not be used for a flag that defaults to
        // true, such as SHBorder.
        if (!value && deleteWhenFalse)
            doc.deleteKey(button->objectName(), key);
        else
            doc.writeBool(button->objectName(), key, value);
    });
    // The flags live in the document alone, so one save after the loop covers all the buttons.
    WriteProjectFile();
}

void TfmButton::cbSHBorderClick()
{
    // Read once before the loop, so all selected buttons get the same value even if selecting them
    // should alter the box.
    const bool on = cbSHBorder->isChecked();
    forEachSelectedButton([&](controls::TZelbutton *button) {
        projectDoc()->writeBool(button->objectName(), QStringLiteral("SHBorder"), on);
        button->setShowBorder(on);
        WriteProjectFile();
    });
}

void TfmButton::cbVisibleClick()
{
    SetSelectionVisible(cbVisible->isChecked());
}

void TfmButton::cbPopupClick()
{
    writeFlagOnButtons(QStringLiteral("ExImageLink"), cbPopup->isChecked(), true);
}

void TfmButton::cbTextSenderClick()
{
    writeFlagOnButtons(QStringLiteral("SendText"), cbTextSender->isChecked(), false);
}

void TfmButton::cbClearTextClick()
{
    writeFlagOnButtons(QStringLiteral("ClearText"), cbClearText->isChecked(), false);
}

// Goes by the kind word in the project and leaves the current selection alone. No message appears
// when no button is selected, and only the document changes, not the control.
void TfmButton::cbSpeakClick()
{
    const bool on = cbSpeak->isChecked();
    forEachSelectedKnap([&](controls::TZelbutton *button) {
        projectDoc()->writeBool(button->objectName(), QStringLiteral("ZuzeRavaShowHide"), on);
    });
    WriteProjectFile();
}

void TfmButton::cbSpellClick()
{
    const bool on = cbSpell->isChecked();
    forEachSelectedKnap(
        [&](controls::TZelbutton *button) { projectDoc()->writeBool(button->objectName(), QStringLiteral("spell"), on); });
    WriteProjectFile();
}

void TfmButton::cbVisClick()
{
    // Works on the current button alone, not on the whole selection list. A button found here
    // implies a main window, so projectDoc below cannot be null.
    controls::TZelbutton *button = selectedButton();
    if (!button) {
        clickButtonFirst();
        return;
    }
    projectDoc()->writeBool(button->objectName(), QStringLiteral("SHVideo"), cbVis->isChecked());
    WriteProjectFile();
}

void TfmButton::btnAddImageClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsSelectionOfKind(QStringLiteral("knap"))) {
        clickButtonFirst();
        return;
    }
    // The remembered folder is offered only if it still exists; otherwise the dialog gets an empty
    // folder.
    const QString start = w->LastOpenFolder();
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        QString(), QFileInfo(start).isDir() ? start : QString(),
        QStringLiteral("All (*.jpg *.jpeg *.bmp *.wmf *.gif *.ico *.png *.tif);;JPEG Image File (*.jpg);;"
                       "JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;Gif (*.gif);;Metafiles (*.wmf);;Ikons (*.ico);;"
                       "PNG (*.png);;Tiff (*.tif)"));
    if (!file)
        return;
    w->setLastOpenFolder(QFileInfo(*file).absolutePath() + QLatin1Char('/'));
    // The file was asked for once, and the same picture goes to each selected button.
    forEachSelectedButton([&](controls::TZelbutton *button) { AddButtonImageFromFile(button, *file); });
}

void TfmButton::btnPasteBtnImageClick(ButtonCommandOrigin origin)
{
    // Only a real picture on the clipboard is taken: text or other data changes nothing
    // and records no undo entry.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    // The clipboard can announce an image that still cannot be converted, so the result is tested
    // as well before anything is changed.
    const QImage bitmap = QApplication::clipboard()->image();
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        return;
    const pic::PngPicture png = pic::PngPicture::fromBitmap(bitmap);
    // From the video window only the current button gets the picture; from the button window all
    // selected ones do. The clipboard was converted once before this choice, so every button gets
    // the same picture.
    if (origin == ButtonCommandOrigin::VideoWindow) {
        if (controls::TZelbutton *button = selectedButton())
            AddButtonImageFromPng(button, png);
        else
            clickButtonFirst();
        return;
    }
    forEachSelectedButton([&](controls::TZelbutton *button) { AddButtonImageFromPng(button, png); });
}

void TfmButton::btnDeleteImageClick(ButtonCommandOrigin origin)
{
    if (origin != ButtonCommandOrigin::ButtonWindow)
        return;
    forEachSelectedButton([&](controls::TZelbutton *button) {
        // The undo entry must come before the files are removed below, while the picture can still
        // be read.
        AddUndoEntry(QStringLiteral("DeleteButtonImage"), button->objectName());
        button->setButtonPng(QImage());
        // Both endings are removed because buttonPictureFile accepts either. If one stayed behind,
        // the next change of font or margin would lay that picture on the button again.
        for (const char *ending : {".bmp", ".png"}) {
            const QString file = pictureFolderFile(button->objectName(), QLatin1String(ending));
            if (!file.isEmpty())
                QFile::remove(file);
        }
        button->update();
    });
}

void TfmButton::RotateImages(bool clockwise)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out of the command.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    forEachSelectedKnap([&](controls::TZelbutton *button) {
        const QString file = buttonPictureFile(button);
        pic::PngPicture png;
        // Returning from the callback skips just this button; the loop goes on with the next one.
        if (file.isEmpty() || !pic::LoadPictureAsPng(file, png))
            return;
        // The turn is clockwise for positive angles: 270 is a quarter turn the other way.
        if (!pic::RotatePng(png, clockwise ? 90 : 270))
            return;
        // The turned picture is saved as .png whatever the source was, so an older .bmp is
        // converted on its first turn.
        const QString target = pictureFolderFile(button->objectName(), QStringLiteral(".png"));
        if (!pic::SavePngByExtension(png, target)) {
            core::dialogs().warning(core::TranslateText("Billedet kunne ikke gemmes: ") + target);
            return;
        }
        PlaceButtonImage(false, target, button, ButtonPictureMargin(button));
        // The .bmp goes only after the .png was saved, so a failed save leaves the old picture in
        // place. It has to go, because buttonPictureFile prefers a .bmp and would bring back the
        // unturned picture.
        QFile::remove(pictureFolderFile(button->objectName(), QStringLiteral(".bmp")));
    });
}

void TfmButton::seMargenChange()
{
    if (updating)
        return;
    // The closing false keeps the loop silent, so the arrows raise no message when no button is
    // selected.
    forEachSelectedButton(
        [&](controls::TZelbutton *button) {
            const int smaller = std::min(button->width(), button->height());
            // The field follows the smaller button. With 50 in the field, a 120 by 60 button
            // stores 50; an 80 by 30 button after it lowers the field to 30 and stores that. The
            // blocker keeps this setValue from starting the handler again inside the loop.
            if (seMargen->value() > smaller) {
                const QSignalBlocker quiet(seMargen);
                seMargen->setValue(smaller);
            }
            projectDoc()->writeInteger(button->objectName(), QStringLiteral("Margen"), seMargen->value());
            WriteProjectFile();
            layPictureAgain(button);
        },
        false);
}

void TfmButton::btnAlignClick()
{
    callIfFilled(editingRoutines().showAlignWindow);
}

void TfmButton::btnLinkMediaClick(ButtonCommandOrigin origin)
{
    Q_UNUSED(origin);
    MainWindowServices *w = mainWindow();
    // Accepts any selected object, not just a button, since the link keys are read by object name.
    if (!w || !IsAnyObjectSelected())
        return;
    QWidget *control = w->SelectObject().Ctrl;
    const QString name = control->objectName();
    const core::IniDocument &doc = w->ProjectIni();
    const bool fromDest = doc.readBool(name, QStringLiteral("ExecuteFromDest"), false);
    const QString link = doc.readString(name, QStringLiteral("ExeFile"), QStringLiteral("xyz")).toLower();
    // Each of these acts only on the link kind it knows.
    clickNeighbours().ExecuteJukebox(name, link, fromDest);
    PlayVideoInWindow(control);
    OpenImageFolderLink(name, link, fromDest, doc.readInteger(name, QStringLiteral("ShowThumbs"), 0) == 1);
    OpenVideoServiceLink(name);
}

void TfmButton::btnAddAnimationClick()
{
    MainWindowServices *w = mainWindow();
    controls::TZelbutton *button = selectedButton();
    if (!w || !button) {
        clickButtonFirst();
        return;
    }
    const QString name = button->objectName();
    // The question appears only when an animation exists, and answering no ends the command with
    // everything unchanged.
    if (anyAnimationFile(name)
        && !core::dialogs().question(core::TranslateText("Der er indsat en animation i denne knap.  Skal den slettes?? "),
                                     core::TranslateText("Skal animation slettes??")))
        return;
    // The old files go before the file dialog opens. A cancel there leaves the button without an
    // animation, so the preview is redrawn on that path too.
    deleteAnimationFiles(name);
    btnDeleteAnimation->setEnabled(false);
    const QString start = w->LastOpenFolder();
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        QString(), QFileInfo(start).isDir() ? start : QString(), QStringLiteral("gif animation (*.gif)"));
    if (!file) {
        ButtonAnimationPreview(button);
        return;
    }
    w->setLastOpenFolder(QFileInfo(*file).absolutePath() + QLatin1Char('/'));
    // Lower case with its dot, to match the known endings: "Film.GIF" gives ".gif".
    const QString ending = QLatin1Char('.') + QFileInfo(*file).suffix().toLower();
    // Whatever the dialog let through, only the endings a button can show are taken.
    if (std::none_of(std::begin(kAnimationEndings), std::end(kAnimationEndings),
                     [&](const char *known) { return ending == QLatin1String(known); })) {
        core::dialogs().warning(core::TranslateText("Animationen skal være en gif-, avi-, wmv-, mpg- eller mpeg-fil"));
        ButtonAnimationPreview(button);
        return;
    }
    // For "knap3" and ".gif" this is billeder/knap3_V.gif. The chosen file's own name is dropped,
    // because animations are found again by the button's name.
    const QString target = pictureFolderFile(name, QStringLiteral("_V") + ending);
    if (target.isEmpty())
        return;
    // Makes the picture folder if the project has none yet, so the copy has somewhere to go.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (core::ShellCopyFiles(*file, target, true) != core::ShellResult::Ok) {
        // No half-copied animation is left for the page to trip over.
        QFile::remove(target);
        core::dialogs().warning(core::TranslateText("Animationen kunne ikke kopieres: ") + *file);
        ButtonAnimationPreview(button);
        return;
    }
    btnDeleteAnimation->setEnabled(true);
    ButtonAnimationPreview(button);
}

void TfmButton::btnDeleteAnimationClick()
{
    controls::TZelbutton *button = selectedButton();
    if (!button) {
        clickButtonFirst();
        return;
    }
    if (!core::dialogs().question(core::TranslateText("Skal animationen slettes??"), core::TranslateText("Slet animation??")))
        return;
    // Removes the files of all known endings, which is why the delete button can be disabled
    // without looking again.
    deleteAnimationFiles(button->objectName());
    btnDeleteAnimation->setEnabled(false);
    ButtonAnimationPreview(button);
}

ButtonFormRoutines &buttonFormRoutines()
{
    // One shared record, made at first use, through which another part of the editor can supply
    // the crossword routine without this window including its header.
    static ButtonFormRoutines routines;
    return routines;
}

ButtonFormNeighbours::~ButtonFormNeighbours() = default;

void ButtonFormNeighbours::CopyCaptionToCrossword(const QString &text)
{
    // The slot is looked up at each call, so a routine filled in after this window was made is
    // still reached.
    callIfFilled(buttonFormRoutines().copyCaptionToCrossword, text);
}

namespace {
ButtonFormNeighbours buttonFormStandIns;
} // namespace

ButtonFormNeighbours &buttonFormNeighbours()
{
    return buttonFormStandIns;
}

TfmButton *fmButton()
{
    if (!buttonFormInstance) {
        buttonFormInstance = new TfmButton;
        // The callback holds a plain pointer to this instance, so it is registered once for each
        // window made, with the form given as its owner.
        registerCaptionRoutine(QStringLiteral("TfmButton"), buttonFormInstance,
                               [f = buttonFormInstance.data()] { f->TranslateButtonForm(); });
    }
    ToolWindowHooks hooks;
    // Lets a picked colour reach the window as its font dialog colour. The hooks are built anew at
    // each access, so after a window was replaced they point at the new one.
    hooks.takePickedColor = [f = buttonFormInstance.data()](const QColor &colour) { f->setFontDialogColor(colour); };
    keepToolWindowRegistered(QStringLiteral("TfmButton"), buttonFormInstance, hooks);
    return buttonFormInstance;
}

// Null before the first fmButton call and again after the window was deleted. It suits callers
// that want to update an open window without making one.
TfmButton *existingFmButton()
{
    return buttonFormInstance;
}

} // namespace quorelle::editor
