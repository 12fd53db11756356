#include "media/page/page_mouse.h"

#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "media/page/pending_click.h"
#include "media/play/word_spelling.h"
#include "platform/timer.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace quorelle::media {

PageMouseHost::~PageMouseHost() = default;

void ObjectPressed(PageMouseHost &host, int x, int y, Qt::MouseButton button, QWidget *control)
{
    if (!control)
        return;
    if (host.bothScanFramesShown()) {
        host.warn();
        return;
    }
    host.setDragActive(true);
    host.setPress(QPoint(x, y), QPoint(control->x() + control->width() / 2, control->y() + control->height() / 2));
    // With AOS a click waits for the page's own sound: earlier presses are dropped.
    if (host.project().readBool(core::pageSection(host.currentPage()), QStringLiteral("AOS"), false) && !host.pageSoundFree())
        return;
    if (host.clickTimer(ClickTimer::AfterExecute).isActive())
        return;
    host.pendingClick().arm(control);
    // A second press of a double click starts no second click.
    if (!host.clickTimer(ClickTimer::DoubleClick).isActive())
        host.clickTimer(ClickTimer::Execute).start();
    host.showPressCursor();
    if (button == Qt::LeftButton)
        host.clickTimer(ClickTimer::DoubleClick).start();
}

void ObjectReleased(PageMouseHost &host, QWidget *control)
{
    if (!control)
        return;
    host.setDragActive(false);
    if (host.project().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0) == 1) {
        host.nextPage();
        return;
    }
    if (host.bothScanFramesShown() || host.clickTimer(ClickTimer::AfterExecute).isActive()
        || host.clickTimer(ClickTimer::ClickDelay).isActive())
        return;
    host.clickTimer(ClickTimer::ClickDelay).start();
    if (!host.pendingClick().takeRelease())
        return;
    QPointer<QWidget> released(control);
    host.logClick(control);
    if (released)
        host.dropDragged(control);
}

void PageClicked(PageMouseHost &host)
{
    const int onClick = host.project().readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0);
    if (onClick == 2 && host.pageScanning())
        host.switchPressed();
    else if (onClick == 1)
        host.nextPage();
}

void PictureAfterClick(PageMouseHost &host, QWidget *picture)
{
    if (!picture)
        return;
    const QString name = picture->objectName();
    if (host.project().readBool(name, QStringLiteral("Dragable"), false))
        host.renderTextLabel(picture);
    if (host.project().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false)) {
        const QString text = host.pictureText(name);
        if (!text.trimmed().isEmpty())
            host.speak(text);
    }
    host.pickPicture(picture);
}

void SpellClickedWord(const QString &word, platform::Timer *busy, controls::TZelbutton *spellButton,
                      std::function<void(const QString &)> speak, std::function<bool()> stopped, QObject *owner)
{
    if (!busy || busy->isActive())
        return;
    busy->start();
    SpellingHost host;
    QPointer<controls::TZelbutton> button(spellButton);
    if (button) {
        host.setCaption = [button](const QString &text) {
            if (button)
                button->setCaption(text);
        };
        host.showLetters = button->isVisible();
    }
    host.speak = std::move(speak);
    host.stopped = std::move(stopped);
    QPointer<platform::Timer> guardedBusy(busy);
    host.done = [guardedBusy] {
        if (guardedBusy)
            guardedBusy->stop();
    };
    WordSpeller::start(word, std::move(host), owner);
}

} // namespace quorelle::media
