#pragma once

#include <QListWidget>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;

namespace quorelle::editor {

/// The check list of the random-page window: it tells the window of a mouse button released
/// over it once the list has taken the click, so the item's new check state can be stored.
class RandomPageCheckList : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    void mouseUp(Qt::MouseButton button, QPoint at);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

/// The random-page window ("Tilfældigt sideskift"): one check box per page but the closing
/// page, checked when the page takes part in random page changes (`Side<n>` `InRandomList`).
/// The random draw reads the same keys, so a page checked here can be drawn at once.
class TfmRandomPage : public QWidget
{
    Q_OBJECT

public:
    explicit TfmRandomPage(QWidget *parent = nullptr);

    static constexpr int kItemHeight = 14;
    static constexpr int kMinimumListHeight = 300;

    QScrollArea *ScrollBox1 = nullptr;
    RandomPageCheckList *clbRandomPage = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Markeralle1 = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *cbAutoshow = nullptr;
    QPushButton *btnOK = nullptr;

    /// Fills the list anew from the page list and the project file, without showing the
    /// window: as tall as the page list's lines (closing page included), at least 300.
    void RebuildLists();
    /// The number of pages checked.
    int CheckedCount() const;

    /// Stores the check state of a line for its page, however it was changed.
    void clbRandomPageClickCheck(QListWidgetItem *item);
    bool m_rebuilding = false;
    /// "Marker alle": every page but the closing page takes part.
    void Markeralle1Click();
    void btnOkClick();

    /// The window's caption routine (`TranslateRandomPageForm`).
    void TranslateRandomPageForm();

protected:
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

/// The random-page window, made and registered as "TfmRandomPage" when none exists.
TfmRandomPage *fmRandomPage();
/// The random-page window when it exists, else none.
TfmRandomPage *existingFmRandomPage();

/// The lists filled anew when the window exists (a project load, a deleted page).
void RefreshRandomPageWindow();
/// Shows the window centred on the desktop and in front.
void ShowRandomPageWindow();
/// After a random page target was chosen: the window is shown when fewer than two pages
/// take part, or when its "Vis automatisk" is checked.
void OfferRandomPageWindow();

} // namespace quorelle::editor
