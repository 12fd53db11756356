/*
 * Builds the small tool window for a GIF object and carries out its commands on the open project.
 * Values reach the check boxes through FillFromPress; a click by the user goes the other way,
 * through a handler that finds the selected GIF and writes to the project ini. Editing hands the
 * GIF's own file to an outside program, then reloads it, places the grips and writes the object's
 * keys again. Conversion to PNG and alignment are passed on to the shared editing routines. The
 * single instance is held here: fmEgenskGif makes it when needed, existingFmEgenskGif only looks.
 */
#include "editor/properties/gif_form.h"

#include "controls/objects/gif.h"
#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/help/context_help.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/outside_editor.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_press_fields.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/editor_choice_form.h"
#include "platform/wait.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Becomes null by itself when Qt destroys the window, so fmEgenskGif can tell that it has to make
// a new one.
QPointer<TfmEgenskGif> gifFormInstance;

// The object name matters after construction: TranslateEgenskGifForm addresses the controls by it,
// so a control renamed here must be renamed in both caption lists as well.
template <typename T>
T *gifNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    return controls::makeNamed<T>(parent, name, text);
}

void gifSay(const char *danish)
{
    core::dialogs().information(core::TranslateText(QString::fromUtf8(danish)));
}

void clickGifFirst()
{
    gifSay("Klik først på et GIF-billede");
}

// Null stands for three cases: no main window, a selection that is not a GIF, or a control of
// another class. A result that is not null therefore also proves that mainWindow() gave a window,
// which the pop-up handlers rely on.
controls::TGif *selectedGif()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsGifSelected())
        return nullptr;
    return qobject_cast<controls::TGif *>(w->SelectObject().Ctrl);
}

/// billeder/<name>.gif of the open project; empty for a name that is no file name.
QString gifFileOf(const QString &name)
{
    MainWindowServices *w = mainWindow();
    // The name is checked together with its extension, as it would stand on disk, before it
    // becomes part of a path. A name that fails gives an empty string, which btnEditClick reports
    // as a missing file.
    if (!w || !core::isSafePathComponent(name + QStringLiteral(".gif")))
        return QString();
    return core::resolvePath(w->DataFolder(), QStringLiteral("billeder/") + name + QStringLiteral(".gif"));
}

/// Warns before an editor that keeps only the first picture of an animation.
void warnWhenEditorFlattens(const QString &program)
{
    // Only the file name is compared, case included, so the folder of the program plays no part in
    // this test. In the message further down the name is filled in after the translation, so
    // TranslateText gets the same text with "%1" for every program.
    const QString fileName = QFileInfo(program).fileName();
    if (fileName == QLatin1String("Psp.exe")) {
        gifSay("NB!! \"Gif\" animationer, bliver omdannet til billeder, hvis de redigeres i \"Paint Shop Pro\"\n"
            "Vælg evt. \"Animation Shop\" som editor ");
        return;
    }
    // The default picture editor stands where MS Paint stood, and flattens animations alike.
    if (program == core::DefaultPictureEditor())
        core::dialogs().information(
            core::TranslateText(QStringLiteral("NB!! \"Gif\" animationer, bliver omdannet til billeder, hvis de redigeres i "
                                               "\"%1\"\nVælg evt. en anden editor"))
                .arg(fileName));
}

} // namespace

// Scales both sides by pixelsPerInch / 96 and rounds halves to the even number. At 120 the width
// 408.75 gives 409 and the height 181.25 gives 181; at 144 the width 490.5 gives 490 and the
// height 217.5 gives 218. Zero or a negative value counts as 96.
QSize GifFormClientSize(int pixelsPerInch)
{
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return QSize(core::roundHalfEven(327.0 * ppi / 96), core::roundHalfEven(145.0 * ppi / 96));
}

TfmEgenskGif::TfmEgenskGif(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmEgenskGif"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    PageControl1 = gifNamed<QTabWidget>(this, "PageControl1");
    root->addWidget(PageControl1);

    QWidget *edit = gifNamed<QWidget>(PageControl1, "TabSheet1");
    PageControl1->addTab(edit, QStringLiteral("Rediger"));
    auto *editLayout = new QGridLayout(edit);
    cbVisible = gifNamed<QCheckBox>(edit, "cbVisible", QStringLiteral("Synlig"));
    GroupBox1 = gifNamed<QGroupBox>(edit, "GroupBox1");
    auto *editGroup = new QHBoxLayout(GroupBox1);
    btnEdit = gifNamed<QPushButton>(GroupBox1, "btnEdit", QStringLiteral("Rediger"));
    editGroup->addWidget(btnEdit);
    GroupBox2 = gifNamed<QGroupBox>(edit, "GroupBox2");
    auto *insertGroup = new QHBoxLayout(GroupBox2);
    btnInsert = gifNamed<QPushButton>(GroupBox2, "btnInsert", QStringLiteral("Indsæt"));
    btnAlign = gifNamed<QPushButton>(GroupBox2, "btnAlign", QStringLiteral("Juster"));
    insertGroup->addWidget(btnInsert);
    insertGroup->addWidget(btnAlign);
    btnHelp = gifNamed<QPushButton>(edit, "btnHelp", QStringLiteral("?"));
    btnHelp->setFixedWidth(28);
    editLayout->addWidget(cbVisible, 0, 0);
    editLayout->addWidget(btnHelp, 0, 1, Qt::AlignRight);
    editLayout->addWidget(GroupBox1, 1, 0);
    editLayout->addWidget(GroupBox2, 1, 1);

    QWidget *popup = gifNamed<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(popup, QStringLiteral("PopUp"));
    auto *popupLayout = new QVBoxLayout(popup);
    cbShowInPopup = gifNamed<QCheckBox>(popup, "cbShowInPopup", QStringLiteral("Vis i \"PopUp\" - vindue"));
    cbCloseOnPageChange = gifNamed<QCheckBox>(popup, "cbCloseOnPageChange", QStringLiteral("Luk vindue ved ved sideskift"));
    // Ticked but out of reach at first: closing on a page change has a meaning only for a GIF
    // shown in the pop-up window. The box opens up when cbShowInPopup is ticked, or when
    // FillFromPress says so.
    cbCloseOnPageChange->setChecked(true);
    cbCloseOnPageChange->setEnabled(false);
    popupLayout->addWidget(cbShowInPopup);
    popupLayout->addWidget(cbCloseOnPageChange);
    popupLayout->addStretch();

    for (QPushButton *b : {btnEdit, btnInsert, btnAlign, btnHelp})
        b->setAutoDefault(false);
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnAlign, &QPushButton::clicked, this, [this] { btnAlignClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("6")); });
    // Qt sends clicked for a press by the user and not for setChecked, so FillFromPress can set
    // these boxes without anything being written to the project. A connection to toggled would
    // break that.
    connect(cbVisible, &QCheckBox::clicked, this, [this] { cbVisibleClick(); });
    connect(cbShowInPopup, &QCheckBox::clicked, this, [this] { cbShowInPopupClick(); });
    connect(cbCloseOnPageChange, &QCheckBox::clicked, this, [this] { cbCloseOnPageChangeClick(); });

    // Closing is the title bar's too; the button is for those who look for one in the window.
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(MakeWindowCloseButton(this));
    root->addLayout(closeRow);

    const MainWindowServices *w = mainWindow();
    resize(GifFormClientSize(w ? w->PixelsPerInch() : 96));
    // Comes last because the captions are set on child controls found by name, which must exist by
    // now, the close button included.
    TranslateEgenskGifForm();
}

TfmEgenskGif::~TfmEgenskGif() = default;

// An empty control name means the window itself. The first list is Danish and the second English,
// with the same entries in the same order; a new caption belongs in both. The lists are static, so
// they are built at the first call and reused afterwards.
void TfmEgenskGif::TranslateEgenskGifForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Rediger \"Gif\"")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Indsæt som Png")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Rediger i editor")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Synlig")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Rediger")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Indsæt")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Vis i \"PopUp\" - vindue")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Luk vindue ved ved sideskift")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Rediger")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Edit \"Gif\"")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Insert as Png")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Edit in editor")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Visible")},
            {QStringLiteral("btnEdit"), P::Caption, QStringLiteral("Edit")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Insert")},
            {QStringLiteral("cbShowInPopup"), P::Caption, QStringLiteral("Show in \"PopUp\" window")},
            {QStringLiteral("cbCloseOnPageChange"), P::Caption, QStringLiteral("Close window on page change")},
            {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Edit")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmEgenskGif::showEvent(QShowEvent *event)
{
    // The captions are set again at each show, before the window appears, so they need not date
    // from the time it was made.
    TranslateEgenskGifForm();
    QWidget::showEvent(event);
}

void TfmEgenskGif::FillFromPress(const PicturePropertyFields &fields)
{
    cbVisible->setChecked(fields.cbVisible);
    cbShowInPopup->setChecked(fields.cbShowInPopup);
    cbCloseOnPageChange->setChecked(fields.cbCloseOnPageChange);
    // Whether the box can be used comes with the fields and is not worked out from cbShowInPopup
    // here, unlike in cbShowInPopupClick.
    cbCloseOnPageChange->setEnabled(fields.closeOnPageChangeEnabled);
}

// Checks run from the general to the particular: edit mode, a chosen program, a selected GIF, a
// file inside the project. Each one that fails gives its own message and ends the command before
// anything is changed.
void TfmEgenskGif::btnEditClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        gifSay("Projektet er ikke i \"Redigeringstilstand\"");
        return;
    }
    // A setting that was never stored falls back to the default picture editor, so the message
    // about a missing program appears only when no default can be found either.
    const QString stored =
        core::SettingsIni().readString(QStringLiteral("QTB/Temp"), QStringLiteral("GifEditor"), core::DefaultPictureEditor());
    // A Paint stored on Windows stands for the default editor, which may be none here.
    const QString program = core::PictureEditorFromStored(stored);
    if (program.isEmpty()) {
        gifSay("Der er ikke valgt redigeringsprogram!!");
        ShowEditorChoice();
        return;
    }
    warnWhenEditorFlattens(program);
    controls::TGif *gif = selectedGif();
    if (!gif) {
        clickGifFirst();
        return;
    }
    const QString name = gif->objectName();
    const QString file = gifFileOf(name);
    // The outside editor changes the file: one linked out of the project is the user's own.
    if (file.isEmpty() || !core::IsProjectDataFile(w->DataFolder(), file)) {
        // Without a usable path the message shows the object's name instead, and with one only the
        // file name, not the folders.
        core::dialogs().warning(core::TranslateText(QStringLiteral("GIF-filen findes ikke:")) + QLatin1Char(' ')
                                + QFileInfo(file.isEmpty() ? name : file).fileName());
        return;
    }
    // The undo step has to be taken before the program starts, since that program writes over the
    // very file the step must be able to bring back.
    AddUndoEntry(QStringLiteral("CutGif"), name);
    if (!RunOutsideEditor(program, file, this))
        return;
    QPointer<controls::TGif> guarded(gif);
    if (!gif->loadFromFile(file)) {
        // A file the editor left unreadable keeps the object's place and size; the undo
        // step brings the old picture back.
        qWarning("GIF of %s not readable after editing", qPrintable(name));
    } else {
        gif->setAutoSize(true);
        gif->setAutoSize(false);
    }
    // A pause for the page to settle; events keep flowing meanwhile.
    platform::WaitWithMessages(500);
    // Events run during the pause, so the object can be deleted meanwhile. The guard is then null,
    // and neither grips nor keys may be set for it.
    if (!guarded)
        return;
    w->PlaceResizeGrips(gif);
    WriteGifObjectKeys(gif);
}

void TfmEgenskGif::btnInsertClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    // This looks only at the current selection and decides whether the command runs at all; the
    // loop below then sorts the whole selection list by kind.
    if (!IsSelectionOfKind(QStringLiteral("gif"))) {
        clickGifFirst();
        return;
    }
    // Each conversion makes a new picture the selection; the list is taken first.
    QStringList gifs;
    for (const QString &name : w->meSelectList())
        if (core::ObjectKindFromName(name, w->ProjectIni()) == QLatin1String("gif"))
            gifs << name;
    // The conversion routine takes no argument and works on the current selection, so each GIF is
    // selected first. A name that can no longer be selected, or is no longer a GIF, is passed
    // over.
    for (const QString &name : gifs)
        if (SelectObjectByName(name) && IsGifSelected())
            callIfFilled(editingRoutines().convertSelectedGifToPng);
}

void TfmEgenskGif::btnAlignClick()
{
    callIfFilled(editingRoutines().showAlignWindow);
}

void TfmEgenskGif::cbVisibleClick()
{
    SetSelectionVisible(cbVisible->isChecked());
}

void TfmEgenskGif::cbShowInPopupClick()
{
    controls::TGif *gif = selectedGif();
    if (!gif) {
        clickGifFirst();
        return;
    }
    // Changed only after a GIF was found, so without one the second box keeps its state.
    cbCloseOnPageChange->setEnabled(cbShowInPopup->isChecked());
    // mainWindow() needs no test of its own here, as selectedGif() returns null when there is no
    // main window.
    mainWindow()->ProjectIni().writeBool(gif->objectName(), QStringLiteral("ShowPopUp"), cbShowInPopup->isChecked());
    WriteProjectFile();
}

void TfmEgenskGif::cbCloseOnPageChangeClick()
{
    controls::TGif *gif = selectedGif();
    if (!gif) {
        clickGifFirst();
        return;
    }
    mainWindow()->ProjectIni().writeBool(gif->objectName(), QStringLiteral("CloseOnPageChange"),
                                         cbCloseOnPageChange->isChecked());
    WriteProjectFile();
}

TfmEgenskGif *fmEgenskGif()
{
    if (!gifFormInstance) {
        gifFormInstance = new TfmEgenskGif;
        // Registered once for each window made, inside the branch; a second call to fmEgenskGif
        // must not add another caption routine for the same window.
        registerCaptionRoutine(QStringLiteral("TfmEgenskGif"), gifFormInstance,
                               [f = gifFormInstance.data()] { f->TranslateEgenskGifForm(); });
    }
    // Stands outside the branch, so each call renews the registration, also for a window that
    // already existed.
    keepToolWindowRegistered(QStringLiteral("TfmEgenskGif"), gifFormInstance);
    return gifFormInstance;
}

TfmEgenskGif *existingFmEgenskGif()
{
    return gifFormInstance;
}

} // namespace quorelle::editor
