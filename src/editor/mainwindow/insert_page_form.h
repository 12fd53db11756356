#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace quorelle::editor {

/// The new-page dialog ("Indsæt ny side."): the page's name and where the page goes.
/// A stand-in until the dialog itself is built: it has the controls the page insertion
/// reads and cancels as soon as it shows, so the program inserts nothing through it while
/// tests fill its controls through the modal runner.
class TfmInsertPage : public QDialog
{
    Q_OBJECT

public:
    explicit TfmInsertPage(QWidget *parent = nullptr);

    QLineEdit *edPagename = nullptr;
    QRadioButton *rbLast = nullptr;
    QRadioButton *rbFirst = nullptr;
    QRadioButton *rbAfter = nullptr;
    QRadioButton *rbBefore = nullptr;
    /// The choice of linking to an existing page instead.
    QWidget *pnlExistingPage = nullptr;

    /// Cancel empties the name, which is how the caller learns that nothing is wanted.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace quorelle::editor
