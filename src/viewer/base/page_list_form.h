#pragma once

#include "core/project/page_list.h"

#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;

namespace quorelle::viewer {

/// The page list window: the user's list of page names (a press on a name changes to that
/// page) and the Viewer's store of the page order, which the page steps, the automatic page
/// change and the random page change walk.
class TfmSideliste : public QWidget
{
    Q_OBJECT
public:
    explicit TfmSideliste(QWidget *parent = nullptr);

    /// Reads tekster/sn.qtt and st.qtt of the open project into the lists and makes the
    /// first page number CurrentPage. Without sn.qtt nothing changes; a first number that is
    /// not a number leaves CurrentPage as it was.
    void LoadPageList();
    /// Names of the pages marked [Side<n>] InRandomList, the closing page (last) excluded.
    void FillRandomPageList();

    /// Both columns as the shared page-list rules read them.
    core::PageListFiles pageLines() const;
    int pageCount() const;
    QString pageNameAt(int index) const;
    /// The page number at a position; nothing where the number file has no usable line.
    std::optional<int> pageNumberAt(int index) const;
    /// The first page number of the list, when it has one.
    std::optional<int> firstPageNumber() const;
    QStringList randomPageNames() const;

    /// What a press on a page name does: CurrentPage and PageListIndex follow the name, and
    /// the page is shown when it differs from the one shown. A name without a page number
    /// (the two files disagree) changes nothing.
    void olSideNavnMouseDown(int index);

    /// Shows the page chosen in the list (the page display); set by the main window.
    std::function<void()> showPage;

    QListWidget *olSideNavn() const { return m_names; }
    QListWidget *olSidetal() const { return m_numbers; }
    QListWidget *olLastPage() const { return m_lastPage; }
    QListWidget *clbRandomPage() const { return m_random; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QListWidget *m_names = nullptr;
    QListWidget *m_numbers = nullptr;
    QListWidget *m_lastPage = nullptr;
    QListWidget *m_random = nullptr;
};

} // namespace quorelle::viewer
