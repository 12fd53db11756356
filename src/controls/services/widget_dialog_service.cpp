#include "controls/services/widget_dialog_service.h"

#include "core/text/translate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quorelle::controls {

namespace {

void setCaption(QAbstractButton *button, const QString &caption)
{
    if (button && !caption.isEmpty())
        button->setText(caption);
}

/// A caption given with setCaptions(), else the program's own in the interface language of
/// the moment (Qt's would follow the system's language instead).
QString captionOr(const QString &given, const char16_t *danish)
{
    return given.isEmpty() ? core::TranslateText(QString::fromUtf16(danish)) : given;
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

QString WidgetDialogService::okCaption() const
{
    return captionOr(m_ok, u"OK");
}

QString WidgetDialogService::cancelCaption() const
{
    return captionOr(m_cancel, u"Annuller");
}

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
    setCaption(box.button(QMessageBox::Ok), okCaption());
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
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    setCaption(box.button(QMessageBox::Yes), captionOr(m_yes, u"Ja"));
    setCaption(box.button(QMessageBox::No), captionOr(m_no, u"Nej"));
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
    dialog.setOkButtonText(okCaption());
    dialog.setCancelButtonText(cancelCaption());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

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
    dialog.setLabelText(QFileDialog::Reject, cancelCaption());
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

bool WidgetDialogService::runChooser(QDialog &dialog, const QString &title)
{
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        setCaption(buttons->button(QDialogButtonBox::Ok), okCaption());
        setCaption(buttons->button(QDialogButtonBox::Cancel), cancelCaption());
    }
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> WidgetDialogService::chooseColor(const QColor &initial, const QString &title)
{
    QColorDialog dialog(initial, parentWidget());
    if (!runChooser(dialog, title))
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> WidgetDialogService::chooseFont(const QFont &initial, const QString &title)
{
    QFontDialog dialog(initial, parentWidget());
    if (!runChooser(dialog, title))
        return std::nullopt;
    return dialog.selectedFont();
}

} // namespace quorelle::controls
