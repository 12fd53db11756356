/*
 * Draws the program's picture and runs the splash window around it, from the first show to the
 * hand-over to start-up. ShowSplash builds the window for the screen's pixels per inch; the
 * constructor sizes it through PictureSizeFor, fills it from QuorellePicture and starts the timer.
 * After that the event loop drives it: the third tick counted in m_ticks, or Esc, asks for
 * deletion, and the deletion itself fires the start-up callback.
 */
#include "editor/project/splash_form.h"

#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace quorelle::editor {

namespace {
/// The house colour $A25300 as the screen shows it.
const QColor kHouseBlue(0x00, 0x53, 0xA2);
} // namespace

QSize PictureSizeFor(int pixelsPerInch)
{
    // lround takes halves away from zero: 144 pixels per inch gives 576 × 362, the height coming
    // from 361.5.
    return QSize(int(std::lround(384.0 * pixelsPerInch / 96.0)), int(std::lround(241.0 * pixelsPerInch / 96.0)));
}

QPixmap QuorellePicture(const QSize &size)
{
    QPixmap picture(size);
    picture.fill(kHouseBlue);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale comes from the width alone, so a size with other proportions than 384:241 leaves
    // the drawing unfitted to its height.
    const double unit = size.width() / 384.0;

    // An open book: the program makes books of pages.
    const QRectF book(24 * unit, 60 * unit, 110 * unit, 80 * unit);
    p.setPen(QPen(Qt::white, 3 * unit));
    p.setBrush(QColor(255, 255, 255, 60));
    QPainterPath left;
    left.moveTo(book.center().x(), book.top() + 8 * unit);
    left.quadTo(book.left() + 30 * unit, book.top() - 6 * unit, book.left(), book.top() + 6 * unit);
    left.lineTo(book.left(), book.bottom());
    left.quadTo(book.left() + 30 * unit, book.bottom() - 12 * unit, book.center().x(), book.bottom());
    left.closeSubpath();
    p.drawPath(left);
    // The right page is the left one mirrored about the spine: x becomes 2 * centre - x. At unit 1
    // the spine is at 79, so the outer edge at 24 lands on 134, the book's right side.
    p.drawPath(QTransform().translate(2 * book.center().x(), 0).scale(-1, 1).map(left));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(int(std::lround(44 * unit)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(145 * unit, 60 * unit, 230 * unit, 60 * unit), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quorelle"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(int(std::lround(14 * unit)));
    p.setFont(line);
    p.drawText(QRectF(147 * unit, 118 * unit, 230 * unit, 24 * unit), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("sider, billeder, lyd og tekst"));
    return picture;
}

TSplashForm::TSplashForm(const QString &versionText, int pixelsPerInch, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = PictureSizeFor(pixelsPerInch);
    setFixedSize(size + QSize(2, 2));
    setStyleSheet(QStringLiteral("#SplashForm { background: #0053A2; border: 1px solid black; }"));

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(1, 1, size.width(), size.height());
    Image3->setPixmap(QuorellePicture(size));

    Label1 = new QLabel(QStringLiteral("  ") + versionText + QStringLiteral("  "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->adjustSize();
    // Centring needs the final label width, so adjustSize has to come first.
    Label1->move((width() - Label1->width()) / 2, height() - Label1->height() - 12);
    Label1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1200);
    connect(Timer1, &QTimer::timeout, this, &TSplashForm::Timer1Timer);
    Timer1->start();

    auto *stop1 = new QAction(this);
    stop1->setObjectName(QStringLiteral("stop1"));
    stop1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(stop1);
    connect(stop1, &QAction::triggered, this, &TSplashForm::stop1Click);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::Timer1Timer()
{
    ++m_ticks;
    if (m_ticks == 1)
        Label1->show();
    if (m_ticks >= 3) {
        // Stopping first keeps another tick from arriving before the deferred deletion. The
        // deletion waits for the event loop because this slot is called by a timer that the window
        // owns.
        Timer1->stop();
        hide();
        deleteLater();
    }
}

void TSplashForm::stop1Click()
{
    Timer1->stop();
    deleteLater();
}

TSplashForm *ShowSplash(const QString &versionText, const std::function<void()> &continueStartup)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    auto *splash = new TSplashForm(versionText, screen ? int(std::lround(screen->logicalDotsPerInch())) : 96);
    // The callback is copied, so the caller's may go out of scope. It runs however the window is
    // deleted, and by then the TSplashForm part is already destroyed, so it must not use the
    // splash pointer.
    if (continueStartup)
        QObject::connect(splash, &QObject::destroyed, [continueStartup] { continueStartup(); });
    splash->show();
    return splash;
}

} // namespace quorelle::editor
