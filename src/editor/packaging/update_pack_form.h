#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPainter;
class QProgressBar;
class QPushButton;
class QRect;

namespace quorelle::editor {

/// The package-update dialog ("Vælg projekt eller mappe"): brings a package made by an
/// older editor to the current layout, or lists the packages below a folder. Made for
/// each use by ShowUpdatePackDialog and freed afterwards.
class TfmUpdatePack : public QDialog
{
    Q_OBJECT

public:
    explicit TfmUpdatePack(QWidget *parent = nullptr);
    ~TfmUpdatePack() override;

    QPushButton *btnUpdateOne = nullptr, *btnUpdateDir = nullptr, *SpeedButton1 = nullptr;
    /// The wait picture, animated while the folder command searches.
    QProgressBar *imgWait = nullptr;
    /// The owner-drawn list of the packages the folder command found.
    QListWidget *ListBox1 = nullptr;
    /// Shown as the form always had it; nothing reads it.
    QCheckBox *cbOnlyFromCD = nullptr;

    /// The stop request of the folder command, set by "Stop".
    bool ExitUpdate = false;

    /// Refreshes one package chosen by its packed project file.
    void btnUpdateOneClick();
    /// Lists every package below a chosen folder.
    void btnUpdateDirClick();
    /// "Stop".
    void SpeedButton1Click();
    /// Paints one line of ListBox1: yellow behind lines beginning with "N" (packages in the
    /// old layout), silver behind the others, the text at the top left.
    static void ListBox1DrawItem(QPainter *painter, const QRect &rect, const QString &text);

    /// The caption routine (Danish and English texts).
    void TranslateUpdatePackForm();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool m_searching = false;
};

/// The tool window's "Opdater pakning": the dialog made, shown modally when the program
/// data holds the folder "haldrikmenuer" (with the folder command), else its single-package
/// update run at once; freed afterwards.
void ShowUpdatePackDialog();

} // namespace quorelle::editor
