#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace quorelle::editor {

struct PicturePropertyFields;

/// The GIF window "Rediger \"Gif\"": edits the selected GIF in the author's GIF editor,
/// turns the selected GIFs into PNG pictures, and sets visibility and the pop-up at a click.
/// One instance, made at program start (fmEgenskGif()).
class TfmEgenskGif : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEgenskGif(QWidget *parent = nullptr);
    ~TfmEgenskGif() override;

    QTabWidget *PageControl1 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QCheckBox *cbVisible = nullptr;
    QPushButton *btnEdit = nullptr, *btnInsert = nullptr, *btnAlign = nullptr, *btnHelp = nullptr;
    QCheckBox *cbShowInPopup = nullptr, *cbCloseOnPageChange = nullptr;

    /// Fills the check boxes from a press on a GIF.
    void FillFromPress(const PicturePropertyFields &fields);

    void btnEditClick();
    void btnInsertClick();
    void btnAlignClick();
    void cbVisibleClick();
    void cbShowInPopupClick();
    void cbCloseOnPageChangeClick();

    void TranslateEgenskGifForm();

protected:
    void showEvent(QShowEvent *event) override;
};

/// The GIF window, made and registered as "TfmEgenskGif" when none exists.
TfmEgenskGif *fmEgenskGif();
/// The window when it is made, else none.
TfmEgenskGif *existingFmEgenskGif();

/// The window's client size at the screen's pixels per inch: 327 × 145 at 96.
QSize GifFormClientSize(int pixelsPerInch);

} // namespace quorelle::editor
