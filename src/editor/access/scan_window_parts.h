#pragma once

// The small makers and look-ups that the scanning window, the choice-board window and the
// memory window share.

#include "core/access/choice_board.h"
#include "core/play/event_keys.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"

#include <QPushButton>
#include <QSize>
#include <QSpinBox>
#include <QString>

#include <functional>

namespace quorelle::editor::scanparts {

/// The main window, unless the program is closing.
inline MainWindowServices *liveMainWindow()
{
    MainWindowServices *w = mainWindow();
    return w && !w->Closing() ? w : nullptr;
}

inline QString currentPageSection(const MainWindowServices &w)
{
    return core::pageSection(w.CurrentPage());
}

inline QString translated(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// A button that Return does not press unasked.
inline QPushButton *button(QWidget *parent, const char *name)
{
    auto *made = named(new QPushButton(parent), name);
    made->setAutoDefault(false);
    return made;
}

inline QSpinBox *spin(QWidget *parent, const char *name, int lowest, int highest, int step)
{
    auto *made = named(new QSpinBox(parent), name);
    made->setRange(lowest, highest);
    made->setSingleStep(step);
    return made;
}

/// The control of a page object by name; none when the page has no such object.
QWidget *boardControl(MainWindowServices &w, const QString &name);

/// The refusal of a board for its size, saying which side fails, translated.
void sayBoardMisfit(core::ChoiceBoardMisfit misfit);

/// Stores a board object's keys with the writer of its kind.
void writeBoardObjectKeys(const core::IniDocument &ini, const QString &name, QWidget *control);

/// Fills a board up to `cells` objects with copies of its first: the first is copied once
/// through the tool window and pasted until the list is full, each copy handed to `onCopy`
/// and added to the list. False when a paste gave no new object on the page; the list then
/// holds what was made so far. The paste flag is left set: the caller clears it.
bool pasteCopiesOfFirst(MainWindowServices &w, QStringList &list, qsizetype cells,
                        const std::function<void(const QString &copy, QWidget *control)> &onCopy);

/// The board's cell: the size the placed objects share (core::ChoiceBoardCellSize).
QSize boardCellSize(MainWindowServices &w, const QStringList &list);

} // namespace quorelle::editor::scanparts
