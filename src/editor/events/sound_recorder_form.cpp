#include "editor/events/sound_recorder_form.h"

#include "media/wave_audio.h"
#include "media/wave_store.h"
#include "platform/timer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

// The window's controls; its behaviour comes with the recorder's own work.
namespace quorelle::editor {

namespace {
TfmSoundRec *instance = nullptr;

template <typename T>
T *named(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        w->setText(caption);
    return w;
}
} // namespace

TfmSoundRec::TfmSoundRec(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSoundRec"));
    setWindowTitle(QStringLiteral("Lydoptager"));
    RECFileName = QStringLiteral("xx.wav");
    Image2 = named<QLabel>(this, "Image2");
    imgRec = named<QLabel>(this, "imgRec");
    imgRec->hide();
    btnPlay = named<QToolButton>(this, "btnPlay", QStringLiteral("Play"));
    btnRecord = named<QToolButton>(this, "btnRecord", QStringLiteral("Rec"));
    btnStop = named<QToolButton>(this, "btnStop", QStringLiteral("Stop"));
    btnPause = named<QToolButton>(this, "btnPause", QStringLiteral("Pause"));
    btnSlet = named<QToolButton>(this, "btnSlet", QStringLiteral("Slet"));
    btnOK = named<QPushButton>(this, "btnOK", QStringLiteral("Gem"));
    btnAnnuller = named<QPushButton>(this, "btnAnnuller", QStringLiteral("&Annuller"));
    SpeedButton1 = named<QPushButton>(this, "SpeedButton1", QStringLiteral("&Annuller"));
    Label1 = named<QLabel>(this, "Label1");
    ListBox1 = named<QListWidget>(this, "ListBox1");
    Format = named<QComboBox>(this, "Format");
    StockAudioRecorder = media::makeWaveRecorder(this);
    StockAudioPlayer = media::makeWavePlayer(this);
    tiRecordBlink = new platform::Timer(this);
    tiRecordBlink->setInterval(500);
}

TfmSoundRec::~TfmSoundRec() = default;

void TfmSoundRec::ListRecordableEvents(const QString &, const QString &) {}
void TfmSoundRec::StopSoundRecorder() {}
void TfmSoundRec::btnRecordClick(QWidget *) {}
void TfmSoundRec::btnStopClick() {}
void TfmSoundRec::btnPlayClick() {}
void TfmSoundRec::btnPauseClick() {}
void TfmSoundRec::btnSletClick() {}
void TfmSoundRec::btnOKClick() {}
void TfmSoundRec::btnAnnullerClick() {}
bool TfmSoundRec::IsRecording() const { return false; }
void TfmSoundRec::DrawStoredWave() {}

TfmSoundRec *fmSoundRec()
{
    if (!instance) {
        instance = new TfmSoundRec;
        QObject::connect(instance, &QObject::destroyed, [] { instance = nullptr; });
    }
    return instance;
}

TfmSoundRec *fmSoundRecIfMade() { return instance; }

media::WaveStore &MainWaveStore()
{
    static media::WaveStore store;
    return store;
}

} // namespace quorelle::editor
