#include "media/windows/select_key_form.h"

#include "core/base/dialog_service.h"
#include "core/base/virtual_keys.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorelle::media {

namespace {

/// Keys that cannot be stored: the modifiers, Escape, the Windows and menu keys, the number
/// pad's digits and operators, Num Lock and Scroll Lock.
bool selectKeyRefused(int code)
{
    return code == 16 || code == 17 || code == 18 || code == 27 || (code >= 91 && code <= 93)
        || (code >= 96 && code <= 111) || code == 144 || code == 145;
}

/// F1 (help), F6 (test) and F9 (speech) belong to the program.
bool selectKeyReserved(int code)
{
    return code == 112 || code == 117 || code == 120;
}

} // namespace

TfmselectKey::TfmselectKey(QList<QLineEdit *> usedKeys, core::KeyNameTable names, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_names(names)
{
    setObjectName(QStringLiteral("fmselectKey"));
    for (QLineEdit *box : usedKeys)
        m_usedKeys.append(box);
    auto *layout = new QGridLayout(this);
    imgKey = new QLabel(this);
    imgKey->setObjectName(QStringLiteral("imgKey"));
    imgKey->setText(QStringLiteral("\u2328"));
    QFont big = imgKey->font();
    big.setPointSize(big.pointSize() * 3);
    imgKey->setFont(big);
    lbFunction = new QLabel(this);
    lbFunction->setObjectName(QStringLiteral("lbFunction"));
    edKey = new QLineEdit(this);
    edKey->setObjectName(QStringLiteral("edKey"));
    edKey->setReadOnly(true);
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbort = new QPushButton(this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    // Every key is the picker's to judge: no button takes Enter or Space for itself.
    for (QPushButton *button : {btnOk, btnAbort}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(imgKey, 0, 0, 2, 1);
    layout->addWidget(lbFunction, 0, 1, 1, 2);
    layout->addWidget(edKey, 1, 1, 1, 2);
    layout->addWidget(btnOk, 2, 1);
    layout->addWidget(btnAbort, 2, 2);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbort, &QPushButton::clicked, this, [this] {
        SelectedKey = 0;
        reject();
    });
    // The form sees every key first, whichever of its controls has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    TranslateSelectKeyForm();
}

void TfmselectKey::TranslateSelectKeyForm()
{
    const bool english = core::UILanguage() == core::Language::English;
    setWindowTitle(english ? QStringLiteral("Press the key to select it now")
                           : QStringLiteral("Tryk nu på den tast du vil benytte"));
    btnOk->setText(QStringLiteral("OK"));
    btnAbort->setText(english ? QStringLiteral("Cancel") : QStringLiteral("&Annuller"));
}

void TfmselectKey::KeyDownCode(int code)
{
    if (selectKeyRefused(code)) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Denne tast kan ikke benyttes")));
        return;
    }
    if (selectKeyReserved(code)) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Denne tast er reserveret til programmet")));
        return;
    }
    const QString name = core::KeyCodeToName(code, m_names);
    if (name == edKey->text())
        return;
    for (const QPointer<QLineEdit> &box : m_usedKeys) {
        if (box && box->text() == name) {
            core::dialogs().information(core::TranslateText(QStringLiteral("Denne tast er allerede benyttet")));
            return;
        }
    }
    SelectedKey = code;
    edKey->setText(name);
}

bool TfmselectKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // A shortcut of another window must not take the key from the picker.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = core::VirtualKeyFromQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
        // A key with no stored form here (a media key, say) is passed by.
        if (!key->isAutoRepeat() && code != 0)
            KeyDownCode(code);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmselectKey::showEvent(QShowEvent *event)
{
    TranslateSelectKeyForm();
    QDialog::showEvent(event);
}

} // namespace quorelle::media
