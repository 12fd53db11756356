/*
 * Runs the modal window that records, plays and deletes the sound belonging to one picture. A
 * recording goes into a pending file of its own, whose name is kept in m_pending, and it replaces
 * the picture's sound only when the user presses "Gem"; the other ways out drop it. Wave files go
 * through the window's own player and recorder, whose signals switch the buttons and feed the
 * level display, while compressed sounds go through the main window's player, which sends no
 * signals here. Playback and recording must be stopped before a take is settled or files are
 * deleted, and the handlers keep that order.
 */
#include "media/windows/folder_viewer_rec.h"

#include "controls/services/modal_runner.h"
#include "core/base/dialog_service.h"
#include "core/files/picture_file_names.h"
#include "core/play/event_sound_files.h"
#include "core/play/folder_viewer_rules.h"
#include "core/text/translate.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/wave_audio.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/folder_viewer_host.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace quorelle::media {

namespace {

// The label and the bitmaps share this size, so the display is shown without scaling.
constexpr int kFvRecDisplayWidth = 300;
constexpr int kFvRecDisplayHeight = 60;

// The guarded pointer turns null by itself when the window is destroyed, so it cannot outlast a
// window that lives on the stack.
QPointer<TfmFolderviewerRec> &currentFolderviewerRec()
{
    static QPointer<TfmFolderviewerRec> window;
    return window;
}

QPushButton *fvRecButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

void fvRecWait(int ms)
{
    if (const MediaWindowHost &host = mediaWindowHost(); host.wait)
        host.wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

/// The stem's file with that ending as it is on disk (any letter case), empty when none.
QString fvRecExisting(const QString &stem, const char *ending)
{
    // A directory that happens to bear the name does not count as a sound.
    const QString file = core::pictures::GetShortPath(stem + QLatin1String(ending));
    return QFileInfo(file).isFile() ? file : QString();
}

// Null when the host has no main player, so callers test the result before using it.
EventSoundPlayer *fvRecMainPlayer()
{
    const FolderViewerHost &host = folderViewerHost();
    return host.mainPlayer ? host.mainPlayer() : nullptr;
}

} // namespace

// Builds the window without knowing its picture: recFolderviewer sets RECFileName afterwards,
// before the window is shown.
TfmFolderviewerRec::TfmFolderviewerRec(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmFolderviewerRec"));
    setWindowTitle(core::TranslateText("Lyd til billedet"));

    auto *menu = new QMenuBar(this);
    QMenu *settings = menu->addMenu(core::TranslateText("Indstillinger"));
    settings->setObjectName(QStringLiteral("Indstillinger1"));
    Lydformat1 = settings->addAction(core::TranslateText("Lydformat"));
    Lydformat1->setObjectName(QStringLiteral("Lydformat1"));
    Afspillelydstyrke1 = settings->addAction(core::TranslateText("Afspille lydstyrke"));
    Afspillelydstyrke1->setObjectName(QStringLiteral("Afspillelydstyrke1"));
    Optagelydstyrke1 = settings->addAction(core::TranslateText("Optage lydstyrke"));
    Optagelydstyrke1->setObjectName(QStringLiteral("Optagelydstyrke1"));
    // Which volume items appear is settled once, here, while the click handlers further down look
    // the host up again.
    const FolderViewerHost &host = folderViewerHost();
    // Where the program has no volume window the items are not offered.
    Afspillelydstyrke1->setVisible(bool(host.playbackVolume));
    Optagelydstyrke1->setVisible(bool(host.recordingVolume));
    menu->setGeometry(0, 0, 420, 22);

    Format = new QComboBox(this);
    Format->setObjectName(QStringLiteral("Format"));
    Format->setGeometry(5, 24, 300, 24);
    Format->hide();

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    // The 22 is the height of the menu bar. Lydformat1Click moves the panel with the same sum.
    pnlButtons->setGeometry(0, 5 + 22, 420, 110);
    btnPlay = fvRecButton(pnlButtons, "btnPlay", QStringLiteral("Play"));
    btnRecord = fvRecButton(pnlButtons, "btnRecord", QStringLiteral("Rec"));
    btnStop = fvRecButton(pnlButtons, "btnStop", QStringLiteral("Stop"));
    btnPause = fvRecButton(pnlButtons, "btnPause", QStringLiteral("Pause"));
    btnSlet = fvRecButton(pnlButtons, "btnSlet", core::TranslateText("Slet"));
    // Buttons of 60 with gaps of 4 start at 5, 69, 133, 197 and 261. The loop leaves x at 325, and
    // the red mark follows from there.
    int x = 5;
    for (QPushButton *button : {btnPlay, btnRecord, btnStop, btnPause, btnSlet}) {
        button->setGeometry(x, 0, 60, 26);
        x += 64;
    }
    imgRec = new QLabel(pnlButtons);
    imgRec->setObjectName(QStringLiteral("imgRec"));
    // The painter has its own block so that it has finished before the label takes the pixmap.
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::red);
        p.setPen(Qt::NoPen);
        p.drawEllipse(2, 2, 16, 16);
    }
    imgRec->setPixmap(mark);
    imgRec->setGeometry(x + 4, 3, 20, 20);
    imgRec->hide();
    Image1 = new QLabel(pnlButtons);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 30, kFvRecDisplayWidth, kFvRecDisplayHeight);
    btnOK = fvRecButton(pnlButtons, "btnOK", core::TranslateText("Gem"));
    btnLuk = fvRecButton(pnlButtons, "btnLuk", core::TranslateText("&Luk"));
    btnAnnuller = fvRecButton(pnlButtons, "btnAnnuller", core::TranslateText("&Annuller"));
    btnOK->setGeometry(kFvRecDisplayWidth + 12, 30, 100, 26);
    btnLuk->setGeometry(kFvRecDisplayWidth + 12, 60, 100, 26);
    btnAnnuller->setGeometry(kFvRecDisplayWidth + 12, 90, 100, 26);
    btnAnnuller->hide();
    btnAnnuller2 = fvRecButton(this, "btnAnnuller2", core::TranslateText("&Annuller"));
    btnAnnuller2->setGeometry(312, 24, 100, 24);
    btnAnnuller2->hide();
    setFixedSize(420, 140);

    tiBlink = new platform::Timer(this);
    tiBlink->setObjectName(QStringLiteral("tiBlink"));
    tiBlink->setInterval(500);

    StockAudioRecorder = makeWaveRecorder(this);
    StockAudioPlayer = makeWavePlayer(this);

    // Window creation.
    btnOK->setEnabled(false);
    btnRecord->setEnabled(true);
    btnPlay->setEnabled(QFileInfo::exists(RECFileName));
    for (const PcmFormat &format : pcmFormats())
        Format->addItem(format.name());
    // Format numbers count from 1 and rows from 0: number 1 selects row 0. A number of 0 would
    // give -1, which is raised to the first row.
    Format->setCurrentIndex(std::max(0, pcmFormatNumber(StockAudioRecorder->format()) - 1));

    connect(btnPlay, &QPushButton::clicked, this, [this] { btnPlayClick(); });
    connect(btnRecord, &QPushButton::clicked, this, [this] { btnRecordClick(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
    connect(btnPause, &QPushButton::clicked, this, [this] { btnPauseClick(); });
    connect(btnSlet, &QPushButton::clicked, this, [this] { btnSletClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // The three buttons all discard the take.
    for (QPushButton *discard : {btnLuk, btnAnnuller, btnAnnuller2})
        connect(discard, &QPushButton::clicked, this, [this] { btnAnnullerClick(); });
    connect(Lydformat1, &QAction::triggered, this, [this] { Lydformat1Click(); });
    connect(Afspillelydstyrke1, &QAction::triggered, this, [] {
        if (const FolderViewerHost &h = folderViewerHost(); h.playbackVolume)
            h.playbackVolume();
    });
    connect(Optagelydstyrke1, &QAction::triggered, this, [] {
        if (const FolderViewerHost &h = folderViewerHost(); h.recordingVolume)
            h.recordingVolume();
    });
    // This signal comes from the user's choice and not from setCurrentIndex in code.
    connect(Format, &QComboBox::activated, this, [this](int index) { FormatChange(index); });
    connect(tiBlink, &platform::Timer::timeout, this, [this] { tiBlinkTimer(); });
    connect(StockAudioPlayer, &WavePlayer::activated, this, [this] { playerActive(); });
    connect(StockAudioPlayer, &WavePlayer::deactivated, this, [this] { playerInactive(); });
    connect(StockAudioPlayer, &WavePlayer::level, this, [this](int level) { DrawLevel(level); });
    connect(StockAudioRecorder, &WaveRecorder::activated, this, [this] { recorderActive(); });
    connect(StockAudioRecorder, &WaveRecorder::deactivated, this, [this] { recorderInactive(); });
    connect(StockAudioRecorder, &WaveRecorder::level, this, [this](int level) { DrawLevel(level); });
    // A failure is only logged here. The user is told by btnRecordClick when the start itself
    // fails.
    connect(StockAudioRecorder, &WaveRecorder::failed, this, [](WaveAudioError, const QString &detail) {
        qWarning("Folder viewer recorder: %s", qPrintable(detail));
    });
}

// The signals are cut first, so that stopping the player and recorder cannot call handlers of a
// window that is going away. The take is dropped after the recorder has stopped writing to it.
TfmFolderviewerRec::~TfmFolderviewerRec()
{
    disconnect(StockAudioPlayer, nullptr, this, nullptr);
    disconnect(StockAudioRecorder, nullptr, this, nullptr);
    StockAudioRecorder->stop();
    StockAudioPlayer->stop();
    // A take nobody kept is not left beside the sounds.
    dropTake();
    setRecordButtonRed(false);
}

TfmFolderviewerRec *TfmFolderviewerRec::current()
{
    return currentFolderviewerRec();
}

// Shows the recorder for one picture and returns when it is closed. The file name comes without a
// sound ending, since ".wav" is added to it here.
void TfmFolderviewerRec::recFolderviewer(const QString &imageFilename)
{
    // 1.
    askHost(mediaWindowHost().closeMainPlayer);
    if (TfmFolderviewerRec *open = current())
        open->StopStockAudeoPlayerFV();
    // 2. One question per replacement: a yes here also answers "Rec".
    bool confirmed = false;
    // Only ".wav" is asked about here. With just an ".mp3" beside the picture the window opens at
    // once, and the question comes in btnRecordClick, where soundExists looks for all three
    // endings.
    if (!fvRecExisting(imageFilename, ".wav").isEmpty()) {
        if (!core::dialogs().question(core::TranslateText("Der eksisterer en lyd i forvejen!! Slet??"),
                                      core::TranslateText("Bekræft sletning!!")))
            return;
        confirmed = true;
    }
    // 3. The old sound stays until a take is kept with "Gem".
    TfmFolderviewerRec window(fmFolderViewer());
    window.RECFileName = imageFilename + QStringLiteral(".wav");
    window.m_replaceConfirmed = confirmed;
    window.btnSlet->setEnabled(false);
    window.btnPlay->setEnabled(false);
    window.setWindowTitle(core::TranslateText("Lyd til billedet"));
    currentFolderviewerRec() = &window;
    controls::ShowModal(&window);
    currentFolderviewerRec() = nullptr;
}

// "tur.WAV" gives "tur"; a name without that ending is returned whole. The other endings are tried
// on this stem.
QString TfmFolderviewerRec::stem() const
{
    return RECFileName.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? RECFileName.chopped(4) : RECFileName;
}

bool TfmFolderviewerRec::soundExists() const
{
    for (const char *ending : {".mp3", ".wav", ".wma"}) {
        if (!fvRecExisting(stem(), ending).isEmpty())
            return true;
    }
    return false;
}

// Runs after recFolderviewer has set up the window, so the button states set here are the ones the
// user meets first.
void TfmFolderviewerRec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    btnRecord->setEnabled(true);
    btnPlay->setEnabled(false);
    WaveBitmap = QImage(kFvRecDisplayWidth, kFvRecDisplayHeight, QImage::Format_RGB32);
    SelWaveBitmap = QImage(kFvRecDisplayWidth, kFvRecDisplayHeight, QImage::Format_RGB32);
    ClearDisplay();
}

void TfmFolderviewerRec::closeEvent(QCloseEvent *event)
{
    // Closed by the window's own close box: as "&Luk".
    StopStockAudeoPlayerFV();
    dropTake();
    QDialog::closeEvent(event);
}

void TfmFolderviewerRec::setRecordButtonRed(bool red)
{
    if (const FolderViewerHost &host = folderViewerHost(); host.paintRecordButton)
        host.paintRecordButton(red);
}

// The player and the recorder are not meant to run together, as starting one stops the other, so
// stopping whichever is active is enough. The blinking is ended here too, with the mark hidden and
// the main window's button set back, whichever half of the blink they were in. The take itself is
// left in m_pending.
void TfmFolderviewerRec::StopStockAudeoPlayerFV()
{
    if (StockAudioPlayer->isActive())
        StockAudioPlayer->stop();
    else
        StockAudioRecorder->stop();
    tiBlink->stop();
    imgRec->hide();
    setRecordButtonRed(false);
}

// An empty m_pending means there is no take, which lets the closing handlers and the destructor
// all call this without settling a file twice.
void TfmFolderviewerRec::dropTake()
{
    if (m_pending.isEmpty())
        return;
    if (StockAudioRecorder->isActive())
        StockAudioRecorder->stop();
    core::SettleRecording(stem(), m_pending, false);
    m_pending.clear();
}

// ---- handlers ----

void TfmFolderviewerRec::btnRecordClick()
{
    // The yes is remembered for as long as the window lives, so a second try at recording does not
    // ask again.
    if (soundExists() && !m_replaceConfirmed) {
        if (!core::dialogs().question(core::TranslateText("Der eksisterer en lyd i forvejen!! Slet??"),
                                      core::TranslateText("Bekræft sletning!!")))
            return;
        m_replaceConfirmed = true;
    }
    if (EventSoundPlayer *main = fvRecMainPlayer()) {
        main->stop();
        main->close();
    }
    // A new recording replaces a take not yet kept. The player may be reading that very file, so
    // it stops before the take is dropped.
    StockAudioPlayer->stop();
    dropTake();
    m_pending = core::CreateRecordingFile(stem());
    if (m_pending.isEmpty()) {
        // A read-only folder: nothing is recorded, and the old sound stays.
        core::dialogs().warning(core::TranslateText("Lyden kunne ikke gemmes."));
        return;
    }
    imgRec->show();
    btnOK->setEnabled(true);
    ClearDisplay();
    // When the recorder cannot start, the steps above are undone. Dropping the take also empties
    // m_pending, so that neither "Play" nor "Gem" picks up a file with nothing recorded in it.
    if (!StockAudioRecorder->start(m_pending)) {
        imgRec->hide();
        btnOK->setEnabled(false);
        dropTake();
        core::dialogs().information(core::TranslateText("Ingen mikrofon fundet"));
        return;
    }
    // The next step is to keep the take: "Gem" takes the focus (the pointer is not moved).
    btnOK->setFocus();
}

// Plays the first it finds: the pending take if it has any bytes, then the ".wav", the ".wma" and
// the ".mp3". With a take and an old ".mp3" present, the take is heard.
void TfmFolderviewerRec::btnPlayClick()
{
    ClearDisplay();
    EventSoundPlayer *main = fvRecMainPlayer();
    if (main)
        main->close();
    StockAudioPlayer->stop();
    // Ends a running recording before the size of its file is read below.
    StockAudioRecorder->stop();
    // The take waiting for "Gem" is what the user wants to hear, else the item's sound.
    QString wave = !m_pending.isEmpty() && QFileInfo(m_pending).size() > 0 ? m_pending : fvRecExisting(stem(), ".wav");
    if (!wave.isEmpty()) {
        StockAudioPlayer->play(wave);
        return;
    }
    QString compressed = fvRecExisting(stem(), ".wma");
    if (compressed.isEmpty())
        compressed = fvRecExisting(stem(), ".mp3");
    if (compressed.isEmpty() || !main)
        return;
    main->playFrom(compressed, 0);
    // The main player is not connected to playerActive, so these two buttons are switched on by
    // hand.
    btnStop->setEnabled(true);
    btnPause->setEnabled(true);
}

// Switches between pause and resume for whichever is running: the recorder first, then the wave
// player, then the main player if a compressed sound exists.
void TfmFolderviewerRec::btnPauseClick()
{
    // A take being recorded pauses first: the old compressed sound stays beside it until
    // "Gem", and must not take the button over.
    if (StockAudioRecorder->isActive()) {
        const bool paused = !StockAudioRecorder->isPaused();
        StockAudioRecorder->setPaused(paused);
        if (paused) {
            tiBlink->stop();
        } else {
            // On resuming, the mark shows at once instead of waiting up to half a second for the
            // next blink.
            imgRec->show();
            tiBlink->start();
        }
        return;
    }
    if (StockAudioPlayer->isActive()) {
        StockAudioPlayer->setPaused(!StockAudioPlayer->isPaused());
        return;
    }
    if (!fvRecExisting(stem(), ".wma").isEmpty() || !fvRecExisting(stem(), ".mp3").isEmpty()) {
        if (EventSoundPlayer *main = fvRecMainPlayer())
            main->pause();
    }
}

// Stops the sound but keeps the pending take, so it can still be heard, kept or dropped.
// btnOKClick relies on this.
void TfmFolderviewerRec::btnStopClick()
{
    StopStockAudeoPlayerFV();
    if (EventSoundPlayer *main = fvRecMainPlayer()) {
        main->stop();
        main->close();
    }
    // Needed after a compressed sound, since the main player does not report its end to
    // playerInactive.
    btnPause->setEnabled(false);
}

void TfmFolderviewerRec::btnSletClick()
{
    if (!soundExists()) {
        core::dialogs().information(core::TranslateText("Der er ingen lyd knyttet til denne \"hændelse\""));
        return;
    }
    if (!core::dialogs().question(core::TranslateText("Vil du slette \"lyden\""), core::TranslateText("Bekræft sletning!!")))
        return;
    // Both players let go of the sound, and waiting events are handled, before the files are
    // deleted.
    StopStockAudeoPlayerFV();
    if (EventSoundPlayer *main = fvRecMainPlayer())
        main->close();
    QCoreApplication::processEvents();
    if (!core::DeleteEventSoundFiles(stem()))
        core::dialogs().warning(core::TranslateText("Lyden kunne ikke slettes."));
    // The disk is asked again instead of trusting the result: if one file could not be removed,
    // "Slet" and "Play" stay enabled for it.
    const bool left = soundExists();
    btnSlet->setEnabled(left);
    btnPlay->setEnabled(left);
    ClearDisplay();
}

// Keeps the take. Stopping, handling waiting events and pausing 200 ms come first, so that the
// recording has ended before its file takes the old sound's place. The window closes even when the
// saving failed, after the warning.
void TfmFolderviewerRec::btnOKClick()
{
    btnStopClick();
    QCoreApplication::processEvents();
    fvRecWait(200);
    if (!m_pending.isEmpty()) {
        const QString take = m_pending;
        // Emptied before settling, so that dropTake in the destructor finds nothing and cannot
        // discard the take just kept.
        m_pending.clear();
        // Only now do the old ".wav", ".mp3" and ".wma" go, and only for a take with sound.
        if (!core::SettleRecording(stem(), take, true))
            core::dialogs().warning(core::TranslateText("Lyden kunne ikke gemmes."));
    }
    accept();
}

// Same order as "Gem", with a shorter pause and the take dropped instead of kept.
void TfmFolderviewerRec::btnAnnullerClick()
{
    StopStockAudeoPlayerFV();
    QCoreApplication::processEvents();
    fvRecWait(100);
    dropTake();
    reject();
}

// Shows or hides the format row. The panel moves from 27 to 52, just below the list that ends at
// 48, and the window grows by the same 25 pixels.
void TfmFolderviewerRec::Lydformat1Click()
{
    const bool show = Format->isHidden();
    Format->setVisible(show);
    btnAnnuller2->setVisible(show);
    pnlButtons->move(0, (show ? 30 : 5) + 22);
    setFixedSize(width(), show ? 165 : 140);
}

// The list was filled from pcmFormats in order, so a row is also an index there. The range check
// leaves the recorder's format alone for -1.
void TfmFolderviewerRec::FormatChange(int index)
{
    if (index >= 0 && index < pcmFormats().size())
        StockAudioRecorder->setFormat(pcmFormats().at(index));
}

// Called every 500 ms, so a full blink takes one second. The main window's button follows the
// mark: red while it shows, plain while it is hidden.
void TfmFolderviewerRec::tiBlinkTimer()
{
    imgRec->setHidden(!imgRec->isHidden());
    setRecordButtonRed(!imgRec->isHidden());
}

// ---- the package's reports ----

void TfmFolderviewerRec::playerActive()
{
    Format->setEnabled(false);
    btnPause->setEnabled(true);
    btnStop->setEnabled(true);
    btnRecord->setEnabled(false);
    btnPlay->setEnabled(false);
}

// Recording locks the same buttons as playing, and adds the blinking.
void TfmFolderviewerRec::recorderActive()
{
    playerActive();
    tiBlink->start();
}

// Clears the level curve when playback ends, whereas recorderInactive leaves the curve of the new
// take standing and makes "Slet" available.
void TfmFolderviewerRec::playerInactive()
{
    Format->setEnabled(true);
    btnRecord->setEnabled(true);
    btnPlay->setEnabled(true);
    btnPause->setEnabled(false);
    btnStop->setEnabled(false);
    ClearDisplay();
}

void TfmFolderviewerRec::recorderInactive()
{
    Format->setEnabled(true);
    btnRecord->setEnabled(true);
    btnPlay->setEnabled(true);
    btnSlet->setEnabled(true);
    btnPause->setEnabled(false);
    btnStop->setEnabled(false);
}

// ---- the level display ----

void TfmFolderviewerRec::ClearDisplay()
{
    // Lets the display be cleared before showEvent has made the bitmap.
    if (WaveBitmap.isNull())
        WaveBitmap = QImage(kFvRecDisplayWidth, kFvRecDisplayHeight, QImage::Format_RGB32);
    WaveBitmap.fill(Qt::white);
    QPainter p(&WaveBitmap);
    p.setPen(Qt::black);
    // Qt draws an outline one pixel beyond the given width, so 299 covers columns 0 to 299.
    p.drawRect(0, 0, WaveBitmap.width() - 1, WaveBitmap.height() - 1);
    p.end();
    Drawpoint = 0;
    showDisplay();
}

// Adds one level to the curve as a vertical green line at the current point, with a middle line up
// to it. LevelDisplayStep works out the line, the next point and whether the display has to
// scroll.
void TfmFolderviewerRec::DrawLevel(int level)
{
    if (WaveBitmap.isNull())
        ClearDisplay();
    const core::LevelLine line = core::LevelDisplayStep(level, Drawpoint, WaveBitmap.width(), WaveBitmap.height());
    {
        QPainter p(&WaveBitmap);
        p.setPen(Qt::green);
        p.drawLine(line.x, line.top, line.x, line.bottom);
        p.drawLine(0, line.middle, line.x, line.middle);
        p.setPen(Qt::black);
        p.drawLine(WaveBitmap.width() - 1, 0, WaveBitmap.width() - 1, WaveBitmap.height() - 1);
    }
    // Column 5 lands on column 4, column 0 falls out and the last column turns white for the next
    // level. A second image is used because the picture cannot be drawn onto itself while it is
    // being read.
    if (line.scroll) {
        // The display scrolls: the picture moves one pixel left, the point stays.
        QImage shifted(WaveBitmap.size(), WaveBitmap.format());
        shifted.fill(Qt::white);
        QPainter p(&shifted);
        p.drawImage(-1, 0, WaveBitmap);
        p.end();
        WaveBitmap = shifted;
    }
    Drawpoint = line.next;
    showDisplay();
}

// The label holds a converted copy, so what is painted in WaveBitmap appears only after this call.
void TfmFolderviewerRec::showDisplay()
{
    Image1->setPixmap(QPixmap::fromImage(WaveBitmap));
}

} // namespace quorelle::media
