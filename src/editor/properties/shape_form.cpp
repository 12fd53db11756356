/*
 * Builds a small tool window whose controls both show and change the selected shapes. A command
 * runs through forEachSelectedShape, which changes each live control and its section in the
 * project together and then has the project written. FillFromSelection carries data the other way,
 * from the shown shape into the controls, and holds `updating` while it does so, because some of
 * those controls signal even when code sets them. Colour commands have two entrances, a dialog and
 * a pick on the page, that meet in one handler. fmShape() keeps the single instance.
 */
#include "editor/properties/shape_form.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/shape_numbers.h"
#include "controls/services/named_widget.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/used_colors.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace quorelle::editor {

namespace {

// Becomes null by itself when the window is destroyed, so fmShape() then makes a new one instead
// of returning a dangling pointer.
QPointer<TfmShape> shapeFormInstance;

const QString kShapeKind = QStringLiteral("shape");

template <typename T>
T *shapeNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    return controls::makeNamed<T>(parent, name, text);
}

void clickShapeFirst()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på en figur")));
}

/// "Klik først på en figur" unless a shape is among the selection.
bool shapeAmongSelection()
{
    // This tests the kind alone. `AShape` is looked at later, shape by shape, in
    // forEachSelectedShape, so a command can pass here and still change nothing.
    if (IsSelectionOfKind(kShapeKind))
        return true;
    clickShapeFirst();
    return false;
}

// Reads the mark from the shape's own section in the project; a missing key counts as false, which
// is how hotspots drop out. Without a main window the answer is false too. `shape` must not be
// null.
bool isRealShape(const controls::TManyShape *shape)
{
    MainWindowServices *w = mainWindow();
    return w && w->ProjectIni().readBool(shape->objectName(), QStringLiteral("AShape"), false);
}

/// Runs `act` on every selected shape that is a real shape (hotspots are passed by), each
/// made the current selection first, as the undo entries read it; the selection the
/// command found is given back afterwards, and the project written once.
template <typename Act>
void forEachSelectedShape(Act act)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Control and tag describe the same selection and are saved and restored as a pair. The
    // control is held as a plain pointer, so `act` must not delete objects. When nothing was
    // current before, nothing is restored.
    QWidget *before = w->SelectObject().Ctrl;
    const QString beforeTag = w->SelectObject().sTag;
    for (const QString &name : w->meSelectList()) {
        // SelectObjectByName is called for its effect as well as its answer: it moves the current
        // selection, which the next lines and the undo entries read. Names that cannot be
        // selected, or are no shapes, are skipped.
        if (!SelectObjectByName(name) || !IsShapeSelected())
            continue;
        auto *shape = qobject_cast<controls::TManyShape *>(w->SelectObject().Ctrl);
        if (shape && isRealShape(shape))
            act(*shape, w->ProjectIni());
    }
    if (before) {
        w->SelectObject().Ctrl = before;
        w->SelectObject().sTag = beforeTag;
    }
    WriteProjectFile();
}

/// The shape the window shows: the current selection when it is a real shape.
controls::TManyShape *shownShape()
{
    // A result other than null also proves that the main window exists; FillFromSelection relies
    // on that.
    MainWindowServices *w = mainWindow();
    if (!w || !IsShapeSelected())
        return nullptr;
    auto *shape = qobject_cast<controls::TManyShape *>(w->SelectObject().Ctrl);
    return shape && isRealShape(shape) ? shape : nullptr;
}

/// A sample button: the figure drawn inside, the button taking the clicks.
QPushButton *makeSample(QWidget *parent, int number)
{
    // The number becomes part of the object name, so 3 gives "s3". The array must live until the
    // button is made, as only its data pointer is passed on.
    const QByteArray name = "s" + QByteArray::number(number);
    auto *button = shapeNamed<QPushButton>(parent, name.constData());
    button->setFixedSize(36, 36);
    button->setCheckable(true);
    button->setAutoDefault(false);
    auto *figure = new controls::TManyShape(button);
    figure->setObjectName(QStringLiteral("figure"));
    // The figure covers the middle of the button, 26 pixels with 5 left free on each side of the
    // 36. Without this attribute it would swallow the clicks meant for the button.
    figure->setAttribute(Qt::WA_TransparentForMouseEvents);
    figure->setGeometry(5, 5, 26, 26);
    figure->setShape(controls::SShapeToShapeType(number));
    figure->setSurfaceType(controls::stBrushOpaque);
    figure->setBackColor(core::colorToWindows(QColor(110, 160, 230)));
    figure->setOutlineColor(core::clBlack);
    figure->setRoundPerc(10);
    return button;
}

} // namespace

// Scales the size designed for 96 pixels per inch: at 144 it gives 789 × 207. Zero or a negative
// value is treated as 96.
QSize ShapeFormClientSize(int pixelsPerInch)
{
    const int ppi = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return QSize(core::roundHalfEven(526.0 * ppi / 96), core::roundHalfEven(138.0 * ppi / 96));
}

// Creates the controls with their starting values first and connects the signals afterwards. With
// the connections made earlier, setting the width to 1 would already run sePenWidthChange and
// write to the project.
TfmShape::TfmShape(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmShape"));
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    gbShape = shapeNamed<QGroupBox>(this, "gbShape");
    auto *shapes = new QGridLayout(gbShape);
    shapes->setSpacing(2);
    for (int i = 0; i < 9; ++i) {
        samples[i] = makeSample(gbShape, i + 1);
        // Five samples fill the first row and four the second; the sixth, with i = 5, lands in row
        // 1, column 0.
        shapes->addWidget(samples[i], i / 5, i % 5);
        connect(samples[i], &QPushButton::clicked, this, [this, i] { SampleClick(i + 1); });
    }
    root->addWidget(gbShape);

    gbBrush = shapeNamed<QGroupBox>(this, "gbBrush");
    auto *brush = new QGridLayout(gbBrush);
    btnBrushColor = shapeNamed<QPushButton>(gbBrush, "btnBrushColor", QStringLiteral("..."));
    btnBrushPick = shapeNamed<QPushButton>(gbBrush, "btnBrushPick", QStringLiteral("⊙"));
    cbTransparent = shapeNamed<QCheckBox>(gbBrush, "cbTransparent", QStringLiteral("Transparent"));
    brush->addWidget(btnBrushColor, 0, 0);
    brush->addWidget(btnBrushPick, 0, 1);
    brush->addWidget(cbTransparent, 1, 0, 1, 2);
    root->addWidget(gbBrush);

    gbPen = shapeNamed<QGroupBox>(this, "gbPen");
    auto *pen = new QGridLayout(gbPen);
    btnPenColor = shapeNamed<QPushButton>(gbPen, "btnPenColor", QStringLiteral("..."));
    btnPenPick = shapeNamed<QPushButton>(gbPen, "btnPenPick", QStringLiteral("⊙"));
    cbVisible = shapeNamed<QCheckBox>(gbPen, "cbVisible", QStringLiteral("Synlig"));
    sePenWidth = shapeNamed<QSpinBox>(gbPen, "sePenWidth");
    // The range includes 0 so that the down arrow still works at 1; sePenWidthChange turns the 0
    // back into 1.
    sePenWidth->setRange(0, 1000);
    sePenWidth->setValue(1);
    // Arrows only: a typed number would write a width at every key.
    if (auto *typed = sePenWidth->findChild<QLineEdit *>())
        typed->setReadOnly(true);
    pen->addWidget(btnPenColor, 0, 0);
    pen->addWidget(btnPenPick, 0, 1);
    pen->addWidget(sePenWidth, 0, 2);
    pen->addWidget(cbVisible, 1, 0, 1, 3);
    root->addWidget(gbPen);
    // Closing is the title bar's too; the button is for those who look for one in the window.
    auto *closeColumn = new QVBoxLayout;
    closeColumn->addStretch();
    closeColumn->addWidget(MakeWindowCloseButton(this));
    root->addLayout(closeColumn);

    for (QPushButton *b : {btnBrushColor, btnBrushPick, btnPenColor, btnPenPick}) {
        b->setFixedWidth(30);
        b->setAutoDefault(false);
    }

    // The lambdas take no argument, so the checked flag that `clicked` sends cannot end up as
    // `picked`.
    connect(btnBrushColor, &QPushButton::clicked, this, [this] { btnBrushColorClick(); });
    connect(btnBrushPick, &QPushButton::clicked, this, [this] { btnBrushPickClick(); });
    connect(cbTransparent, &QCheckBox::clicked, this, [this] { cbTransparentClick(); });
    connect(btnPenColor, &QPushButton::clicked, this, [this] { btnPenColorClick(); });
    connect(btnPenPick, &QPushButton::clicked, this, [this] { btnPenPickClick(); });
    // `valueChanged` also fires when code sets the number, so this handler depends on `updating`.
    // The check boxes use `clicked`, which setChecked does not emit.
    connect(sePenWidth, &QSpinBox::valueChanged, this, [this] { sePenWidthChange(); });
    connect(cbVisible, &QCheckBox::clicked, this, [this] { cbVisibleClick(); });

    const MainWindowServices *w = mainWindow();
    resize(ShapeFormClientSize(w ? w->PixelsPerInch() : 96));
    TranslateShapeForm();
}

TfmShape::~TfmShape() = default;

void TfmShape::TranslateShapeForm()
{
    using P = CaptionProperty;
    // The first table holds the Danish texts and the second the English ones; an empty name means
    // the window itself. The other names must match those given in the constructor. cbTransparent
    // is not listed and keeps the text it was made with.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Figur egenskaber")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("gbShape"), P::Caption, QStringLiteral("Vælg form")},
            {QStringLiteral("gbBrush"), P::Caption, QStringLiteral("Fyld")},
            {QStringLiteral("gbPen"), P::Caption, QStringLiteral("Streg")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Synlig")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Shape properties")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("gbShape"), P::Caption, QStringLiteral("Choose shape")},
            {QStringLiteral("gbBrush"), P::Caption, QStringLiteral("Fill")},
            {QStringLiteral("gbPen"), P::Caption, QStringLiteral("Outline")},
            {QStringLiteral("cbVisible"), P::Caption, QStringLiteral("Visible")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// The selection may have changed while the window was hidden, so the controls are filled again at
// each showing.
void TfmShape::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FillFromSelection();
}

void TfmShape::FillFromSelection()
{
    // Without a real shape as the current selection the controls keep what they showed last.
    controls::TManyShape *shape = shownShape();
    if (!shape)
        return;
    // Setting the width below calls sePenWidthChange at once, which would write this shape's width
    // to the whole selection. The guard clears the flag on every way out of the method.
    updating = true;
    const auto done = qScopeGuard([this] { updating = false; });
    const int number = controls::ShapeTypeToSShape(shape->shape());
    // The buttons are checkable but not exclusive, so each one is set: kind 4 checks samples[3]
    // and clears the others.
    for (int i = 0; i < 9; ++i)
        samples[i]->setChecked(i + 1 == number);
    cbTransparent->setChecked(shape->surfaceType() == controls::stBrushTransparent);
    sePenWidth->setValue(shape->outlineWidth());
    // A shape without a `VisObjekt` key counts as visible. The main window needs no test here,
    // since shownShape() has found it.
    cbVisible->setChecked(mainWindow()->ProjectIni().readBool(shape->objectName(), QStringLiteral("VisObjekt"), true));
    for (QPushButton *swatch : {btnBrushColor, btnPenColor}) {
        const QColor colour = core::colorFromWindows(swatch == btnBrushColor ? shape->backColor() : shape->outlineColor());
        swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
    }
}

void TfmShape::SampleClick(int number)
{
    if (updating)
        return;
    if (shapeAmongSelection()) {
        forEachSelectedShape([&](controls::TManyShape &shape, core::IniDocument &doc) {
            // The undo entry comes before the change, while both the control and the project still
            // hold the old kind.
            AddUndoEntry(QStringLiteral("FarveShape"), shape.objectName());
            shape.setShape(controls::SShapeToShapeType(number));
            doc.writeInteger(shape.objectName(), QStringLiteral("SShape"), number);
        });
        editorWindowNeighbours().RefreshBackgroundCopyLabels();
    }
    // The click has already toggled the button. Filling again checks the sample of the shown shape
    // and clears the rest, so clicking the checked sample twice does not leave it unchecked.
    FillFromSelection();
}

void TfmShape::btnBrushColorClick(bool picked)
{
    if (!shapeAmongSelection())
        return;
    // The shown shape only supplies the dialog's starting colour. It can be null although the
    // selection holds shapes, when the current object is not one of them; white is used then.
    controls::TManyShape *shape = shownShape();
    std::optional<QColor> colour;
    if (picked) {
        colour = PagePickColor();
        AddUsedColor();
    } else {
        colour = ChooseColor(core::colorFromWindows(shape ? shape->backColor() : core::clWhite));
    }
    // No colour means the choice was given up: no undo entry is made and nothing is written.
    if (!colour)
        return;
    const core::WinColor value = core::colorToWindows(*colour);
    forEachSelectedShape([&](controls::TManyShape &s, core::IniDocument &doc) {
        AddUndoEntry(QStringLiteral("FarveShape"), s.objectName());
        s.setBackColor(value);
        doc.writeInteger(s.objectName(), QStringLiteral("BRColor"), value);
    });
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
    FillFromSelection();
}

void TfmShape::btnBrushPickClick()
{
    // Tested before the wait, so that the author is not asked to pick a colour with no shape to
    // give it to.
    if (!shapeAmongSelection())
        return;
    if (WaitForPagePick(this))
        btnBrushColorClick(true);
}

void TfmShape::cbTransparentClick()
{
    if (updating || !shapeAmongSelection())
        return;
    const bool transparent = cbTransparent->isChecked();
    forEachSelectedShape([&](controls::TManyShape &s, core::IniDocument &doc) {
        // Transparent is stored as 0, while opaque is stored by removing the key. The live control
        // is given the matching surface in both cases.
        if (transparent) {
            s.setSurfaceType(controls::stBrushTransparent);
            doc.writeInteger(s.objectName(), QStringLiteral("SurfaceType"), 0);
        } else {
            s.setSurfaceType(controls::stBrushOpaque);
            doc.deleteKey(s.objectName(), QStringLiteral("SurfaceType"));
        }
    });
}

void TfmShape::btnPenColorClick(bool picked)
{
    // Used for the dialog's starting colour; black stands in when no real shape is current.
    controls::TManyShape *shape = shownShape();
    // The outline colour is not put among the recent colours.
    const std::optional<QColor> colour =
        picked ? std::optional<QColor>(PagePickColor())
               : ChooseColor(core::colorFromWindows(shape ? shape->outlineColor() : core::clBlack), false);
    if (!colour)
        return;
    const core::WinColor value = core::colorToWindows(*colour);
    forEachSelectedShape([&](controls::TManyShape &s, core::IniDocument &doc) {
        AddUndoEntry(QStringLiteral("FarveShape"), s.objectName());
        s.setOutlineColor(value);
        doc.writeInteger(s.objectName(), QStringLiteral("PColor"), value);
    });
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
    FillFromSelection();
}

void TfmShape::btnPenPickClick()
{
    if (!shapeAmongSelection())
        return;
    if (WaitForPagePick(this))
        btnPenColorClick(true);
}

void TfmShape::sePenWidthChange()
{
    // At width 1 the down arrow gives 0, which is put back to 1 here and then written as 1. The
    // blocker keeps setValue from calling this handler again. The correction stands before the
    // test of `updating`, so a shape with outline width 0 is shown as 1 without its project entry
    // being changed.
    if (sePenWidth->value() < 1) {
        const QSignalBlocker quiet(sePenWidth);
        sePenWidth->setValue(1);
    }
    if (updating)
        return;
    const int width = sePenWidth->value();
    forEachSelectedShape([&](controls::TManyShape &s, core::IniDocument &doc) {
        s.setOutlineWidth(width);
        doc.writeInteger(s.objectName(), QStringLiteral("OLWidth"), width);
    });
}

void TfmShape::cbVisibleClick()
{
    // SetSelectionVisible does the whole job for the selection; unlike the other commands, this
    // one neither loops over the shapes nor writes a key itself.
    if (!updating)
        SetSelectionVisible(cbVisible->isChecked());
}

TfmShape *fmShape()
{
    if (!shapeFormInstance) {
        shapeFormInstance = new TfmShape;
        // The routine captures a plain pointer, so it may run only while this window lives.
        registerCaptionRoutine(QStringLiteral("TfmShape"), shapeFormInstance,
                               [f = shapeFormInstance.data()] { f->TranslateShapeForm(); });
    }
    // Done at every call and not just when the window is made, so a lost registration is restored
    // the next time someone asks for the window.
    keepToolWindowRegistered(QStringLiteral("TfmShape"), shapeFormInstance);
    return shapeFormInstance;
}

// Does not create the window, so callers must be ready for null.
TfmShape *existingFmShape()
{
    return shapeFormInstance;
}

} // namespace quorelle::editor
