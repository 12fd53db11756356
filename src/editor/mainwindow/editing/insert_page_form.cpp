/*
 * Builds the new-page dialog in code and routes each of its ways out to an accept or a reject.
 * Buttons and keys trigger the same two actions, whose slots call accept() or reject(); the link
 * button rejects first and then opens the page picker. The result stays in the widgets: the caller
 * reads edPagename and the checked radio button after the dialog has closed, and the overridden
 * reject() leaves the name empty. Size and position are settled on each show, so the caller may
 * change what is visible beforehand.
 */
#include "editor/mainwindow/editing/insert_page_form.h"

#include "core/text/translate.h"
#include "editor/events/status_form.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

template <typename Widget>
Widget *insertPageNamed(QWidget *parent, const char *name, const char *caption = nullptr)
{
    // The parent owns the widget, so nothing here is deleted by hand. Widget needs a setText()
    // even when no caption is given, because the null test is made at run time.
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    if (caption)
        widget->setText(core::TranslateText(caption));
    return widget;
}

QAction *insertPageAction(QWidget *form, const char *name, const char *caption, QList<QKeySequence> keys)
{
    auto *a = new QAction(core::TranslateText(caption), form);
    a->setObjectName(QLatin1String(name));
    a->setShortcuts(keys);
    // The dialog sees its keys before its controls: Enter and Esc act wherever the focus is.
    a->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcuts work only while it is added to a widget; being the form's child is not
    // enough.
    form->addAction(a);
    return a;
}

} // namespace

TfmInsertPage::TfmInsertPage(QWidget *parent)
    // A dialog window rather than a tool window: Qt counts a tool window's shortcuts with its
    // parent's, so the main window's Esc would make the dialog's own Esc ambiguous.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmInsertPage"));
    setWindowTitle(core::TranslateText("Indsæt ny side."));
    auto *layout = new QVBoxLayout(this);

    auto *label = insertPageNamed<QLabel>(this, "Label1", "Skriv sidenavn:");
    edPagename = insertPageNamed<QLineEdit>(this, "edPagename");
    label->setBuddy(edPagename);
    layout->addWidget(label);
    layout->addWidget(edPagename);

    rbFirst = insertPageNamed<QRadioButton>(this, "rbFirst", "Som første side");
    rbBefore = insertPageNamed<QRadioButton>(this, "rbBefore", "Indsæt før aktuel side");
    rbAfter = insertPageNamed<QRadioButton>(this, "rbAfter", "Indsæt efter aktuel side");
    rbLast = insertPageNamed<QRadioButton>(this, "rbLast", "Sidst i projektet");
    // Radio buttons with the same parent exclude each other, so these four need no button group as
    // long as they stay direct children of the dialog.
    for (QRadioButton *place : {rbFirst, rbBefore, rbAfter, rbLast})
        layout->addWidget(place);
    rbAfter->setChecked(true);

    pnlExistingPage = new QWidget(this);
    pnlExistingPage->setObjectName(QStringLiteral("pnlExistingPage"));
    auto *existing = new QHBoxLayout(pnlExistingPage);
    existing->setContentsMargins(0, 0, 0, 0);
    btnSideskift = insertPageNamed<QPushButton>(pnlExistingPage, "btnSideskift", "Link til eksisterende side");
    // Push buttons in a dialog are auto-default, and would take the default mark from btnOk on
    // getting the focus.
    btnSideskift->setAutoDefault(false);
    existing->addWidget(btnSideskift);
    layout->addWidget(pnlExistingPage);

    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    acOk = insertPageAction(this, "acOk", "Ok", {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    acAbort = insertPageAction(this, "acAbort", "Annuller", {QKeySequence(Qt::Key_Escape)});
    auto *buttons = new QHBoxLayout;
    btnOk = insertPageNamed<QPushButton>(this, "btnOk");
    btnOk->setText(acOk->text());
    btnOk->setDefault(true);
    btnAbort = insertPageNamed<QPushButton>(this, "btnAbort");
    btnAbort->setText(acAbort->text());
    btnAbort->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbort);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint: the user can't resize it, and it shrinks when
    // pnlExistingPage is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(acOk, &QAction::triggered, this, &TfmInsertPage::acOkExecute);
    connect(acAbort, &QAction::triggered, this, &TfmInsertPage::acAbortExecute);
    connect(btnOk, &QPushButton::clicked, acOk, &QAction::trigger);
    connect(btnAbort, &QPushButton::clicked, acAbort, &QAction::trigger);
    connect(btnSideskift, &QPushButton::clicked, this, &TfmInsertPage::btnSideskiftClick);
}

void TfmInsertPage::acOkExecute()
{
    accept();
}

void TfmInsertPage::acAbortExecute()
{
    reject();
}

void TfmInsertPage::btnSideskiftClick()
{
    // Closing comes first, so the modal dialog is out of the way and the name already empty when
    // the picker opens.
    reject();
    // The page-change picker of the action editor's click row, as its own button opens it.
    TfmStatus *status = fmStatus();
    status->btnSideskiftMKClick(status->findChild<QObject *>(QStringLiteral("btnSideskiftMK")));
}

void TfmInsertPage::reject()
{
    // Cleared before the base call, which hides the dialog and emits its signals, so whoever
    // reacts to those already finds the name empty.
    edPagename->clear();
    QDialog::reject();
}

void TfmInsertPage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The centring below uses width() and height(), so the size must be final here. A 300 by 200
    // dialog on a 1920 by 1080 screen at the origin has its centre at 959, 539 and goes to 809,
    // 439.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    edPagename->setFocus();
    edPagename->selectAll();
}

} // namespace quorelle::editor
