#pragma once

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quorelle::editor {

/// The new-page dialog ("Indsæt ny side."): the page's name and where the page goes. The
/// page insertion makes a fresh one for each insertion, runs it through ShowModal and reads
/// the name and the checked place afterwards; an empty name means that no page is wanted.
class TfmInsertPage : public QDialog
{
    Q_OBJECT

public:
    explicit TfmInsertPage(QWidget *parent = nullptr);

    QLineEdit *edPagename = nullptr;
    QRadioButton *rbFirst = nullptr;
    QRadioButton *rbBefore = nullptr;
    QRadioButton *rbAfter = nullptr;
    QRadioButton *rbLast = nullptr;
    /// The choice of linking to an existing page instead; hidden unless the caller offers it.
    QWidget *pnlExistingPage = nullptr;
    QPushButton *btnSideskift = nullptr;
    QAction *acOk = nullptr;
    QAction *acAbort = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnAbort = nullptr;

    /// "Ok" (Enter): closes; the caller reads the name and the place.
    void acOkExecute();
    /// "Annuller" (Esc): empties the name and closes.
    void acAbortExecute();
    /// "Link til eksisterende side": empties the name, closes, then lets the author pick the
    /// page the selected object's click goes to.
    void btnSideskiftClick();

    /// Every way of closing but "Ok" empties the name, so closing the window is never
    /// taken as a wish for a page.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace quorelle::editor
