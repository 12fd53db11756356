#pragma once

#include "core/templates/button_grid.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;

namespace quorelle::editor {

/// The button-grid window "Udfyld med felter": fills the current page with a regular grid
/// of locked buttons and keeps it regular when the author adds or removes a row or a
/// column, changes the spacing or the margin, or swaps two buttons. The grid lives in the
/// page's keys (`gRows`, `gCols`, `gMargen`, `gEdgeMargin`) and the buttons' `gCol` and
/// `gRow`; the window only shows them.
class TfmGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TfmGrid(QWidget *parent = nullptr);
    ~TfmGrid() override;

    /// True while code sets the spin edits: the spacing and margin handlers do nothing.
    bool updating = false;

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QSpinBox *seRows = nullptr, *seCols = nullptr, *seSpace = nullptr, *seEdgemargin = nullptr;
    QPushButton *btnNewGrid = nullptr, *btnAddRow = nullptr, *btnAddColl = nullptr, *btnRemoveRow = nullptr,
                *btnRemoveCol = nullptr, *btnSwap = nullptr;

    /// The page's grid keys into the spin edits, and `btnNewGrid` "Indsæt gitter" or
    /// "Nulstil gitter" by whether the page has `gRows`.
    void LoadPageGridSettings();
    /// The window's four values as measures.
    core::GridMeasures shownMeasures() const;
    /// Shows rows and columns with `updating` set.
    void showCounts(int rows, int cols);

    void btnNewGridClick();
    void btnAddRowClick();
    void btnAddCollClick();
    void btnRemoveRowClick();
    void btnRemoveColClick();
    void btnSwapClick();
    void seSpaceChange();
    void seEdgemarginChange();

    void TranslateGridForm();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void spacingOrMarginChanged(QSpinBox *changed, const QString &key);
};

/// The grid window, made and registered as "TfmGrid" when none exists.
TfmGrid *fmGrid();
/// The grid window when it exists, else none.
TfmGrid *existingFmGrid();
/// "Udfyld med felter": the grid window centred on the main window and shown.
void ShowGridWindow();

// The grid's routines on the current page. Each does nothing while the program closes.

/// True when an object of the page has a `gRow` key.
bool PageHasGrid();
/// The first button of the page's object list whose section has `gCol` = col and `gRow` =
/// row; none when there is none.
QWidget *FindGridButton(int col, int row);
/// "Indsæt felter": places every cell's button of the window's grid, creating the missing
/// ones; a present grid keeps its stored counts.
void LayOutNewGrid(TfmGrid &window);
/// "Indsæt række" / "Indsæt kolonne" after the selected grid button; false when refused.
bool InsertGridRow(TfmGrid &window);
bool InsertGridColumn(TfmGrid &window);
/// "Fjern række" / "Fjern kolonne" of the selected grid button; false when refused.
bool RemoveGridRow(TfmGrid &window);
bool RemoveGridColumn(TfmGrid &window);
/// Every object whose `gRow` (`gCol`) is above `after` moves by `delta`.
void ShiftGridRows(int after, int delta);
void ShiftGridColumns(int after, int delta);
/// Deletes every object of the page whose `key` ("gCol" or "gRow") is `value`, without a
/// question, each with its own undo entry.
void DeleteGridColumnButtons(const QString &key, int value);
/// Places every existing cell's button of the window's grid and stores the page's keys.
void RelayoutGrid(TfmGrid &window);
/// Lays every cell button's own picture on it again at its new size.
void RefitGridPictures(TfmGrid &window);

} // namespace quorelle::editor
