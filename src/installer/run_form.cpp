/*
 * Shows the window that either copies a package's project to disk or plays it straight from the
 * package, and handles the uninstall and Setup entry points. RunProgram opens the package, builds
 * TForm1 and waits in an event loop for ended(). OK leads to startViewer and finish, or to
 * startInstall, whose worker thread does the copying and hands its result to installDone on the
 * window's thread. While it runs, the two threads communicate through atomics: the stop flag goes
 * to the worker, the file counts come back. SetupProgram passes a one-time flag through the
 * settings, which FormCreate reads and removes.
 */
#include "installer/run_form.h"

#include "controls/services/named_widget.h"
#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/opened_project.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "platform/process.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace quorelle::installer {

namespace {

// Section of the settings that holds InstallProjectPath, FromSetup and FromRun. SetupProgram
// writes FromSetup here and TForm1 reads it, so both must use the same section.
const QString kQtb = QStringLiteral("QTB");

// Gives a null image when the file is missing, unreadable or too large, so callers only test
// isNull().
QImage readSmallPicture(const QString &file)
{
    QImageReader reader(file);
    // The size is asked for before read() decodes the pixels, so an oversized picture costs no
    // memory. 8000 x 8000 still passes, 8001 x 8000 does not. The product is taken in 64 bits
    // because 65536 x 65536 would overflow an int.
    const QSize size = reader.size();
    // A picture file may claim any size; a window's logo is never that large.
    if (!size.isValid() || qint64(size.width()) * size.height() > qint64(8000) * 8000)
        return QImage();
    return reader.read();
}

} // namespace

TForm1::TForm1(const RunPackage &package, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ViewerProgramFile(core::ViewerProgram()),
      m_package(package)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quorelleprojektet:"));
    auto *layout = new QVBoxLayout(this);
    lbTitel = controls::makeNamed<QLabel>(this, "lbTitel");
    lbTitel->setAlignment(Qt::AlignCenter);
    Image2 = controls::makeNamed<QLabel>(this, "Image2");
    Image2->setAlignment(Qt::AlignCenter);
    lbProcess = controls::makeNamed<QLabel>(this, "lbProcess");
    lbProcess->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbTitel);
    layout->addWidget(Image2);
    layout->addWidget(lbProcess);
    pbCopy = controls::makeNamed<QProgressBar>(this, "pbCopy");
    // Shows counts instead of a percentage: 12 files copied of 340 reads "12 / 340".
    pbCopy->setFormat(QStringLiteral("%v / %m"));
    pbCopy->hide();
    layout->addWidget(pbCopy);

    GroupBox1 = controls::makeNamed<QGroupBox>(this, "GroupBox1");
    auto *group1 = new QVBoxLayout(GroupBox1);
    rbInstall = controls::makeNamed<QRadioButton>(GroupBox1, "rbInstall");
    // Checked before the toggled handler is connected, because that handler uses rbFromCd, which
    // does not exist yet.
    rbInstall->setChecked(true);
    auto *destinationRow = new QHBoxLayout;
    btnDestination = controls::makeNamed<QPushButton>(GroupBox1, "btnDestination", QStringLiteral("..."));
    Label1 = controls::makeNamed<QLabel>(GroupBox1, "Label1", QStringLiteral("Vælg placering"));
    edDestination = controls::makeNamed<QLineEdit>(GroupBox1, "edDestination");
    edDestination->setReadOnly(true);
    destinationRow->addWidget(btnDestination);
    destinationRow->addWidget(Label1);
    destinationRow->addWidget(edDestination, 1);
    cbOpen = controls::makeNamed<QCheckBox>(GroupBox1, "cbOpen");
    cbOpen->setChecked(true);
    cbLink = controls::makeNamed<QCheckBox>(GroupBox1, "cbLink");
    cbLink->setChecked(true);
    cbRegFiletype = controls::makeNamed<QCheckBox>(GroupBox1, "cbRegFiletype", QStringLiteral("Registrer filtype"));
    group1->addWidget(rbInstall);
    group1->addLayout(destinationRow);
    group1->addWidget(cbOpen);
    group1->addWidget(cbLink);
    group1->addWidget(cbRegFiletype);
    layout->addWidget(GroupBox1);

    GroupBox2 = controls::makeNamed<QGroupBox>(this, "GroupBox2");
    auto *group2 = new QVBoxLayout(GroupBox2);
    rbFromCd = controls::makeNamed<QRadioButton>(GroupBox2, "rbFromCd");
    group2->addWidget(rbFromCd);
    layout->addWidget(GroupBox2);
    // The two radio buttons sit in two groups yet exclude each other.
    connect(rbInstall, &QRadioButton::toggled, this, [this](bool on) {
        // Qt excludes radio buttons by itself only among children of one parent, so the pair is
        // linked by hand. Choosing rbFromCd unchecks rbInstall, whose handler then sets rbFromCd
        // to the value it already has. That emits no further toggled, so the two handlers do not
        // chase each other.
        rbFromCd->setChecked(!on);
        rbInstallClick();
    });
    connect(rbFromCd, &QRadioButton::toggled, this, [this](bool on) { rbInstall->setChecked(!on); });

    auto *buttons = new QHBoxLayout;
    btnOK = controls::makeNamed<QPushButton>(this, "btnOK", QStringLiteral("OK"));
    btnCancel = controls::makeNamed<QPushButton>(this, "btnCancel");
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    imgIcon = controls::makeNamed<QLabel>(this, "imgIcon");
    imgIcon->hide();

    connect(btnDestination, &QPushButton::clicked, this, &TForm1::btnDestinationClick);
    connect(btnOK, &QPushButton::clicked, this, &TForm1::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TForm1::btnCancelClick);
    // Comes last because it fills the widgets made above, and because a silent start checks
    // rbFromCd and relies on the connections to uncheck rbInstall.
    FormCreate();
}

TForm1::~TForm1()
{
    // A copy still running stops first; its calls to this thread are answered meanwhile.
    if (m_worker) {
        // Without this, the finished handler could run installDone on a form being destroyed. It
        // also means the handler's deleteLater may never happen, hence the delete below.
        disconnect(m_worker, nullptr, this, nullptr);
        m_stop = true;
        // A plain wait() could deadlock: the worker may be blocked in confirm until this thread
        // answers its question, so events are processed until the thread ends.
        while (m_worker->isRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        delete m_worker;
    }
}

// Takes the Danish text and translates it for the package's language; an empty text clears the
// line without a lookup. The tr used here is the class's own member, which hides QObject::tr.
void TForm1::setStatus(const QString &danish)
{
    lbProcess->setText(danish.isEmpty() ? QString() : tr(danish));
}

void TForm1::FormCreate()
{
    // Nothing is written into the user's folders before the user installs.
    setStatus(QString());

    rbInstall->setText(m_package.english ? QStringLiteral("Install the project on harddrive: (recommended)")
                                         : QStringLiteral("Installer projektet på harddisken: (anbefalet)"));
    cbOpen->setText(m_package.english ? QStringLiteral("Open the project") : QStringLiteral("Åben projekt"));
    cbLink->setText(m_package.english ? QStringLiteral("Create a shortcut") : QStringLiteral("Opret genvej"));
    rbFromCd->setText(m_package.english ? QStringLiteral("Execute without installation") : QStringLiteral("Afspil uden installation"));
    btnCancel->setText(m_package.english ? QStringLiteral("Abort") : QStringLiteral("Annuller"));
    setWindowTitle(tr(QStringLiteral("Quorelleprojektet:")));
    Label1->setText(tr(QStringLiteral("Vælg placering")));
    cbRegFiletype->setText(tr(QStringLiteral("Registrer filtype")));

    const QString title = m_package.info.title.isEmpty() ? m_package.info.name : m_package.info.title;
    lbTitel->setText(QLatin1Char('"') + title + QLatin1Char('"'));

    // Both pictures are optional. With a project named "Demo" they are sought under
    // "Demo/billeder" in the data folder, and a picture that cannot be read leaves its label
    // without a pixmap.
    if (!m_package.dataFolder.isEmpty()) {
        const QString billeder = core::resolvePath(m_package.dataFolder, m_package.info.name + QStringLiteral("/billeder"));
        const QImage logo = readSmallPicture(core::resolvePath(billeder + QLatin1Char('/'), QStringLiteral("logo.bmp")));
        if (!logo.isNull())
            Image2->setPixmap(QPixmap::fromImage(logo));
        const QImage icon = readSmallPicture(core::resolvePath(billeder + QLatin1Char('/'), QStringLiteral("pack.ico")));
        if (!icon.isNull())
            imgIcon->setPixmap(QPixmap::fromImage(icon));
    }

    // The default "none" and a stored folder that no longer exists normally both fail isDir(), and
    // the proposal becomes QRProjects in the personal folder. That name is appended without a
    // separator, so the code relies on GetSpecialFolder returning a path that ends in one.
    const QString stored = core::SettingsIni().readString(kQtb, QStringLiteral("InstallProjectPath"), QStringLiteral("none"));
    edDestination->setText(QFileInfo(stored).isDir() ? stored
                                                     : core::GetSpecialFolder(QStringLiteral("PERSONAL")) + QStringLiteral("QRProjects"));

    // The flag from SetupProgram works once: it is removed as soon as it is seen, and it keeps
    // this start from being silent even if the package asks for that.
    if (core::SettingsIni().readBool(kQtb, QStringLiteral("FromSetup"), false)) {
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("FromSetup"));
    } else if (m_package.info.startSilentFromCd()) {
        setWindowState(windowState() | Qt::WindowMinimized);
        rbFromCd->setChecked(true);
        // Queued, so that OK is pressed only once events are processed. Called directly, it could
        // emit ended() before RunProgram has connected its loop, which would then never be told to
        // quit.
        QMetaObject::invokeMethod(this, &TForm1::btnOKClick, Qt::QueuedConnection);
    }
}

void TForm1::rbInstallClick()
{
    const bool install = rbInstall->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{edDestination, btnDestination, Label1, cbOpen, cbLink})
        widget->setEnabled(install);
}

void TForm1::btnDestinationClick()
{
    // The folder variable is both the chooser's starting point and its result. The choice is
    // stored at once, not on OK, so the next start proposes it even if nothing is installed now.
    QString folder = core::SettingsIni().readString(kQtb, QStringLiteral("InstallProjectPath"), edDestination->text());
    // Without an English row the title stays Danish rather than empty.
    if (!core::ChooseFolder(tr(QStringLiteral("Vælg den mappe hvor projektet skal gemmes")), QString(), folder, true, false, true))
        return;
    edDestination->setText(folder);
    core::SettingsIni().writeString(kQtb, QStringLiteral("InstallProjectPath"), folder);
}

// A refusal or a failed start ends in a warning and nothing is returned. Both callers go on to
// finish(), so Run ends either way.
void TForm1::startViewer(const QString &packedProject)
{
    // The installed copy too is played only where its file lies.
    if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(packedProject)) {
        core::dialogs().warning(*refused);
        return;
    }
    if (!platform::StartProcess(ViewerProgramFile, core::BuildViewerCommandLine(packedProject)))
        core::dialogs().warning(tr(QStringLiteral("Viewer kunne ikke startes: ")) + ViewerProgramFile);
}

void TForm1::btnOKClick()
{
    // The method is also reached through the queued silent start, not just the button, so it
    // checks for itself that no earlier press is still being handled.
    if (m_ended || m_installing || !btnOK->isEnabled())
        return;
    btnOK->setEnabled(false);
    if (rbInstall->isChecked()) {
        const QString destination = edDestination->text();
        // A refused destination is explained and OK is enabled again, so the user can pick another
        // folder in the same window.
        if (const QString refusal = DestinationRefusal(destination, m_package, SysfsRoot); !refusal.isEmpty()) {
            core::dialogs().information(refusal);
            btnOK->setEnabled(true);
            return;
        }
        // Returns as soon as the worker is started; OK stays disabled and installDone decides what
        // follows.
        startInstall(destination);
        return;
    }
    setStatus(QStringLiteral("Projektet startes"));
    if (m_package.packedProject.isEmpty())
        core::dialogs().warning(tr(QStringLiteral("Pakningen er beskadiget")));
    else
        startViewer(m_package.packedProject);
    finish();
}

void TForm1::startInstall(const QString &destination)
{
    setStatus(QStringLiteral("Projektet kopieres"));
    // The choices are locked during the copy, but btnCancel lies outside both boxes and stays
    // usable.
    for (QWidget *widget : std::initializer_list<QWidget *>{GroupBox1, GroupBox2})
        widget->setEnabled(false);
    m_installing = true;
    m_stop = false;
    m_copied = 0;
    m_all = 0;
    // A range of 0 to 0 makes Qt show a busy indicator until the first counts arrive.
    pbCopy->setRange(0, 0);
    pbCopy->show();
    adjustSize();
    InstallChoices choices;
    choices.createShortcuts = cbLink->isChecked();
    choices.registerFileTypes = cbRegFiletype->isChecked();
    if (choices.registerFileTypes)
        setStatus(QStringLiteral("Filtyper registreres"));
    // The copy runs on a thread of its own; its questions are asked here, on the window's.
    QPointer<TForm1> self(this);
    // Runs on the worker, which stands still until the window's thread has the answer. That wait
    // is what makes it valid to capture the local yes by reference.
    choices.confirm = [self](const QString &question) {
        bool yes = false;
        QMetaObject::invokeMethod(
            self, [&yes, question] { yes = core::dialogs().question(question); }, Qt::BlockingQueuedConnection);
        return yes;
    };
    // Also called on the worker, so it touches atomics and posts a call rather than using pbCopy.
    // If 500 files are copied before the window gets round to its events, the first report queues
    // showProgress and the rest just replace the counts.
    choices.progress = [this](qsizetype copied, qsizetype all) {
        m_copied = copied;
        m_all = all;
        // One update waiting at a time, however fast the files go.
        if (!m_progressPosted.exchange(true))
            QMetaObject::invokeMethod(this, &TForm1::showProgress, Qt::QueuedConnection);
    };
    choices.stopRequested = [this] { return m_stop.load(); };
    // Holds the installed project, the error text and whether the copy was stopped. Both lambdas
    // share ownership; the worker writes it, and the window reads it only after finished, so it
    // needs no lock.
    auto outcome = std::make_shared<std::tuple<std::optional<QString>, QString, bool>>();
    // The package and destination are captured by value, but choices still calls back into this
    // form. That is why the destructor must wait for the thread.
    QThread *worker = QThread::create([package = m_package, destination, choices, outcome] {
        QString error;
        bool stopped = false;
        std::get<0>(*outcome) = InstallProject(package, destination, choices, &error, &stopped);
        std::get<1>(*outcome) = error;
        std::get<2>(*outcome) = stopped;
    });
    m_worker = worker;
    // Connected before start() so that a very short run cannot be missed. With this as context,
    // the handler runs on the window's thread although the worker emits the signal.
    connect(worker, &QThread::finished, this, [this, worker, outcome] {
        worker->deleteLater();
        installDone(std::get<0>(*outcome), std::get<1>(*outcome), std::get<2>(*outcome));
    });
    worker->start();
}

void TForm1::showProgress()
{
    // Cleared before the counts are read. A report arriving in between then queues another update,
    // whereas clearing it afterwards could lose the last one.
    m_progressPosted = false;
    // The counts can be 64 bits wide but the bar takes int, so larger values are capped at
    // INT_MAX.
    pbCopy->setRange(0, int(qMin<qsizetype>(m_all, INT_MAX)));
    pbCopy->setValue(int(qMin<qsizetype>(m_copied, INT_MAX)));
}

void TForm1::installDone(const std::optional<QString> &installed, const QString &error, bool stopped)
{
    // Must be reset before the close() below, since closeEvent ignores a close while an install is
    // running.
    m_installing = false;
    showProgress();
    pbCopy->hide();
    for (QWidget *widget : std::initializer_list<QWidget *>{GroupBox1, GroupBox2})
        widget->setEnabled(true);
    rbInstallClick();
    emit installFinished();
    // The second condition covers a copy that completed before it noticed the stop: the user has
    // cancelled, so Run ends without the shared files being copied or the Viewer started.
    if (stopped || m_endWhenStopped) {
        m_ended = true;
        close();
        emit ended();
        return;
    }
    if (!installed) {
        // Without a message the user said no to replacing: the window stays as it was.
        if (!error.isEmpty())
            core::dialogs().warning(error);
        // The package and choices are still in place, so after a failure or a no the user can
        // change them and press OK again.
        setStatus(QString());
        btnOK->setEnabled(true);
        return;
    }
    // The shared files go into the user's folder once the user has installed, not before.
    CopyCommonFiles(m_package, core::GetAppDataFolder());
    if (cbOpen->isChecked())
        startViewer(*installed);
    finish();
}

void TForm1::finish()
{
    platform::WaitWithMessages(5000);
    // Set before close() so that closeEvent leaves ended() to be emitted here. The same order is
    // used in btnCancelClick and installDone.
    m_ended = true;
    close();
    emit ended();
}

// During a copy this only asks for the stop; installDone closes the window later. Otherwise the
// window closes at once, without the pause in finish().
void TForm1::btnCancelClick()
{
    if (m_installing) {
        // The copy stops and takes away what it made; Run ends when it has.
        m_stop = true;
        m_endWhenStopped = true;
        btnCancel->setEnabled(false);
        return;
    }
    m_ended = true;
    close();
    emit ended();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_installing) {
        // Closing during the copy is "Annuller": the window goes once the copy has stopped.
        m_stop = true;
        m_endWhenStopped = true;
        btnCancel->setEnabled(false);
        event->ignore();
        return;
    }
    // Reached on each close that is let through, whether it came from the user or from the code.
    core::SettingsIni().deleteKey(kQtb, QStringLiteral("FromRun"));
    QWidget::closeEvent(event);
    // True when the user closes the window directly, for instance from its title bar. RunProgram's
    // loop waits for ended(), so it has to be sent from here.
    if (!m_ended) {
        m_ended = true;
        emit ended();
    }
}

// Returns 1 when an uninstall fails or the package cannot be opened, otherwise 0, also when the
// user cancels the folder choice. Trouble inside the window is shown there and does not change the
// code. Missing arguments are allowed, as value() gives an empty string for them.
int RunProgram(const QStringList &arguments)
{
    // The message boxes' own buttons speak the language of the texts they go with.
    if (arguments.value(0) == QLatin1String("--uninstall")) {
        const QString name = arguments.value(1);
        core::setUILanguage(InstalledPackageEnglish(name) ? core::Language::English : core::Language::Danish);
        const core::Status removed = UninstallPackage(name, [](const QString &question) { return core::dialogs().question(question); });
        if (!removed) {
            core::dialogs().warning(removed.message());
            return 1;
        }
        return 0;
    }
    QString folder = PackageFolderFromArgument(arguments.value(0));
    if (!HoldsPackage(folder)) {
        // A package without launchers (one made by the Windows program) is chosen here,
        // before any package names a language: the user's own choice holds.
        QString chosen;
        if (!core::ChooseFolder(TranslateRunText(QStringLiteral("Vælg pakningens mappe"), UserChoseEnglish()), QString(), chosen,
                                true, false, false))
            return 0;
        // The chosen folder is not tested with HoldsPackage again; if it holds no usable package,
        // OpenPackage fails below and its message is shown.
        folder = PackageFolderFromArgument(chosen);
    }
    QString error;
    const std::optional<RunPackage> package = OpenPackage(folder, &error);
    if (!package) {
        core::dialogs().warning(error);
        return 1;
    }
    core::setUILanguage(package->english ? core::Language::English : core::Language::Danish);
    TForm1 form(*package);
    QEventLoop loop;
    QObject::connect(&form, &TForm1::ended, &loop, &QEventLoop::quit);
    form.adjustSize();
    // Relies on adjustSize() having settled the size. A 400 x 300 form on an available area of
    // 1920 x 1040 from the origin goes to (959, 519) - (199, 149) = (760, 370).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    // FormCreate has already set the minimized state for a silent start, and a plain show is kept
    // for the other case.
    if (!form.isMinimized())
        form.show();
    else
        form.showMinimized();
    loop.exec();
    return 0;
}

int SetupProgram(const QStringList &arguments)
{
    // Written before run is started, so that the new process finds it when its form is created.
    core::SettingsIni().writeBool(kQtb, QStringLiteral("FromSetup"), true);
    const QString folder = arguments.isEmpty() ? QDir::currentPath() : arguments.first();
    // Always the run beside this program, never one of the current folder.
    platform::StartProcess(core::ProgramFolder() + QStringLiteral("run"), {folder});
    return 0;
}

} // namespace quorelle::installer
