#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;
class QScrollArea;
class QWidget;

namespace quorelle::editor {

/// The scroll box `ScrollBox2` with its read-only list that the objects and templates
/// windows share: rows 20 pixels high, the list as high as its rows but at least as high
/// as the box, the wheel moving the box by a quarter of its delta. It also passes the
/// window's key presses and releases on, unchanged, to the main window's key handlers.
class ToolWindowList : public QObject
{
public:
    ToolWindowList(QWidget *window, const QString &listName);

    QScrollArea *scrollBox() const { return m_scroll; }
    QListWidget *list() const { return m_list; }

    /// Refits the list's height to its rows (call after rows change and on resize).
    void fit();
    /// Appends a row of the list's height.
    QListWidgetItem *addRow(const QString &text, const QIcon &icon);

    static constexpr int kRowHeight = 20;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace quorelle::editor
