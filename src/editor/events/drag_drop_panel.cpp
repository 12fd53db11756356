/*
 * Runs the panel where an author makes objects draggable, picks their drop targets and sees what a
 * drop does, and wires the score and visit groups beside it. Controls are found by object name in
 * the action editor, so the builder has to run before the handlers can reach the controls it
 * makes. The chosen target lives in `actionEditorState().DTDropTarget`: `SelectDropTarget` sets
 * it, and the panel refresh and the point events read it. Choices go into the project's ini
 * document under the dragged object, the page or [Project]. Handlers that a refresh could trigger,
 * or that must not act during one, leave early while `Updating` is set.
 */
#include "editor/events/drag_drop_panel.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

// The drop row's families, in the order of the grid.
const char *const kDropFamilies[] = {"Show", "Hide", "Sideskift", "Lyd", "Afslut", "StartTimeline", "StopTimeline",
                                     "StartVideo"};
// The drop row's marks: set actions that show no text.
const char *const kDropMarks[] = {"StartVideo", "StartTimeline", "StopTimeline", "Lyd", "Afslut"};

/// The caption and the hint of each action column of the drop, score and visit rows: a row
/// of bare "0" cells on its own told the author nothing of what each cell does.
const struct
{
    const char *family, *head, *hint;
} kColumnHeads[] = {
    {"Show", "Vis", "Vis objekt"},
    {"Hide", "Skjul", "Skjul objekt"},
    {"Sideskift", "Sideskift", "Skift til anden side"},
    {"Lyd", "Lyd", "Indtal eller hent lydfil!"},
    {"Afslut", "Luk", "Stop projektet"},
    {"StartTimeline", "Start", "Start tidslinie"},
    {"StopTimeline", "Stop", "Stop tidslinie"},
    {"StartVideo", "Start video", "Start video"},
};

/// What a set drop cell shows when the action has no name to show: the sound's note and the
/// close mark (an empty caption looked like no cell at all).
const QString kSoundMark = QStringLiteral("\u266A");
const QString kCloseMark = QStringLiteral("\u2713");

// Can be null, so callers test the result before they use it.
MainWindowServices *w()
{
    return mainWindow();
}

// Translated at each call, so hints follow the current language. A family that is not in
// `kColumnHeads` gives an empty hint.
QString columnHint(const char *family)
{
    for (const auto &c : kColumnHeads)
        if (qstrcmp(c.family, family) == 0)
            return core::TranslateText(QString::fromUtf8(c.hint));
    return {};
}

/// Puts the action cells of a grid row into a panel of their own under column heads, in
/// their columns; the heads are named "lbHead" + row + family.
void giveRowColumnHeads(QWidget *owner, QGridLayout *grid, int gridRow, const char *row)
{
    struct Cell
    {
        QWidget *widget;
        int column;
        Qt::Alignment alignment;
    };
    // The cells are collected before any is moved, because taking an item out of the grid shifts
    // the indexes that `itemAt` and `getItemPosition` use.
    QList<Cell> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &r, &c, &rowSpan, &columnSpan);
        QLayoutItem *item = grid->itemAt(i);
        if (r == gridRow && item->widget())
            cells.push_back({item->widget(), c, item->alignment()});
    }
    auto *panel = new QWidget(owner);
    panel->setObjectName(QStringLiteral("pnlRow") + QLatin1String(row));
    auto *cellsGrid = new QGridLayout(panel);
    cellsGrid->setContentsMargins(0, 0, 0, 0);
    cellsGrid->setHorizontalSpacing(12);
    for (const Cell &cell : cells) {
        grid->removeWidget(cell.widget);
        cell.widget->setParent(panel);
        // Cells go to row 1 and heads to row 0 of the new grid, both in the cell's old column,
        // which keeps a head straight above its cell.
        cellsGrid->addWidget(cell.widget, 1, cell.column, cell.alignment);
        // A widget whose name matches no family still moves to the panel but gets no head.
        for (const auto &head : kColumnHeads) {
            if (cell.widget->objectName() != QStringLiteral("btn") + QLatin1String(head.family) + QLatin1String(row))
                continue;
            auto *label = new QLabel(panel);
            label->setObjectName(QStringLiteral("lbHead") + QLatin1String(row) + QLatin1String(head.family));
            label->setAlignment(Qt::AlignCenter);
            cellsGrid->addWidget(label, 0, cell.column);
        }
    }
    // The panel takes the place of the emptied row and spans the whole width, so the columns
    // inside it no longer depend on those of the outer grid.
    grid->addWidget(panel, gridRow, 0, 1, std::max(1, grid->columnCount()));
}

/// Where a window of `size` goes so that it leaves `object` uncovered: beside it on the
/// side with room (right first), level with it, kept on `screen`. When neither side has
/// room, above or below it; when nothing fits, the place that covers least of it.
QPoint placeBeside(QSize size, const QRect &object, const QRect &screen)
{
    constexpr int gap = 16;
    // QRect's `bottom()` is the last row inside the rectangle, hence the + 1. The inner max keeps
    // the upper limit from falling below the lower one when the window is taller than the screen;
    // `std::clamp` requires that, and the window then starts at the top edge.
    const int top = std::clamp(object.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    const int left = std::clamp(object.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const QPoint places[] = {
        {object.right() + 1 + gap, top},
        {object.left() - gap - size.width(), top},
        {left, object.bottom() + 1 + gap},
        {left, object.top() - gap - size.height()},
    };
    QPoint best;
    // -1 means that no place has been judged yet, so the first one is taken whatever it covers.
    // Later places must cover strictly less, which lets the earlier side win a tie.
    qint64 bestCover = -1;
    for (const QPoint &place : places) {
        // Kept on the screen, the window may come back over the object: judge it there.
        const QPoint kept(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())),
                          std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
        const QRect covered = QRect(kept, size) & object;
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (bestCover < 0 || cover < bestCover) {
            best = kept;
            bestCover = cover;
        }
        if (cover == 0)
            break;
    }
    return best;
}

template <typename T>
T *part(const char *name)
{
    return fmStatus()->findChild<T *>(QLatin1String(name));
}

// Falls back to page 0 when there is no main window.
QString pageSection()
{
    return core::pageSection(w() ? w()->CurrentPage() : 0);
}

void askForObjects()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Vælg mindst et objekt")));
}

/// A check box's tick after a click; a grey box that was clicked counts as ticked and is
/// grey no more.
bool ticked(QCheckBox *box)
{
    if (!box)
        return false;
    if (box->checkState() == Qt::PartiallyChecked)
        box->setCheckState(Qt::Checked);
    box->setTristate(false);
    return box->isChecked();
}

/// The drop target's caption group ("Ved Slip på").
QGroupBox *slipGroup()
{
    return part<QGroupBox>("gbSlip");
}

/// "Maxpoint er for stort" shows while the page has fewer point events than its maximum.
void updateMaxPointNote()
{
    auto *maxPoint = part<QSpinBox>("seMaxPoint");
    if (w() && maxPoint)
        SetMaxPointNoteVisible(w()->PointEventList().size() < maxPoint->value());
}

/// A spin edit's count stored under `key`: a count above 0 is written, any other value
/// puts the edit back to 0 and deletes the key.
void storeCount(const char *editName, const QString &section, const QString &key)
{
    MainWindowServices *m = w();
    auto *edit = part<QSpinBox>(editName);
    if (!m || !edit || fmStatus()->Updating)
        return;
    if (edit->value() > 0) {
        m->ProjectIni().writeInteger(section, key, edit->value());
    } else {
        edit->setValue(0);
        m->ProjectIni().deleteKey(section, key);
    }
    WriteProjectFile();
}

/// A new button that shows the page's score (`PDisplay`) or the visit count (`PgDisplay`).
void addCounter(const QString &displayKey)
{
    MainWindowServices *m = w();
    if (!m)
        return;
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(50, 50, true));
    if (!button)
        return;
    core::IniDocument &ini = m->ProjectIni();
    const QString name = button->objectName();
    // Colours and caption are set twice on purpose: on the live button for what shows now, and in
    // the object's own ini section for the next load.
    button->setColor(core::clBtnFace);
    button->setColorOver(core::clBtnFace);
    ini.writeInteger(name, k::Color, core::clBtnFace);
    ini.writeInteger(name, k::MouseOverColor, core::clBtnFace);
    ini.writeBool(name, displayKey, true);
    button->setCaption(QStringLiteral("#"));
    ini.writeString(name, core::clickkeys::Caption, QStringLiteral("#"));
    // The stored size is points at 96 pixels per inch; the writer keeps it while the font
    // is drawn at the size it gives.
    ini.writeInteger(name, QStringLiteral("FontSize"), 20);
    QFont font = button->font();
    font.setPointSize(core::screenFontSize(20, m->PixelsPerInch()));
    button->setFont(font);
    // Comes last, when the button already has its colours, caption and font.
    WriteButtonObjectKeys(button);
}

/// Mouse releases on the target list, also on its empty part.
class ListMouseUp : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ListBox1MouseUp();
        return QObject::eventFilter(watched, event);
    }
};

QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

/// A caption on one line: the points tab's short texts, which a wrapping label let the
/// window squeeze below the height of the controls beside them.
QLabel *line(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    l->setWordWrap(false);
    return l;
}

template <typename T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// Moves an existing control of the window into a layout.
void adopt(TfmStatus *status, const char *name, QWidget *parent, QLayout *layout)
{
    if (QWidget *control = status->findChild<QWidget *>(QLatin1String(name))) {
        // Qt hides a widget when its parent changes, hence the `show()` at the end. A name that is
        // not found leaves the layout without that control.
        control->setParent(parent);
        layout->addWidget(control);
        control->show();
    }
}

} // namespace

QString TfmStatus::dropTarget() const
{
    return actionEditorState().DTDropTarget;
}

void TfmStatus::setDropTarget(const QString &target)
{
    actionEditorState().DTDropTarget = target;
}

// `obj` is the dragged object, whose section holds one set of drop keys for each target; the
// target comes from the shared state and must be set before the call. Cells and marks are cleared
// first, so nothing from the target shown before can stay. The text "0" then stands for "not set",
// and the frames and hints at the end are decided from that text alone.
void TfmStatus::OpdaterDragDropPanel(const QString &obj)
{
    MainWindowServices *m = w();
    if (!m)
        return;
    const core::IniDocument &ini = m->ProjectIni();
    const QString target = actionEditorState().DTDropTarget;
    for (const char *family : kDropFamilies)
        if (ActionButton *b = button(QStringLiteral("btn") + QLatin1String(family) + QStringLiteral("DD")))
            b->setText(QString());
    auto mark = [this](const char *family) {
        return findChild<QWidget *>(QStringLiteral("img") + QLatin1String(family) + QStringLiteral("DD"));
    };
    for (const char *family : kDropMarks)
        if (QWidget *img = mark(family))
            img->hide();

    // A button that the window lacks is passed over, so a family without a cell in this row does
    // no harm.
    auto caption = [this](const char *family, const QString &text) {
        if (ActionButton *b = button(QStringLiteral("btn") + QLatin1String(family) + QStringLiteral("DD")))
            b->setText(text);
    };
    // Names alone left the author guessing which object "K0S1" was.
    caption("Show", ObjectLabels(ini.readString(obj, k::DD_Vis(target), QStringLiteral("0"))));
    caption("Hide", ObjectLabels(ini.readString(obj, k::DD_Skjul(target), QStringLiteral("0"))));

    // Three steps, each overriding the one before: "0", then a page target held as a code, then a
    // target in another project.
    QString page = QStringLiteral("0");
    const int code = core::readPageTarget(ini, obj, k::DD_Sideskift(target), core::kNoTarget);
    if (code <= core::kPageBack)
        page = PageTargetCaption(code);
    const QString remote = ini.readString(obj, k::DD_2P(target), QString());
    // Only the file name fits the cell. Backslashes are turned first because QFileInfo splits on
    // them only on Windows: `C:\Work\Demo\Demo.ini` shows as `Demo.ini` on every platform.
    if (!remote.isEmpty())
        page = QFileInfo(QString(remote).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    caption("Sideskift", page);

    // A drop sound has no key of its own here; it is set when its file exists in `lyd/`. The
    // endings are tried in order and the first hit wins, so with both a .wav and an .mp3 the cell
    // names the .wav. An empty stem means there is nothing to look for.
    QString soundFile;
    core::EventSoundPlace place;
    place.dataFolder = m->DataFolder();
    place.page = m->CurrentPage();
    place.dropTarget = target;
    const QString stem = core::eventSoundStem(QStringLiteral("DragDrop"), obj, place);
    if (!stem.isEmpty())
        for (const char *ext : {".wav", ".mp3", ".wma", ".mid"})
            if (soundFile.isEmpty() && QFileInfo::exists(place.dataFolder + QStringLiteral("lyd/") + stem + QLatin1String(ext)))
                soundFile = stem + QLatin1String(ext);
    const bool sound = !soundFile.isEmpty();
    // "Afslut" must stay first, because `marks[0]` is read further down to choose the close mark.
    const struct
    {
        const char *family;
        bool set;
    } marks[] = {{"Afslut", ini.readBool(obj, k::DD_Afslut(target), false)},
                 {"StartTimeline", !ini.readString(obj, k::DD_StartTimeline(target), QString()).isEmpty()},
                 {"StopTimeline", !ini.readString(obj, k::DD_StopTimeline(target), QString()).isEmpty()},
                 {"StartVideo", ini.readString(obj, k::DD_StartVideo(target), QStringLiteral("0")) != QLatin1String("0")},
                 {"Lyd", sound}};
    // Unset actions get their "0" here; the set ones are filled in below with a name or a mark.
    for (const auto &each : marks) {
        if (QWidget *img = mark(each.family))
            img->setVisible(each.set);
        if (!each.set)
            caption(each.family, QStringLiteral("0"));
    }
    const QString video = ini.readString(obj, k::DD_StartVideo(target), QStringLiteral("0"));
    if (video != QLatin1String("0"))
        caption("StartVideo", ObjectLabels(video));
    const struct
    {
        const char *family;
        QString timeline;
    } timelines[] = {{"StartTimeline", ini.readString(obj, k::DD_StartTimeline(target), QString())},
                     {"StopTimeline", ini.readString(obj, k::DD_StopTimeline(target), QString())}};
    for (const auto &each : timelines)
        if (!each.timeline.isEmpty())
            caption(each.family, each.timeline);
    if (sound)
        caption("Lyd", kSoundMark);
    if (marks[0].set)
        caption("Afslut", kCloseMark);
    // Every cell says what it does, and a set one also what it holds.
    for (const auto &head : kColumnHeads) {
        ActionButton *b = button(QStringLiteral("btn") + QLatin1String(head.family) + QStringLiteral("DD"));
        if (!b)
            continue;
        // Read after all captions are in place, since the text is the only record of whether the
        // action is set.
        const bool set = b->text() != QLatin1String("0");
        QString held = b->text();
        // The cell shows just a note for a sound, so the hint gives the file name instead. The
        // close action has nothing to name, and its hint stays without a colon and text.
        if (qstrcmp(head.family, "Lyd") == 0)
            held = soundFile;
        else if (qstrcmp(head.family, "Afslut") == 0)
            held.clear();
        const QString hint = columnHint(head.family);
        b->setToolTip(set && !held.isEmpty() ? hint + QStringLiteral(": ") + held : hint);
        b->setFrameShape(set ? QFrame::Box : QFrame::NoFrame);
    }
    // The id has the form that `cbMKMouseUp` stores, object_target. `setChecked` does not emit
    // `clicked`, so showing the state does not write it back.
    if (auto *onDrop = findChild<QCheckBox *>(QStringLiteral("cbDD")))
        onDrop->setChecked(IsPointEvent(obj + QLatin1Char('_') + target));
}

// Hides or shows what depends on a chosen target. The "drop" point box goes with the row because
// its event id contains the target's name. The group title is cleared only when no row is current,
// so a title that names the chosen pair survives while a row is still chosen.
void TfmStatus::DragDropButtonsShowHide(bool Visible)
{
    auto *list = findChild<QListWidget *>(QStringLiteral("ListBox1"));
    if (QGroupBox *group = slipGroup(); group && (!list || list->currentRow() < 0))
        group->setTitle(QString());
    if (QWidget *row = findChild<QWidget *>(QStringLiteral("pnlDragDrop")))
        row->setVisible(Visible);
    if (auto *onDrop = findChild<QCheckBox *>(QStringLiteral("cbDD")))
        onDrop->setEnabled(Visible);
}

// To be run once for each window, since a second run would connect the handlers again and each
// click would act twice. Both the panel group and the drop row must exist already; without either
// one nothing is built, the points tab included.
void BuildDragDropPanel(TfmStatus *status)
{
    auto *panel = status->findChild<QGroupBox *>(QStringLiteral("gbDragDrop"));
    QWidget *dropRow = status->findChild<QWidget *>(QStringLiteral("pnlDragDrop"));
    if (!panel || !dropRow)
        return;
    // It covers the overview tab's grid, which must not show through.
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);

    auto *slip = named<QGroupBox>(panel, "gbSlip");
    auto *slipLayout = new QVBoxLayout(slip);
    slipLayout->addWidget(label(slip, "lbDrop1"));
    auto *dragable = named<QCheckBox>(slip, "cbDragable");
    slipLayout->addWidget(dragable);
    layout->addWidget(slip);

    auto *targetsGroup = named<QGroupBox>(panel, "gbDropTargets");
    auto *targetsLayout = new QGridLayout(targetsGroup);
    targetsLayout->addWidget(label(targetsGroup, "lbDrop2"), 0, 0, 1, 3);
    auto *add = named<QPushButton>(targetsGroup, "btnAddDD");
    auto *remove = named<QPushButton>(targetsGroup, "btnDeleteDD");
    targetsLayout->addWidget(add, 1, 0);
    targetsLayout->addWidget(remove, 1, 1);
    auto *list = named<QListWidget>(targetsGroup, "ListBox1");
    targetsLayout->addWidget(list, 2, 0, 1, 2);
    targetsLayout->addWidget(label(targetsGroup, "lbDrop2a"), 2, 2);
    targetsLayout->addWidget(label(targetsGroup, "lbDrop2b"), 3, 2);
    targetsLayout->addWidget(named<QLabel>(targetsGroup, "imgDrop"), 3, 0);
    targetsLayout->addWidget(label(targetsGroup, "lbDrop3"), 4, 0, 1, 3);
    dropRow->setParent(targetsGroup);
    // The drop row's own grid gets the heads, so they hide and show together with the cells.
    if (auto *dropGrid = qobject_cast<QGridLayout *>(dropRow->layout()))
        giveRowColumnHeads(dropRow, dropGrid, 0, "DD");
    targetsLayout->addWidget(dropRow, 5, 0, 1, 3);
    auto *center = named<QCheckBox>(targetsGroup, "cbCentrer");
    auto *lock = named<QCheckBox>(targetsGroup, "cbLockOnDrop");
    auto *jumpBack = named<QCheckBox>(targetsGroup, "cbJumpBack");
    targetsLayout->addWidget(center, 6, 0);
    targetsLayout->addWidget(lock, 6, 1);
    targetsLayout->addWidget(jumpBack, 6, 2);
    layout->addWidget(targetsGroup);

    auto *closeRow = new QHBoxLayout;
    auto *close = named<QPushButton>(panel, "btnLukDD");
    closeRow->addWidget(close);
    // Only a direct child is accepted, so a control of that name deeper in the panel is not pulled
    // out of its group.
    if (QWidget *info = panel->findChild<QWidget *>(QStringLiteral("imgInfoDragDrop"), Qt::FindDirectChildrenOnly))
        closeRow->addWidget(info);
    layout->addLayout(closeRow);

    QObject::connect(add, &QPushButton::clicked, status, [] { btnAddDDClick(); });
    QObject::connect(remove, &QPushButton::clicked, status, [] { btnDeleteDDClick(); });
    // A list receives its mouse events in its viewport, so a filter on the list itself would miss
    // them. The list owns the filter and deletes it.
    list->viewport()->installEventFilter(new ListMouseUp(list));
    QObject::connect(dragable, &QCheckBox::clicked, status, [] { cbDragableClick(); });
    QObject::connect(jumpBack, &QCheckBox::clicked, status, [] { cbJumpBackClick(); });
    QObject::connect(center, &QCheckBox::clicked, status, [] { cbCentrerClick(); });
    QObject::connect(lock, &QCheckBox::clicked, status, [] { cbLockOnDropClick(); });
    QObject::connect(close, &QPushButton::clicked, status, &TfmStatus::imgCloseClick);

    // The points tab: the check boxes the summary fills move in beside the score.
    auto *score = status->findChild<QGroupBox *>(QStringLiteral("gbScore"));
    auto *visits = status->findChild<QGroupBox *>(QStringLiteral("gbVisits"));
    if (score && score->layout()) {
        // The groups must have been given grid layouts by the window, because these casts do not
        // check it.
        auto *grid = static_cast<QGridLayout *>(score->layout());
        giveRowColumnHeads(score, grid, 0, "PO");
        // The triggers in three columns: one under the other they made the tab taller than a
        // small screen at large fonts, and the window squeezed them.
        auto *boxes = new QGridLayout;
        boxes->addWidget(line(score, "lbGivPoint"), 0, 0, 1, 3);
        // Made here, while the other triggers already exist in the window. It has to come before
        // the loops below that connect and disable the boxes by name.
        auto *onDrop = named<QCheckBox>(score, "cbDD");
        int at = 0;
        // The position counts only boxes that exist, so a missing one leaves no gap. With all
        // five, positions 0 to 2 fill row 1, and positions 3 and 4 go to row 2, columns 0 and 1;
        // row 0 holds the caption.
        for (QWidget *box : {status->findChild<QWidget *>(QStringLiteral("cbMK")), status->findChild<QWidget *>(QStringLiteral("cbMI")),
                             status->findChild<QWidget *>(QStringLiteral("cbMu")), static_cast<QWidget *>(onDrop),
                             status->findChild<QWidget *>(QStringLiteral("cbRT"))}) {
            if (!box)
                continue;
            box->setParent(score);
            boxes->addWidget(box, 1 + at / 3, at % 3);
            box->show();
            ++at;
        }
        grid->addLayout(boxes, 2, 0, 1, 2);
        auto *limit = new QHBoxLayout;
        limit->addWidget(line(score, "lbExecuteOn"));
        if (QWidget *maxPoint = score->findChild<QWidget *>(QStringLiteral("seMaxPoint"))) {
            // A widget belongs to one layout at a time, so the edit leaves the grid before it
            // joins the row between its two captions.
            grid->removeWidget(maxPoint);
            limit->addWidget(maxPoint);
        }
        limit->addWidget(line(score, "lbPoint"));
        QLabel *note = line(score, "lbNB");
        note->setStyleSheet(QStringLiteral("color: red"));
        // Starts hidden; `SetMaxPointNoteVisible` decides from then on.
        note->hide();
        limit->addWidget(note);
        grid->addLayout(limit, 3, 0, 1, 2);
        grid->addWidget(line(score, "lbReset"), 4, 0);
        if (QWidget *once = score->findChild<QWidget *>(QStringLiteral("cbScoreOnlyOnce"))) {
            grid->removeWidget(once);
            grid->addWidget(once, 4, 1);
        }
        auto *counter = named<QPushButton>(score, "btnAddCounter");
        grid->addWidget(counter, 5, 0);
        QObject::connect(counter, &QPushButton::clicked, status, [] { btnAddCounterClick(); });
    }
    if (visits && visits->layout()) {
        auto *grid = static_cast<QGridLayout *>(visits->layout());
        giveRowColumnHeads(visits, grid, 0, "PV");
        auto *count = new QHBoxLayout;
        count->addWidget(line(visits, "lbUdfor"));
        if (QWidget *pageVisit = visits->findChild<QWidget *>(QStringLiteral("sePageVisit"))) {
            grid->removeWidget(pageVisit);
            count->addWidget(pageVisit);
        }
        count->addWidget(line(visits, "lbBesog"));
        count->addWidget(line(visits, "lbNotReset"));
        grid->addLayout(count, 1, 0, 1, 2);
        auto *own = new QVBoxLayout;
        adopt(status, "cbSV", visits, own);
        grid->addLayout(own, 2, 0);
        auto *counter = named<QPushButton>(visits, "btnAddCounter2");
        grid->addWidget(counter, 2, 1);
        QObject::connect(counter, &QPushButton::clicked, status, [] { btnAddCounter2Click(); });
    }
    // One handler serves the six boxes and tells them apart by object name, so renaming one of
    // them also means changing `cbMKMouseUp`.
    for (const char *name : {"cbMK", "cbMI", "cbMu", "cbDD", "cbRT", "cbSV"})
        if (auto *box = status->findChild<QCheckBox *>(QLatin1String(name)))
            QObject::connect(box, &QCheckBox::clicked, status, [box] { cbMKMouseUp(box); });
    // The summary refresh enables these for what is selected.
    for (const char *name : {"cbMI", "cbMu", "cbDD", "cbRT"})
        if (QWidget *box = status->findChild<QWidget *>(QLatin1String(name)))
            box->setEnabled(false);
    if (auto *once = status->findChild<QCheckBox *>(QStringLiteral("cbScoreOnlyOnce")))
        QObject::connect(once, &QCheckBox::clicked, status, [] { cbScoreOnlyOnceMouseUp(); });
    // Unlike `clicked`, `valueChanged` also fires when the program sets the value. The two count
    // handlers therefore test `Updating`, or showing a page would write its own counts back.
    if (auto *maxPoint = status->findChild<QSpinBox *>(QStringLiteral("seMaxPoint")))
        QObject::connect(maxPoint, &QSpinBox::valueChanged, status, [] { seMaxPointChange(); });
    if (auto *pageVisit = status->findChild<QSpinBox *>(QStringLiteral("sePageVisit")))
        QObject::connect(pageVisit, &QSpinBox::valueChanged, status, [] { sePageVisitChange(); });
    // Comes after the building, because captions are put on controls found by name and the heads
    // exist only now.
    TranslateDragDropPanel(status);
}

// Can be run again after a change of language, as it sets texts and creates nothing. The captions
// are keys for the translation, so a changed character here must be matched in the translated
// texts.
void TranslateDragDropPanel(TfmStatus *status)
{
    const struct
    {
        const char *name, *text;
    } texts[] = {
        {"lbDrop1", "1.  Klik på det objekt der skal trækkes."},
        {"cbDragable", "Kan \"trækkes\"."},
        {"lbDrop2", "2.   Vælg \"målfeltet\", dvs.objektet det skal \"slippes\" på  (evt. flere)."},
        {"btnAddDD", "Vælg"},
        {"btnDeleteDD", "Fravælg"},
        {"lbDrop2a", "Objektet har flere \"mål\" .Vælg hvilket der skal programmeres."},
        {"lbDrop2b", "( I listen, eller ved klik på ikon ved objekterne:)"},
        {"lbDrop3", "3.  Bestem hvad der skal ske ved:"},
        {"cbCentrer", "Centrer ved slip"},
        {"cbLockOnDrop", "\"Lås\" ved drop"},
        {"cbJumpBack", "\"Hop tilbage\""},
        {"btnLukDD", "&Luk"},
        {"lbGivPoint", "Giv point ved:"},
        {"cbMK", "Ved Mus Klik"},
        {"cbMI", "Ved Mus Ind"},
        {"cbMu", "Ved Mus Ud"},
        {"cbDD", "Ved Drop På"},
        {"cbRT", "Ved \"Rigtig tekst\""},
        {"lbExecuteOn", "Execute on:"},
        {"lbPoint", "point."},
        {"lbNB", "Maxpoint er for stort"},
        {"lbReset", "(Nulstilles ved sideskift)"},
        {"cbScoreOnlyOnce", "Giv kun point én gang ved hver hændelse"},
        {"btnAddCounter", "Indsæt tæller"},
        {"lbUdfor", "Udfør ved:"},
        {"lbBesog", "besøg"},
        {"lbNotReset", "(Nulstilles IKKE ved sideskift)"},
        {"cbSV", "Medregn besøg på aktuel side"},
        {"btnAddCounter2", "Indsæt tæller"},
    };
    for (const auto &t : texts) {
        // A name that is not found gives null, both casts then give null too, and the entry is
        // passed over.
        QWidget *control = status->findChild<QWidget *>(QLatin1String(t.name));
        const QString text = core::TranslateText(QString::fromUtf8(t.text));
        if (auto *l = qobject_cast<QLabel *>(control))
            l->setText(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(control))
            b->setText(text);
    }
    const struct
    {
        const char *name, *title;
    } groups[] = {{"gbScore", "Udfør \"handlinger\" ved opnået pointtal.   (Lokalt på denne side)"},
                  {"gbVisits", "Udfør \"handlinger\" ved besøg på et bestemt antal sider.  "}};
    for (const auto &g : groups)
        if (auto *group = status->findChild<QGroupBox *>(QLatin1String(g.name)))
            group->setTitle(core::TranslateText(QString::fromUtf8(g.title)));
    for (const char *row : {"DD", "PO", "PV"}) {
        for (const auto &head : kColumnHeads) {
            const QString family = QLatin1String(head.family);
            const QString hint = columnHint(head.family);
            if (auto *label = status->findChild<QLabel *>(QStringLiteral("lbHead") + QLatin1String(row) + family)) {
                label->setText(core::TranslateText(QString::fromUtf8(head.head)));
                label->setToolTip(hint);
            }
            // A set cell's hint names what it holds; the refresh that fills it says so.
            if (ActionButton *cell = status->button(QStringLiteral("btn") + family + QLatin1String(row)); cell && !cell->isSet())
                cell->setToolTip(hint);
        }
    }
    // A title that names the chosen object and target is left alone; only an empty one gets the
    // general caption.
    if (QGroupBox *slip = status->findChild<QGroupBox *>(QStringLiteral("gbSlip")); slip && slip->title().isEmpty())
        slip->setTitle(core::TranslateText(QStringLiteral("Ved Slip på")));
}

bool IsInDropTargetList(const QString &name)
{
    return DropTargetRow(part<QListWidget>("ListBox1"), name) >= 0;
}

// Each row shows a readable label but carries the bare object name in `UserRole`. Code that
// compares or stores a target must go through `DropTargetName`, never through the row's text. The
// old rows are deleted first, which also ends any choice of a current row.
void FillDropTargetList(QListWidget *list, const QStringList &names)
{
    if (!list)
        return;
    list->clear();
    // Names alone left the author guessing which object "K0S1" was; look-ups keep the name.
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(ObjectListLabel(name), list);
        item->setData(Qt::UserRole, name);
    }
}

QString DropTargetName(const QListWidgetItem *item)
{
    if (!item)
        return {};
    const QVariant name = item->data(Qt::UserRole);
    // A row added without a stored name falls back to its text.
    return name.isValid() ? name.toString() : item->text();
}

// Searched from the end, so a name that is listed twice gives its last row: for A, B, A the answer
// for A is 2. A missing list and an unknown name both give -1.
int DropTargetRow(const QListWidget *list, const QString &name)
{
    if (!list)
        return -1;
    for (int i = list->count() - 1; i >= 0; --i)
        if (DropTargetName(list->item(i)) == name)
            return i;
    return -1;
}

// Makes `name` the target being programmed for the selected object. The row is hidden first and
// comes back only when the name is found, so an unknown name, or several names in one string,
// leaves no actions on show. The object and its name are fetched at the start because the
// selection is cleared further down.
void SelectDropTarget(const QString &name)
{
    MainWindowServices *m = w();
    if (!m || !IsAnyObjectSelected())
        return;
    TfmStatus *status = fmStatus();
    QWidget *control = m->SelectObject().Ctrl;
    const QString object = control->objectName();
    auto *list = part<QListWidget>("ListBox1");
    status->DragDropButtonsShowHide(false);
    if (!list)
        return;
    list->setCurrentRow(-1);
    const int chosen = DropTargetRow(list, name);
    if (chosen < 0)
        return;
    list->setCurrentRow(chosen);
    if (QGroupBox *group = slipGroup())
        group->setTitle(core::TranslateText(QStringLiteral("Når ")) + ObjectLabel(object) +
                        core::TranslateText(QStringLiteral(" slippes på: ")) + ObjectLabel(name));
    // Must come before the refresh, which reads the target from the shared state and not from an
    // argument.
    actionEditorState().DTDropTarget = name;
    status->OpdaterDragDropPanel(object);
    // The handles of the whole selection are removed and only the dragged object gets selection
    // points again, so the panel and the page show the same single object.
    m->DeselectAllObjects();
    m->CreateSelectionPoints(control);
    // The drop row of a chosen target shows, and its drop can then give points.
    status->DragDropButtonsShowHide(true);
    m->HighlightDropTarget(name);
}

// Places a handle for each target of the object. The highlight is asked for here as well as in
// `SelectDropTarget`, because that routine returns early when the name is not in the list. The
// drag handle comes last, after the selection has been cleared and remade.
void PlaceDropTargetHandles(const QString &object, const QStringList &targets, const QString &chosen, bool dragable)
{
    MainWindowServices *m = w();
    if (!m)
        return;
    for (const QString &target : targets)
        m->CreateDropTargetHandle(target);
    if (!targets.isEmpty()) {
        m->HighlightDropTarget(chosen);
        SelectDropTarget(chosen);
    }
    if (dragable)
        m->PlaceDragHandle(object, true);
}

void SetMaxPointNoteVisible(bool visible)
{
    // Asks the window registry instead of `fmStatus()`, so when no such window is registered the
    // call has no effect.
    if (QWidget *status = toolWindow(QStringLiteral("TfmStatus")))
        if (QWidget *note = status->findChild<QWidget *>(QStringLiteral("lbNB")))
            note->setVisible(visible);
}

// Works on a copy and puts it back only when something was removed. One entry goes at each call,
// the last match: from A_MK, B_MK, A_MK the call for A_MK leaves A_MK, B_MK. The ini key is not
// touched; `cbMKMouseUp` writes it afterwards.
void RemovePointEvent(const QString &id)
{
    MainWindowServices *m = w();
    if (!m)
        return;
    QStringList events = m->PointEventList();
    for (qsizetype i = events.size() - 1; i >= 0; --i) {
        if (events.at(i) == id) {
            events.removeAt(i);
            m->setPointEventList(events);
            return;
        }
    }
}

namespace {

/// Moves the action editor off the selected object when it covers it: the panel's first
/// step asks the author to click that object.
void keepPanelOffSelectedObject()
{
    MainWindowServices *m = w();
    TfmStatus *status = fmStatus();
    if (!m || !status->isVisible() || !IsAnyObjectSelected())
        return;
    QWidget *object = m->SelectObject().Ctrl;
    // Both rectangles must be in screen coordinates to be compared; the object's own position is
    // relative to its parent.
    const QRect onScreen(object->mapToGlobal(QPoint(0, 0)), object->size());
    const QRect frame = status->frameGeometry();
    // A window that does not touch the object stays where the author put it.
    if (!frame.intersects(onScreen))
        return;
    // The object's screen is used, so with several monitors the window lands beside the object
    // even if it came from another one.
    const QScreen *screen = object->screen() ? object->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint place = placeBeside(frame.size(), onScreen, screen->availableGeometry());
    // move() places the window's frame, as frameGeometry() measured it.
    status->move(place);
}

} // namespace

void btnDragDropClick()
{
    // The panel covers the overview tab it opens from, as the sound panel does.
    if (QWidget *panel = part<QWidget>("gbDragDrop")) {
        // The panel lies in no layout that would size it, so it takes its parent's full area at
        // each opening.
        if (QWidget *parent = panel->parentWidget())
            panel->setGeometry(parent->rect());
        panel->show();
        panel->raise();
    }
    // The target chosen last time may belong to another object, so it is forgotten until a row is
    // chosen below.
    actionEditorState().DTDropTarget.clear();
    if (QWidget *row = part<QWidget>("pnlDragDrop"))
        row->hide();
    if (QGroupBox *group = slipGroup())
        group->setTitle(QString());
    // An object programmed before comes back with its target chosen, as selecting it does:
    // a hidden drop row left the author to pick the same target again to see its actions.
    auto *list = part<QListWidget>("ListBox1");
    if (list && list->count() > 0 && IsAnyObjectSelected()) {
        // The current row is kept; without one the last target is taken, so a list of three gives
        // row 2.
        const int row = list->currentRow() >= 0 ? list->currentRow() : list->count() - 1;
        SelectDropTarget(DropTargetName(list->item(row)));
    }
    // Runs last, when the panel and the selection are settled.
    keepPanelOffSelectedObject();
}

// Lets the author pick targets and adds them to each selected object. The selection is copied
// before the loop, because the loop selects the objects one after another. Cancelling the pick, or
// picking nothing, leaves the project as it was.
void btnAddDDClick()
{
    MainWindowServices *m = w();
    TfmStatus *status = fmStatus();
    if (!m || status->Updating)
        return;
    const QStringList selected = m->meSelectList();
    if (selected.isEmpty()) {
        askForObjects();
        return;
    }
    if (!fmSelect()->ExecuteSelectbox(true, 2))
        return;
    const QString picked = fmSelect()->SelectString;
    // Several targets come back as one string with spaces between them, the same form in which the
    // targets key stores them.
    const QStringList names = picked.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return;
    core::IniDocument &ini = m->ProjectIni();
    const bool newTargets = !IsInDropTargetList(names.first());
    QString result;
    for (const QString &name : selected) {
        // The object is selected first because `IsVideoSelected` asks about the current selection.
        if (!SelectObjectByName(name) || IsVideoSelected() || name == picked)
            continue;
        // An object is never its own target, also when it is one of several picked.
        QStringList own = names;
        // Example with new targets A and B picked for the selected objects A and C: A gets only B,
        // and C gets both.
        own.removeAll(name);
        if (own.isEmpty())
            continue;
        QString targets = ini.readString(name, k::DDTargets, QString());
        if (newTargets)
            for (const QString &target : own)
                targets += QLatin1Char(' ') + target;
        // Adding puts a space in front of each name, so a list that was empty starts with one, and
        // it is trimmed away here.
        targets = targets.trimmed();
        if (targets.isEmpty())
            ini.deleteKey(name, k::DDTargets);
        else
            ini.writeString(name, k::DDTargets, targets);
        // Having a target makes the object draggable, and jumping back is switched off at the same
        // time.
        ini.writeBool(name, k::Dragable, true);
        ini.writeBool(name, k::JumpBack, false);
        WriteProjectFile();
        // The list can show one object's targets, so the last object handled supplies them.
        result = targets;
    }
    status->show();
    FillDropTargetList(part<QListWidget>("ListBox1"), result.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    UpdateActionEditor(SelectedObjectName());
    // `SelectDropTarget` stores the target only when it finds a single row for it. It is set here
    // as well so that the refresh after it works with this pick in either case.
    actionEditorState().DTDropTarget = picked;
    SelectDropTarget(picked);
    status->OpdaterDragDropPanel(SelectedObjectName());
    // The drop row programs one target: it shows only when the pick named a single entry.
    auto *list = part<QListWidget>("ListBox1");
    status->DragDropButtonsShowHide(list && list->currentRow() >= 0);
    WriteProjectFile();
}

void btnDeleteDDClick()
{
    MainWindowServices *m = w();
    if (!m || fmStatus()->Updating)
        return;
    const QStringList selected = m->meSelectList();
    if (selected.isEmpty()) {
        askForObjects();
        return;
    }
    if (!fmSelect()->ExecuteSelectbox(true, 3))
        return;
    const QString picked = fmSelect()->SelectString;
    if (auto *list = part<QListWidget>("ListBox1")) {
        // Counting down keeps the remaining indexes right while rows go. `takeItem` hands the item
        // over to the caller, hence the delete.
        for (int i = list->count() - 1; i >= 0; --i)
            if (DropTargetName(list->item(i)) == picked)
                delete list->takeItem(i);
    }
    core::IniDocument &ini = m->ProjectIni();
    for (const QString &name : selected) {
        if (!SelectObjectByName(name))
            continue;
        // Each object loses the name from its own targets; the list shown is only the
        // shown object's.
        QStringList remaining = ini.readString(name, k::DDTargets, QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Compares whole names: removing K1 from "K1 K10" leaves K10, which a plain text
        // replacement would damage.
        remaining.removeAll(picked);
        // An object without targets has no key at all, not an empty one.
        if (remaining.isEmpty())
            ini.deleteKey(name, k::DDTargets);
        else
            ini.writeString(name, k::DDTargets, remaining.join(QLatin1Char(' ')));
        ini.deleteKey(name, k::Dragable);
    }
    WriteProjectFile();
    // The refresh comes after the keys are written, so it reads the new targets.
    UpdateActionEditor(SelectedObjectName());
}

// Goes by the current row, not by where the mouse was released. Without a current row there is no
// target to program, so its actions are hidden.
void ListBox1MouseUp()
{
    auto *list = part<QListWidget>("ListBox1");
    if (list && list->currentItem() && list->currentRow() >= 0)
        SelectDropTarget(DropTargetName(list->currentItem()));
    else
        fmStatus()->DragDropButtonsShowHide(false);
}

void cbDragableClick()
{
    MainWindowServices *m = w();
    if (!m || fmStatus()->Updating)
        return;
    const QStringList selected = m->meSelectList();
    if (selected.isEmpty()) {
        askForObjects();
        return;
    }
    if (auto *jumpBack = part<QCheckBox>("cbJumpBack"))
        jumpBack->setTristate(false);
    // Read once before the loop, so that all selected objects get the same value.
    const bool on = ticked(part<QCheckBox>("cbDragable"));
    core::IniDocument &ini = m->ProjectIni();
    // Each object has to become the selected one, because the drag handle is made for the selected
    // control. Unticking deletes the key but leaves the stored targets, so they are there again if
    // the box is ticked later.
    for (const QString &name : selected) {
        if (!SelectObjectByName(name))
            continue;
        if (on) {
            ini.writeBool(name, k::Dragable, true);
            m->CreateDragHandle(m->SelectObject().Ctrl);
        } else {
            ini.deleteKey(name, k::Dragable);
        }
    }
    WriteProjectFile();
}

// Writes true or false for each selected object; here "off" is stored and not shown by a missing
// key. With nothing selected it returns without the message that the draggable box gives.
void cbJumpBackClick()
{
    MainWindowServices *m = w();
    if (!m || fmStatus()->Updating || m->meSelectList().isEmpty())
        return;
    const bool on = ticked(part<QCheckBox>("cbJumpBack"));
    for (const QString &name : m->meSelectList())
        if (SelectObjectByName(name))
            m->ProjectIni().writeBool(name, k::JumpBack, on);
    WriteProjectFile();
}

// The setting is in [Project] and so applies to the whole project, not to the chosen target. Off
// is stored by removing the key.
void cbCentrerClick()
{
    MainWindowServices *m = w();
    auto *box = part<QCheckBox>("cbCentrer");
    if (!m || !box)
        return;
    // Written with the next save of the project.
    if (box->isChecked())
        m->ProjectIni().writeBool(QStringLiteral("Project"), k::DDCenter, true);
    else
        m->ProjectIni().deleteKey(QStringLiteral("Project"), k::DDCenter);
}

// Also one setting for the whole project, but stored as true or false and saved at once.
void cbLockOnDropClick()
{
    MainWindowServices *m = w();
    auto *box = part<QCheckBox>("cbLockOnDrop");
    if (!m || !box)
        return;
    m->ProjectIni().writeBool(QStringLiteral("Project"), k::LockOnDrop, box->isChecked());
    WriteProjectFile();
}

// The maximum belongs to the current page. The note is worked out afterwards, as it compares the
// page's point events with the new value.
void seMaxPointChange()
{
    // The summary refresh sets the edit to the stored count; nothing is written then.
    if (fmStatus()->Updating)
        return;
    storeCount("seMaxPoint", pageSection(), k::MaxPoint);
    updateMaxPointNote();
}

void cbScoreOnlyOnceMouseUp()
{
    MainWindowServices *m = w();
    auto *box = part<QCheckBox>("cbScoreOnlyOnce");
    if (!m || !box)
        return;
    m->ProjectIni().writeBool(pageSection(), k::ScoreOnlyOnce, box->isChecked());
    WriteProjectFile();
}

// Ticking adds event ids to the page's list and unticking removes them. For object K1 on page 3
// with target K2 the ids are K1_MK, K1_MI, K1_MU, K1_RT, K1_K2 for the drop and 3_SV for the
// visit. The mouse click box covers the whole selection, the other object boxes only the one
// selected object.
void cbMKMouseUp(QObject *sender)
{
    MainWindowServices *m = w();
    auto *box = qobject_cast<QCheckBox *>(sender);
    if (!m || !box || !m->SelectObject().Ctrl)
        return;
    const QString which = box->objectName();
    const QString object = SelectedObjectName();
    QStringList ids;
    if (which == QLatin1String("cbMK")) {
        for (const QString &name : m->meSelectList())
            ids << name + QStringLiteral("_MK");
    } else if (which == QLatin1String("cbSV")) {
        ids << QString::number(m->CurrentPage()) + QStringLiteral("_SV");
    } else if (IsAnyObjectSelected()) {
        if (which == QLatin1String("cbRT"))
            ids << object + QStringLiteral("_RT");
        else if (which == QLatin1String("cbDD"))
            ids << object + QLatin1Char('_') + actionEditorState().DTDropTarget;
        else if (which == QLatin1String("cbMI"))
            ids << object + QStringLiteral("_MI");
        else if (which == QLatin1String("cbMu"))
            ids << object + QStringLiteral("_MU");
    }
    for (const QString &id : ids) {
        if (box->isChecked()) {
            QStringList events = m->PointEventList();
            // An id is added only once, since the number of entries is compared with the maximum.
            if (!events.contains(id)) {
                events << id;
                m->setPointEventList(events);
            }
        } else {
            RemovePointEvent(id);
        }
    }
    // The whole list is written as one line with spaces between the ids, and an empty list removes
    // the key.
    const QString events = m->PointEventList().join(QLatin1Char(' ')).trimmed();
    if (events.isEmpty())
        m->ProjectIni().deleteKey(pageSection(), k::PEvents);
    else
        m->ProjectIni().writeString(pageSection(), k::PEvents, events);
    // The number of events may have changed, and the note depends on it.
    updateMaxPointNote();
    WriteProjectFile();
}

// Visits are counted across pages, so this count is stored in [Project], while the score's maximum
// is stored with the page.
void sePageVisitChange()
{
    if (fmStatus()->Updating)
        return;
    storeCount("sePageVisit", QStringLiteral("Project"), k::PageVisitMax);
}

void btnAddCounterClick()
{
    addCounter(k::PDisplay);
}

void btnAddCounter2Click()
{
    addCounter(k::PgDisplay);
}

} // namespace quorelle::editor
