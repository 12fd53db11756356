#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorelle::editor {

/// The program a browsed file stands for in the editor choice: a program file as it is, a
/// launcher (".desktop", or a name given with ".lnk") replaced by the program its `Exec`
/// names, without its field codes. Empty, with `refusal` set to the untranslated message,
/// for "Paint Shop Pro 7.lnk", for a launcher without a program and for a file that is not a
/// program this system can run.
QString BrowsedEditorProgram(const QString &file, QString *refusal);

/// The choice of outside programs "ProgramValg": the picture editor (`Billededitor`) and the
/// GIF editor (`GifEditor`) of section `QTB/Temp` of the per-user settings. Made, shown
/// modally and freed by ShowEditorChoice().
class TfmEditor : public QDialog
{
    Q_OBJECT

public:
    explicit TfmEditor(QWidget *parent = nullptr);
    ~TfmEditor() override;

    QLabel *Label21 = nullptr, *Label23 = nullptr;
    QLineEdit *edPictureEditor = nullptr, *edGifEditor = nullptr;
    QPushButton *btnBrowsePicture = nullptr, *btnBrowseGif = nullptr;
    QPushButton *btnSaveExit = nullptr, *btnDefault = nullptr, *btnCancel = nullptr, *btnInfo = nullptr;

    /// The browse dialog's file filter in the program's language (`OpenDialog1`).
    QString OpenDialogFilter;

    void TranslateEditorForm();
    /// Captions and both fields from the settings, before the window shows.
    void FormShow();
    /// Browses for the program of one field.
    void BrowseInto(QLineEdit *field);
    void btnSaveExitClick();
    void btnDefaultClick();
    void btnInfoClick();

protected:
    void showEvent(QShowEvent *event) override;
};

/// The window's client size at the screen's pixels per inch: 495 × 164 at 96.
QSize EditorFormClientSize(int pixelsPerInch);

/// Makes the editor choice, shows it modally and frees it.
void ShowEditorChoice();

} // namespace quorelle::editor
