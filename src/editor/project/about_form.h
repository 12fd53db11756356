#pragma once

#include <QDialog>

class QLabel;

namespace quorelle::editor {

/// The about window ("Version" of the main tool window): the program's picture and its
/// version line, centred on the screen.
class TfmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfmAbout(const QString &versionText, int pixelsPerInch = 96, QWidget *parent = nullptr);

    QLabel *Image2 = nullptr;
    QLabel *lbVersion = nullptr;

    /// Opens the maker's web site in the browser: its Danish page in Danish, its English
    /// page in English; without a configured address nothing opens (a warning is logged).
    static void Label1Click();

protected:
    void showEvent(QShowEvent *event) override;
};

/// Sets the about window's caption ("Om Quorelle" / "About Quorelle") and its version line
/// in the interface language; runs each time the window is shown.
void TranslateAboutForm(TfmAbout *form);

} // namespace quorelle::editor
