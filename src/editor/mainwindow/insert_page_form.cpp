/*
 * Builds a small dialog with a page name and four choices of place, which cancels itself as soon
 * as it is shown. `showEvent` queues `reject`, and `reject` empties the name before the dialog
 * ends.
 */
#include "editor/mainwindow/insert_page_form.h"

#include "core/translate.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Captions are read as UTF-8 because they hold Danish letters, and are translated once, when the
// button is made.
QRadioButton *choice(QWidget *parent, QLayout *layout, const char *name, const char *caption)
{
    auto *button = new QRadioButton(core::TranslateText(QString::fromUtf8(caption)), parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

TfmInsertPage::TfmInsertPage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmInsertPage"));
    setWindowTitle(core::TranslateText(QStringLiteral("Indsæt ny side.")));
    auto *layout = new QVBoxLayout(this);
    edPagename = new QLineEdit(this);
    edPagename->setObjectName(QStringLiteral("edPagename"));
    layout->addWidget(edPagename);
    rbLast = choice(this, layout, "rbLast", "Sidst i projektet");
    rbFirst = choice(this, layout, "rbFirst", "Som første side");
    rbAfter = choice(this, layout, "rbAfter", "Indsæt efter aktuel side");
    rbBefore = choice(this, layout, "rbBefore", "Indsæt før aktuel side");
    // The buttons share one parent, so checking one clears the others; this is the choice found
    // when nobody picks another.
    rbAfter->setChecked(true);
    pnlExistingPage = new QWidget(this);
    pnlExistingPage->setObjectName(QStringLiteral("pnlExistingPage"));
    layout->addWidget(pnlExistingPage);
}

void TfmInsertPage::reject()
{
    // Cleared before the dialog ends, so that code reacting to the end already finds the name
    // empty.
    edPagename->clear();
    QDialog::reject();
}

void TfmInsertPage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Queued, so the modal loop is running when the cancel ends it.
    QMetaObject::invokeMethod(this, &TfmInsertPage::reject, Qt::QueuedConnection);
}

} // namespace quorelle::editor
