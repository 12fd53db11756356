/*
 * Lets the user record, fetch and delete the background sound of a page, and set its volumes and
 * looping. BuildBackgroundSoundGroup creates the controls, TranslateBackgroundSoundGroup gives
 * them their texts and FormShow loads the stored values. The handlers keep no pointers but find
 * controls by object name in the status window, so a name must be the same where it is set and
 * where it is looked up. The sound file belongs to the current page, while volumes and looping are
 * stored once for the whole project.
 */
#include "editor/events/background_sound_options.h"

#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_writers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

const QString kProject = QStringLiteral("Project");
const QString kBackgroundKind = QStringLiteral("Background");

struct VolumeBar
{
    const char *bar, *label, *key, *caption;
};
const VolumeBar kDefaultBar{"TrackBarBackgroundDefault", "lbBackgroundDefault", "BgDefaultVol", "Baggrunds volume: "};
const VolumeBar kDecreaseBar{"TrackBarBackgroundDecrease", "lbBackgroundDecrease", "BgVol", "Volume ved anden lyd: "};

// Gives null when the status window has no child of that name and type, so callers test the result
// before using it.
template <typename T>
T *control(const char *name)
{
    return fmStatus()->findChild<T *>(QLatin1String(name));
}

// One slider step is worth 10 %: position 7 gives 7 * 20 / 2.0 = 70. The form is a parameter so
// that TranslateBackgroundSoundGroup can label the very form it was given.
void showPercent(const QWidget &root, const VolumeBar &v, int position)
{
    if (auto *label = root.findChild<QLabel *>(QLatin1String(v.label)))
        label->setText(core::TranslateText(QString::fromUtf8(v.caption)) + QString::number(core::roundHalfEven(position * 20 / 2.0)) +
                       QStringLiteral(" %"));
}

/// The stored volume on the track bar's scale: 0 to 5 in halves; text that is no number
/// counts as full volume.
double storedVolume(const core::IniDocument &ini, const char *key)
{
    // A missing key also means full volume, but without the warning below.
    const QString text = ini.readString(kProject, QLatin1String(key), QStringLiteral("5"));
    const std::optional<double> value = core::readDecimal(text);
    if (!value) {
        qWarning("[Project] %s holds no number; full volume is used", key);
        return 5;
    }
    return *value;
}

void loadVolume(const core::IniDocument &ini, const VolumeBar &v)
{
    auto *bar = control<QSlider>(v.bar);
    if (!bar)
        return;
    // Without the blocker, setting the slider would run volumeChanged, and merely loading a
    // project would write its file. Since the signal is held back, the label has to be updated
    // here as well.
    const QSignalBlocker quiet(bar);
    // The slider counts in halves: a stored 2.5 gives position 5, shown as 50 %. It also limits
    // itself to 0 to 10, so a stored 7 becomes 14 and ends at 10; the label therefore uses the
    // slider's value and not the stored one.
    bar->setValue(core::roundHalfEven(storedVolume(ini, v.key) * 2));
    showPercent(*fmStatus(), v, bar->value());
}

void volumeChanged(const VolumeBar &v)
{
    MainWindowServices *m = mainWindow();
    auto *bar = control<QSlider>(v.bar);
    if (!m || !bar)
        return;
    // The reverse of loadVolume: position 7 is stored as 3.5. A slider reports while it is being
    // dragged, so the project file is written for each reported position and not just at the end.
    m->ProjectIni().writeString(kProject, QLatin1String(v.key), core::writeDecimal(bar->value() / 2.0));
    showPercent(*fmStatus(), v, bar->value());
    WriteProjectFile();
}

/// These flags are stored only while set: unticking removes the key rather than writing false.
void writeTrueOrDelete(core::IniDocument &ini, const QString &section, const QString &key, bool on)
{
    if (on)
        ini.writeBool(section, key, true);
    else
        ini.deleteKey(section, key);
}

void showSoundExists()
{
    if (auto *box = control<QCheckBox>("cbSoundEx"))
        box->setChecked(BackgroundSoundExists());
}

/// Record, fetch and delete share their guard and their ending.
void soundCommand(void (*command)(const QString &, const QString &), const QString &name)
{
    MainWindowServices *m = mainWindow();
    if (!m || !m->EditMode()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
        return;
    }
    ClearSelection();
    command(kBackgroundKind, name);
    // The file is looked up again instead of assuming success, so the box stays right when a
    // command was cancelled or failed.
    showSoundExists();
}

} // namespace

bool BackgroundSoundExists()
{
    MainWindowServices *m = mainWindow();
    if (!m)
        return false;
    // For page 3 this asks for "lyd/3BG.wav" in the data folder. No separator is added, so
    // DataFolder has to end with one.
    return core::EventSoundExists(m->DataFolder() + QStringLiteral("lyd/") + QString::number(m->CurrentPage()) +
                                  QStringLiteral("BG.wav"));
}

// The group box must already exist. The first slider marks a finished build, so a second call
// returns at once and makes no duplicate controls or connections.
void BuildBackgroundSoundGroup(TfmStatus &status)
{
    auto *group = status.findChild<QGroupBox *>(QStringLiteral("gbBaggrundslyd"));
    if (!group || group->findChild<QSlider *>(QLatin1String(kDefaultBar.bar)))
        return;
    auto *grid = new QGridLayout(group);
    const struct
    {
        const char *name;
        void (*handler)();
    } buttons[] = {{"btnRecBackgroundSound", &btnRecBackgroundSoundClick},
                   {"btnGetBackgroundSound", &btnGetBackgroundSoundClick},
                   {"btnDeleteBackgroundSound", &btnDeleteBackgroundSoundClick}};
    int column = 0;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(group);
        button->setObjectName(QLatin1String(b.name));
        grid->addWidget(button, 0, column++);
        QObject::connect(button, &QPushButton::clicked, group, b.handler);
    }
    int row = 1;
    for (const VolumeBar *v : {&kDefaultBar, &kDecreaseBar}) {
        auto *label = new QLabel(group);
        label->setObjectName(QLatin1String(v->label));
        auto *bar = new QSlider(Qt::Horizontal, group);
        bar->setObjectName(QLatin1String(v->bar));
        bar->setRange(0, 10);
        bar->setPageStep(2);
        // Set before the signal is connected; otherwise this starting position would be written to
        // the project as a chosen volume.
        bar->setValue(10);
        // Each bar takes two rows, its label above its slider: rows 1 and 2, then 3 and 4, which
        // leaves row 5 for the check boxes and the help button.
        grid->addWidget(label, row, 0, 1, 3);
        grid->addWidget(bar, row + 1, 0, 1, 3);
        row += 2;
        // The handler is chosen by comparing addresses, so the loop must run over pointers to the
        // two constants and not over copies.
        QObject::connect(bar, &QSlider::valueChanged, group,
                         v == &kDefaultBar ? &TrackBarBackgroundDefaultChange : &TrackBarBackgroundDecreaseChange);
    }
    auto *loop = new QCheckBox(group);
    loop->setObjectName(QStringLiteral("cbLoop"));
    grid->addWidget(loop, row, 0);
    // `clicked` answers to the user and not to setChecked, so loading the flag in FormShow does
    // not store it again.
    QObject::connect(loop, &QCheckBox::clicked, group, &cbLoopMouseUp);
    if (auto *exists = group->findChild<QCheckBox *>(QStringLiteral("cbSoundEx"))) {
        grid->addWidget(exists, row, 1);
        QObject::connect(exists, &QCheckBox::clicked, group, &cbSoundExMouseUp);
    }
    if (auto *help = group->findChild<QPushButton *>(QStringLiteral("imgInfoBackground"))) {
        // Earlier connections of this signal are dropped, so a press opens only the help connected
        // on the next line.
        help->disconnect(SIGNAL(clicked(bool)));
        QObject::connect(help, &QPushButton::clicked, group, &SpeedButton1Click);
        grid->addWidget(help, row, 2);
    }
    if (auto *aos = status.findChild<QCheckBox *>(QStringLiteral("cbDisableClickOnPageSound")))
        QObject::connect(aos, &QCheckBox::clicked, &status, &cbDisableClickOnPageSoundMouseUp);
}

// Controls that are not there are skipped, so volume labels get their text only once the sliders
// are built. Their percentages come from the current slider positions, so calling this again after
// a language change keeps the values.
void TranslateBackgroundSoundGroup(TfmStatus &status)
{
    const struct
    {
        const char *name, *text;
    } texts[] = {{"btnRecBackgroundSound", "Optag"}, {"btnGetBackgroundSound", "Hent"},
                 {"btnDeleteBackgroundSound", "Slet"}, {"cbLoop", "Gentag"}, {"cbSoundEx", "Baggrundslyd eksisterer"}};
    for (const auto &t : texts)
        if (auto *button = status.findChild<QAbstractButton *>(QLatin1String(t.name)))
            button->setText(core::TranslateText(QString::fromUtf8(t.text)));
    if (auto *fetch = status.findChild<QWidget *>(QStringLiteral("btnGetBackgroundSound")))
        fetch->setToolTip(core::TranslateText(QStringLiteral("Indsæt fra CilpBoard")));
    if (auto *group = status.findChild<QGroupBox *>(QStringLiteral("gbBaggrundslyd")))
        group->setTitle(QLatin1Char('"') + core::TranslateText(QStringLiteral("Baggrundslyd")) + QLatin1Char('"'));
    for (const VolumeBar *v : {&kDefaultBar, &kDecreaseBar})
        if (auto *bar = status.findChild<QSlider *>(QLatin1String(v->bar)))
            showPercent(status, *v, bar->value());
}

// The controls are looked up through fmStatus() and not through the parameter, so fmStatus() must
// already return the form being shown.
void FormShow(TfmStatus &status)
{
    Q_UNUSED(status);
    MainWindowServices *m = mainWindow();
    if (!m)
        return;
    const core::IniDocument &ini = m->ProjectIni();
    loadVolume(ini, kDefaultBar);
    loadVolume(ini, kDecreaseBar);
    if (auto *loop = control<QCheckBox>("cbLoop"))
        loop->setChecked(ini.readBool(kProject, QStringLiteral("BgLoop"), false));
}

void btnRecBackgroundSoundClick()
{
    soundCommand(&RecordEventSound, QString());
}

void btnGetBackgroundSoundClick()
{
    soundCommand(&AttachEventSound, QString());
}

void btnDeleteBackgroundSoundClick()
{
    // A lambda without captures converts to the plain function pointer that soundCommand takes, so
    // DeleteEventSound itself need not have exactly that type.
    soundCommand([](const QString &kind, const QString &name) { DeleteEventSound(kind, name); }, QStringLiteral("na"));
}

// The box only reports. A click has already flipped it, and this sets it back to whether the file
// exists.
void cbSoundExMouseUp()
{
    showSoundExists();
}

void cbLoopMouseUp()
{
    MainWindowServices *m = mainWindow();
    auto *loop = control<QCheckBox>("cbLoop");
    if (!m || !loop)
        return;
    writeTrueOrDelete(m->ProjectIni(), kProject, QStringLiteral("BgLoop"), loop->isChecked());
    WriteProjectFile();
}

void TrackBarBackgroundDefaultChange()
{
    volumeChanged(kDefaultBar);
}

void TrackBarBackgroundDecreaseChange()
{
    volumeChanged(kDecreaseBar);
}

// Unlike the loop flag, this one is stored in the current page's section, so each page has its own
// setting.
void cbDisableClickOnPageSoundMouseUp()
{
    MainWindowServices *m = mainWindow();
    auto *aos = control<QCheckBox>("cbDisableClickOnPageSound");
    if (!m || !aos)
        return;
    // The next write of the project file carries it.
    writeTrueOrDelete(m->ProjectIni(), core::pageSection(m->CurrentPage()), k::AOS, aos->isChecked());
}

void SpeedButton1Click()
{
    core::ShowContextHelp(QStringLiteral("12"));
}

} // namespace quorelle::editor
