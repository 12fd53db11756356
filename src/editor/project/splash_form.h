#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace quorelle::editor {

/// The program's picture shown by the splash and about windows: the house blue with the
/// program's name, drawn for a client size (384 × 241 at 96 pixels per inch).
QPixmap QuorellePicture(const QSize &size);

/// The size of the splash and about pictures at a screen's pixels per inch.
QSize PictureSizeFor(int pixelsPerInch);

/// The splash window shown while the editor starts: the program's picture with the version
/// text appearing at the first tick of its 1200 ms timer. At the third tick, or at once on
/// Esc, it frees itself; start-up continues from its `destroyed` signal.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashForm(const QString &versionText, int pixelsPerInch = 96, QWidget *parent = nullptr);

    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *Timer1 = nullptr;
    /// Ticks of Timer1 so far.
    int ticks() const { return m_ticks; }

private:
    void Timer1Timer();
    void stop1Click();

    int m_ticks = 0;
};

/// Shows the splash window; when it is gone, `continueStartup` runs once (the program passes
/// ContinueStartup). Returns the window, which frees itself.
TSplashForm *ShowSplash(const QString &versionText, const std::function<void()> &continueStartup);

} // namespace quorelle::editor
