/*
 * Aligns, distributes, centres, stretches, swaps and resizes the selected page objects, and builds
 * the tool window whose buttons start these commands. A command turns the names in the main form's
 * selection list into controls, then takes the controls one by one: make it the current selection
 * and record undo, change its geometry, refresh its selection points, store the new values in the
 * project ini. That order matters, since undo needs the old place and the kind tests ask about the
 * current selection. The window's click handlers call the same free functions through the main
 * form, and do nothing when there is none.
 */
#include "editor/mainwindow/editing/align_form.h"
#include "controls/services/button_texts.h"

#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_help.h"
#include "editor/common/windows/window_placement.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

namespace quorelle::editor {

namespace {

// The one window. It deletes itself on closing, and the guarded pointer then turns null by itself,
// so code here tests it before use instead of being told of the closing.
QPointer<TfmAlign> alignFormInstance;

// Keys of an object's place and size in the project ini, where the object's name is the section.
// Reads in this code fall back to 100 when a key is missing.
const QString kLeft = QStringLiteral("left");
const QString kTop = QStringLiteral("top");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");

// Takes the Danish source text, which is also what the translation is looked up by, so a changed
// wording needs its translation changed with it.
void tell(const char *danish)
{
    core::dialogs().information(core::TranslateText(QString::fromUtf8(danish)));
}

/// The control of the page object of that name; none for a name not on the page (the
/// page itself and the arrows are no page objects).
QWidget *pageObject(TMainForm &form, const QString &name)
{
    // Walks the page's linked list from its first node. Nodes without a control are passed over,
    // so a caller that gets a pointer can use it without a further test.
    for (PMyObject node = form.FirstObject(); node; node = node->PNext) {
        if (node->AObject && node->Navn == name)
            return node->AObject;
    }
    return nullptr;
}

/// The selected page objects in the order of the page's object list.
QList<QWidget *> selectedInPageOrder(TMainForm &form)
{
    // The list is copied once, before the walk. A name that is listed twice still gives its
    // control once here, because the page's nodes are what is walked.
    const QStringList names = form.meSelectList();
    QList<QWidget *> objects;
    for (PMyObject node = form.FirstObject(); node; node = node->PNext) {
        if (node->AObject && names.contains(node->Navn))
            objects << node->AObject;
    }
    return objects;
}

/// The selected page objects in the order of the selection list.
QList<QWidget *> selectedInListOrder(TMainForm &form)
{
    // Unlike selectedInPageOrder, the result follows the order of the names, which is what a
    // sorted selection relies on. Names without a control on the page are dropped, so the result
    // can be shorter than the selection list.
    QList<QWidget *> objects;
    for (const QString &name : form.meSelectList()) {
        if (QWidget *c = pageObject(form, name))
            objects << c;
    }
    return objects;
}

/// Makes the control the selection and records its place for undo, before it moves.
void selectForMove(TMainForm &form, QWidget *control)
{
    // The selection is a plain assignment here, without drawing selection points. Callers rely on
    // it afterwards, because tests such as IsImageSelected take no argument.
    form.SelectObject().Ctrl = control;
    form.SelectObject().sTag.clear();
    // The undo entry is given just the operation and the name, so the place has to be taken from
    // the object as it stands now. Called after the move, it would keep the new place.
    AddUndoEntry(QStringLiteral("MoveSizeObject"), control->objectName());
}

// Middles puts the objects on a common horizontal line and so changes y; Centres puts them on a
// common vertical line and changes x.
enum class Line { Left, Top, Right, Bottom, Middles, Centres };

// Works in two passes: the first finds the outermost edges of the whole selection, the second
// moves the objects to them. Moving in the first pass would shift edges that are still to be
// measured.
void alignSelected(TMainForm &form, Line line)
{
    // The count is of names, not of controls found. Names that are not on the page are left out
    // below, and with no control left both loops simply do nothing.
    if (form.meSelectList().size() < 2) {
        tell("Vælg mindst 2 objekter");
        return;
    }
    const QList<QWidget *> objects = selectedInPageOrder(form);
    // Start values for the search: low lies beyond expected coordinates so that the first object
    // replaces it. For an edge alignment just one of low and high is filled in, and just that one
    // is used.
    int low = line == Line::Middles ? 10000 : 100000;
    int high = 0;
    for (QWidget *c : objects) {
        switch (line) {
        case Line::Left: low = std::min(low, c->x()); break;
        case Line::Top: low = std::min(low, c->y()); break;
        case Line::Right: high = std::max(high, c->x() + c->width()); break;
        case Line::Bottom: high = std::max(high, c->y() + c->height()); break;
        case Line::Middles:
            low = std::min(low, c->y());
            high = std::max(high, c->y() + c->height());
            break;
        case Line::Centres:
            low = std::min(low, c->x());
            high = std::max(high, c->x() + c->width());
            break;
        }
    }
    // Halfway between the outer edges, not an average of the objects' own middles. With tops 100
    // and 200 and heights 50 and 100, low is 100, high 300 and middle 200, so the tops become 175
    // and 150. The value is used for Middles and Centres alone.
    const int middle = low + (high - low) / 2;
    for (QWidget *c : objects) {
        selectForMove(form, c);
        bool horizontal = true;
        switch (line) {
        case Line::Left: c->move(low, c->y()); break;
        case Line::Right: c->move(high - c->width(), c->y()); break;
        case Line::Centres: c->move(middle - c->width() / 2, c->y()); break;
        // The comma runs the move first and then marks the change as vertical, so that the top is
        // stored below instead of the left.
        case Line::Top: c->move(c->x(), low), horizontal = false; break;
        case Line::Bottom: c->move(c->x(), high - c->height()), horizontal = false; break;
        case Line::Middles: c->move(c->x(), middle - c->height() / 2), horizontal = false; break;
        }
        // The points and the stored value are both taken from the control after the move. Just the
        // coordinate that changed is written; the other key keeps its stored value.
        form.PlaceSelectionPoints(c);
        form.ProjectIni().writeInteger(c->objectName(), horizontal ? kLeft : kTop, horizontal ? c->x() : c->y());
    }
    // Once, after the loop, so the file is written with the whole alignment and not with half of
    // it.
    WriteProjectFile();
}

// Orders the selection list by a stored ini value, smallest first, by repeatedly taking the
// smallest name out of the rest. The strict comparison keeps names with equal values in their
// earlier order, and a name without the key sorts as 100.
void sortSelectionBy(TMainForm &form, const QString &key)
{
    // A list of its own: the copy list holds the objects waiting to be pasted.
    QStringList rest = form.meSelectList();
    QStringList sorted;
    const core::IniDocument &ini = form.ProjectIni();
    while (!rest.isEmpty()) {
        int first = 0;
        for (int i = 1; i < rest.size(); ++i) {
            if (ini.readInteger(rest.at(i), key, 100) < ini.readInteger(rest.at(first), key, 100))
                first = i;
        }
        sorted << rest.takeAt(first);
    }
    form.setMeSelectList(sorted);
}

// Gives the objects equal gaps between the outer edges of the selection. Three objects 50 wide at
// 0, 60 and 300 span 0 to 350 and fill 150 of it, so the gap is (350 - 150) / 2 = 100 and they end
// up at 0, 150 and 300. The selection list stays sorted afterwards.
void distribute(TMainForm &form, bool horizontal)
{
    if (form.meSelectList().size() < 3) {
        tell("Vælg mindst 3 objekter");
        return;
    }
    if (horizontal)
        SortSelectionByLeft(form);
    else
        SortSelectionByTop(form);
    // Page order will do for measuring, as the sum and the outer edges don't depend on the order.
    const QList<QWidget *> objects = selectedInPageOrder(form);
    int sum = 0;
    int low = 100000;
    int high = 0;
    for (QWidget *c : objects) {
        const int start = horizontal ? c->x() : c->y();
        const int length = horizontal ? c->width() : c->height();
        sum += length;
        low = std::min(low, start);
        high = std::max(high, start + length);
        form.PlaceSelectionPoints(c);
    }
    // Names that are not on the page take no share of the span.
    if (objects.size() < 2)
        return;
    // One gap fewer than there are objects; the test above keeps the divisor from being 0. The gap
    // is negative when the objects together are longer than the span, and they then overlap
    // evenly. Rounding to whole pixels can leave the last object slightly off the old outer edge.
    const int gap = core::roundHalfEven(double(high - low - sum) / (objects.size() - 1));
    int next = low;
    // Here the order counts: the sorted list decides who comes next, and each call returns the
    // start for the following object.
    for (QWidget *c : selectedInListOrder(form)) {
        selectForMove(form, c);
        next = horizontal ? PlaceNextInRow(form, c, next, gap) : PlaceNextInColumn(form, c, next, gap);
    }
    WriteProjectFile();
}

// Moves the selection as one block, so the distances between the objects stay as they are.
// automationSender has an effect in the horizontal case alone, where it leaves out the selection
// points and shows the objects at the end.
void centreSelection(TMainForm &form, bool horizontal, bool automationSender)
{
    // Clears the old selection marks before anything moves. The names are read from the selection
    // list after this call, so the command depends on the list outliving it.
    form.DeselectAllObjects();
    const int client = horizontal ? form.width() : form.height();
    // Starting at the page's length makes low the smallest start found. With no object at all, low
    // stays at client and high at 0, which gives a shift of 0.
    int low = client;
    int high = 0;
    for (QWidget *c : selectedInPageOrder(form)) {
        low = std::min(low, horizontal ? c->x() : c->y());
        high = std::max(high, horizontal ? c->x() + c->width() : c->y() + c->height());
    }
    // The first term is where the block has to start, half of the room it leaves free; subtracting
    // low turns that into a distance. On a page 1000 wide a block from 100 to 300 gives (1000 +
    // 100 - 300) / 2 - 100 = 300, and so ends up from 400 to 600.
    const int shift = (client + low - high) / 2 - low;
    const QList<QWidget *> objects = selectedInListOrder(form);
    for (QWidget *c : objects) {
        selectForMove(form, c);
        c->move(horizontal ? c->x() + shift : c->x(), horizontal ? c->y() : c->y() + shift);
        // Points are made anew here, not just placed, because the old ones went with the
        // deselection above.
        if (!(horizontal && automationSender))
            form.CreateSelectionPoints(c);
        WriteSelectedObjectKeys(c);
    }
    if (!horizontal)
        return;
    // Lets waiting events, repaints among them, run before the objects of an automation are shown.
    QCoreApplication::processEvents();
    if (automationSender) {
        for (QWidget *c : objects)
            c->show();
    }
}

// Lays the objects end to end across the page in the order of the selection list, not by their
// present place, and scales them all by one factor so that they fill it with a margin at both ends
// and between them.
void stretchSelection(TMainForm &form, bool horizontal, int margin)
{
    form.DeselectAllObjects();
    const QList<QWidget *> objects = selectedInListOrder(form);
    int sum = 0;
    for (QWidget *c : objects)
        sum += horizontal ? c->width() : c->height();
    // Nothing to scale: no named object on the page, or only empty ones.
    if (sum <= 0)
        return;
    const int client = horizontal ? form.width() : form.height();
    // There is one margin more than there are objects. On a page 1000 wide with margin 10, widths
    // 100 and 200 give (1000 - 30) / 300 = 3.233, so they become 323 and 647, start at 10 and 343,
    // and end at 990.
    const double factor = double(client - margin * (int(objects.size()) + 1)) / sum;
    int next = margin;
    for (QWidget *c : objects) {
        // Has to come before the kind tests below, which ask about the current selection and not
        // about c.
        selectForMove(form, c);
        // Pictures keep their proportions; the other kinds only stretch one way.
        const bool proportional = IsImageSelected() || IsGifSelected() || IsVideoSelected();
        int width = c->width();
        int height = c->height();
        // The rounded size is used both for the control and for the next start, so rounding can't
        // open a gap or cause an overlap between neighbours. The position across the stretch is
        // kept even where a picture grows in that direction.
        if (horizontal) {
            width = core::roundHalfEven(width * factor);
            if (proportional)
                height = core::roundHalfEven(height * factor);
            c->setGeometry(next, c->y(), width, height);
            next += width + margin;
        } else {
            height = core::roundHalfEven(height * factor);
            if (proportional)
                width = core::roundHalfEven(width * factor);
            c->setGeometry(c->x(), next, width, height);
            next += height + margin;
        }
        form.CreateSelectionPoints(c);
        WriteSelectedObjectKeys(c);
    }
}

} // namespace

void AlignSelectedLeft(TMainForm &form) { alignSelected(form, Line::Left); }
void AlignSelectedTop(TMainForm &form) { alignSelected(form, Line::Top); }
void AlignSelectedRight(TMainForm &form) { alignSelected(form, Line::Right); }
void AlignSelectedBottom(TMainForm &form) { alignSelected(form, Line::Bottom); }
void AlignSelectedMiddles(TMainForm &form) { alignSelected(form, Line::Middles); }
void AlignSelectedCentres(TMainForm &form) { alignSelected(form, Line::Centres); }

// Both replace the form's selection list with the sorted one. Names that are not on the page stay
// in it.
void SortSelectionByLeft(TMainForm &form) { sortSelectionBy(form, kLeft); }
void SortSelectionByTop(TMainForm &form) { sortSelectionBy(form, kTop); }
void DistributeHorizontally(TMainForm &form) { distribute(form, true); }
void DistributeVertically(TMainForm &form) { distribute(form, false); }

// Places one object of a row and returns where the next one starts: x 20, width 80 and gap 15 give
// 115. It neither records undo nor writes the project file; distribute does the first before the
// call and the second after its last one.
int PlaceNextInRow(TMainForm &form, QWidget *control, int x, int gap)
{
    control->move(x, control->y());
    form.ProjectIni().writeInteger(control->objectName(), kLeft, x);
    form.PlaceSelectionPoints(control);
    return x + control->width() + gap;
}

// The same for a column, with the height in place of the width and the top stored in place of the
// left.
int PlaceNextInColumn(TMainForm &form, QWidget *control, int y, int gap)
{
    control->move(control->x(), y);
    form.ProjectIni().writeInteger(control->objectName(), kTop, y);
    form.PlaceSelectionPoints(control);
    return y + control->height() + gap;
}

// The flag for an automation has no effect vertically, so it isn't offered here.
void CentreSelectionVertically(TMainForm &form) { centreSelection(form, false, false); }
void CentreSelectionHorizontally(TMainForm &form, bool automationSender)
{
    centreSelection(form, true, automationSender);
}
void StretchSelectionHorizontally(TMainForm &form, int margin) { stretchSelection(form, true, margin); }
void StretchSelectionVertically(TMainForm &form, int margin) { stretchSelection(form, false, margin); }

// Exchanges the upper left corners of exactly two objects. Sizes stay with their objects, so two
// objects of different size don't end up with their centres exchanged.
void SwapSelectedObjects(TMainForm &form)
{
    const QStringList names = form.meSelectList();
    if (names.size() != 2) {
        tell("Vælg 2 objekter");
        return;
    }
    // Both are looked up before anything changes, so a name that is not on the page leaves the
    // other object where it was.
    QWidget *a = pageObject(form, names.at(0));
    QWidget *b = pageObject(form, names.at(1));
    if (!a || !b)
        return;
    core::IniDocument &ini = form.ProjectIni();
    const QString nameA = names.at(0);
    const QString nameB = names.at(1);
    // The stored places, not where the controls happen to be now.
    const QPoint placeA(ini.readInteger(nameA, kLeft, 100), ini.readInteger(nameA, kTop, 100));
    // Both places are read before the first write; otherwise B would be given the place that A has
    // just received.
    const QPoint placeB(ini.readInteger(nameB, kLeft, 100), ini.readInteger(nameB, kTop, 100));
    selectForMove(form, a);
    a->move(placeB);
    // Each object gets its own undo entry, made just before its own move.
    selectForMove(form, b);
    b->move(placeA);
    ini.writeInteger(nameA, kLeft, placeB.x());
    ini.writeInteger(nameA, kTop, placeB.y());
    ini.writeInteger(nameB, kLeft, placeA.x());
    ini.writeInteger(nameB, kTop, placeA.y());
    const QString col = QStringLiteral("gCol");
    const QString row = QStringLiteral("gRow");
    // An object in a grid has its cell stored as well, with -1 read where there is none. The cell
    // has to follow the place, and A's cell is kept in colA and rowA because its keys are
    // overwritten before B's are written.
    if (ini.readInteger(nameA, col, -1) != -1) {
        const int colA = ini.readInteger(nameA, col, -1);
        const int rowA = ini.readInteger(nameA, row, -1);
        ini.writeInteger(nameA, col, ini.readInteger(nameB, col, -1));
        ini.writeInteger(nameA, row, ini.readInteger(nameB, row, -1));
        ini.writeInteger(nameB, col, colA);
        ini.writeInteger(nameB, row, rowA);
    }
    // selectForMove has left B alone as the current selection, so the marks are cleared and then
    // drawn on both objects.
    form.DeselectAllObjects();
    form.CreateSelectionPoints(a);
    form.CreateSelectionPoints(b);
    WriteProjectFile();
}

// The labels are translated one by one and carry their own spaces, so those belong to the
// translation keys. Mind the order of the arguments, sizes before place: 50, 100, 20, 10 reads in
// Danish as height 50, width 100, top 20, left 10.
QString AlignGeometryCaption(int height, int width, int top, int left)
{
    using core::TranslateText;
    return TranslateText(QStringLiteral("Juster valgte objekter")) + QStringLiteral("     ")
        + TranslateText(QStringLiteral("Højde: ")) + QString::number(height)
        + TranslateText(QStringLiteral(" Bredde: ")) + QString::number(width)
        + TranslateText(QStringLiteral(" Top: ")) + QString::number(top)
        + TranslateText(QStringLiteral(" Venstre: ")) + QString::number(left);
}

// Leaves a window that isn't there alone; it does not create one just to give it a title.
void SetAlignWindowCaption(const QString &caption)
{
    if (alignFormInstance)
        alignFormInstance->setWindowTitle(caption);
}

// ---- The window ----

namespace {

// Creates a child with its object name, which is how the caption table refers to it. The text is
// set for buttons alone, and the test has to be made at compile time because a group box has no
// setText.
template <typename T>
T *alignFormNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        w->setText(text);
    return w;
}

// The spin box itself keeps values within 1 to 10000, whether they are typed or set by
// btnLoadClick. The 200 is a start value until then.
QSpinBox *valueEdit(QWidget *parent, const char *name)
{
    auto *edit = alignFormNamed<QSpinBox>(parent, name);
    edit->setRange(1, 10000);
    edit->setSingleStep(10);
    edit->setValue(200);
    return edit;
}

} // namespace

TfmAlign::TfmAlign(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmAlign"));
    // Closing destroys the window along with its ticks and values. The next fmAlign call builds a
    // new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Two columns: one column of every group was taller than a 1024-pixel screen leaves room for.
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *layout = new QVBoxLayout;
    auto *second = new QVBoxLayout;
    columns->addLayout(layout);
    columns->addLayout(second);
    outer->addLayout(columns);

    auto *group1 = alignFormNamed<QGroupBox>(this, "GroupBox1");
    auto *row1 = new QHBoxLayout(group1);
    btnFordelL = alignFormNamed<QPushButton>(group1, "btnFordelL", QStringLiteral("↕"));
    btnFordelV = alignFormNamed<QPushButton>(group1, "btnFordelV", QStringLiteral("↔"));
    row1->addWidget(btnFordelL);
    row1->addWidget(btnFordelV);
    layout->addWidget(group1);

    auto *group2 = alignFormNamed<QGroupBox>(this, "GroupBox2");
    auto *row2 = new QHBoxLayout(group2);
    btnJTV = alignFormNamed<QPushButton>(group2, "btnJTV", QStringLiteral("⇤"));
    btnJOp = alignFormNamed<QPushButton>(group2, "btnJOp", QStringLiteral("⤒"));
    btnJNed = alignFormNamed<QPushButton>(group2, "btnJNed", QStringLiteral("⤓"));
    btnJTH = alignFormNamed<QPushButton>(group2, "btnJTH", QStringLiteral("⇥"));
    for (QPushButton *b : {btnJTV, btnJOp, btnJNed, btnJTH})
        row2->addWidget(b);
    layout->addWidget(group2);

    auto *group3 = alignFormNamed<QGroupBox>(this, "GroupBox3");
    auto *row3 = new QHBoxLayout(group3);
    Panel7 = alignFormNamed<QPushButton>(group3, "Panel7", QStringLiteral("═"));
    Panel8 = alignFormNamed<QPushButton>(group3, "Panel8", QStringLiteral("║"));
    row3->addWidget(Panel7);
    row3->addWidget(Panel8);
    layout->addWidget(group3);

    auto *group4 = alignFormNamed<QGroupBox>(this, "GroupBox4");
    auto *grid4 = new QGridLayout(group4);
    auto *label1 = alignFormNamed<QLabel>(group4, "Label1");
    label1->setWordWrap(true);
    grid4->addWidget(label1, 0, 0, 1, 5);
    grid4->addWidget(alignFormNamed<QLabel>(group4, "Label2"), 1, 0);
    rb1 = alignFormNamed<QRadioButton>(group4, "rb1", QStringLiteral("1"));
    rb10 = alignFormNamed<QRadioButton>(group4, "rb10", QStringLiteral("10"));
    rb30 = alignFormNamed<QRadioButton>(group4, "rb30", QStringLiteral("30"));
    // Column 0 holds the label in front. The three buttons take columns 1 to 3, which leaves
    // column at 4 for the label behind them, and that makes up the five columns the long labels
    // span.
    int column = 1;
    for (QRadioButton *rb : {rb1, rb10, rb30}) {
        // The window unticks the others itself, and shows none ticked for another step.
        rb->setAutoExclusive(false);
        grid4->addWidget(rb, 1, column++);
    }
    rb1->setChecked(true);
    grid4->addWidget(alignFormNamed<QLabel>(group4, "Label4"), 1, column);
    grid4->addWidget(alignFormNamed<QLabel>(group4, "Label5"), 2, 0, 1, 5);
    layout->addWidget(group4);
    layout->addStretch(1);

    auto *group5 = alignFormNamed<QGroupBox>(this, "GroupBox5");
    auto *grid5 = new QGridLayout(group5);
    cbHeight = alignFormNamed<QCheckBox>(group5, "cbHeight");
    seHeight = valueEdit(group5, "seHeight");
    cbWidth = alignFormNamed<QCheckBox>(group5, "cbWidth");
    seWidth = valueEdit(group5, "seWidth");
    cbKeepHW = alignFormNamed<QCheckBox>(group5, "cbKeepHW");
    // On from the start, so that setting one measure alone doesn't distort an object.
    cbKeepHW->setChecked(true);
    cbTop = alignFormNamed<QCheckBox>(group5, "cbTop");
    seTop = valueEdit(group5, "seTop");
    cbLeft = alignFormNamed<QCheckBox>(group5, "cbLeft");
    seLeft = valueEdit(group5, "seLeft");
    cbLock = alignFormNamed<QCheckBox>(group5, "cbLock");
    btnApply = alignFormNamed<QPushButton>(group5, "btnApply");
    btnLoad = alignFormNamed<QPushButton>(group5, "btnLoad");
    grid5->addWidget(cbHeight, 0, 0);
    grid5->addWidget(seHeight, 0, 1);
    grid5->addWidget(cbWidth, 1, 0);
    grid5->addWidget(seWidth, 1, 1);
    grid5->addWidget(cbKeepHW, 2, 0, 1, 2);
    grid5->addWidget(cbTop, 3, 0);
    grid5->addWidget(seTop, 3, 1);
    grid5->addWidget(cbLeft, 4, 0);
    grid5->addWidget(seLeft, 4, 1);
    grid5->addWidget(cbLock, 5, 0, 1, 2);
    grid5->addWidget(btnApply, 6, 0);
    grid5->addWidget(btnLoad, 6, 1);
    second->addWidget(group5);

    auto *centre = alignFormNamed<QGroupBox>(this, "epCenter2page");
    auto *rowCentre = new QHBoxLayout(centre);
    btnCentrerVertical = alignFormNamed<QPushButton>(centre, "btnCentrerVertical");
    btnCentrerHorizental = alignFormNamed<QPushButton>(centre, "btnCentrerHorizental");
    btnCentrerHorizental->setToolTip(QStringLiteral("Genvej:   Shift+Ctrl+C"));
    rowCentre->addWidget(btnCentrerVertical);
    rowCentre->addWidget(btnCentrerHorizental);
    second->addWidget(centre);

    auto *swap = alignFormNamed<QGroupBox>(this, "pnlSwap");
    auto *rowSwap = new QHBoxLayout(swap);
    btnSwap = alignFormNamed<QPushButton>(swap, "btnSwap");
    btnSwap->setToolTip(QStringLiteral("Genvej:  Ctrl+Tab"));
    rowSwap->addWidget(btnSwap);
    second->addWidget(swap);

    auto *group6 = alignFormNamed<QGroupBox>(this, "GroupBox6");
    group6->setTitle(QStringLiteral("Stræk objekter til side med margen"));
    auto *row6 = new QHBoxLayout(group6);
    btnStretchVertical = alignFormNamed<QPushButton>(group6, "btnStretchVertical", QStringLiteral("Vertikalt"));
    btnStretchHorizontal = alignFormNamed<QPushButton>(group6, "btnStretchHorizontal", QStringLiteral("Horisontalt"));
    seMargen = alignFormNamed<QSpinBox>(group6, "seMargen");
    seMargen->setRange(0, 50);
    seMargen->setValue(5);
    row6->addWidget(btnStretchVertical);
    row6->addWidget(btnStretchHorizontal);
    row6->addWidget(seMargen);
    second->addWidget(group6);

    // Pairs each button with its handler. The signal is clicked, which comes after a check box has
    // changed state and is not sent by setChecked, so handlers can tick and untick other boxes
    // without starting their handlers. cbTop, cbLeft and cbLock are absent because btnApplyClick
    // just reads them.
    const std::pair<QAbstractButton *, void (TfmAlign::*)()> clicks[] = {
        {btnJTV, &TfmAlign::btnJTVClick},
        {btnJOp, &TfmAlign::btnJOpClick},
        {btnJNed, &TfmAlign::btnJNedClick},
        {btnJTH, &TfmAlign::btnJTHClick},
        {Panel7, &TfmAlign::EffectsPanel1Click},
        {Panel8, &TfmAlign::EffectsPanel2Click},
        {btnFordelV, &TfmAlign::btnFordelVClick},
        {btnFordelL, &TfmAlign::btnFordelLClick},
        {btnCentrerVertical, &TfmAlign::btnCentrerVerticalClick},
        {btnCentrerHorizental, &TfmAlign::btnCentrerHorizentalClick},
        {btnStretchHorizontal, &TfmAlign::btnStretchHorizontalClick},
        {btnStretchVertical, &TfmAlign::btnStretchVerticalClick},
        {btnSwap, &TfmAlign::btnSwapClick},
        {btnApply, &TfmAlign::btnApplyClick},
        {btnLoad, &TfmAlign::btnLoadClick},
        {cbHeight, &TfmAlign::cbHeightMouseUp},
        {cbWidth, &TfmAlign::cbWidthMouseUp},
        {cbKeepHW, &TfmAlign::cbKeepHWMouseUp},
        {rb1, &TfmAlign::rb1MouseUp},
        {rb10, &TfmAlign::rb10MouseUp},
        {rb30, &TfmAlign::rb30MouseUp},
    };
    for (const auto &[button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, handler);
    // After all the children are made and named, since the captions are assigned by object name.
    TranslateAlignForm();
    // Closed from its face too, not only from a title bar the desktop may not draw; its help
    // beside it.
    auto *closeRow = new QHBoxLayout;
    closeRow->addWidget(MakeWindowHelpButton(this));
    closeRow->addStretch();
    closeRow->addWidget(controls::MakeWindowCloseButton(this));
    outer->addLayout(closeRow);
}

TfmAlign::~TfmAlign() = default;

// Sets the window's captions and hints, from the constructor, at each showing and through the
// registered caption routine. The first list is Danish and the second English, and a new text
// belongs in both. The entry without a name is for the window itself, and symbol buttons have
// hints here but no captions, so their signs stay.
void TfmAlign::TranslateAlignForm()
{
    using P = CaptionProperty;
    // Built at the first call and shared by later ones, so nothing in it may depend on a
    // particular window.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Juster valgte objekter")},
            {QStringLiteral("pnlSwap"), P::Caption, QStringLiteral("Byt plads")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("Byt plads")},
            {QStringLiteral("btnSwap"), P::Hint, QStringLiteral("Genvej:  Ctrl+Tab")},
            {QStringLiteral("epCenter2page"), P::Caption, QStringLiteral("Centrer objekter til side")},
            {QStringLiteral("btnCentrerVertical"), P::Caption, QStringLiteral("Vertikalt")},
            {QStringLiteral("btnCentrerHorizental"), P::Caption, QStringLiteral("Horisontalt")},
            {QStringLiteral("btnCentrerHorizental"), P::Hint, QStringLiteral("Genvej:   Shift+Ctrl+C")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("\"Fordel\" objekter")},
            {QStringLiteral("btnFordelL"), P::Hint, QStringLiteral("Fordel lodret")},
            {QStringLiteral("btnFordelV"), P::Hint, QStringLiteral("Fordel Vandret")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Juster objekter til \"kant\"")},
            {QStringLiteral("btnJTV"), P::Hint, QStringLiteral("Juster  til venstre")},
            {QStringLiteral("btnJNed"), P::Hint, QStringLiteral("Juster ned")},
            {QStringLiteral("btnJOp"), P::Hint, QStringLiteral("Juster op")},
            {QStringLiteral("btnJTH"), P::Hint, QStringLiteral("Juster til højre")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Juster  til \"centerlinie\"")},
            {QStringLiteral("Panel7"), P::Hint, QStringLiteral("Juster til vandret centerlinie")},
            {QStringLiteral("Panel8"), P::Hint, QStringLiteral("Juster til lodret centerlinie")},
            {QStringLiteral("Label1"), P::Caption,
             QStringLiteral("Marker og flyt flere objekter samlet med \"Ctrl + piletaster\"")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Flyt")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("pixels af gangen")},
            {QStringLiteral("Label5"), P::Caption, QStringLiteral("(Genvejstast F3)")},
            {QStringLiteral("cbHeight"), P::Caption, QStringLiteral("Højde")},
            {QStringLiteral("cbWidth"), P::Caption, QStringLiteral("Bredde")},
            {QStringLiteral("cbTop"), P::Caption, QStringLiteral("Øverste kant")},
            {QStringLiteral("cbLeft"), P::Caption, QStringLiteral("Venstre kant")},
            {QStringLiteral("cbLock"), P::Caption, QStringLiteral("Lås")},
            {QStringLiteral("btnLoad"), P::Caption, QStringLiteral("Indlæs objekt")},
            {QStringLiteral("cbKeepHW"), P::Caption, QStringLiteral("Bevar proportioner")},
            {QStringLiteral("GroupBox5"), P::Caption, QStringLiteral("Juster højde - bredde - placering")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Stræk objekter til side med margen")},
            {QStringLiteral("btnStretchVertical"), P::Caption, QStringLiteral("Vertikalt")},
            {QStringLiteral("btnStretchHorizontal"), P::Caption, QStringLiteral("Horisontalt")},
            {QStringLiteral("btnApply"), P::Caption, QStringLiteral("Udfør")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Align selected objects")},
            {QStringLiteral("pnlSwap"), P::Caption, QStringLiteral("Swap places")},
            {QStringLiteral("btnSwap"), P::Caption, QStringLiteral("Swap places")},
            {QStringLiteral("btnSwap"), P::Hint, QStringLiteral("Shortcut:  Ctrl+Tab")},
            {QStringLiteral("epCenter2page"), P::Caption, QStringLiteral("Centre objects on the page")},
            {QStringLiteral("btnCentrerVertical"), P::Caption, QStringLiteral("Vertically")},
            {QStringLiteral("btnCentrerHorizental"), P::Caption, QStringLiteral("Horizontally")},
            {QStringLiteral("btnCentrerHorizental"), P::Hint, QStringLiteral("Shortcut:   Shift+Ctrl+C")},
            {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("\"Distribute\" objects")},
            {QStringLiteral("btnFordelL"), P::Hint, QStringLiteral("Distribute vertically")},
            {QStringLiteral("btnFordelV"), P::Hint, QStringLiteral("Distribute horizontally")},
            {QStringLiteral("GroupBox2"), P::Caption, QStringLiteral("Align objects to \"edge\"")},
            {QStringLiteral("btnJTV"), P::Hint, QStringLiteral("Align left")},
            {QStringLiteral("btnJNed"), P::Hint, QStringLiteral("Align bottom")},
            {QStringLiteral("btnJOp"), P::Hint, QStringLiteral("Align top")},
            {QStringLiteral("btnJTH"), P::Hint, QStringLiteral("Align right")},
            {QStringLiteral("GroupBox3"), P::Caption, QStringLiteral("Align to \"centre line\"")},
            {QStringLiteral("Panel7"), P::Hint, QStringLiteral("Align to the horizontal centre line")},
            {QStringLiteral("Panel8"), P::Hint, QStringLiteral("Align to the vertical centre line")},
            {QStringLiteral("Label1"), P::Caption,
             QStringLiteral("Select and move several objects together with \"Ctrl + arrow keys\"")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Move")},
            {QStringLiteral("Label4"), P::Caption, QStringLiteral("pixels at a time")},
            {QStringLiteral("Label5"), P::Caption, QStringLiteral("(Shortcut F3)")},
            {QStringLiteral("cbHeight"), P::Caption, QStringLiteral("Height")},
            {QStringLiteral("cbWidth"), P::Caption, QStringLiteral("Width")},
            {QStringLiteral("cbTop"), P::Caption, QStringLiteral("Top edge")},
            {QStringLiteral("cbLeft"), P::Caption, QStringLiteral("Left edge")},
            {QStringLiteral("cbLock"), P::Caption, QStringLiteral("Lock")},
            {QStringLiteral("btnLoad"), P::Caption, QStringLiteral("Load object")},
            {QStringLiteral("cbKeepHW"), P::Caption, QStringLiteral("Keep proportions")},
            {QStringLiteral("GroupBox5"), P::Caption, QStringLiteral("Adjust height - width - position")},
            {QStringLiteral("GroupBox6"), P::Caption, QStringLiteral("Stretch objects to the page with margin")},
            {QStringLiteral("btnStretchVertical"), P::Caption, QStringLiteral("Vertically")},
            {QStringLiteral("btnStretchHorizontal"), P::Caption, QStringLiteral("Horizontally")},
            {QStringLiteral("btnApply"), P::Caption, QStringLiteral("Apply")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

// The move step is kept outside the window and can have changed while it was hidden, so the ticks
// are read anew here along with the captions.
void TfmAlign::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TranslateAlignForm();
    ShowMoveStep();
}

// Hands keys to the main window, so its shortcuts work while this window has the focus. Keys that
// a focused child such as a spin box uses itself don't get this far.
void TfmAlign::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmAlign::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

namespace {

/// Runs a command on the main window while there is one.
template <typename Command>
void onMainForm(Command command)
{
    // Asked at every click instead of stored, so the window holds no pointer that could outlive
    // the main form.
    if (TMainForm *form = MainForm())
        command(*form);
}

} // namespace

void TfmAlign::btnJTVClick() { onMainForm(AlignSelectedLeft); }
void TfmAlign::btnJOpClick() { onMainForm(AlignSelectedTop); }
void TfmAlign::btnJNedClick() { onMainForm(AlignSelectedBottom); }
void TfmAlign::btnJTHClick() { onMainForm(AlignSelectedRight); }
void TfmAlign::EffectsPanel1Click() { onMainForm(AlignSelectedMiddles); }
void TfmAlign::EffectsPanel2Click() { onMainForm(AlignSelectedCentres); }
// btnFordelV has the hint "Fordel Vandret" and spreads the objects along x, btnFordelL has "Fordel
// lodret" and spreads them along y.
void TfmAlign::btnFordelVClick() { onMainForm(DistributeHorizontally); }
void TfmAlign::btnFordelLClick() { onMainForm(DistributeVertically); }
void TfmAlign::btnCentrerVerticalClick() { onMainForm(CentreSelectionVertically); }
void TfmAlign::btnCentrerHorizentalClick()
{
    // A lambda, because a default argument is lost when a function is passed as a pointer, and
    // onMainForm passes just the form.
    onMainForm([](TMainForm &form) { CentreSelectionHorizontally(form); });
}
void TfmAlign::btnStretchHorizontalClick()
{
    // The margin is read at the click and handed on as a number, so the command itself needs no
    // window.
    onMainForm([margin = seMargen->value()](TMainForm &form) { StretchSelectionHorizontally(form, margin); });
}
void TfmAlign::btnStretchVerticalClick()
{
    onMainForm([margin = seMargen->value()](TMainForm &form) { StretchSelectionVertically(form, margin); });
}
void TfmAlign::btnSwapClick() { onMainForm(SwapSelectedObjects); }

// Applies the ticked values to each object of the selection list; an unticked box leaves that
// measure as the object has it. Everything is applied to one object before the next is taken,
// since the writers and kind tests follow the current selection.
void TfmAlign::btnApplyClick()
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    form->DeselectAllObjects();
    core::IniDocument &ini = form->ProjectIni();
    for (QWidget *c : selectedInListOrder(*form)) {
        selectForMove(*form, c);
        // Top and left are independent moves. The second reads the position after the first, so
        // ticking both sets both.
        if (cbTop->isChecked())
            c->move(c->x(), seTop->value());
        if (cbLeft->isChecked())
            c->move(seLeft->value(), c->y());
        // The old size is kept, because the proportions have to come from it and not from a size
        // already half changed.
        const int oldWidth = c->width();
        const int oldHeight = c->height();
        int width = oldWidth;
        int height = oldHeight;
        // With both ticked, the two values are taken as they are and proportions play no part.
        // With one ticked and proportions kept, the other follows: an object 200 wide and 100 high
        // set to height 50 gets width 50 / (100 / 200) = 100.
        if (cbHeight->isChecked() && cbWidth->isChecked()) {
            height = seHeight->value();
            width = seWidth->value();
        } else if (cbHeight->isChecked()) {
            height = seHeight->value();
            // An object without extent has no proportions to keep.
            if (cbKeepHW->isChecked() && oldWidth > 0 && oldHeight > 0)
                width = core::roundHalfEven(height / (double(oldHeight) / oldWidth));
        } else if (cbWidth->isChecked()) {
            width = seWidth->value();
            if (cbKeepHW->isChecked() && oldWidth > 0 && oldHeight > 0)
                height = core::roundHalfEven(width / (double(oldWidth) / oldHeight));
        }
        c->resize(width, height);
        // After the move and the resize, so that the geometry it stores is the final one.
        WriteSelectedObjectKeys(c);
        // Ticked, it locks the objects; unticked, it leaves their lock as it is and does not
        // release it.
        if (cbLock->isChecked())
            ini.writeBool(c->objectName(), QStringLiteral("Locked"), true);
        // The picture of an image or a button was made for the old size and is brought up to date
        // here. Other kinds need no such step.
        if (IsImageSelected())
            ReloadObjectPicture(c);
        else if (IsButtonSelected())
            RelayoutButtonPicture(c);
    }
    WriteProjectFile();
}

// Fills the four fields from the current selection, a single object, and not from the selection
// list. The values are the stored ones, with 100 for a missing key. The ticks are left alone, so
// loading does not by itself choose what btnApplyClick will change.
void TfmAlign::btnLoadClick()
{
    TMainForm *form = MainForm();
    // Has to come before the name is read, as Ctrl is used below without a test of its own.
    if (!form || !IsAnyObjectSelected())
        return;
    const QString name = form->SelectObject().Ctrl->objectName();
    const core::IniDocument &ini = form->ProjectIni();
    seLeft->setValue(ini.readInteger(name, kLeft, 100));
    seTop->setValue(ini.readInteger(name, kTop, 100));
    seHeight->setValue(ini.readInteger(name, kHeight, 100));
    seWidth->setValue(ini.readInteger(name, kWidth, 100));
}

// While proportions are kept just one measure may be given, since the other is worked out from it.
// The box ticked last wins, here and in cbWidthMouseUp.
void TfmAlign::cbHeightMouseUp()
{
    if (cbKeepHW->isChecked() && cbHeight->isChecked())
        cbWidth->setChecked(false);
}

void TfmAlign::cbWidthMouseUp()
{
    if (cbKeepHW->isChecked() && cbWidth->isChecked())
        cbHeight->setChecked(false);
}

// Brings the same rule into force when proportions are switched on with both measures ticked; the
// width stays and the height gives way.
void TfmAlign::cbKeepHWMouseUp()
{
    if (cbKeepHW->isChecked() && cbHeight->isChecked() && cbWidth->isChecked())
        cbHeight->setChecked(false);
}

// Stores the step first and then sets the ticks from it. As the buttons don't exclude one another,
// a click on the ticked one would untick it; reading the step back ticks it again.
void TfmAlign::setMoveStepButton(int step)
{
    setMoveStep(step);
    ShowMoveStep();
}

void TfmAlign::rb1MouseUp() { setMoveStepButton(1); }
void TfmAlign::rb10MouseUp() { setMoveStepButton(10); }
void TfmAlign::rb30MouseUp() { setMoveStepButton(30); }

// Sets the three ticks from the stored step, so the buttons reflect it and don't hold it
// themselves. A step of 5 leaves all three unticked.
void TfmAlign::ShowMoveStep()
{
    const int step = MoveStep();
    rb1->setChecked(step == 1);
    rb10->setChecked(step == 10);
    rb30->setChecked(step == 30);
}

// Returns the window and creates it, still hidden, when there is none. The caption routine is
// registered once per window built, while the tool window registration is renewed at every call.
TfmAlign *fmAlign()
{
    if (!alignFormInstance) {
        alignFormInstance = new TfmAlign;
        registerCaptionRoutine(QStringLiteral("TfmAlign"), alignFormInstance, [f = alignFormInstance.data()] { f->TranslateAlignForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmAlign"), alignFormInstance);
    return alignFormInstance;
}

// For callers that must not bring the window into being; null before the first use and after
// closing.
TfmAlign *existingFmAlign()
{
    return alignFormInstance;
}

// Shows the window and puts it where it covers the selected objects least.
void ShowAlignWindow()
{
    TfmAlign *window = fmAlign();
    window->show();
    // After show, because showing sets the captions and these decide the size. The placing below
    // in turn needs the final size.
    window->adjustSize();
    // Beside the objects it moves, where it hides the least of them.
    QList<QRect> selected;
    if (TMainForm *form = MainForm()) {
        for (QWidget *object : selectedInPageOrder(*form))
            selected << GlobalRect(object);
        // One object clicked alone is the selection without a selection list.
        if (QWidget *one = form->SelectObject().Ctrl; one && one != form->Siden())
            selected << GlobalRect(one);
    }
    // Without a main form or a selection the list is empty and the window is still placed.
    MoveCoveringLeast(window, selected);
    window->raise();
}

// Ties the menu item for swapping to the same command as the window's button, so it works without
// the window. A menu without that item is passed over. The form is also the connection's context,
// so the connection ends with the form that the lambda refers to.
void ConnectAlignCommands(TMainForm &form)
{
    if (QAction *swap = MainMenuItem(&form, "bytplacering1"))
        QObject::connect(swap, &QAction::triggered, &form, [&form] { SwapSelectedObjects(form); });
}

} // namespace quorelle::editor
