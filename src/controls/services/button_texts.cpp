#include "controls/services/button_texts.h"

#include "core/text/translate.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace quorelle::controls {

namespace {

/// Sets a button's texts from their Danish form in the language of the moment, at once and
/// whenever the button shows: windows are shown again after a language switch.
class ButtonTexts : public QObject
{
public:
    ButtonTexts(QAbstractButton *button, std::function<void(QAbstractButton *)> apply)
        : QObject(button), m_button(button), m_apply(std::move(apply))
    {
        m_apply(m_button);
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_apply(m_button);
        return false;
    }

private:
    QAbstractButton *m_button;
    std::function<void(QAbstractButton *)> m_apply;
};

/// Keeps a button in the bottom right corner of its window as the window is sized.
class CornerPlace : public QObject
{
public:
    explicit CornerPlace(QPushButton *button) : QObject(button), m_button(button)
    {
        button->adjustSize();
        button->parentWidget()->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            place();
        return false;
    }

private:
    void place()
    {
        const QWidget *window = m_button->parentWidget();
        const int margin = 4;
        m_button->move(window->width() - m_button->width() - margin, window->height() - m_button->height() - margin);
        m_button->raise();
    }
    QPushButton *m_button;
};

} // namespace

QPushButton *MakeWindowCloseButton(QWidget *window)
{
    auto *button = new QPushButton(window);
    button->setObjectName(QStringLiteral("btnClose"));
    // Enter belongs to the window's own fields, never to closing it.
    button->setAutoDefault(false);
    CaptionButton(button, QStringLiteral("Luk"));
    QObject::connect(button, &QPushButton::clicked, window, [window] { window->close(); });
    return button;
}

void CaptionButton(QAbstractButton *button, const QString &danish)
{
    new ButtonTexts(button, [danish](QAbstractButton *b) { b->setText(core::TranslateText(danish)); });
}

void NameButton(QAbstractButton *button, const QString &danish)
{
    new ButtonTexts(button, [danish](QAbstractButton *b) {
        // A hint the window gave the button itself stays; only the name's own hint follows.
        const bool ownHint = b->toolTip().isEmpty() || b->toolTip() == b->accessibleName();
        const QString name = core::TranslateText(danish);
        b->setAccessibleName(name);
        if (ownHint)
            b->setToolTip(name);
    });
}

bool CloseOnEscape(QWidget *window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    event->accept();
    window->close();
    return true;
}

QPushButton *AddWindowCloseButton(QWidget *window)
{
    QPushButton *button = MakeWindowCloseButton(window);
    if (auto *grid = qobject_cast<QGridLayout *>(window->layout())) {
        grid->addWidget(button, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()), Qt::AlignRight);
    } else if (auto *box = qobject_cast<QBoxLayout *>(window->layout())) {
        box->addWidget(button, 0, Qt::AlignRight);
    } else {
        // A window placed by hand keeps its size; the button keeps to its bottom right corner.
        new CornerPlace(button);
        button->show();
    }
    return button;
}

} // namespace quorelle::controls
