/*
 * Lays a grid of buttons over the current page and lets the author add or remove rows and columns
 * and change spacing and margin. The project's ini document holds the state: the page's section
 * keeps the counts and distances, and each button's section keeps its cell numbers. A command
 * renumbers the cells, places the buttons again from the measures and then stores those measures,
 * inside one undo step. Layout and picture fitting read their measures from the window's spin
 * boxes, so the boxes must show the right counts before either runs. The `updating` flag keeps
 * values set by code from being taken for the author's changes.
 */
#include "editor/project/grid_form.h"
#include "controls/services/button_texts.h"

#include <algorithm>

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/project_load.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace quorelle::editor {

namespace {

// Reads null again once the window is destroyed, so fmGrid() then makes a new one and
// existingFmGrid() never returns a dangling pointer.
QPointer<TfmGrid> gridFormInstance;

const QString kGRows = QStringLiteral("gRows");
const QString kGCols = QStringLiteral("gCols");
const QString kGMargen = QStringLiteral("gMargen");
const QString kGEdgeMargin = QStringLiteral("gEdgeMargin");
const QString kGRow = QStringLiteral("gRow");
const QString kGCol = QStringLiteral("gCol");
// The step names tie each undo step to the finish routine registered for it in the constructor; a
// new grid command needs its name in both places.
const QString kRemoveRowStep = QStringLiteral("FjernRaekke");
const QString kRemoveColumnStep = QStringLiteral("FjernKolonne");
const QString kAddRowStep = QStringLiteral("IndsaetRaekke");
const QString kAddColumnStep = QStringLiteral("IndsaetKolonne");
const QString kLayOutStep = QStringLiteral("IndsaetGitter");

/// The grid's main window; none while the program closes, so no search or shift runs then.
MainWindowServices *gridMainWindow()
{
    MainWindowServices *w = mainWindow();
    return w && !w->Closing() ? w : nullptr;
}

QString gridPageSection(const MainWindowServices &w)
{
    // Page 3 has its grid measures in the section "Side3".
    return QStringLiteral("Side") + QString::number(w.CurrentPage());
}

int gridPageKey(MainWindowServices &w, const QString &key, int fallback)
{
    return w.ProjectIni().readInteger(gridPageSection(w), key, fallback);
}

/// The page's stored measures with the defaults that the row and column commands read.
core::GridMeasures storedGridMeasures(MainWindowServices &w, int rowsDefault, int colsDefault)
{
    // Only the counts have defaults chosen by the caller; a page without stored values gives
    // spacing 10 and margin 0 before the clamping.
    core::GridMeasures m;
    m.rows = gridPageKey(w, kGRows, rowsDefault);
    m.cols = gridPageKey(w, kGCols, colsDefault);
    m.spacing = gridPageKey(w, kGMargen, 10);
    m.edge = gridPageKey(w, kGEdgeMargin, 0);
    return core::ClampGridMeasures(m);
}

void writeGridMeasures(MainWindowServices &w, const core::GridMeasures &m)
{
    core::IniDocument &ini = w.ProjectIni();
    const QString page = gridPageSection(w);
    ini.writeInteger(page, kGMargen, m.spacing);
    ini.writeInteger(page, kGEdgeMargin, m.edge);
    ini.writeInteger(page, kGRows, m.rows);
    ini.writeInteger(page, kGCols, m.cols);
}

QSize gridPageSize(const MainWindowServices &w)
{
    return w.Form() ? w.Form()->size() : QSize();
}

/// Makes the button the selection, sizes and locks it in its cell and stores its keys.
void placeGridButton(MainWindowServices &w, QWidget *button, const core::GridMeasures &m, int col, int row)
{
    // The button stays the selection when this returns, so a loop over the cells ends with the
    // last placed one selected. Callers therefore clear or restore the selection afterwards.
    w.SelectObject().Ctrl = button;
    w.SelectObject().sTag.clear();
    const QSize page = gridPageSize(w);
    const QRect cell = core::GridCellRect(page.width(), page.height(), m, col, row);
    button->resize(cell.size());
    core::IniDocument &ini = w.ProjectIni();
    const QString name = button->objectName();
    ini.writeBool(name, QStringLiteral("Locked"), true);
    // These two keys are what make the button part of the grid: FindGridButton, the shifting and
    // the removal all find it by them, not by its position.
    ini.writeInteger(name, kGCol, col);
    ini.writeInteger(name, kGRow, row);
    button->move(cell.topLeft());
    // Comes after both the resize and the move, when the button has its final place in the cell.
    WriteButtonObjectKeys(button);
}

void createGridButton(MainWindowServices &w, const core::GridMeasures &m, int col, int row)
{
    const QSize page = gridPageSize(w);
    const QSize size = core::GridButtonSize(page.width(), page.height(), m);
    // The height is passed before the width.
    QWidget *made = CreateButtonObject(size.height(), size.width(), true);
    auto *button = qobject_cast<controls::TZelbutton *>(made);
    if (!button)
        return;
    // The caption is emptied on the button and in its ini section alike, so the stored button
    // matches the shown one.
    button->setCaption(QString());
    w.ProjectIni().writeString(button->objectName(), QStringLiteral("Caption"), QString());
    placeGridButton(w, button, m, col, row);
}

/// The selected grid button's cell number by `key`; 0 when the selection is no grid button.
int selectedGridCell(MainWindowServices &w, const QString &key)
{
    if (!IsButtonSelected())
        return 0;
    // Cells are numbered from 1, which leaves 0 free to mean "no cell"; an object without the key
    // reads -1 and ends up there too.
    const int at = w.ProjectIni().readInteger(w.SelectObject().Ctrl->objectName(), key, -1);
    return at >= 1 ? at : 0;
}

/// Places the existing buttons of the R × C cells; with `fillRow` / `fillCol` also creates
/// the missing buttons of that row or column.
void placeGridCells(MainWindowServices &w, const core::GridMeasures &m, int fillCol, int fillRow)
{
    // Since cells start at 1, passing 0 for `fillCol` or `fillRow` matches nothing and creates
    // nothing. With 5 columns and `fillRow` 3, the missing buttons of (1,3) to (5,3) are made,
    // while gaps in other rows stay open.
    for (int c = 1; c <= m.cols; ++c) {
        for (int r = 1; r <= m.rows; ++r) {
            if (QWidget *button = FindGridButton(c, r))
                placeGridButton(w, button, m, c, r);
            else if (c == fillCol || r == fillRow)
                createGridButton(w, m, c, r);
        }
    }
}

void shiftGridKey(const QString &key, int after, int delta)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    for (const QString &name : w->meObject()) {
        // An object outside the grid reads -1 and is never above `after`, which is at least 1 in
        // the row and column commands. With `after` 2 and `delta` 1, rows 3 and 4 become 4 and 5
        // while 1 and 2 stay. Only the stored numbers change here; the buttons move when the cells
        // are placed again.
        const int at = ini.readInteger(name, key, -1);
        if (at > after)
            ini.writeInteger(name, key, at + delta);
    }
}

/// The row or column insert: `countKey`/`cellKey` name the direction.
bool insertGridLine(TfmGrid &window, bool rows)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return false;
    // The limit reads an absent count as 5, so a page without a grid may still grow.
    if (gridPageKey(*w, rows ? kGRows : kGCols, 5) >= 10) {
        core::dialogs().information(rows ? core::TranslateText("Der kan højst indsættes 10 rækker")
                                         : core::TranslateText("Der kan højst indsættes 10 kolonner"));
        return false;
    }
    // Remembered because placing the cells below makes one button after another the selection.
    QWidget *selected = w->SelectObject().Ctrl;
    const int at = selectedGridCell(*w, rows ? kGRow : kGCol);
    if (at == 0) {
        core::dialogs().information(rows ? core::TranslateText("Vælg først en række") : core::TranslateText("Vælg først en kolonne"));
        return false;
    }
    // Declared before the undo step, so the step is destroyed first and the batch last.
    ProjectFileWriteBatch batch;
    UndoStep step(rows ? kAddRowStep : kAddColumnStep, QStringList{gridPageSection(*w)} + w->meObject());
    // The shift must come before the filling: it empties the line after the selected one. With 4
    // rows and row 2 selected, rows 3 and 4 become 4 and 5 and row 3 is free. Without it the old
    // row 3 would be found there and no new buttons made.
    if (rows)
        ShiftGridRows(at, 1);
    else
        ShiftGridColumns(at, 1);
    // The page still holds the old counts here, as the cell shift touches only the objects'
    // sections; the new count is stored after the placing.
    core::GridMeasures m = storedGridMeasures(*w, 4, 5);
    if (rows)
        m.rows = std::min(m.rows + 1, 10);
    else
        m.cols = std::min(m.cols + 1, 10);
    // The boxes must show the new count before the command returns, because RefitGridPictures
    // takes its measures from them.
    window.showCounts(m.rows, m.cols);
    // The new line is `at` + 1, just after the selected button; the other direction gets 0 so that
    // only this line is filled.
    placeGridCells(*w, m, rows ? 0 : at + 1, rows ? at + 1 : 0);
    writeGridMeasures(*w, m);
    w->DeselectAllObjects();
    // The button the author had chosen is selected again, so the same command can be given several
    // times in a row from it.
    if (selected) {
        w->SelectObject().Ctrl = selected;
        w->SelectObject().sTag.clear();
        w->CreateSelectionPoints(selected);
        w->setMeSelectList({selected->objectName()});
    }
    WriteProjectFile();
    return true;
}

bool removeGridLine(TfmGrid &window, bool rows)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return false;
    const int at = selectedGridCell(*w, rows ? kGRow : kGCol);
    if (at == 0) {
        core::dialogs().information(rows ? core::TranslateText("Vælg først en række") : core::TranslateText("Vælg først en kolonne"));
        return false;
    }
    // The last row or column stays: the layout divides by the count that remains.
    if (gridPageKey(*w, rows ? kGRows : kGCols, rows ? 4 : 5) <= 1)
        return false;
    ProjectFileWriteBatch batch;
    // One step for the author: "Fortryd" gives back the removed buttons under their names,
    // the other buttons' cells and places, and the page's counts together.
    UndoStep step(rows ? kRemoveRowStep : kRemoveColumnStep, QStringList{gridPageSection(*w)} + w->meObject());
    // The buttons go before the numbers shift. With row 2 of 4 removed, its buttons are deleted
    // first, then rows 3 and 4 become 2 and 3; the other way round, the old row 3 would carry the
    // number 2 and be deleted as well.
    DeleteGridColumnButtons(rows ? kGRow : kGCol, at);
    if (rows)
        ShiftGridRows(at, -1);
    else
        ShiftGridColumns(at, -1);
    WriteProjectFile();
    core::GridMeasures m = storedGridMeasures(*w, 4, 5);
    if (rows)
        m.rows = std::max(m.rows - 1, 1);
    else
        m.cols = std::max(m.cols - 1, 1);
    window.showCounts(m.rows, m.cols);
    // No line is filled here: cells that were already without a button stay empty.
    placeGridCells(*w, m, 0, 0);
    writeGridMeasures(*w, m);
    // The selection is emptied because the chosen button has been deleted and the placing has left
    // another one selected.
    w->setMeSelectList({});
    w->SelectObject().Ctrl = nullptr;
    WriteProjectFile();
    return true;
}

QSpinBox *gridSpin(QWidget *parent, const char *name, int low, int high, int step, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range is set before the value, since QSpinBox holds a value to its current range and
    // starts out with 0 to 99.
    spin->setRange(low, high);
    spin->setSingleStep(step);
    spin->setValue(value);
    // The values are stepped with the arrows only.
    if (auto *edit = spin->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    return spin;
}

QPushButton *gridButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

/// Runs a command with its button disabled meanwhile, then refits the pictures.
template <typename Command>
void runGridCommand(TfmGrid &window, QPushButton *button, Command command)
{
    button->setEnabled(false);
    if (command(window))
        RefitGridPictures(window);
    button->setEnabled(true);
}

} // namespace

TfmGrid::TfmGrid(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmGrid"));
    setWindowTitle(QStringLiteral("Udfyld med felter"));
    auto *g = new QGridLayout(this);
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label1 = label("Label1", "Rækker");
    Label2 = label("Label2", "Kolonner");
    Label4 = label("Label4", "Mellemrum");
    Label3 = label("Label3", "Margin");
    seRows = gridSpin(this, "seRows", 1, 10, 1, 4);
    seCols = gridSpin(this, "seCols", 1, 10, 1, 5);
    // The arrows stop at the ends of the range, so values off the step of 5 occur: down from 5
    // gives 1, and up from there gives 6.
    seSpace = gridSpin(this, "seSpace", 1, 25, 5, 10);
    // A stored margin below 5 is shown as 5, as the box cannot go lower.
    seEdgemargin = gridSpin(this, "seEdgemargin", 5, 200, 20, 5);
    btnNewGrid = gridButton(this, "btnNewGrid", QStringLiteral("Indsæt felter"));
    btnAddRow = gridButton(this, "btnAddRow", QStringLiteral("Indsæt række"));
    btnAddColl = gridButton(this, "btnAddColl", QStringLiteral("Indsæt kolonne"));
    btnRemoveRow = gridButton(this, "btnRemoveRow", QStringLiteral("Fjern række"));
    btnRemoveCol = gridButton(this, "btnRemoveCol", QStringLiteral("Fjern kolonne"));
    btnSwap = gridButton(this, "btnSwap", QStringLiteral("Byt plads"));
    btnSwap->setToolTip(QStringLiteral("Genvej:  Ctrl+Tab"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(seRows, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(seCols, 1, 1);
    g->addWidget(Label4, 2, 0);
    g->addWidget(seSpace, 2, 1);
    g->addWidget(Label3, 3, 0);
    g->addWidget(seEdgemargin, 3, 1);
    g->addWidget(btnNewGrid, 4, 0, 1, 2);
    g->addWidget(btnAddRow, 0, 2);
    g->addWidget(btnAddColl, 1, 2);
    g->addWidget(btnRemoveRow, 2, 2);
    g->addWidget(btnRemoveCol, 3, 2);
    g->addWidget(btnSwap, 4, 2);

    connect(btnNewGrid, &QPushButton::clicked, this, [this] { btnNewGridClick(); });
    connect(btnAddRow, &QPushButton::clicked, this, [this] { btnAddRowClick(); });
    connect(btnAddColl, &QPushButton::clicked, this, [this] { btnAddCollClick(); });
    connect(btnRemoveRow, &QPushButton::clicked, this, [this] { btnRemoveRowClick(); });
    connect(btnRemoveCol, &QPushButton::clicked, this, [this] { btnRemoveColClick(); });
    connect(btnSwap, &QPushButton::clicked, this, [this] { btnSwapClick(); });
    // Connected after the boxes have their first values, so building the window stores nothing.
    // The row and column boxes have no handler: their values count only when a command reads them.
    connect(seSpace, &QSpinBox::valueChanged, this, [this] { seSpaceChange(); });
    connect(seEdgemargin, &QSpinBox::valueChanged, this, [this] { seEdgemarginChange(); });
    TranslateGridForm();
    // An undone grid command: the window shows the page's counts again and each
    // button's own picture fits its size once more.
    for (const QString &step : {kRemoveRowStep, kRemoveColumnStep, kAddRowStep, kAddColumnStep, kLayOutStep}) {
        // The window is looked up when the undo finishes, not captured, so a step undone after the
        // window is gone does nothing here.
        registerUndoStepFinish(step, [] {
            if (TfmGrid *grid = existingFmGrid()) {
                grid->LoadPageGridSettings();
                RefitGridPictures(*grid);
            }
        });
    }
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmGrid::~TfmGrid() = default;

void TfmGrid::TranslateGridForm()
{
    using P = CaptionProperty;
    // Danish comes first, then English, and an empty name stands for the window itself. Label3 has
    // no entry and keeps the constructor's "Margin" in both languages.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Udfyld med felter")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Rækker")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Kolonner")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("Mellemrum")},
            {QStringLiteral("btnNewGrid"), P::Caption, QStringLiteral("Indsæt felter")},
            {QStringLiteral("btnAddRow"), P::Caption, QStringLiteral("Indsæt række")},
            {QStringLiteral("btnAddColl"), P::Caption, QStringLiteral("Indsæt kolonne")},
            {QStringLiteral("btnRemoveRow"), P::Caption, QStringLiteral("Fjern række")},
            {QStringLiteral("btnRemoveCol"), P::Caption, QStringLiteral("Fjern kolonne")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("Byt plads")},
            {QStringLiteral("btnSwap"), P::Hint, QStringLiteral("Genvej:  Ctrl+Tab")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Button grid")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Rows")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("columns")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("Space")},
            {QStringLiteral("btnNewGrid"), P::Caption, QStringLiteral("Add button grid")},
            {QStringLiteral("btnAddRow"), P::Caption, QStringLiteral("Add row")},
            {QStringLiteral("btnAddColl"), P::Caption, QStringLiteral("Add column")},
            {QStringLiteral("btnRemoveRow"), P::Caption, QStringLiteral("Remove row")},
            {QStringLiteral("btnRemoveCol"), P::Caption, QStringLiteral("Remove column")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("swap position")},
            {QStringLiteral("btnSwap"), P::Hint, QStringLiteral("Shortcut:  Ctrl+Tab")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmGrid::showEvent(QShowEvent *event)
{
    TranslateGridForm();
    QWidget::showEvent(event);
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    const core::GridMeasures m = storedGridMeasures(*w, 4, 5);
    // Without the flag, setting the spacing or margin would run spacingOrMarginChanged, which
    // writes the project file and lays out the page merely because the window was shown.
    updating = true;
    seSpace->setValue(m.spacing);
    seEdgemargin->setValue(m.edge);
    seRows->setValue(m.rows);
    seCols->setValue(m.cols);
    updating = false;
}

void TfmGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the grid window go to the main window's handler instead of QWidget's. This
    // asks mainWindow() directly, so the check for a closing program does not apply.
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

void TfmGrid::LoadPageGridSettings()
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    // Both captions are set untranslated here; the caption routine at show says "Indsæt felter".
    btnNewGrid->setText(gridPageKey(*w, kGRows, -1) == -1 ? QStringLiteral("Indsæt gitter")
                                                          : QStringLiteral("Nulstil gitter"));
    const core::GridMeasures m = storedGridMeasures(*w, 4, 5);
    updating = true;
    seSpace->setValue(m.spacing);
    seEdgemargin->setValue(m.edge);
    seRows->setValue(m.rows);
    seCols->setValue(m.cols);
    updating = false;
}

core::GridMeasures TfmGrid::shownMeasures() const
{
    // The values are matched by position: rows, columns, spacing, margin. A change in the order of
    // the GridMeasures members would swap them silently.
    return core::ClampGridMeasures({seRows->value(), seCols->value(), seSpace->value(), seEdgemargin->value()});
}

void TfmGrid::showCounts(int rows, int cols)
{
    updating = true;
    seRows->setValue(rows);
    seCols->setValue(cols);
    updating = false;
}

void TfmGrid::btnNewGridClick()
{
    // Disabled during the layout, so a second click cannot start another one before the first is
    // done.
    btnNewGrid->setEnabled(false);
    LayOutNewGrid(*this);
    btnNewGrid->setEnabled(true);
    btnNewGrid->setText(core::TranslateText("Nulstil gitter"));
}

void TfmGrid::btnAddRowClick()
{
    runGridCommand(*this, btnAddRow, InsertGridRow);
}

void TfmGrid::btnAddCollClick()
{
    runGridCommand(*this, btnAddColl, InsertGridColumn);
}

void TfmGrid::btnRemoveRowClick()
{
    // Tests the shown count, while removeGridLine tests the stored one; the two can differ when
    // the author has stepped the box without running a command.
    if (seRows->value() <= 1)
        return;
    runGridCommand(*this, btnRemoveRow, RemoveGridRow);
}

void TfmGrid::btnRemoveColClick()
{
    if (seCols->value() <= 1)
        return;
    runGridCommand(*this, btnRemoveCol, RemoveGridColumn);
}

void TfmGrid::btnSwapClick()
{
    callIfFilled(editingRoutines().swapSelectedObjects);
}

void TfmGrid::seSpaceChange()
{
    spacingOrMarginChanged(seSpace, kGMargen);
}

void TfmGrid::seEdgemarginChange()
{
    spacingOrMarginChanged(seEdgemargin, kGEdgeMargin);
}

void TfmGrid::spacingOrMarginChanged(QSpinBox *changed, const QString &key)
{
    if (updating)
        return;
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    changed->setEnabled(false);
    // Puts back counts the author has stepped but not applied. With 4 rows stored and the box at
    // 6, a change of spacing returns the box to 4; otherwise RelayoutGrid would store 6 rows for a
    // grid that has 4.
    showCounts(gridPageKey(*w, kGRows, 4), gridPageKey(*w, kGCols, 5));
    w->ProjectIni().writeInteger(gridPageSection(*w), key, changed->value());
    WriteProjectFile();
    // Reads the measures from the boxes, so it has to follow the resetting of the counts above.
    RelayoutGrid(*this);
    changed->setEnabled(true);
}

TfmGrid *fmGrid()
{
    if (!gridFormInstance) {
        gridFormInstance = new TfmGrid;
        TfmGrid *form = gridFormInstance;
        // Registered where the window is made, so each new window gets a caption routine bound to
        // itself.
        registerCaptionRoutine(QStringLiteral("TfmGrid"), form, [form] { form->TranslateGridForm(); });
        registerProjectPriming(ProjectPriming::ScanAndGrid, QStringLiteral("TfmGrid"),
                               [] { pageNeighbours().LoadPageGridSettings(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmGrid"), gridFormInstance);
    return gridFormInstance;
}

TfmGrid *existingFmGrid()
{
    // Never makes the window, unlike fmGrid(); null tells the caller that there is none to update.
    return gridFormInstance;
}

void ShowGridWindow()
{
    TfmGrid *window = fmGrid();
    MainWindowServices *w = mainWindow();
    CenterFormOver(window, w ? w->Form() : nullptr);
    window->show();
    window->raise();
}

// ---- The grid's routines --------------------------------------------------------------

bool PageHasGrid()
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return false;
    const core::IniDocument &ini = w->ProjectIni();
    for (const QString &name : w->meObject()) {
        // One object with a row key is enough, whatever its value. The page's stored counts are
        // not asked, so a page whose grid buttons have all been deleted counts as having no grid.
        if (ini.valueExists(name, kGRow))
            return true;
    }
    return false;
}

QWidget *FindGridButton(int col, int row)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return nullptr;
    const core::IniDocument &ini = w->ProjectIni();
    // Walks the whole object list until both cell numbers match, which a layout repeats for each
    // cell. When two buttons carry the same cell, the first in the list is returned and the other
    // is never placed.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (!qobject_cast<controls::TZelbutton *>(node->AObject))
            continue;
        if (ini.readInteger(node->Navn, kGCol, -1) == col && ini.readInteger(node->Navn, kGRow, -1) == row)
            return node->AObject;
    }
    return nullptr;
}

void LayOutNewGrid(TfmGrid &window)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    // A present grid keeps its counts: they change through the row and column commands.
    // The spin edits hold a stored count of text, −3 or 1000 to their range.
    if (PageHasGrid())
        window.showCounts(gridPageKey(*w, kGRows, window.seRows->value()), gridPageKey(*w, kGCols, window.seCols->value()));
    // Taken after the counts are put back, so with a grid present only the spacing and margin come
    // from the author's boxes.
    const core::GridMeasures m = window.shownMeasures();
    {
        ProjectFileWriteBatch batch;
        // The new buttons and the page's measures go again with one "Fortryd".
        UndoStep step(kLayOutStep, QStringList{gridPageSection(*w)} + w->meObject());
        // Existing buttons are put back in their cells and only empty cells get a new one: a 4 by
        // 5 grid with two buttons deleted keeps its 18 and gains 2.
        for (int c = 1; c <= m.cols; ++c) {
            for (int r = 1; r <= m.rows; ++r) {
                if (QWidget *button = FindGridButton(c, r))
                    placeGridButton(*w, button, m, c, r);
                else
                    createGridButton(*w, m, c, r);
            }
        }
        writeGridMeasures(*w, m);
        WriteProjectFile();
    }
    // Runs after the block has closed the undo step and the write batch; the placing has left the
    // last button selected.
    w->DeselectAllObjects();
    w->SelectObject().Ctrl = nullptr;
}

bool InsertGridRow(TfmGrid &window)
{
    return insertGridLine(window, true);
}

bool InsertGridColumn(TfmGrid &window)
{
    return insertGridLine(window, false);
}

bool RemoveGridRow(TfmGrid &window)
{
    return removeGridLine(window, true);
}

bool RemoveGridColumn(TfmGrid &window)
{
    return removeGridLine(window, false);
}

void ShiftGridRows(int after, int delta)
{
    shiftGridKey(kGRow, after, delta);
}

void ShiftGridColumns(int after, int delta)
{
    shiftGridKey(kGCol, after, delta);
}

void DeleteGridColumnButtons(const QString &key, int value)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    w->DeselectAllObjects();
    QStringList names;
    const core::IniDocument &ini = w->ProjectIni();
    for (const QString &name : w->meObject()) {
        // `key` decides whether a row or a column is meant, so the same routine serves both
        // removals. The names are collected first because the deletion works on the selection as a
        // whole.
        if (ini.readInteger(name, key, -1) == value)
            names << name;
    }
    w->setMeSelectList(names);
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    // With no matching button the deletion is not called at all, and the selection stays empty.
    if (!names.isEmpty())
        callIfFilled(toolWindowRoutines().deleteSelection, false);
}

void RelayoutGrid(TfmGrid &window)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    // The boxes are the source, not the stored page; the caller must have them showing the counts
    // of the present grid.
    const core::GridMeasures m = window.shownMeasures();
    {
        ProjectFileWriteBatch batch;
        placeGridCells(*w, m, 0, 0);
        // Follows the placing because the pictures are fitted to the size the buttons have just
        // been given.
        RefitGridPictures(window);
        writeGridMeasures(*w, m);
        WriteProjectFile();
    }
    w->DeselectAllObjects();
    w->SelectObject().Ctrl = nullptr;
}

void RefitGridPictures(TfmGrid &window)
{
    MainWindowServices *w = gridMainWindow();
    if (!w)
        return;
    const core::GridMeasures m = window.shownMeasures();
    for (int c = 1; c <= m.cols; ++c) {
        for (int r = 1; r <= m.rows; ++r) {
            auto *button = qobject_cast<controls::TZelbutton *>(FindGridButton(c, r));
            if (!button)
                continue;
            // The picture is looked up by the button's own object name in the "billeder" folder; a
            // button called "A7" takes the bmp or png stored as "billeder/A7".
            const QString file = core::pictures::FindBmpOrPng(
                core::resolvePath(w->DataFolder(), QStringLiteral("billeder/") + button->objectName()));
            // "notfound" is the lookup's answer for a missing file; such a button is left as it
            // is.
            if (file != QLatin1String("notfound"))
                PlaceButtonImage(false, file, button, ButtonPictureMargin(button));
        }
    }
}

} // namespace quorelle::editor
