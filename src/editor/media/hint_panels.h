#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace quorelle::editor {

/// The information window "Info" with its two one-time hints: the resize panel before
/// picture files are shrunk to their shown size ("Fortsæt" / "Afbryd") and the drag panel
/// after the image browser listed a folder ("OK"). Each has a "Vis ikke denne besked mere."
/// box that turns its hint off for good (`QTB` `ResizeAskUser`, `BrowseInfoUser`).
class TfmInfo : public QDialog
{
    Q_OBJECT

public:
    enum class Panel { Resize, Browse };

    explicit TfmInfo(Panel panel, QWidget *parent = nullptr);
    ~TfmInfo() override;
    /// One panel's size on this screen.
    QSize panelSize() const;

    QWidget *pnlResize = nullptr, *pnlBrowse = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QCheckBox *cbResize = nullptr, *cbBrowser = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton4 = nullptr;

    /// True after "Fortsæt"; false after "Afbryd" and when the window is closed otherwise.
    bool result() const { return m_result; }

    void TranslateInfoForm();
    /// "Fortsæt", "Afbryd" and "OK".
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    /// A check box released: its hint's setting becomes "not ticked".
    void cbResizeMouseUp(QCheckBox *box);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_result = false;
};

/// Before picture files are shrunk: while `QTB` `ResizeAskUser` is set the resize hint is
/// shown modally and the shrink goes on only after "Fortsæt"; true when it may go on.
bool ResizeAskUser();

/// After the image browser listed a folder holding files: the drag hint, while `QTB`
/// `BrowseInfoUser` is set.
void BrowseInfoUser();

} // namespace quorelle::editor
