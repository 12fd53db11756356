#include "controls/services/widget_dialog_service.h"

#include "core/text/translate.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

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

/// A chooser chooses: a drag in its lists would move the files and folders it shows (as
/// the root user, the system's own), and its menu and keys would rename or delete them.
/// Its lists take no drag and no drop, edit no name, and their menu keeps only showing
/// hidden files and, where the chooser may make one, a new folder; the Delete key does
/// nothing. A new folder is still named in place: the dialog starts that edit itself.
void keepFilesInPlace(QFileDialog &dialog)
{
    for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
        view->setDragDropMode(QAbstractItemView::NoDragDrop);
        view->setDragEnabled(false);
        view->setAcceptDrops(false);
        view->viewport()->setAcceptDrops(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (QShortcut *shortcut : dialog.findChildren<QShortcut *>()) {
        if (shortcut->key().matches(QKeySequence::Delete) == QKeySequence::ExactMatch)
            shortcut->setEnabled(false);
    }
    auto *showHidden = dialog.findChild<QAction *>(QStringLiteral("qt_show_hidden_action"));
    auto *newFolder = dialog.findChild<QAction *>(QStringLiteral("qt_new_folder_action"));
    auto *newFolderButton = dialog.findChild<QAbstractButton *>(QStringLiteral("newFolderButton"));
    for (const char *name : {"listView", "treeView"}) {
        auto *view = dialog.findChild<QAbstractItemView *>(QLatin1String(name));
        if (!view)
            continue;
        QObject::disconnect(view, &QWidget::customContextMenuRequested, &dialog, nullptr);
        QObject::connect(view, &QWidget::customContextMenuRequested, &dialog,
                         [view, showHidden, newFolder, newFolderButton](const QPoint &position) {
                             QMenu menu(view);
                             if (showHidden)
                                 menu.addAction(showHidden);
                             if (newFolder && newFolderButton && newFolderButton->isVisible()
                                 && newFolderButton->isEnabled()) {
                                 newFolder->setEnabled(true);
                                 menu.addAction(newFolder);
                             }
                             if (!menu.isEmpty())
                                 menu.exec(view->viewport()->mapToGlobal(position));
                         });
    }
}

/// How long a question whose Yes starts a program takes no press on Yes after it shows, and
/// a box that tells a failure takes no press at all.
constexpr int kYesArmsAfterMs = 1000;
/// Room left between the pointer and a box moved away from it.
constexpr int kPointerMargin = 16;

/// A click or a gaze dwell already on its way when a question shows must not become its
/// Yes: the box shows with Yes away from the pointer, and Yes takes no press until it has
/// been on screen for a moment.
class DelayedYes : public QObject
{
public:
    DelayedYes(QMessageBox &box, QAbstractButton *yes)
        : QObject(&box), m_box(box), m_yes(yes)
    {
        m_yes->setEnabled(false);
        m_arm.setSingleShot(true);
        m_arm.setInterval(kYesArmsAfterMs);
        QObject::connect(&m_arm, &platform::Timer::timeout, this, [this] { m_yes->setEnabled(true); });
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box sizes itself in its own show handler: its buttons have their places only
        // once it has been shown, before it is first drawn.
        if (watched == &m_box && event->type() == QEvent::ShowToParent) {
            moveYesFromPointer();
            m_arm.start();
        }
        return false;
    }

private:
    void moveYesFromPointer()
    {
        const QPoint pointer = QCursor::pos();
        const QRect yes(m_yes->mapToGlobal(QPoint(0, 0)), m_yes->size());
        if (!yes.adjusted(-kPointerMargin, -kPointerMargin, kPointerMargin, kPointerMargin).contains(pointer))
            return;
        const QRect frame = m_box.frameGeometry();
        const QScreen *screen = m_box.screen();
        const QRect area = screen ? screen->availableGeometry() : frame;
        QPoint to = frame.topLeft();
        const int below = pointer.y() + kPointerMargin;
        if (below + frame.height() <= area.bottom())
            to.setY(below);
        else
            to.setY(std::max(area.top(), pointer.y() - kPointerMargin - frame.height()));
        m_box.move(to);
    }

    QMessageBox &m_box;
    QAbstractButton *m_yes;
    platform::Timer m_arm;
};

/// A box that tells a failure met by a key shows while the user types on: the keys typed
/// before it showed and in its first second must not close it (Space, Return, Escape) or
/// be lost in it, and a click already on its way must not press OK. Until it has been on
/// screen for a moment, OK takes no click and no key reaches the program.
class NoPressAtFirst : public QObject
{
public:
    NoPressAtFirst(QMessageBox &box, QAbstractButton *ok)
        : QObject(&box), m_box(box), m_ok(ok)
    {
        m_ok->setEnabled(false);
        m_arm.setSingleShot(true);
        m_arm.setInterval(kYesArmsAfterMs);
        QObject::connect(&m_arm, &platform::Timer::timeout, this, [this] {
            m_armed = true;
            qApp->removeEventFilter(this);
            m_ok->setEnabled(true);
            m_ok->setFocus();
        });
        box.installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~NoPressAtFirst() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::ShowToParent && !m_shown) {
            m_shown = true;
            m_arm.start();
        }
        if (!m_shown || m_armed)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
            return true;
        default:
            return false;
        }
    }

private:
    QMessageBox &m_box;
    QAbstractButton *m_ok;
    platform::Timer m_arm;
    bool m_shown = false;
    bool m_armed = false;
};

/// Runs a dialog, noting the window it was asked from: the dialogs stand over the main
/// window, but F1 in one asked from a tool window is about that tool window.
int execAsked(QDialog &dialog)
{
    if (QWidget *asker = QApplication::activeWindow(); asker && asker != dialog.parentWidget())
        dialog.setProperty(kDialogAskedFrom, QVariant::fromValue<QObject *>(asker));
    return dialog.exec();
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

void WidgetDialogService::message(int icon, const QString &text, const QString &title, bool pressesAtFirst)
{
    QMessageBox box(QMessageBox::Icon(icon), titleOr(title), text, QMessageBox::Ok, parentWidget());
    setCaption(box.button(QMessageBox::Ok), okCaption());
    if (!pressesAtFirst)
        new NoPressAtFirst(box, box.button(QMessageBox::Ok));
    execAsked(box);
}

void WidgetDialogService::information(const QString &text, const QString &title)
{
    message(QMessageBox::Information, text, title);
}

void WidgetDialogService::warning(const QString &text, const QString &title)
{
    message(QMessageBox::Warning, text, title);
}

void WidgetDialogService::failure(const QString &text, const QString &title)
{
    message(QMessageBox::Warning, text, title, false);
}

bool WidgetDialogService::question(const QString &text, const QString &title, core::QuestionKeys keys)
{
    return questionWithAnswers(text, title, QString(), QString(), keys);
}

bool WidgetDialogService::questionWithAnswers(const QString &text, const QString &title, const QString &yesCaption,
                                              const QString &noCaption, core::QuestionKeys keys)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    parentWidget());
    box.setDefaultButton(keys == core::QuestionKeys::YesByDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    QAbstractButton *yes = box.button(QMessageBox::Yes);
    setCaption(yes, yesCaption.isEmpty() ? captionOr(m_yes, u"Ja") : yesCaption);
    setCaption(box.button(QMessageBox::No), noCaption.isEmpty() ? captionOr(m_no, u"Nej") : noCaption);
    if (keys == core::QuestionKeys::YesOnlyByClick) {
        // Tab must not carry the keyboard to Yes, where Space would press it, and a caption
        // with a mnemonic must not give it a letter key.
        yes->setFocusPolicy(Qt::NoFocus);
        yes->setShortcut(QKeySequence());
        new DelayedYes(box, yes);
    }
    execAsked(box);
    return box.clickedButton() == yes;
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
    if (execAsked(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> WidgetDialogService::chooseFile(int acceptMode, int fileMode, const QString &title,
                                                       const QString &folder, const QString &filter, bool readOnly)
{
    QFileDialog dialog(parentWidget(), titleOr(title), folder, filter);
    // Qt's own dialog, so that what it lets the user do to the files it shows is ours to say.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    dialog.setFileMode(QFileDialog::FileMode(fileMode));
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // A chooser to open something changes nothing on the disk; one to save may make a new
    // folder to save in.
    if (readOnly || (acceptMode == QFileDialog::AcceptOpen && fileMode != QFileDialog::Directory))
        dialog.setOption(QFileDialog::ReadOnly);
    // Whether to replace an existing file is the caller's question, asked through this service.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Reject, cancelCaption());
    keepFilesInPlace(dialog);
    if (execAsked(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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

std::optional<QString> WidgetDialogService::chooseFolder(const QString &title, const QString &folder, bool allowNewFolder)
{
    return chooseFile(QFileDialog::AcceptOpen, QFileDialog::Directory, title, folder, QString(), !allowNewFolder);
}

bool WidgetDialogService::runChooser(QDialog &dialog, const QString &title)
{
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        setCaption(buttons->button(QDialogButtonBox::Ok), okCaption());
        setCaption(buttons->button(QDialogButtonBox::Cancel), cancelCaption());
    }
    return execAsked(dialog) == QDialog::Accepted;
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
