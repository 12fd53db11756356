#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::editor {

/// What moving and sizing asks of windows built elsewhere: the label editor, the picture
/// window's margin, the align window's centring, the target picker, the tool window's
/// automatic hiding and the recording buttons. The defaults do nothing until their owners
/// take them over here.
class MoveSizeNeighbourServices
{
public:
    virtual ~MoveSizeNeighbourServices();

    /// The target picker window is on screen: the outline frame is not drawn meanwhile.
    virtual bool TargetPickerVisible();
    virtual void CloseTargetPicker();
    /// Shows or hides the recording buttons beside the objects.
    virtual void SetRecButtons(bool show) { (void)show; }
    /// Gives a button the picture file dropped on it.
    virtual void AddButtonImageFromFile(QWidget *button, const QString &file);
    /// The margin of the picture window, used when an object is fitted to the page.
    virtual int PictureWindowMargin();
    /// The align window's centring of the selected objects on the page.
    virtual void CentreVerticallyOnPage();
    virtual void CentreHorizontallyOnPage();
    /// A video's height made to fit its picture.
    virtual void FitVideoHeight(QWidget *video);
    /// The picture size of a video's current media (empty when unknown) and whether its
    /// player shows the control bar.
    virtual QSize VideoPictureSize(QWidget *video);
    virtual bool VideoControlBarShown(QWidget *video);
    /// The label editor is there to measure with; until then label fonts stay as stored.
    virtual bool LabelEditorAvailable();
    /// The label editor: its lines and font, its window's width and that of its panel.
    virtual QStringList LabelEditorLines();
    virtual QFont LabelEditorFont();
    /// Gives the editor the font and its window the width, its own resize handling off.
    virtual void SetLabelEditorFontAndWidth(const QFont &font, int windowWidth);
    virtual int LabelEditorWindowWidth();
    virtual int LabelEditorPanelWidth();
    /// The labels that copy the page's background are rendered again.
    virtual void RenderBackgroundCopyLabels();
    /// The objects window and the align window caption show the object's stored geometry.
    virtual void ShowObjectGeometry(const QString &name);
};

MoveSizeNeighbourServices &moveSizeNeighbours();
/// For test fakes only; nullptr puts the defaults back.
void setMoveSizeNeighbours(MoveSizeNeighbourServices *services);

} // namespace quorelle::editor
