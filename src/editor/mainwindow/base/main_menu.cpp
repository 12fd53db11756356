/*
 * Turns one constant table into a two-level menu under the window, so that commands can be found
 * by item name and reached by key. Each row names an item, its sub-menu and its key; one pass over
 * the rows creates a sub-menu the first time its name turns up, fetches the item and gives it its
 * key. Row order therefore decides the order of the sub-menus and of the items inside them.
 * Nothing is connected to the items here, so a new row has no effect until other code gives it a
 * command.
 */
#include "editor/mainwindow/base/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <iterator>

namespace quorelle::editor {

namespace {

// Marks a row without a key. It is compared with and never turned into a key sequence, so such a
// row does not put a shortcut for the unknown key on its item.
constexpr QKeyCombination kNone = QKeyCombination(Qt::Key_unknown);

// A shortcut that two items carry (Ctrl+Shift+N, Ctrl+Shift+T, Ctrl+Shift+C) belongs to the
// first of them in menu order, as the menu gave it: two actions of one window with the same
// key would both be refused as ambiguous.
const MainMenuEntry kEntries[] = {
    // Moving, sizing and the picture commands of the selected objects.
    {"op1", "flyt1", Qt::CTRL | Qt::Key_Up},
    {"ned1", "flyt1", Qt::CTRL | Qt::Key_Down},
    {"hjre1", "flyt1", Qt::CTRL | Qt::Key_Right},
    {"venstre1", "flyt1", Qt::CTRL | Qt::Key_Left},
    {"strre1", "flyt1", Qt::SHIFT | Qt::Key_Right},
    {"mindre1", "flyt1", Qt::SHIFT | Qt::Key_Left},
    {"memoShapeOP1", "flyt1", Qt::SHIFT | Qt::Key_Down},
    {"MempShapeNed1", "flyt1", Qt::SHIFT | Qt::Key_Up},
    {"centrer2", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {"CentrerVertikalt1", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_V},
    {"CentrerHorisontalt1", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_H},
    {"bytplacering1", "flyt1", Qt::CTRL | Qt::Key_Tab},
    {"NatSize", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_N},
    {"tilpasTilSide1", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_T},
    {"Straek1", "flyt1", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {"fortryd1", "flyt1", Qt::CTRL | Qt::Key_Z},
    // Inserting objects and pages.
    {"IndstSide2", "IndstObjekt1", QKeyCombination(Qt::Key_Insert)},
    {"Hotspot1", "IndstObjekt1", Qt::ALT | Qt::Key_H},
    {"Billede1", "IndstObjekt1", Qt::ALT | Qt::Key_B},
    {"Memo4", "IndstObjekt1", Qt::ALT | Qt::Key_T},
    {"Sprgsml1", "IndstObjekt1", Qt::ALT | Qt::Key_S},
    {"Paste", "IndstObjekt1", Qt::CTRL | Qt::Key_V},
    {"Copy1", "IndstObjekt1", Qt::CTRL | Qt::Key_C},
    // Page change; the mode switch gives these their test-mode keys.
    {"frem1", "sideskift1", QKeyCombination(Qt::Key_PageDown)},
    {"tilbage1", "sideskift1", QKeyCombination(Qt::Key_PageUp)},
    {"side11", "sideskift1", Qt::CTRL | Qt::Key_Home},
    {"AfspilSideLyd1", "sideskift1", kNone},
    {"ScanClick1", "sideskift1", QKeyCombination(Qt::Key_F7)},
    {"PauseSkan", "sideskift1", QKeyCombination(Qt::Key_Escape)},
    {"StopScan", "sideskift1", Qt::SHIFT | Qt::Key_Escape},
    {"ManuelScan1", "sideskift1", kNone},
    // The window commands.
    {"VisStatus1", "diverse1", QKeyCombination(Qt::Key_F8)},
    {"VisSideliste1", "diverse1", QKeyCombination(Qt::Key_F9)},
    {"VisSidedesign1", "diverse1", QKeyCombination(Qt::Key_F10)},
    {"SaveAs1", "diverse1", QKeyCombination(Qt::Key_F12)},
    {"SletTekster1", "diverse1", Qt::CTRL | Qt::SHIFT | Qt::Key_F10},
    {"benProjekt1", "diverse1", Qt::CTRL | Qt::Key_O},
    {"NytProjekt1", "diverse1", Qt::CTRL | Qt::Key_N},
    {"PakProjekt1", "diverse1", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
    {"BilledBrowser1", "diverse1", Qt::CTRL | Qt::Key_B},
    {"Print1", "diverse1", Qt::CTRL | Qt::Key_P},
    {"flytvardi1", "diverse1", QKeyCombination(Qt::Key_F3)},
    {"Fotochip1", "diverse1", kNone},
    {"afslut1", "diverse1", Qt::ALT | Qt::Key_F4},
    {"Hjlp1", "diverse1", QKeyCombination(Qt::Key_F1)},
    {"VlgAlt1", "diverse1", Qt::CTRL | Qt::Key_A},
    {"slet3", "diverse1", QKeyCombination(Qt::Key_Delete)},
    {"maximini1", "diverse1", Qt::CTRL | Qt::Key_M},
    {"designmode1", "diverse1", kNone},
    {"defRightText", "diverse1", Qt::CTRL | Qt::Key_D},
    {"Executetestmode", "diverse1", QKeyCombination(Qt::Key_F6)},
    {"VisMedViewer1", "diverse1", Qt::CTRL | Qt::Key_F6},
    {"Juster1", "diverse1", Qt::CTRL | Qt::Key_J},
    {"Billedvalg1", "diverse1", Qt::ALT | Qt::Key_F2},
    {"UdtrkBilledeFraVideo2", "diverse1", Qt::CTRL | Qt::Key_U},
    {"gemteSider1", "diverse1", Qt::CTRL | Qt::SHIFT | Qt::Key_F9},
    {"SameSize1", "diverse1", Qt::CTRL | Qt::Key_Q},
    {"ObjektEgenskaber1", "diverse1", Qt::CTRL | Qt::Key_F10},
    {"InvertSelection1", "diverse1", Qt::CTRL | Qt::Key_I},
    {"miFollowLink", "diverse1", Qt::CTRL | Qt::Key_F},
    {"miGoBack", "diverse1", Qt::CTRL | Qt::SHIFT | Qt::Key_F},
    // Items kept for their keys or for later commands.
    {"NatSize1", "skjult1", kNone},
    {"TilPas1", "skjult1", kNone},
    {"EksporterviaClipboard1", "skjult1", kNone},
    {"VisSkjul1", "skjult1", Qt::CTRL | Qt::ALT | Qt::Key_V},
    {"VisTidslinier1", "skjult1", Qt::CTRL | Qt::Key_T},
    // The lock item of the objects' menus: the key works with no menu open.
    {"lockToPage5", "skjult1", Qt::CTRL | Qt::SHIFT | Qt::Key_L},
};

} // namespace

// Builds the whole tree in one pass and expects a window that is not null, since the items are
// asked for by that window and the table's names.
void CreateMainMenu(QWidget *form)
{
    // The window owns the menu through the parent given here, and the object name is how other
    // code can find it. The menu is not added to a menu bar or popped up here.
    auto *mainMenu = new QMenu(form);
    mainMenu->setObjectName(QStringLiteral("MainMenu1"));
    for (const MainMenuEntry &entry : kEntries) {
        const QString subName = QLatin1String(entry.subMenu);
        // The search is limited to direct children of this new menu, so a menu of the same name
        // elsewhere in the window is not picked up. For example, the row of op1 finds no flyt1 and
        // creates it; the fifteen rows after it find that one and add to it.
        auto *sub = mainMenu->findChild<QMenu *>(subName, Qt::FindDirectChildrenOnly);
        if (!sub) {
            // addMenu does not take ownership of a sub-menu. The parent given here makes it go
            // away with the main menu, and also makes it a direct child that the lookup for the
            // next row can find.
            sub = new QMenu(mainMenu);
            sub->setObjectName(subName);
            mainMenu->addMenu(sub);
        }
        QAction *item = MainMenuItem(form, entry.name);
        // A row without a key skips the call instead of setting an empty shortcut, so a key the
        // item already has stays as it is.
        if (entry.keys != kNone)
            item->setShortcut(QKeySequence(entry.keys));
        // The sub-menu only lists the action and does not become its owner, so the item's lifetime
        // does not depend on this menu.
        sub->addAction(item);
    }
}

} // namespace quorelle::editor
