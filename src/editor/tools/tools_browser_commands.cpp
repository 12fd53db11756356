// The main tool window's commands that open the media browsers.

#include "editor/tools/tools_window.h"

#include "editor/media/images_board.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

namespace quorelle::editor {

void TTools1::makeBrowserCommands()
{
    btnBrowser = addCommandButton(GroupBox2, QStringLiteral("btnBrowser"), QStringLiteral("Browser"),
                                  [this] { btnBrowserClick(); });
    btnBrowser->setToolTip(QStringLiteral("Vis Billedbrowser - Ctrl+B"));
    BilledBrowser1 = addMenuCommand(QStringLiteral("Vis1"), QStringLiteral("Vis"), QStringLiteral("BilledBrowser1"),
                                    QStringLiteral("\"Billed-Browser\""), [this] { btnBrowserClick(); },
                                    QKeySequence(Qt::CTRL | Qt::Key_B));
    // The hidden menu's entry: its key works while the tool window has the focus.
    Tmfotochip1 = addMenuCommand(QStringLiteral("Skjult1"), QStringLiteral("Skjult"), QStringLiteral("Tmfotochip1"),
                                 QStringLiteral("Tøm fotochip"), [this] { Tmfotochip1Click(); },
                                 QKeySequence(Qt::CTRL | Qt::Key_F));
    if (auto *hidden = MainMenu1->findChild<QMenu *>(QStringLiteral("Skjult1")))
        hidden->menuAction()->setVisible(false);
}

void TTools1::btnBrowserClick()
{
    ShowImagesBoard();
}

void TTools1::Tmfotochip1Click()
{
    ImagesBoard()->FotoChip1Click();
}

} // namespace quorelle::editor
