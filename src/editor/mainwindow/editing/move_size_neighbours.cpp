/*
 * Supplies the default answers to what moving and sizing asks of other windows, by forwarding each
 * request to the window or routine that owns the matter. Callers reach them through
 * moveSizeNeighbours(), which gives the installed replacement if there is one and the shared
 * default object otherwise. The defaults keep no state of their own: each call looks up its window
 * afresh, and most do nothing or give an empty value when that window or the main form is absent.
 */
#include "editor/mainwindow/editing/move_size_neighbours.h"

#include "controls/objects/windows_media_player2.h"
#include "editor/common/main_window_services.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/objects/button_image.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/tekst_label_form.h"

#include <QSpinBox>
#include <QTextEdit>

namespace quorelle::editor {

namespace {
MoveSizeNeighbourServices moveSizeStandIns;
// Null means that the default object above answers.
MoveSizeNeighbourServices *installedMoveSizeNeighbourServices = nullptr;
} // namespace

MoveSizeNeighbourServices::~MoveSizeNeighbourServices() = default;

void MoveSizeNeighbourServices::AddButtonImageFromFile(QWidget *button, const QString &file)
{
    // The qualifier is needed: without it the name would find this method itself.
    editor::AddButtonImageFromFile(button, file);
}

int MoveSizeNeighbourServices::PictureWindowMargin()
{
    return fmEgenskBillede()->seMargen->value();
}

bool MoveSizeNeighbourServices::TargetPickerVisible()
{
    return mouseNeighbours().TargetPickerVisible();
}

void MoveSizeNeighbourServices::CloseTargetPicker()
{
    mouseNeighbours().CloseTargetPicker();
}

void MoveSizeNeighbourServices::FitVideoHeight(QWidget *video)
{
    // The fit works on the selection, which the grip resize leaves on that video.
    TMainForm *form = MainForm();
    // With another object selected the fit is skipped, as it would change that object instead.
    if (form && video && form->SelectObject().Ctrl == video)
        form->Tilpashjde1Click();
}

QSize MoveSizeNeighbourServices::VideoPictureSize(QWidget *video)
{
    const auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(video);
    // The cast also gives null for a null pointer or another kind of widget. Both sides must be
    // positive: 640 by 0 counts as unknown.
    if (!player || player->imageSourceWidth() <= 0 || player->imageSourceHeight() <= 0)
        return {};
    return {player->imageSourceWidth(), player->imageSourceHeight()};
}

bool MoveSizeNeighbourServices::VideoControlBarShown(QWidget *video)
{
    const auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(video);
    // Letter case is ignored, so "Full" counts too; a widget that is no such player gives false.
    return player && player->uiMode().compare(QLatin1String("full"), Qt::CaseInsensitive) == 0;
}

void MoveSizeNeighbourServices::CentreVerticallyOnPage()
{
    if (TMainForm *form = MainForm())
        CentreSelectionVertically(*form);
}

void MoveSizeNeighbourServices::CentreHorizontallyOnPage()
{
    if (TMainForm *form = MainForm())
        CentreSelectionHorizontally(*form);
}

void MoveSizeNeighbourServices::ShowObjectGeometry(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !existingFmAlign())
        return;
    const core::IniDocument &ini = w->ProjectIni();
    // A key missing from the object's section reads as 100.
    auto stored = [&](const char *key) { return ini.readInteger(name, QLatin1String(key), 100); };
    SetAlignWindowCaption(AlignGeometryCaption(stored("height"), stored("width"), stored("top"), stored("left")));
}

MoveSizeNeighbourServices &moveSizeNeighbours()
{
    return installedMoveSizeNeighbourServices ? *installedMoveSizeNeighbourServices : moveSizeStandIns;
}

void setMoveSizeNeighbours(MoveSizeNeighbourServices *services)
{
    // Only the pointer is kept, so the object must outlive its installation.
    installedMoveSizeNeighbourServices = services;
}

bool MoveSizeNeighbourServices::LabelEditorAvailable()
{
    return existingFmTekstLabel() != nullptr;
}

QStringList MoveSizeNeighbourServices::LabelEditorLines()
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    // Empty lines are kept: "a\n\nb" gives three entries. An empty editor gives one empty line, a
    // missing editor an empty list.
    return editor ? editor->meTekstLabel->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

QFont MoveSizeNeighbourServices::LabelEditorFont()
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    return editor ? editor->pointFont() : QFont();
}

void MoveSizeNeighbourServices::SetLabelEditorFontAndWidth(const QFont &font, int windowWidth)
{
    if (TfmTekstLabel *editor = existingFmTekstLabel()) {
        editor->setBoxFont(font, editor->fontName());
        // Only the width changes; the height passed is the one the window has once the font is
        // set.
        editor->resizeByCode(windowWidth, editor->height());
    }
}

int MoveSizeNeighbourServices::LabelEditorWindowWidth()
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    return editor ? editor->width() : 0;
}

int MoveSizeNeighbourServices::LabelEditorPanelWidth()
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    // 0 means that there is no editor to measure, not a narrow panel.
    return editor ? editor->Panel1->width() : 0;
}

void MoveSizeNeighbourServices::RenderBackgroundCopyLabels()
{
    RefreshBackgroundCopyLabels();
}

} // namespace quorelle::editor
