/*
 * Lets the author pick the outside programs for pictures and GIF animations and keeps both paths
 * in the settings. ShowEditorChoice makes the dialog, has FormShow load the stored paths and then
 * runs it modally. A browsed file passes through BrowsedEditorProgram, which either gives a
 * program path for the field or a reason to refuse it. The fields are only a draft:
 * btnSaveExitClick alone writes them to the settings, so cancelling leaves the stored choice as it
 * was.
 */
#include "editor/properties/editor_choice_form.h"

#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/shell_link.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/window_help.h"
#include "platform/process.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace quorelle::editor {

namespace {

const QString kEditorSection = QStringLiteral("QTB/Temp");
const QString kPictureKey = QStringLiteral("Billededitor");
const QString kGifKey = QStringLiteral("GifEditor");

// The names given here are the keys of the table in TranslateEditorForm, so a control renamed in
// one place must be renamed in the other.
template <typename T>
T *choiceNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    return controls::makeNamed<T>(parent, name, text);
}

} // namespace

// An empty result means refused. The message is left in Danish for the caller to translate, and
// `refusal` may be null when only the result matters.
QString BrowsedEditorProgram(const QString &file, QString *refusal)
{
    const QFileInfo info(file);
    // Sets the message and hands back an empty string, so that one return statement does both.
    const auto refuse = [&](const char *message) {
        if (refusal)
            *refusal = QString::fromUtf8(message);
        return QString();
    };
    // Tested on the browsed name before any link is followed, so this shortcut is refused wherever
    // it points.
    if (info.fileName() == QLatin1String("Paint Shop Pro 7.lnk"))
        return refuse("Vælg programfilen direkte");
    QString program = file;
    // Lower case makes "Editor.LNK" count as a launcher too; only the part after the last dot is
    // looked at.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("lnk") || suffix == QLatin1String("desktop"))
        program = core::ResolveShellLink(file);
    // Checks the resolved program rather than the launcher, and also catches a launcher that gave
    // no program.
    if (program.isEmpty() || !platform::IsProgramFile(program))
        return refuse("Filen er ikke et program, der kan startes");
    // Clears a message left from an earlier call, so a caller may reuse its string.
    if (refusal)
        refusal->clear();
    return program;
}

// Scales the size from 96 pixels per inch; zero or a negative number counts as 96. At 120 the
// width is 618.75, rounded to 619, and the height 205; at 144 the width is 742.5, which half-even
// rounding makes 742.
QSize EditorFormClientSize(int pixelsPerInch)
{
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return QSize(core::roundHalfEven(495.0 * ppi / 96), core::roundHalfEven(164.0 * ppi / 96));
}

TfmEditor::TfmEditor(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmEditor"));
    auto *root = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    Label21 = choiceNamed<QLabel>(this, "Label21");
    edPictureEditor = choiceNamed<QLineEdit>(this, "edPictureEditor");
    btnBrowsePicture = choiceNamed<QPushButton>(this, "btnBrowsePicture", QStringLiteral("..."));
    Label23 = choiceNamed<QLabel>(this, "Label23");
    edGifEditor = choiceNamed<QLineEdit>(this, "edGifEditor");
    btnBrowseGif = choiceNamed<QPushButton>(this, "btnBrowseGif", QStringLiteral("..."));
    grid->addWidget(Label21, 0, 0, 1, 2);
    grid->addWidget(edPictureEditor, 1, 0);
    grid->addWidget(btnBrowsePicture, 1, 1);
    grid->addWidget(Label23, 2, 0, 1, 2);
    grid->addWidget(edGifEditor, 3, 0);
    grid->addWidget(btnBrowseGif, 3, 1);
    root->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    btnSaveExit = choiceNamed<QPushButton>(this, "btnSaveExit");
    btnDefault = choiceNamed<QPushButton>(this, "btnDefault");
    btnCancel = choiceNamed<QPushButton>(this, "btnCancel", QStringLiteral("Annuller"));
    btnInfo = choiceNamed<QPushButton>(this, "btnInfo", QStringLiteral("?"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a path field
    // would then press one of them.
    for (QPushButton *b : {btnBrowsePicture, btnBrowseGif, btnSaveExit, btnDefault, btnCancel, btnInfo})
        b->setAutoDefault(false);
    btnBrowsePicture->setFixedWidth(30);
    btnBrowseGif->setFixedWidth(30);
    btnInfo->setFixedWidth(30);
    buttons->addWidget(btnSaveExit);
    buttons->addWidget(btnDefault);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnInfo);
    root->addLayout(buttons);

    connect(btnBrowsePicture, &QPushButton::clicked, this, [this] { BrowseInto(edPictureEditor); });
    connect(btnBrowseGif, &QPushButton::clicked, this, [this] { BrowseInto(edGifEditor); });
    connect(btnSaveExit, &QPushButton::clicked, this, [this] { btnSaveExitClick(); });
    connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnInfo, &QPushButton::clicked, this, [this] { btnInfoClick(); });

    // Without a main window there is no screen density to ask for, so the size for 96 is used.
    const MainWindowServices *w = mainWindow();
    resize(EditorFormClientSize(w ? w->PixelsPerInch() : 96));
    registerCaptionRoutine(QStringLiteral("TfmEditor"), this, [this] { TranslateEditorForm(); });
}

TfmEditor::~TfmEditor() = default;

void TfmEditor::TranslateEditorForm()
{
    using P = CaptionProperty;
    // Danish texts first, then English, built once on the first call. The entry with an empty name
    // is the caption of the window itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("ProgramValg")},
            {QStringLiteral("Label21"), P::Caption, QStringLiteral("Vælg Billedredigeringsprogram    Find programfil.")},
            {QStringLiteral("Label23"), P::Caption,
             QStringLiteral("Vælg redigeringsprogram til Gif-animationer  Find programfil.")},
            {QStringLiteral("btnSaveExit"), P::Caption, QStringLiteral("Gem og Afslut")},
            {QStringLiteral("btnDefault"), P::Caption, QStringLiteral("Standard")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Choice of programs")},
            {QStringLiteral("Label21"), P::Caption, QStringLiteral("Choose the picture editor    Find the program file.")},
            {QStringLiteral("Label23"), P::Caption,
             QStringLiteral("Choose the editor for Gif animations  Find the program file.")},
            {QStringLiteral("btnSaveExit"), P::Caption, QStringLiteral("Save and exit")},
            {QStringLiteral("btnDefault"), P::Caption, QStringLiteral("Default")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // Programs here have no ending of their own; launchers are ".desktop" files.
    OpenDialogFilter = core::UILanguage() == core::Language::English
        ? QStringLiteral("Applications (*);;Shortcuts (*.desktop)")
        : QStringLiteral("Programfiler (*);;Genveje (*.desktop)");
    // This button is not in the table above; its text comes from the general translation, looked
    // up by the Danish word.
    btnCancel->setText(core::TranslateText(QStringLiteral("Annuller")));
}

// Must run before the dialog is shown, since the constructor leaves both fields empty. Both keys
// fall back to the same default program.
void TfmEditor::FormShow()
{
    TranslateEditorForm();
    core::SettingsStore &settings = core::SettingsIni();
    const QString standard = core::DefaultPictureEditor();
    edPictureEditor->setText(settings.readString(kEditorSection, kPictureKey, standard));
    edGifEditor->setText(settings.readString(kEditorSection, kGifKey, standard));
}

void TfmEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The path gets the cursor but no selection, so the first key typed does not replace all of
    // it.
    edPictureEditor->setFocus();
    edPictureEditor->deselect();
}

// Serves both browse buttons. A cancelled dialog or a refused file leaves the field as it was; an
// accepted launcher puts the program it names into the field, not the launcher.
void TfmEditor::BrowseInto(QLineEdit *field)
{
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        core::TranslateText(QStringLiteral("Find programmet eller en genvej til programmet")),
        core::GetSpecialFolder(QStringLiteral("COMMON_PROGRAMS")), OpenDialogFilter);
    if (!file)
        return;
    QString refusal;
    const QString program = BrowsedEditorProgram(*file, &refusal);
    if (program.isEmpty()) {
        core::dialogs().information(core::TranslateText(refusal));
        return;
    }
    field->setText(program);
}

// Stores both fields as they stand, including text typed by hand, and closes the dialog
// afterwards.
void TfmEditor::btnSaveExitClick()
{
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(kEditorSection, kPictureKey, edPictureEditor->text());
    settings.writeString(kEditorSection, kGifKey, edGifEditor->text());
    accept();
}

// Changes the fields only: the GIF path is emptied, and nothing is stored until the author saves.
void TfmEditor::btnDefaultClick()
{
    edPictureEditor->setText(core::DefaultPictureEditor());
    edGifEditor->clear();
}

void TfmEditor::btnInfoClick()
{
    // The old hint spoke of exe files and shortcuts of another system: the manual tells how
    // the editors are chosen here.
    ShowWindowHelp(this);
}

void ShowEditorChoice()
{
    // Centred on the desktop, as a window of its own.
    TfmEditor dialog;
    // The fields have to be filled before the modal run starts; the dialog is freed when this
    // function returns.
    dialog.FormShow();
    ShowModal(&dialog);
}

} // namespace quorelle::editor
