/*
 * Shows modal message, question, input, file and colour boxes built from Qt's dialogs and returns
 * the outcome as nothing, a bool, or an optional that is empty after a cancel. The service keeps a
 * parent and four button captions between calls; they are read while a box is being built, so they
 * have to be set before it opens. A dialog lives on the stack of its call, and exec() holds that
 * call until the user is done.
 */
#include "controls/widget_dialog_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quorelle::controls {

namespace {

// A null button, as button() returns for one the box does not have, is passed over, and an empty
// caption leaves the button's own text.
void setCaption(QAbstractButton *button, const QString &caption)
{
    if (button && !caption.isEmpty())
        button->setText(caption);
}

} // namespace

WidgetDialogService::WidgetDialogService(QWidget *parent)
    : m_parent(parent)
{
}

void WidgetDialogService::setParentWidget(QWidget *parent)
{
    m_parent = parent;
}

void WidgetDialogService::setCaptions(const QString &yes, const QString &no, const QString &ok,
                                      const QString &cancel)
{
    m_yes = yes;
    m_no = no;
    m_ok = ok;
    m_cancel = cancel;
}

// With no parent set the box goes over the active window; that is null too when no window of the
// program is active, and the box then has no parent.
QWidget *WidgetDialogService::parentWidget() const
{
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

QString WidgetDialogService::titleOr(const QString &title) const
{
    // A box without its own title carries the program's, as the system's boxes do.
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

void WidgetDialogService::message(int icon, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Icon(icon), titleOr(title), text, QMessageBox::Ok, parentWidget());
    setCaption(box.button(QMessageBox::Ok), m_ok);
    box.exec();
}

void WidgetDialogService::information(const QString &text, const QString &title)
{
    message(QMessageBox::Information, text, title);
}

void WidgetDialogService::warning(const QString &text, const QString &title)
{
    message(QMessageBox::Warning, text, title);
}

bool WidgetDialogService::question(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    parentWidget());
    // Enter answers Yes, while Escape and closing the window count as No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    setCaption(box.button(QMessageBox::Yes), m_yes);
    setCaption(box.button(QMessageBox::No), m_no);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

std::optional<QString> WidgetDialogService::input(const QString &title, const QString &prompt,
                                                  const QString &initial)
{
    QInputDialog dialog(parentWidget());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (!m_ok.isEmpty())
        dialog.setOkButtonText(m_ok);
    if (!m_cancel.isEmpty())
        dialog.setCancelButtonText(m_cancel);
    // An accepted empty text comes back as an empty string, so the caller can tell it from a
    // cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// acceptMode and fileMode carry QFileDialog's enum values as ints; the three choosers below differ
// only in these and the filter.
std::optional<QString> WidgetDialogService::chooseFile(int acceptMode, int fileMode, const QString &title,
                                                       const QString &folder, const QString &filter)
{
    QFileDialog dialog(parentWidget(), titleOr(title), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    dialog.setFileMode(QFileDialog::FileMode(fileMode));
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Whether to replace an existing file is the caller's question, asked through this service.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_cancel.isEmpty())
        dialog.setLabelText(QFileDialog::Reject, m_cancel);
    // An accepted dialog with nothing selected counts as cancelled, which also keeps constFirst()
    // off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogService::chooseOpenFile(const QString &title, const QString &folder,
                                                           const QString &filter)
{
    return chooseFile(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, title, folder, filter);
}

std::optional<QString> WidgetDialogService::chooseSaveFile(const QString &title, const QString &folder,
                                                           const QString &filter)
{
    return chooseFile(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, folder, filter);
}

std::optional<QString> WidgetDialogService::chooseFolder(const QString &title, const QString &folder)
{
    return chooseFile(QFileDialog::AcceptOpen, QFileDialog::Directory, title, folder, QString());
}

std::optional<QColor> WidgetDialogService::chooseColor(const QColor &initial, const QString &title)
{
    QColorDialog dialog(initial, parentWidget());
    // Unlike in the other boxes, an empty title keeps the colour dialog's own instead of the
    // program's name.
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    // QColorDialog has no call for its button captions, so its button box is looked up among its
    // children; if none is found the captions stay as they are.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        setCaption(buttons->button(QDialogButtonBox::Ok), m_ok);
        setCaption(buttons->button(QDialogButtonBox::Cancel), m_cancel);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace quorelle::controls
