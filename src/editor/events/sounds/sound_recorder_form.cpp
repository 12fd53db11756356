#include "editor/events/sounds/sound_recorder_form.h"

#include "core/base/dialog_service.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/project/project_load.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/record_buttons.h"
#include "media/sound/wave_audio.h"
#include "media/sound/wave_store.h"
#include "platform/timer.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorelle::editor {

namespace {
TfmSoundRec *soundRecorderFormInstance = nullptr;

constexpr int kDisplayWidth = 216;
constexpr int kDisplayHeight = 37;
const QString kSettingsSection = QStringLiteral("QTB");
const QString kRecKey = QStringLiteral("Rec");

template <typename T>
T *soundRecorderFormNamed(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *soundRecorderFormW = new T(parent);
    soundRecorderFormW->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        soundRecorderFormW->setText(caption);
    return soundRecorderFormW;
}

QAction *namedAction(QObject *parent, const char *name, const QString &caption)
{
    auto *a = new QAction(caption, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

MainWindowServices *soundRecorderFormW()
{
    return mainWindow();
}

QString soundFolder()
{
    MainWindowServices *m = soundRecorderFormW();
    return m ? m->DataFolder() + QStringLiteral("lyd/") : QString();
}

QWidget *mainRecButton()
{
    MainWindowServices *m = soundRecorderFormW();
    QWidget *form = m ? m->Form() : nullptr;
    return form ? form->findChild<QWidget *>(QStringLiteral("btnRec1")) : nullptr;
}

bool isPageName(const QString &name)
{
    if (name == QLatin1String("Siden"))
        return true;
    // The page canvas names the page by its section ("Side4").
    if (!name.startsWith(QLatin1String("Side")))
        return false;
    bool number = false;
    name.mid(4).toInt(&number);
    return number;
}

/// The part of the link's text field that the link covers: "L<field>_<start>_<length>".
QString linkText(const QString &link)
{
    const QStringList parts = link.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return {};
    const int start = parts.at(1).toInt();
    const int length = parts.at(2).toInt();
    MainWindowServices *m = soundRecorderFormW();
    if (!m)
        return {};
    auto *field = qobject_cast<QTextEdit *>(m->SelectObject().Ctrl);
    if (!field && m->Form())
        field = m->Form()->findChild<QTextEdit *>(parts.at(0).mid(1));
    return field ? field->toPlainText().mid(start, length) : QString();
}

const CaptionTexts &soundRecCaptions()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Lydoptager")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Indstillinger")},
            {QStringLiteral("Lydformat1"), P::Caption, QStringLiteral("Lydformat")},
            {QStringLiteral("Afspillelydstyrke1"), P::Caption, QStringLiteral("Afspille lydstyrke")},
            {QStringLiteral("Optagelydstyrke1"), P::Caption, QStringLiteral("Optage lydstyrke")},
            {QStringLiteral("unlock1"), P::Caption, QStringLiteral("unlock")},
            {QStringLiteral("Luk1"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("btnAnnuller"), P::Caption, QStringLiteral("&Annuller")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("&Annuller")},
            {QStringLiteral("btnOK"), P::Caption, QStringLiteral("Gem")},
            {QStringLiteral("btnSlet"), P::Caption, QStringLiteral("Slet")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Lyd ved:")},
            {QStringLiteral("ListBox1"), P::Items, QStringLiteral("Vælg siden eller et objekt")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Sound recorder")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Settings")},
            {QStringLiteral("Lydformat1"), P::Caption, QStringLiteral("Sound format")},
            {QStringLiteral("Afspillelydstyrke1"), P::Caption, QStringLiteral("Playback volume")},
            {QStringLiteral("Optagelydstyrke1"), P::Caption, QStringLiteral("Recording volume")},
            {QStringLiteral("unlock1"), P::Caption, QStringLiteral("unlock")},
            {QStringLiteral("Luk1"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("btnAnnuller"), P::Caption, QStringLiteral("&Cancel")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("&Cancel")},
            {QStringLiteral("btnOK"), P::Caption, QStringLiteral("Save")},
            {QStringLiteral("btnSlet"), P::Caption, QStringLiteral("Delete")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Sound at:")},
            {QStringLiteral("ListBox1"), P::Items, QStringLiteral("Select the page or an object")},
        },
    };
    return texts;
}
} // namespace

void OpenSystemVolumeWindow(VolumeWindow) {}

TfmSoundRec::TfmSoundRec(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_takes(*this, media::PcmFormat{22050, 16, 2}, this)
{
    setObjectName(QStringLiteral("fmSoundRec"));
    setWindowTitle(QStringLiteral("Lydoptager"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    RECFileName = QStringLiteral("xx.wav");

    auto *menu = new QMenuBar(this);
    auto *settings = menu->addMenu(QStringLiteral("Indstillinger"));
    settings->setObjectName(QStringLiteral("Indstillinger1"));
    Lydformat1 = namedAction(this, "Lydformat1", QStringLiteral("Lydformat"));
    Lydformat1->setVisible(false);
    AfspilleLydstyrke1 = namedAction(this, "Afspillelydstyrke1", QStringLiteral("Afspille lydstyrke"));
    OptageLydstyrke1 = namedAction(this, "Optagelydstyrke1", QStringLiteral("Optage lydstyrke"));
    settings->addAction(Lydformat1);
    settings->addAction(AfspilleLydstyrke1);
    settings->addAction(OptageLydstyrke1);
    unlock1 = namedAction(this, "unlock1", QStringLiteral("unlock"));
    Luk1 = namedAction(this, "Luk1", QStringLiteral("Luk"));
    menu->addAction(unlock1);
    menu->addAction(Luk1);

    m_buttonPanel = new QWidget(this);
    auto *bar = new QHBoxLayout(m_buttonPanel);
    bar->setContentsMargins(0, 0, 0, 0);
    btnPlay = soundRecorderFormNamed<QToolButton>(m_buttonPanel, "btnPlay", QStringLiteral("Play"));
    btnRecord = soundRecorderFormNamed<QToolButton>(m_buttonPanel, "btnRecord", QStringLiteral("Rec"));
    btnStop = soundRecorderFormNamed<QToolButton>(m_buttonPanel, "btnStop", QStringLiteral("Stop"));
    btnPause = soundRecorderFormNamed<QToolButton>(m_buttonPanel, "btnPause", QStringLiteral("Pause"));
    btnSlet = soundRecorderFormNamed<QToolButton>(m_buttonPanel, "btnSlet", QStringLiteral("Slet"));
    for (QToolButton *b : {btnPlay, btnRecord, btnStop, btnPause, btnSlet}) {
        // Square, unless the caption in the chosen language at the desktop's font size needs
        // more width.
        b->setFixedHeight(36);
        b->setMinimumWidth(36);
        b->setEnabled(b == btnRecord);
        bar->addWidget(b);
    }
    imgRec = soundRecorderFormNamed<QLabel>(m_buttonPanel, "imgRec");
    imgRec->setFixedSize(10, 10);
    imgRec->setStyleSheet(QStringLiteral("background: red"));
    imgRec->hide();
    bar->addWidget(imgRec);
    bar->addStretch();

    Format = soundRecorderFormNamed<QComboBox>(this, "Format");
    Format->hide();
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Image2 = soundRecorderFormNamed<QLabel>(panel1, "Image2");
    Image2->setFixedSize(kDisplayWidth, kDisplayHeight);
    panelLayout->addWidget(Image2);

    m_listPanel = new QWidget(this);
    auto *listLayout = new QVBoxLayout(m_listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    Label1 = soundRecorderFormNamed<QLabel>(m_listPanel, "Label1");
    Label1->setText(QStringLiteral("Lyd ved:"));
    ListBox1 = soundRecorderFormNamed<QListWidget>(m_listPanel, "ListBox1");
    listLayout->addWidget(Label1);
    listLayout->addWidget(ListBox1);

    auto *closeRow = new QHBoxLayout;
    btnOK = soundRecorderFormNamed<QPushButton>(this, "btnOK", QStringLiteral("Gem"));
    btnAnnuller = soundRecorderFormNamed<QPushButton>(this, "btnAnnuller", QStringLiteral("&Annuller"));
    SpeedButton1 = soundRecorderFormNamed<QPushButton>(this, "SpeedButton1", QStringLiteral("&Annuller"));
    SpeedButton1->hide();
    btnOK->setAutoDefault(false);
    btnAnnuller->setAutoDefault(false);
    closeRow->addWidget(btnOK);
    closeRow->addWidget(btnAnnuller);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(m_buttonPanel);
    layout->addWidget(Format);
    layout->addWidget(panel1);
    layout->addWidget(m_listPanel);
    layout->addLayout(closeRow);

    StockAudioRecorder = m_takes.recorder();
    StockAudioPlayer = m_takes.player();
    tiRecordBlink = m_takes.blinkTimer();
    m_takes.offerFormats(Format);

    btnOK->setEnabled(false);
    ClearDisplay();
    TranslateSoundRecForm();

    connect(btnRecord, &QToolButton::clicked, this, [this] { btnRecordClick(btnRecord); });
    connect(btnStop, &QToolButton::clicked, this, &TfmSoundRec::btnStopClick);
    connect(btnPlay, &QToolButton::clicked, this, &TfmSoundRec::btnPlayClick);
    connect(btnPause, &QToolButton::clicked, this, &TfmSoundRec::btnPauseClick);
    connect(btnSlet, &QToolButton::clicked, this, &TfmSoundRec::btnSletClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmSoundRec::btnOKClick);
    connect(btnAnnuller, &QPushButton::clicked, this, &TfmSoundRec::btnAnnullerClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfmSoundRec::btnAnnullerClick);
    connect(Lydformat1, &QAction::triggered, this, &TfmSoundRec::Lydformat1Click);
    connect(unlock1, &QAction::triggered, this, &TfmSoundRec::unlock1Click);
    connect(Luk1, &QAction::triggered, this, &TfmSoundRec::Luk1Click);
    connect(AfspilleLydstyrke1, &QAction::triggered, this, [] { OpenSystemVolumeWindow(VolumeWindow::Playback); });
    connect(OptageLydstyrke1, &QAction::triggered, this, [] { OpenSystemVolumeWindow(VolumeWindow::Recording); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1MouseUp(); });
    connect(StockAudioRecorder, &media::WaveRecorder::level, this, &TfmSoundRec::DrawLevel);
    connect(StockAudioPlayer, &media::WavePlayer::level, this, &TfmSoundRec::DrawLevel);
}

void TfmSoundRec::TranslateSoundRecForm()
{
    ApplyCaptionTexts(this, soundRecCaptions());
}

QString TfmSoundRec::stem() const
{
    return RECFileName.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? RECFileName.chopped(4) : RECFileName;
}

void TfmSoundRec::enableByEventSound()
{
    const bool exists = core::EventSoundExists(RECFileName);
    btnPlay->setEnabled(exists);
    btnSlet->setEnabled(exists);
}

void TfmSoundRec::fitList()
{
    const int lineHeight = ListBox1->fontMetrics().height() + 2;
    ListBox1->setFixedHeight(qMax(1, ListBox1->count()) * lineHeight + 5);
    adjustSize();
}

void TfmSoundRec::ListRecordableEvents(const QString &name, const QString &)
{
    if (!isVisible())
        return;
    MainWindowServices *m = soundRecorderFormW();
    if (!m)
        return;
    ListBox1->clear();
    TempStringlist.clear();
    const core::IniDocument &ini = m->ProjectIni();
    const int page = m->CurrentPage();
    auto add = [this](const QString &line, const char *kind) {
        ListBox1->addItem(line);
        TempStringlist << QLatin1String(kind);
    };
    if (isPageName(name)) {
        add(core::TranslateText("Sideskift: Side ") + QString::number(page), "SideVis");
        if (ini.readBool(core::pageSection(page), QStringLiteral("MemoryPage"), false)) {
            add(core::TranslateText("Memory: Alle fundet."), "MemoryDone");
            add(core::TranslateText("Memory: Rigtigt valg."), "MemoryRight");
            add(core::TranslateText("Memory: Forkert valg."), "MemoryWrong");
        }
        RECFileName = soundFolder() + QString::number(page) + QStringLiteral(".wav");
    } else if (name.startsWith(QLatin1Char('L'))) {
        add(QStringLiteral("Klik på link: (") + linkText(name) + QLatin1Char(')'), "LinkKlik");
        RECFileName = soundFolder() + name + QStringLiteral(".wav");
    } else if (!name.isEmpty() && m->IsInObjectNameList(name)) {
        add(core::TranslateText("Klik på objekt."), "MusKlik");
        add(core::TranslateText("Mus ind i objekt"), "MusInd");
        add(core::TranslateText("Mus ud af objekt"), "MusUd");
        if (!ini.readString(name, QStringLiteral("RightText"), QString()).isEmpty()) {
            add(core::TranslateText("Rigtig tekst."), "RightText");
            add(core::TranslateText("Forkert tekst."), "WrongText");
        }
        RECFileName = soundFolder() + name + QStringLiteral(".wav");
    }
    m_listName = name;
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    enableByEventSound();
    fitList();
    ClearDisplay();
    DrawStoredWave();
}

void TfmSoundRec::ListBox1MouseUp()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= TempStringlist.size())
        return;
    MainWindowServices *m = soundRecorderFormW();
    const QString page = m ? QString::number(m->CurrentPage()) : QString();
    static const QHash<QString, QString> objectEndings{
        {QStringLiteral("MusKlik"), QString()},          {QStringLiteral("LinkKlik"), QString()},
        {QStringLiteral("MusInd"), QStringLiteral("MI")}, {QStringLiteral("MusUd"), QStringLiteral("MU")},
        {QStringLiteral("RightText"), QStringLiteral("RT")}, {QStringLiteral("WrongText"), QStringLiteral("WT")},
    };
    static const QHash<QString, QString> pageEndings{
        {QStringLiteral("SideVis"), QString()},
        {QStringLiteral("MemoryDone"), QStringLiteral("MD")},
        {QStringLiteral("MemoryRight"), QStringLiteral("MR")},
        {QStringLiteral("MemoryWrong"), QStringLiteral("MW")},
    };
    const QString &kind = TempStringlist.at(row);
    if (objectEndings.contains(kind))
        RECFileName = soundFolder() + m_listName + objectEndings.value(kind) + QStringLiteral(".wav");
    else if (pageEndings.contains(kind))
        RECFileName = soundFolder() + page + pageEndings.value(kind) + QStringLiteral(".wav");
    enableByEventSound();
    ClearDisplay();
}

void TfmSoundRec::StopSoundRecorder()
{
    m_takes.stop();
    imgRec->hide();
}

bool TfmSoundRec::IsRecording() const
{
    return m_takes.isRecording();
}

void TfmSoundRec::btnRecordClick(QWidget *sender)
{
    m_takes.record(RECFileName, sender);
}

void TfmSoundRec::PressRecordButton(QWidget *button, const QString &name)
{
    m_takes.pressQuickRecord(button, soundFolder(), name);
}

QString TfmSoundRec::translateText(const QString &danish) const
{
    return core::TranslateText(danish);
}

void TfmSoundRec::tellUser(const QString &text) const
{
    core::dialogs().information(text);
}

bool TfmSoundRec::replaceAgreed(const QString &file) const
{
    return !ReplaceAgreed.isEmpty() && ReplaceAgreed == file;
}

void TfmSoundRec::closeMainPlayer()
{
    if (MainWindowServices *m = soundRecorderFormW()) {
        if (media::EventSoundPlayer *player = m->MediaPlayer1())
            player->stop();
        m->CloseMediaPlayer1();
    }
}

void TfmSoundRec::takeStarting(QWidget *sender, const QString &soundFile)
{
    RECFileName = soundFile;
    // The quick-record button has no "Gem": what it records is the sound once it stops,
    // whatever mode the window was last left in.
    m_keepWhenStopped = !locked || (sender && sender == mainRecButton());
    imgRec->show();
    btnOK->setEnabled(true);
    ClearDisplay();
}

void TfmSoundRec::takeRefused()
{
    imgRec->hide();
    btnOK->setEnabled(false);
}

void TfmSoundRec::takeStarted(QWidget *sender)
{
    // The next button to press gets the focus; the pointer stays where the user has it.
    if (sender && sender == mainRecButton())
        sender->setFocus();
    else if (btnOK->isVisible())
        btnOK->setFocus();
    else
        btnStop->setFocus();
}

void TfmSoundRec::soundChanged()
{
    enableByEventSound();
}

void TfmSoundRec::activeChanged(bool active, bool recorder)
{
    btnStop->setEnabled(active);
    btnPause->setEnabled(active);
    btnRecord->setEnabled(!active);
    btnPlay->setEnabled(!active);
    Format->setEnabled(!active);
    if (active)
        return;
    if (recorder) {
        btnSlet->setEnabled(true);
        imgRec->hide();
    } else {
        ClearDisplay();
    }
}

void TfmSoundRec::btnStopClick()
{
    StopSoundRecorder();
    closeMainPlayer();
    btnPause->setEnabled(false);
}

void TfmSoundRec::btnPlayClick()
{
    ClearDisplay();
    closeMainPlayer();
    StopSoundRecorder();
    // A recording waiting for "Gem" is what the author wants to hear.
    const QString pending = m_takes.pending();
    if (!pending.isEmpty() && QFileInfo(pending).size() > 0) {
        StockAudioPlayer->play(pending);
        return;
    }
    const QString s = stem();
    MainWindowServices *m = soundRecorderFormW();
    // Only the project's own sound plays: one linked out of it is skipped (logged), as the
    // page's player skips it.
    const auto own = [m](const QString &file) { return m && core::IsProjectDataFile(m->DataFolder(), file); };
    if (own(s + QStringLiteral(".wav"))) {
        StockAudioPlayer->play(s + QStringLiteral(".wav"));
        return;
    }
    for (const char *ext : {".wma", ".mp3"}) {
        const QString file = core::pictures::GetShortPath(s + QLatin1String(ext));
        if (file.isEmpty() || !own(file))
            continue;
        if (media::EventSoundPlayer *player = m ? m->MediaPlayer1() : nullptr) {
            player->load(file);
            player->play();
            btnStop->setEnabled(true);
            btnPause->setEnabled(true);
        }
        return;
    }
}

void TfmSoundRec::btnPauseClick()
{
    const QString s = stem();
    if (QFileInfo::exists(s + QStringLiteral(".wma")) || QFileInfo::exists(s + QStringLiteral(".mp3"))) {
        MainWindowServices *m = soundRecorderFormW();
        if (media::EventSoundPlayer *player = m ? m->MediaPlayer1() : nullptr)
            player->pause();
        return;
    }
    if (StockAudioPlayer->isActive()) {
        StockAudioPlayer->setPaused(!StockAudioPlayer->isPaused());
    } else if (StockAudioRecorder->isActive()) {
        const bool pause = !StockAudioRecorder->isPaused();
        StockAudioRecorder->setPaused(pause);
        if (pause) {
            tiRecordBlink->stop();
            imgRec->hide();
        } else {
            tiRecordBlink->start();
            imgRec->show();
        }
    }
}

void TfmSoundRec::btnSletClick()
{
    if (!core::EventSoundExists(RECFileName)) {
        core::dialogs().information(core::TranslateText("Der er ingen lyd knyttet til denne \"hændelse\""));
        return;
    }
    if (!core::dialogs().question(core::TranslateText("Vil du slette \"lyden\""), core::TranslateText("Bekræft sletning!!")))
        return;
    const QString s = stem();
    if (QFileInfo::exists(s + QStringLiteral(".wav"))) {
        StopSoundRecorder();
    } else {
        closeMainPlayer();
        btnPause->setEnabled(false);
    }
    QCoreApplication::processEvents();
    core::DeleteEventSoundFiles(s);
    enableByEventSound();
}

void TfmSoundRec::btnOKClick()
{
    btnStopClick();
    QCoreApplication::processEvents();
    // The recorder closes its file when it stops, so the recording is whole here.
    m_takes.settle(true);
    accept();
}

void TfmSoundRec::btnAnnullerClick()
{
    StopSoundRecorder();
    QCoreApplication::processEvents();
    m_takes.settle(false);
    reject();
}

void TfmSoundRec::Luk1Click()
{
    StopSoundRecorder();
    close();
}

void TfmSoundRec::unlock1Click()
{
    locked = false;
    close();
}

void TfmSoundRec::Lydformat1Click()
{
    const bool show = !Format->isVisible();
    Format->setVisible(show);
    resize(width(), show ? 165 : 140);
}

void TfmSoundRec::blink()
{
    // The mark's own state: the window itself may be hidden while the quick-record button records.
    imgRec->setHidden(!imgRec->isHidden());
    if (core::SettingsIni().readString(kSettingsSection, kRecKey, QStringLiteral("x")) != QLatin1String("btnRec1"))
        return;
    media::PaintRecordButton(mainRecButton(), !imgRec->isHidden());
}

void TfmSoundRec::showDisplay()
{
    Image2->setPixmap(QPixmap::fromImage(m_display));
}

void TfmSoundRec::ClearDisplay()
{
    if (m_display.isNull())
        m_display = QImage(kDisplayWidth, kDisplayHeight, QImage::Format_RGB32);
    m_display.fill(Qt::black);
    Drawpoint = 0;
    showDisplay();
}

void TfmSoundRec::DrawLevel(int percent)
{
    const int h = m_display.height();
    const int width = m_display.width();
    const int middle = h / 2;
    const int r = int(std::lround(double(percent) * h / 100.0 / 2.0));
    {
        QPainter p(&m_display);
        p.setPen(Qt::green);
        p.drawLine(Drawpoint, middle - r, Drawpoint, middle + r);
        p.drawLine(0, middle, Drawpoint, middle);
        p.setPen(Qt::black);
        p.drawLine(width - 1, 0, width - 1, h - 1);
    }
    if (Drawpoint + 2 < width)
        ++Drawpoint;
    else
        m_display = m_display.copy(1, 0, width, h); // the trace scrolls; the new column is black
    showDisplay();
}

void TfmSoundRec::DrawStoredWave()
{
    if (!isVisible())
        return;
    const media::WaveStore &store = MainWaveStore();
    const int length = store.lengthMs();
    const int h = m_display.height();
    const int width = m_display.width();
    const int middle = h / 2;
    if (!store.isEmpty() && length > 0) {
        QPainter p(&m_display);
        p.setPen(Qt::green);
        for (int i = 0; i < length; i += 25) {
            const int peak = store.slice(i, 25).peakLevel();
            const int x = int(std::lround(double(i) / length * width));
            const int r = int(std::lround(double(peak) * h / 100.0 / 2.0));
            p.drawLine(x, middle - r, x, middle + r);
            p.drawLine(0, middle, x, middle);
        }
    }
    WaveBitmap = m_display;
    SelWaveBitmap = m_display;
    showDisplay();
}

void TfmSoundRec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    btnRecord->setEnabled(true);
    btnPlay->setEnabled(false);
    ClearDisplay();
    btnAnnuller->setVisible(locked);
    btnOK->setVisible(locked);
    unlock1->setVisible(locked);
    Luk1->setVisible(!locked);
    m_listPanel->setVisible(!locked);
    WaveBitmap = m_display;
    SelWaveBitmap = m_display;
    if (locked) {
        resize(width(), 168);
        return;
    }
    setWindowTitle(core::TranslateText("Lydoptager"));
    TempStringlist << core::TranslateText("Vælg siden eller et objekt.");
    fitList();
}

void TfmSoundRec::hideEvent(QHideEvent *event)
{
    // Closed locked without "Gem": the recording is dropped and the old sound stays.
    if (locked) {
        if (StockAudioRecorder->isActive())
            StopSoundRecorder();
        m_takes.settle(false);
    } else if (!StockAudioRecorder->isActive()) {
        m_takes.settle(true);
    }
    ReplaceAgreed.clear();
    WaveBitmap = QImage();
    SelWaveBitmap = QImage();
    QDialog::hideEvent(event);
}

TfmSoundRec *fmSoundRec()
{
    if (!soundRecorderFormInstance) {
        soundRecorderFormInstance = new TfmSoundRec;
        QObject::connect(soundRecorderFormInstance, &QObject::destroyed, [] { soundRecorderFormInstance = nullptr; });
        registerCaptionRoutine(QStringLiteral("TfmSoundRec"), soundRecorderFormInstance, [f = soundRecorderFormInstance] { f->TranslateSoundRecForm(); });
        // A loaded project's first page is listed while the window shows.
        registerProjectPriming(ProjectPriming::SoundRecorder, QStringLiteral("TfmSoundRec"), [] {
            if (TfmSoundRec *f = fmSoundRecIfMade())
                f->ListRecordableEvents(QStringLiteral("Siden"), QStringLiteral("SideVis"));
        });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSoundRec"), soundRecorderFormInstance);
    return soundRecorderFormInstance;
}

TfmSoundRec *fmSoundRecIfMade() { return soundRecorderFormInstance; }

void StopSoundRecorder()
{
    if (soundRecorderFormInstance)
        soundRecorderFormInstance->StopSoundRecorder();
}

bool SoundRecorderRecording()
{
    return soundRecorderFormInstance && soundRecorderFormInstance->IsRecording();
}

void ListRecordableEvents(const QString &name, const QString &kind)
{
    if (soundRecorderFormInstance)
        soundRecorderFormInstance->ListRecordableEvents(name, kind);
}

media::WaveStore &MainWaveStore()
{
    static media::WaveStore store;
    return store;
}

} // namespace quorelle::editor
