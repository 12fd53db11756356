#include "media/play/pop_up_list.h"

#include "core/project/ini_document.h"
#include "platform/wait.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace quorelle::media {

namespace {

QList<QPointer<QWidget>> &popUps()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

/// The pop-up windows alive now, newest first. Windows freed while a walk waits simply
/// drop out of the walk.
QList<QPointer<QWidget>> newestFirst()
{
    QList<QPointer<QWidget>> &list = popUps();
    list.removeAll(QPointer<QWidget>());
    QList<QPointer<QWidget>> walk(list.crbegin(), list.crend());
    return walk;
}

QString objectNameOf(QWidget *popUp)
{
    const auto *label = popUp->findChild<QLabel *>(QStringLiteral("lbName"));
    return label ? label->text() : QString();
}

/// Takes a pop-up window out of sight and out of the list at once, and frees it once the
/// event being handled is over: the walk may run inside a click on that very window.
void freePopUp(QWidget *popUp)
{
    popUps().removeAll(QPointer<QWidget>(popUp));
    popUp->hide();
    popUp->deleteLater();
}

} // namespace

void registerObjectPopUp(QWidget *popUp)
{
    popUps().append(popUp);
}

QWidget *findObjectPopUp(const QString &name)
{
    for (const QPointer<QWidget> &popUp : newestFirst()) {
        if (popUp && objectNameOf(popUp) == name)
            return popUp;
    }
    return nullptr;
}

void ClosePopUpsOnPageChange(const core::IniDocument &projectIni, bool closeEvery)
{
    for (const QPointer<QWidget> &popUp : newestFirst()) {
        if (!popUp)
            continue;
        const QString name = objectNameOf(popUp);
        if (closeEvery || projectIni.readBool(name, QStringLiteral("CloseOnPageChange"), true)) {
            freePopUp(popUp);
        } else {
            popUp->activateWindow();
            popUp->setFocus();
        }
        platform::WaitWithMessages(10);
    }
}

void CloseOtherPopUps(const QString &name)
{
    for (const QPointer<QWidget> &popUp : newestFirst()) {
        if (!popUp || objectNameOf(popUp) == name)
            continue;
        freePopUp(popUp);
        platform::WaitWithMessages(1);
    }
}

void ClosePopUpOf(const QString &name)
{
    for (const QPointer<QWidget> &popUp : newestFirst()) {
        if (popUp && objectNameOf(popUp) == name)
            freePopUp(popUp);
    }
}

} // namespace quorelle::media
