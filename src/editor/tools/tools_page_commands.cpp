/*
 * Leads from the main tool window to the print window and the saved pages window. The two make
 * methods create a button and a menu entry for each window, and both ways in end in the same code,
 * so they act alike. Printing does more than show its window: the choices and the page count are
 * set afresh at each click. Panel1 must have its horizontal layout before the print commands are
 * made.
 */
#include "editor/tools/tools_window.h"

#include "core/text/translate.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/editor_window_routines.h"
#include "editor/project/print_form.h"
#include "editor/project/saved_pages_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

namespace quorelle::editor {

void TTools1::btnPrintClick()
{
    // Redraws the tool window at once, before the print window is fetched and shown.
    repaint();
    TfmPrint *form = fmPrint();
    CenterFormOver(form, nullptr);
    form->show();
    form->raise();
    form->RadioButton1->setChecked(true);
    form->RadioButton2->setChecked(false);
    form->cbHvidBaggrund->setChecked(true);
    // One entry of the list is not counted as a page: 12 names give the figure 11.
    const qsizetype pages = pageList().lists.names.size() - 1;
    form->RadioButton2->setText(core::TranslateText("Print alle sider (") + QString::number(pages) + QLatin1Char(')'));
    form->ProgressBar2->hide();
    form->lbPrint->hide();
}

void TTools1::makePrintCommands()
{
    // The project commands' group stands first among the groups.
    auto *group = Panel1->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    if (!group) {
        group = addGroup(QStringLiteral("GroupBox1"), QStringLiteral("Program og projekt"));
        auto *groups = static_cast<QHBoxLayout *>(Panel1->layout());
        // Taken out of the layout first, so that the group moves to the front instead of being
        // entered twice.
        groups->removeWidget(group);
        groups->insertWidget(0, group);
    }
    btnPrint = addCommandButton(group, QStringLiteral("btnPrint"), QStringLiteral("Print"), [this] { btnPrintClick(); });
    Print21 = addMenuCommand(QStringLiteral("Filer1"), QStringLiteral("&Filer"), QStringLiteral("Print21"),
                             QStringLiteral("Print"), [this] { btnPrintClick(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TTools1::makeSavedPagesCommands()
{
    btnSavedPages = addCommandButton(addGroup(QStringLiteral("GroupBox5"), QStringLiteral("Sider")),
                                     QStringLiteral("btnSavedPages"), QStringLiteral("Gemte sider"),
                                     [this] { btnSavedPagesClick(); });
    btnSavedPages->setToolTip(QStringLiteral("Vis gemte sider"));
    miGemteSider = addMenuCommand(QStringLiteral("Vis1"), QStringLiteral("Vis"), QStringLiteral("miGemteSider"),
                                  QStringLiteral("Gemte sider"), [this] { miGemteSiderClick(); },
                                  QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
}

void TTools1::btnSavedPagesClick()
{
    miGemteSiderClick();
}

void TTools1::miGemteSiderClick()
{
    ShowSavedPagesWindow();
}

} // namespace quorelle::editor
