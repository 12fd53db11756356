/*
 * Shows two chosen cards enlarged in a modal dialog and holds the caller until the dialog is gone.
 * ShowMemoryChoicePopup builds the dialog, copies colour, caption and font from the cards, sizes
 * the buttons, fits the pictures to that size, sets the captions and then waits in a loop. A
 * press, a key, a look at a card and the timer all end in close(), which makes the dialog
 * invisible and so ends the loop. The auto-close choice and its seconds live in the settings
 * store: FormCreate reads them, and the two change handlers write them back.
 */
#include "media/play/memory_popup.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/safe_names.h"
#include "core/play/memory_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/font_substitution.h"
#include "media/play/memory_play.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

namespace quorelle::media {

namespace {

const QString kMemoryPopupSection = QStringLiteral("QTB");

// Gives a starting look only: ShowMemoryChoicePopup later replaces the size and copyMemoryCardLook
// most of the colours. The 35 pixel font height stays, because only the family is changed
// afterwards.
void styleMemoryPopupButton(controls::TZelbutton *button)
{
    button->resize(305, 337);
    button->setColor(core::clBtnFace);
    button->setColorOver(core::clBtnFace);
    button->setColorDown(core::clBtnFace);
    button->setFontColor(core::clBlack);
    QFont font(core::substituteFontFamily(QStringLiteral("Arial")));
    font.setPixelSize(35);
    button->setFont(font);
}

/// The pop-up button takes the card's look: colour (also under the mouse), caption and font.
void copyMemoryCardLook(const core::IniDocument &ini, QWidget *card, controls::TZelbutton *button)
{
    // The colour comes from the project section named after the card; without an entry there the
    // button stays clBtnFace.
    const core::WinColor face = ini.readInteger(card->objectName(), QStringLiteral("Color"), core::clBtnFace);
    button->setColor(face);
    button->setColorOver(face);
    // A card of another widget class passes on its colour alone.
    if (auto *source = qobject_cast<controls::TZelbutton *>(card)) {
        button->setCaption(source->caption());
        button->setFontColor(source->fontColor());
        // Starts from the button's own font, so that the pop-up's large size survives and only the
        // family is taken from the card.
        QFont font = button->font();
        font.setFamily(source->font().family());
        button->setFont(font);
    }
}

/// The card's face picture on a pop-up button: fitted inside the margin with its proportions,
/// never enlarged. The pop-up's buttons are no page objects, so nothing is stored for them.
void layMemoryPopupPicture(controls::TZelbutton *button, const QString &file, int margin)
{
    // A file that cannot be read gives a null image, and the button keeps its caption and colour.
    QImage picture(file);
    if (picture.isNull())
        return;
    // At least one pixel each way, even if the margins use up the whole button. A side of 450 with
    // margin 22 leaves 406, so an 812 x 406 picture becomes 406 x 203.
    const QSize room(std::max(1, button->width() - 2 * margin), std::max(1, button->height() - 2 * margin));
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    button->setButtonPng(picture);
}

} // namespace

TfmMemoryPopUp::TfmMemoryPopUp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmMemoryPopUp"));
    setModal(true);
    btnMemory1 = new controls::TZelbutton(this);
    btnMemory1->setObjectName(QStringLiteral("btnMemory1"));
    btnMemory2 = new controls::TZelbutton(this);
    btnMemory2->setObjectName(QStringLiteral("btnMemory2"));
    styleMemoryPopupButton(btnMemory1);
    styleMemoryPopupButton(btnMemory2);
    cbClose = new QCheckBox(this);
    cbClose->setObjectName(QStringLiteral("cbClose"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The box itself would allow 1 and 2; SpinEdit1Change lifts those to 3.
    SpinEdit1->setRange(1, 3600);
    // Only the arrows change the seconds.
    if (auto *edit = SpinEdit1->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    lbClose = new QLabel(this);
    lbClose->setObjectName(QStringLiteral("lbClose"));
    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A learner who works with a switch, a touch screen or the eyes closes the pop-up by a press
    // anywhere on it: the cards and the window take presses and keys, the close settings keep
    // theirs for the mouse alone, so a switch's key never lands in them.
    for (QWidget *card : {static_cast<QWidget *>(btnMemory1), static_cast<QWidget *>(btnMemory2)})
        card->installEventFilter(this);
    cbClose->setFocusPolicy(Qt::NoFocus);
    SpinEdit1->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    // clicked answers the user alone, so setChecked in FormCreate does not write the setting back.
    // valueChanged also answers setValue, which is why the seconds need the m_creating guard.
    connect(cbClose, &QCheckBox::clicked, this, [this] { cbCloseClick(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(Timer1, &platform::Timer::timeout, this, [this] { Timer1Timer(); });
    // Last, because it fills the widgets and the timer made above.
    FormCreate();
}

void TfmMemoryPopUp::FormCreate()
{
    core::SettingsStore &settings = core::SettingsIni();
    const bool autoClose = settings.readBool(kMemoryPopupSection, QStringLiteral("MemPopupAutoClose"), false);
    // A missing entry reaches MemoryPopupCloseDelay as an empty string, and the rule there settles
    // the seconds.
    const int seconds =
        core::MemoryPopupCloseDelay(settings.readString(kMemoryPopupSection, QStringLiteral("MemCloseDelay"), QString()));
    // setValue below calls SpinEdit1Change; the flag keeps that call from saving a value that was
    // only just read.
    m_creating = true;
    cbClose->setChecked(autoClose);
    SpinEdit1->setValue(seconds);
    m_creating = false;
    SpinEdit1->setVisible(autoClose);
    lbClose->setVisible(autoClose);
    Timer1->setInterval(seconds * 1000);
    if (autoClose)
        Timer1->start();
    else
        Timer1->stop();
}

// Puts the close settings in a row along the bottom edge: at height 600 the box and label are at y
// 570 and the seconds at 565. It depends on the height and on the caption widths, so it runs at
// every show and resize.
void TfmMemoryPopUp::FormShow()
{
    const int h = height();
    cbClose->move(10, h - 30);
    SpinEdit1->move(cbClose->x() + cbClose->sizeHint().width() + 8, h - 35);
    lbClose->move(SpinEdit1->x() + SpinEdit1->sizeHint().width() + 8, h - 30);
}

// The cards get ids 1 and 2 from left to right, and the count goes on even when a card is not
// shown.
GazeTargets TfmMemoryPopUp::gazeTargets()
{
    GazeTargets targets;
    qint32 id = 1;
    for (QWidget *card : {static_cast<QWidget *>(btnMemory1), static_cast<QWidget *>(btnMemory2)})
        addGazeTarget(targets, id++, card, [this] { close(); }, gazeControlShown(card));
    return targets;
}

void TfmMemoryPopUp::cbCloseClick()
{
    // The result of the write is dropped, so the seconds and the timer follow the tick whatever
    // the store answers.
    const bool ticked = cbClose->isChecked();
    (void)core::SettingsIni().writeBool(kMemoryPopupSection, QStringLiteral("MemPopupAutoClose"), ticked);
    SpinEdit1->setVisible(ticked);
    lbClose->setVisible(ticked);
    if (ticked)
        Timer1->start();
    else
        Timer1->stop();
}

void TfmMemoryPopUp::SpinEdit1Change()
{
    if (m_creating)
        return;
    if (SpinEdit1->value() < 3) {
        // Setting the value again comes back here with 3.
        SpinEdit1->setValue(3);
        // The nested call has already saved 3 and set the interval to 3000 ms.
        return;
    }
    (void)core::SettingsIni().writeInteger(kMemoryPopupSection, QStringLiteral("MemCloseDelay"), SpinEdit1->value());
    // A timer that was counting starts over with the full new time; one that was off stays off.
    const bool running = Timer1->isActive();
    Timer1->setInterval(SpinEdit1->value() * 1000);
    if (running)
        Timer1->start();
}

void TfmMemoryPopUp::Timer1Timer()
{
    // Nothing here makes the timer single-shot, so it is stopped by hand before the window closes.
    Timer1->stop();
    close();
}

bool TfmMemoryPopUp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        close();
        // The release ends here and does not reach the card button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmMemoryPopUp::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    close();
}

void TfmMemoryPopUp::keyPressEvent(QKeyEvent *event)
{
    // A modifier alone leaves the window open, so Shift plus a letter closes it at the letter.
    // Escape and Enter take the default branch too, not QDialog's own handling.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        QDialog::keyPressEvent(event);
        return;
    default:
        close();
    }
}

void TfmMemoryPopUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmMemoryPopUp::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormShow();
}

void TranslateMemoryPopUpForm(TfmMemoryPopUp &form, bool english)
{
    form.setWindowTitle(english ? QStringLiteral("You have selected:") : QStringLiteral("Du valgte disse brikker"));
    form.cbClose->setText(english ? QStringLiteral("Close automatically after:")
                                  : QStringLiteral("Luk automatisk efter:"));
    form.lbClose->setText(english ? QStringLiteral("seconds") : QStringLiteral("sekunder"));
    // No layout manages these widgets, so each is fitted to its new text by hand. FormShow has to
    // run afterwards to place them by the new widths.
    form.cbClose->adjustSize();
    form.lbClose->adjustSize();
}

int MemoryPopupButtonSide(int clientWidth)
{
    // The halving is in whole pixels: 1025 gives 512, then 460.8, then 461.
    return core::roundHalfEven((clientWidth / 2) * 0.9);
}

void ShowMemoryChoicePopup(MemoryPlayHost &host, QWidget *first, QWidget *second)
{
    if (!first || !second)
        return;
    QWidget *main = host.mainWindow();
    // Messages run during the wait and may destroy the form along with its parent; the guarded
    // pointer then turns null, which ends the loop and makes the final delete harmless.
    QPointer<TfmMemoryPopUp> form = new TfmMemoryPopUp(main);
    host.showCardFrame(1, false);
    host.showCardFrame(2, false);

    const core::IniDocument &ini = host.projectIni();
    const QColor windowColour = main ? main->palette().color(QPalette::Window) : form->palette().color(QPalette::Window);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, windowColour);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->cbClose->setPalette(palette);
    copyMemoryCardLook(ini, first, form->btnMemory1);
    copyMemoryCardLook(ini, second, form->btnMemory2);

    if (main)
        form->setGeometry(main->geometry());
    const int clientWidth = main ? main->width() : form->width();
    const int side = MemoryPopupButtonSide(clientWidth);
    const int top = (form->height() - side) / 2;
    // The space left over is split into three gaps. At width 1000 the side is 450, so the cards
    // begin at 33 and 516 and 34 pixels remain on the right.
    const int left1 = (form->width() - 2 * side) / 3;
    form->btnMemory1->setGeometry(left1, top, side, side);
    form->btnMemory2->setGeometry((clientWidth - 2 * side) / 3 + left1 + side, top, side, side);

    const QPair<QWidget *, controls::TZelbutton *> faces[] = {{first, form->btnMemory1}, {second, form->btnMemory2}};
    for (const auto &[card, button] : faces) {
        // The object name becomes part of a file path, so a card whose name is refused gets no
        // picture.
        const QString name = card->objectName();
        if (!core::safePathComponent(name))
            continue;
        const QString face = core::pictures::FindBmpOrPng(host.dataFolder() + QStringLiteral("billeder/") + name);
        // The margin is a twentieth of the side: 450 gives 22.5, rounded to the even 22. The
        // buttons must have their final size by now, since the picture is scaled to it.
        if (face != QLatin1String("notfound"))
            layMemoryPopupPicture(button, face, core::roundHalfEven(side / 20.0));
    }
    // Before the window is shown, so that showEvent places the row with the final captions.
    TranslateMemoryPopUpForm(*form, host.english());

    controls::ShowModal(form);
    while (form && form->isVisible() && !host.closing())
        host.waitWithMessages(10);
    delete form;
}

} // namespace quorelle::media
