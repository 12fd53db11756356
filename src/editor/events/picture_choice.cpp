/*
 * Runs the strip window in which pictures clicked in the project are collected as thumbnails, to
 * be shown as a slideshow, arranged on a page of their own, printed or copied to a new page.
 * PickPictureObject sends a click to PickPicture or PickGifPicture, and both finish in addThumb. A
 * pick lives in three places that have to stay in step: the thumbnail, an object section with a
 * picture file for the picked-pictures page, and a list entry with files in the Temp10000 folder.
 * Removing a pick takes it out of all three in two stages, and showing the strip starts a new
 * collection. Printing, copying, page insertion and the slideshow are reached through a
 * replaceable neighbours object.
 */
#include "editor/events/picture_choice.h"
#include "controls/services/button_texts.h"
#include "editor/common/call_if_filled.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/project_data_file.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editing_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/events/pages/slideshow.h"
#include "editor/objects/object_writers.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// The one strip, set by makeStrip and cleared by the strip's own destructor, because the main
// window can delete it as its child.
TfmValg *pictureChoiceInstance = nullptr;
// Raised by makeStrip and lowered together with the instance.
bool created = false;
// On the picked-pictures page a picture's height is the form's height divided by this, so a larger
// number means smaller pictures. It keeps its value from one arranging to the next.
int sizeDivisor = 4;
// Zero means that the real screen's width is used.
int screenWidthOverride = 0;

const QString kQtb = QStringLiteral("QTB");
const QString kLastSelectPage = QStringLiteral("LastSelectPage");
// Added to an object's name to name its copy, so the copy's ini section and files stay apart from
// the original's. It also completes the page's section name below.
const QString kSuffix = QString::number(kPickedPicturesPage);
const QString kPickedSection = QStringLiteral("Side") + kSuffix;
// A removed pick can have left a picture and several sounds under one stem, so RemoveThumb tries
// every extension here.
const char *const kCopyExtensions[] = {".jpg", ".bmp", ".png", ".gif", ".wav", ".mp3", ".wma"};
const char *const kSoundExtensions[] = {".wav", ".mp3", ".wma"};

// Used while no other neighbours are installed.
PictureChoiceNeighbours pictureChoiceDefaultNeighbours;
PictureChoiceNeighbours *pictureChoiceInstalledNeighbours = nullptr;

QString picturesFolder(MainWindowServices &w) { return w.DataFolder() + QStringLiteral("billeder/"); }

/// The object's click sounds go along with its picture as `entry` + their extension; a
/// sound linked out of the project stays behind (logged).
void copyObjectSounds(MainWindowServices &w, const QString &name, const QString &entry)
{
    // The extensions are tried one by one without stopping at the first hit, so an object with
    // both a .wav and an .mp3 gets both copied.
    for (const char *soundExt : kSoundExtensions) {
        const QString sound = core::FindProjectDataFile(w.DataFolder(), QStringLiteral("lyd"), name + QLatin1String(soundExt));
        if (!sound.isEmpty())
            QFile::copy(sound, TfmValg::Temp10000() + entry + QLatin1String(soundExt));
    }
}

/// The entry's name without its extension.
QString entryStem(const QString &entry)
{
    // Only the last dot counts: "a.b10000.jpg" gives "a.b10000". A name without a dot is returned
    // whole.
    const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? entry : entry.left(dot);
}

// A width set by setChoiceScreenWidth wins over the real screen, and 1024 stands in when there is
// no screen.
int screenWidth()
{
    if (screenWidthOverride > 0)
        return screenWidthOverride;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

// The first list is Danish and the second English. The names must match the object names given in
// createMenus, since a caption finds its menu item by that name.
const CaptionTexts &valgCaptions()
{
    using P = CaptionProperty;
    // The menu bar's captions end in blanks that widen them.
    static const CaptionTexts texts{
        {
            {QStringLiteral("miSlideshow"), P::Caption, QStringLiteral("Vis som billedserie  ")},
            {QStringLiteral("VisSide1"), P::Caption, QStringLiteral("Vis valgte objekter på side  ")},
            {QStringLiteral("Retur1"), P::Caption, QStringLiteral("Retur  ")},
            {QStringLiteral("SletAlt1"), P::Caption, QStringLiteral("SletAlt  ")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Indstillinger  ")},
            {QStringLiteral("Visvedprojektstart1"), P::Caption, QStringLiteral("Vis automatisk ved projektstart")},
            {QStringLiteral("Diverse1"), P::Caption, QStringLiteral("Arranger  ")},
            {QStringLiteral("Arranger2"), P::Caption, QStringLiteral("Centrer")},
            {QStringLiteral("Mindre1"), P::Caption, QStringLiteral("Mindre")},
            {QStringLiteral("Strre1"), P::Caption, QStringLiteral("Større")},
            {QStringLiteral("Kopiertilside1"), P::Caption, QStringLiteral("Kopier alt til ny side")},
            {QStringLiteral("Print1"), P::Caption, QStringLiteral("Print  ")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp  ")},
        },
        {
            {QStringLiteral("miSlideshow"), P::Caption, QStringLiteral("Show as slideshow  ")},
            {QStringLiteral("VisSide1"), P::Caption, QStringLiteral("Show chosen objects on page  ")},
            {QStringLiteral("Retur1"), P::Caption, QStringLiteral("Return  ")},
            {QStringLiteral("SletAlt1"), P::Caption, QStringLiteral("Delete all  ")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Settings  ")},
            {QStringLiteral("Visvedprojektstart1"), P::Caption, QStringLiteral("Show automatically at project start")},
            {QStringLiteral("Diverse1"), P::Caption, QStringLiteral("Arrange  ")},
            {QStringLiteral("Arranger2"), P::Caption, QStringLiteral("Centre")},
            {QStringLiteral("Mindre1"), P::Caption, QStringLiteral("Smaller")},
            {QStringLiteral("Strre1"), P::Caption, QStringLiteral("Larger")},
            {QStringLiteral("Kopiertilside1"), P::Caption, QStringLiteral("Copy all to new page")},
            {QStringLiteral("Print1"), P::Caption, QStringLiteral("Print  ")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help  ")},
        },
    };
    return texts;
}

// Translated at each call instead of being kept, so the title follows a change of language.
QString pickingCaption()
{
    return core::TranslateText(QStringLiteral("Billedvalg - Klik på billeder i projektet for at vælge"));
}

} // namespace

// ---- Neighbours ------------------------------------------------------------------------

PictureChoiceRoutines &pictureChoiceRoutines()
{
    // One shared table made at the first call. Its users below test an entry or go through
    // callIfFilled, so an entry that is not filled is passed over.
    static PictureChoiceRoutines routines;
    return routines;
}

PictureChoiceNeighbours::~PictureChoiceNeighbours() = default;
void PictureChoiceNeighbours::ShowSlideshow(const QString &folder, const QStringList &pictures)
{
    // The namespace qualifier is needed: without it the method would call itself without end.
    editor::ShowSlideshow(folder, pictures);
}
void PictureChoiceNeighbours::PrintPage()
{
    callIfFilled(pictureChoiceRoutines().printPage);
}
// The copy routine gives its result through the main window's copy list, which is read back here.
// Without the routine or the main window the result is empty, which Kopiertilside1Click takes as
// nothing to copy.
QStringList PictureChoiceNeighbours::CopySelectedObjects()
{
    const auto &copy = toolWindowRoutines().copySelection;
    if (!copy)
        return {};
    // The tool window's copy leaves its names in the main window's copy list.
    copy();
    MainWindowServices *w = mainWindow();
    return w ? w->meCopyList() : QStringList();
}

void PictureChoiceNeighbours::PasteCopiedObjects(const QStringList &copied)
{
    const auto &paste = toolWindowRoutines().pasteSelection;
    if (!paste)
        return;
    // The paste routine takes no arguments, so the names are put in the main window's copy list
    // before it runs.
    if (MainWindowServices *w = mainWindow())
        w->setMeCopyList(copied);
    paste();
}

void PictureChoiceNeighbours::SelectAllObjects()
{
    callIfFilled(pictureChoiceRoutines().selectAllObjects);
}

bool PictureChoiceNeighbours::InsertPickedPicturesPage(const QString &pageName)
{
    return callIfFilled(editingRoutines().insertNewPage, PageInsertCaller::PictureChoice, pageName, true, false);
}

PictureChoiceNeighbours &pictureChoiceNeighbours()
{
    return pictureChoiceInstalledNeighbours ? *pictureChoiceInstalledNeighbours : pictureChoiceDefaultNeighbours;
}

// Just the pointer is kept: the caller owns the object and must keep it alive while it is
// installed. Null brings the default back.
void setPictureChoiceNeighbours(PictureChoiceNeighbours *neighbours) { pictureChoiceInstalledNeighbours = neighbours; }

// ---- Unit values -----------------------------------------------------------------------

int ChoiceSizeDivisor() { return sizeDivisor; }
// The floor of 2 limits a picture to half the form's height and keeps the divisor away from zero
// however often "Større" is chosen.
void setChoiceSizeDivisor(int divisor) { sizeDivisor = qMax(2, divisor); }
void setChoiceScreenWidth(int width) { screenWidthOverride = width; }

// On a screen 1920 wide, a strip of 300 gives a window of 600, one of 700 gives 710, and one of
// 2500 gives 1920, with the rest reached by scrolling.
int ChoiceWindowWidth(int stripWidth, int screen)
{
    if (stripWidth > screen)
        return screen;
    if (stripWidth < 501)
        return 600;
    return stripWidth + 10;
}

bool PictureChoiceCreated() { return created && pictureChoiceInstance; }
TfmValg *fmValg() { return pictureChoiceInstance; }
// A hidden strip still exists but picks nothing, so visibility decides whether clicks in the
// project count as picks.
bool PictureChoicePicking() { return PictureChoiceCreated() && pictureChoiceInstance->isVisible(); }

// ---- Thumbnail -------------------------------------------------------------------------

ChoiceThumb::ChoiceThumb(QWidget *parent, const QString &name, const QString &list)
    : QLabel(parent)
    , listName(list)
{
    // The object name is also the name of the page object's ini section, while `listName` is the
    // stem of the slideshow files. For a picture they are equal; for a GIF named "Anim" they are
    // "BAnim10000" and "Anim10000".
    setObjectName(name);
    setScaledContents(true);
    setToolTip(core::TranslateText(QStringLiteral("Dobbeltklik for at slette")));
}

void ChoiceThumb::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // The thumbnail does not delete itself here, as it is still inside its own event handler. The
    // strip removes it a moment later.
    Q_EMIT doubleClicked(this);
}

// ---- The strip -------------------------------------------------------------------------

TfmValg::TfmValg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmValg"));
    setWindowTitle(QStringLiteral("Billedvalg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Has to run before setMenuBar, because it makes MainMenu1.
    createMenus();
    layout->setMenuBar(MainMenu1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The strip's width is set by hand as thumbnails come and go, so the scroll area must not
    // resize it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An always present bar has a fixed place in the height that fitHeight works out.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("Strip"));
    strip->resize(0, ChoiceThumbHeight);
    ScrollBox1->setWidget(strip);
    layout->addWidget(ScrollBox1);
    layout->addStretch();

    tiBilledvalg = new platform::Timer(this);
    tiBilledvalg->setObjectName(QStringLiteral("tiBilledvalg"));
    tiBilledvalg->setInterval(50);
    connect(tiBilledvalg, &platform::Timer::timeout, this, [this] { finishRemoval(); });
    move(0, 0);
    resize(600, 100);
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TfmValg::~TfmValg()
{
    // The test keeps a strip that is not the registered one from clearing the shared pointer.
    if (pictureChoiceInstance == this) {
        pictureChoiceInstance = nullptr;
        created = false;
    }
}

// The object names given here are what the caption texts are matched against. Return, Arrange and
// Print start hidden, since they belong to the view of the picked-pictures page.
void TfmValg::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The bar stays inside the window on every platform, where fitHeight counts its height.
    MainMenu1->setNativeMenuBar(false);
    // Serves the items whose slot takes no arguments. The three arranging items are connected by
    // hand because each passes its own step.
    auto action = [this](const char *name, QWidget *menu, void (TfmValg::*slot)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        menu->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    miSlideshow = action("miSlideshow", MainMenu1, &TfmValg::miSlideshowClick);
    VisSide1 = action("VisSide1", MainMenu1, &TfmValg::VisSide1Click);
    Retur1 = action("Retur1", MainMenu1, &TfmValg::Retur1Click);
    Retur1->setVisible(false);
    SletAlt1 = action("SletAlt1", MainMenu1, &TfmValg::SletAlt1Click);
    Indstillinger1 = new QMenu(MainMenu1);
    Indstillinger1->setObjectName(QStringLiteral("Indstillinger1"));
    MainMenu1->addMenu(Indstillinger1);
    Visvedprojektstart1 = action("Visvedprojektstart1", Indstillinger1, &TfmValg::Visvedprojektstart1Click);
    Visvedprojektstart1->setCheckable(true);
    Diverse1 = new QMenu(MainMenu1);
    Diverse1->setObjectName(QStringLiteral("Diverse1"));
    MainMenu1->addMenu(Diverse1);
    Diverse1->menuAction()->setVisible(false);
    Arranger2 = new QAction(this);
    Arranger2->setObjectName(QStringLiteral("Arranger2"));
    Diverse1->addAction(Arranger2);
    // The steps change the size divisor: 0 keeps it and just arranges again, 1 makes the pictures
    // smaller and -1 larger.
    connect(Arranger2, &QAction::triggered, this, [this] { ArrangePickedPictures(0); });
    Mindre1 = new QAction(this);
    Mindre1->setObjectName(QStringLiteral("Mindre1"));
    Diverse1->addAction(Mindre1);
    connect(Mindre1, &QAction::triggered, this, [this] { ArrangePickedPictures(1); });
    Strre1 = new QAction(this);
    Strre1->setObjectName(QStringLiteral("Strre1"));
    Diverse1->addAction(Strre1);
    connect(Strre1, &QAction::triggered, this, [this] { ArrangePickedPictures(-1); });
    Kopiertilside1 = action("Kopiertilside1", Diverse1, &TfmValg::Kopiertilside1Click);
    Print1 = action("Print1", MainMenu1, &TfmValg::Print1Click);
    Print1->setVisible(false);
    Hjlp1 = action("Hjlp1", MainMenu1, &TfmValg::Hjlp1Click);
    // Menus are found by their menu action's name too.
    Indstillinger1->menuAction()->setObjectName(QStringLiteral("Indstillinger1"));
    Diverse1->menuAction()->setObjectName(QStringLiteral("Diverse1"));
    // Comes last, when all items have the names by which their captions are found.
    ApplyCaptionTexts(this, valgCaptions());
}

QString TfmValg::Temp10000()
{
    // The closing slash matters, as file names are appended to the result directly.
    return core::GetAppDataFolder() + QStringLiteral("Temp10000/");
}

// Thumbnails come in the order they were added, which is also their order in the strip and on the
// page. One waiting for removal is left out, so it gets no place in the layout or in the page's
// object list.
QList<ChoiceThumb *> TfmValg::thumbs() const
{
    QList<ChoiceThumb *> list;
    for (QObject *child : ScrollBox1->widget()->children())
        if (auto *thumb = qobject_cast<ChoiceThumb *>(child); thumb && thumb != PickedThumb)
            list << thumb;
    return list;
}

// The Return item is visible only while the picked-pictures page is being shown, so it tells which
// of the two titles applies.
void TfmValg::TranslateValgForm()
{
    ApplyCaptionTexts(this, valgCaptions());
    setWindowTitle(Retur1->isVisible()
                       ? core::TranslateText(QStringLiteral("Billedvalg - Arranger de valgte billeder før udprintning!!"))
                       : pickingCaption());
}

// The box gets exactly the room for a thumbnail, its frame and the scroll bar, and `extra` is
// slack below it. The window's width is left as it is.
void TfmValg::fitHeight(int extra)
{
    const int boxHeight =
        ChoiceThumbHeight + 2 * ScrollBox1->frameWidth() + ScrollBox1->horizontalScrollBar()->sizeHint().height();
    ScrollBox1->setFixedHeight(boxHeight);
    ScrollBox1->widget()->resize(qMax(ChoiceStripWidth, 1), ChoiceThumbHeight);
    resize(width(), MainMenu1->sizeHint().height() + boxHeight + extra);
}

// Each showing begins with an empty collection: the temporary files and the list go, and the
// slideshow item is off until the first pick.
void TfmValg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (MainWindowServices *w = mainWindow()) {
        // Setting the check mark from code does not emit `triggered`, so Visvedprojektstart1Click
        // does not run and write the value back.
        Visvedprojektstart1->setChecked(
            w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("Billedvalg"), false));
        // A run that ended without closing the strip leaves its page and copies behind.
        if (w->ProjectIni().sectionExists(kPickedSection) && w->CurrentPage() != kPickedPicturesPage)
            DeletePage(true, kPickedPicturesPage);
    }
    setWindowTitle(pickingCaption());
    setGeometry(0, 0, 600, height());
    // The pending removal is called off before the thumbnails go, so the timer cannot act on a
    // deleted one.
    PickedThumb = nullptr;
    tiBilledvalg->stop();
    freeThumbs();
    fitHeight(10);
    TranslateValgForm();
    if (QDir(Temp10000()).exists())
        core::ShellDeleteFiles(Temp10000(), core::GetAppDataFolder());
    // Having no list differs from having an empty one: miSlideshowClick does nothing without a
    // list.
    SelectedImagesStringlist.reset();
    miSlideshow->setEnabled(false);
}

void TfmValg::freeThumbs()
{
    for (QObject *child : ScrollBox1->widget()->children())
        if (auto *thumb = qobject_cast<ChoiceThumb *>(child))
            delete thumb;
    PickedThumb = nullptr;
    // The next addThumb takes its left edge from this width, so a new collection starts at 0.
    ChoiceStripWidth = 0;
    ScrollBox1->widget()->resize(1, ChoiceThumbHeight);
}

// The shared last part of both picks. The geometry is read from `objectName`, the page object and
// thumbnail are called `pageName`, and the slideshow files go by `listName`. The callers have
// checked that the main window exists.
void TfmValg::addThumb(const QString &objectName, const QString &pageName, const QString &listName,
                       const QImage &picture, const QString &listEntry, const QString &fileExt)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &ini = w->ProjectIni();
    auto *thumb = new ChoiceThumb(ScrollBox1->widget(), pageName, listName);
    thumb->setPixmap(QPixmap::fromImage(picture));
    // The new thumbnail starts where the strip ended, and 3 pixels are left after it: one 130 wide
    // at 0 puts the next at 133.
    const int left = ChoiceStripWidth;
    ChoiceStripWidth += picture.width() + 3;
    ScrollBox1->widget()->resize(ChoiceStripWidth, ChoiceThumbHeight);
    thumb->setGeometry(left, 0, picture.width(), ChoiceThumbHeight);
    thumb->show();
    connect(thumb, &ChoiceThumb::doubleClicked, this, &TfmValg::RemoveThumb);
    resize(ChoiceWindowWidth(ChoiceStripWidth, screenWidth()), height());
    fitHeight(5);

    // The copy takes over the original's place and size, with 0 for a key the original lacks.
    for (const char *key : {"width", "top", "height", "left"})
        ini.writeInteger(pageName, QLatin1String(key), ini.readInteger(objectName, QLatin1String(key), 0));
    ini.writeString(pageName, QStringLiteral("fileext"), fileExt);
    // Builds the page's object list from the strip, so the thumbnail must already be in it. The
    // file is saved right after, with the new section and the list together.
    writePageObjects();
    core::ReportWrite(ini.updateFile());
    ScrollBox1->horizontalScrollBar()->setValue(ScrollBox1->horizontalScrollBar()->maximum());

    if (!SelectedImagesStringlist)
        SelectedImagesStringlist.emplace();
    SelectedImagesStringlist->append(listEntry);
    // The folder is made here, so the callers copy their slideshow files into it only after
    // addThumb has returned.
    QDir().mkpath(Temp10000());
    saveList();
    miSlideshow->setEnabled(!SelectedImagesStringlist->isEmpty());
}

void TfmValg::PickPicture(QWidget *picture)
{
    MainWindowServices *w = mainWindow();
    // Objects on the picked-pictures page are themselves copies of picks and are not picked again.
    if (!w || !picture || w->CurrentPage() == kPickedPicturesPage)
        return;
    const QString name = picture->objectName();
    const QString pageName = name + kSuffix;
    // A picture is picked once. A thumbnail still waiting for its removal counts too, so a new
    // pick in that moment is ignored.
    if (ScrollBox1->widget()->findChild<ChoiceThumb *>(pageName, Qt::FindDirectChildrenOnly))
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString ext = ini.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    // The project's files are found whatever their letter case; one linked out of the
    // project is not picked.
    const QString source = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), name + ext);
    if (source.isEmpty())
        return;

    // The thumbnail keeps the picture's proportions at the strip's height; the picture is
    // decoded at reduced size, so a large picture costs little. A picture that cannot be
    // read has nothing to show in the strip and is not picked.
    const QSize full = QImageReader(source).size();
    if (!full.isValid() || full.isEmpty())
        return;
    // A picture twice as wide as it is high gets twice ChoiceThumbHeight as its width. The lower
    // limit of 1 keeps a very narrow one from vanishing.
    const int width = qMax(1, qRound(ChoiceThumbHeight / (double(full.height()) / full.width())));
    core::pictures::Bitmap bitmap;
    if (!core::pictures::ExtractShellThumbnail(bitmap, source, width, ChoiceThumbHeight) || bitmap.image.isNull())
        return;
    // The extracted thumbnail may have another size than asked for and is then stretched to the
    // exact one, since the strip is laid out by the picture's width.
    QImage shown = bitmap.image.size() == QSize(width, ChoiceThumbHeight)
                       ? bitmap.image
                       : bitmap.image.scaled(width, ChoiceThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The transparent colour is applied to the thumbnail alone. The copied file keeps its pixels,
    // and the page object gets the setting through its own keys below.
    if (ini.readBool(name, QStringLiteral("Transperant"), false)) {
        auto png = core::pictures::PngPicture::fromBitmap(shown.convertToFormat(QImage::Format_RGB888));
        core::pictures::SetPngTransparentColor(
            png, true, core::pictures::ColorRef(ini.readInteger(name, QStringLiteral("TransperantColor"), 16711935)),
            255);
        shown = png.toImage();
    }

    QFile::copy(source, picturesFolder(*w) + pageName + ext);
    // Written before addThumb, whose saving of the project file then includes both keys.
    ini.writeBool(pageName, QStringLiteral("Transperant"), ini.readBool(name, QStringLiteral("Transperant"), false));
    ini.writeInteger(pageName, QStringLiteral("TransperantColor"),
                     ini.readInteger(name, QStringLiteral("TransperantColor"), 16711935));
    addThumb(name, pageName, pageName, shown, pageName + ext, ext);

    QFile::copy(source, Temp10000() + pageName + ext);
    copyObjectSounds(*w, name, pageName);
}

// A GIF is split in two: the page gets a still PNG named with a leading "B", while the slideshow
// gets the GIF file itself under the plain name.
void TfmValg::PickGifPicture(QWidget *gif)
{
    MainWindowServices *w = mainWindow();
    if (!w || !gif || w->CurrentPage() == kPickedPicturesPage)
        return;
    const QString name = gif->objectName();
    const QString listName = name + kSuffix;
    const QString pageName = QStringLiteral("B") + listName;
    if (ScrollBox1->widget()->findChild<ChoiceThumb *>(pageName, Qt::FindDirectChildrenOnly))
        return;
    const QString source = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), name + QStringLiteral(".gif"));
    core::pictures::Bitmap frame;
    if (source.isEmpty() || !core::pictures::LoadPictureAsBitmap(source, frame) || frame.image.isNull())
        return;
    const int width =
        qMax(1, qRound(ChoiceThumbHeight / (double(frame.image.height()) / frame.image.width())));
    // The target image is made at the thumbnail's size beforehand, and the frame is resampled into
    // it.
    QImage shown(width, ChoiceThumbHeight, frame.image.format());
    core::pictures::ResampleBitmap(frame.image, shown);
    const QString still = picturesFolder(*w) + pageName + QStringLiteral(".png");
    // Tested before anything is recorded, so a refused file leaves no thumbnail, section or list
    // entry behind.
    if (!core::MayWriteProjectDataFile(w->DataFolder(), still))
        return;
    // The still is saved from the whole frame, not from the reduced thumbnail.
    core::ReportWrite(core::pictures::SaveBitmapByExtension(frame, still));
    addThumb(name, pageName, listName, shown, listName + QStringLiteral(".gif"), QStringLiteral(".png"));

    QFile::copy(source, Temp10000() + listName + QStringLiteral(".gif"));
    copyObjectSounds(*w, name, listName);
}

// The file is rewritten from the start each time, one UTF-8 name per line with CR LF. With no list
// it comes out empty, and if it cannot be opened the command goes on without it.
void TfmValg::saveList()
{
    QFile file(Temp10000() + QStringLiteral("Picturelist.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString &entry : SelectedImagesStringlist.value_or(QStringList()))
        file.write(entry.toUtf8() + "\r\n");
}

// Names are separated by blanks with one at the end, as in "Foto10000 BAnim10000 ". An empty strip
// gives an empty value.
void TfmValg::writePageObjects()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QString objects;
    for (ChoiceThumb *thumb : thumbs())
        objects += thumb->objectName() + QLatin1Char(' ');
    w->ProjectIni().writeString(kPickedSection, QStringLiteral("Objstr"), objects);
}

// The first stage of a removal: the slideshow's files and list entry go at once, while the
// thumbnail and its page object wait for finishRemoval. Another double click during the wait is
// ignored.
void TfmValg::RemoveThumb(ChoiceThumb *thumb)
{
    if (PickedThumb || !thumb)
        return;
    PickedThumb = thumb;
    // The thumbnail sent the signal from its own mouse event, so deleting it here would pull it
    // away under its running handler. The timer lets that handler return first.
    tiBilledvalg->start(50);
    // A picked GIF's entry and copies carry the GIF's own name, not its thumbnail's.
    for (const char *ext : kCopyExtensions)
        QFile::remove(Temp10000() + thumb->listName + QLatin1String(ext));
    if (SelectedImagesStringlist) {
        // Entries are compared without their extension: the list name "Anim10000" removes
        // "Anim10000.gif".
        SelectedImagesStringlist->removeIf([&](const QString &entry) { return entryStem(entry) == thumb->listName; });
        saveList();
    }
}

// The second stage, run by the timer or directly by closeEvent. With nothing waiting it just stops
// the timer.
void TfmValg::finishRemoval()
{
    tiBilledvalg->stop();
    ChoiceThumb *thumb = PickedThumb;
    if (!thumb)
        return;
    if (MainWindowServices *w = mainWindow()) {
        core::IniDocument &ini = w->ProjectIni();
        // The extension has to be read before the section is erased, or a .jpg copy would be
        // looked for as .bmp and stay in the folder.
        const QString ext = ini.readString(thumb->objectName(), QStringLiteral("fileext"), QStringLiteral(".bmp"));
        ini.eraseSection(thumb->objectName());
        QFile::remove(picturesFolder(*w) + thumb->objectName() + ext);
    }
    // Cleared before the delete, so no pointer to the dead thumbnail is left and the next double
    // click is accepted again.
    PickedThumb = nullptr;
    delete thumb;
    layoutStrip();
    writePageObjects();
    fitHeight(5);
}

// Closes the gap a removed thumbnail left by placing the others anew from 0. The scroll position
// is put back afterwards, and the bar limits it to the now shorter range.
void TfmValg::layoutStrip()
{
    const int scroll = ScrollBox1->horizontalScrollBar()->value();
    ChoiceStripWidth = 0;
    for (ChoiceThumb *thumb : thumbs()) {
        thumb->move(ChoiceStripWidth, 0);
        ChoiceStripWidth += thumb->width() + 3;
    }
    ScrollBox1->widget()->resize(qMax(ChoiceStripWidth, 1), ChoiceThumbHeight);
    ScrollBox1->horizontalScrollBar()->setValue(scroll);
    resize(ChoiceWindowWidth(ChoiceStripWidth, screenWidth()), height());
}

void TfmValg::miSlideshowClick()
{
    if (!QDir(Temp10000()).exists() || !SelectedImagesStringlist)
        return;
    // After every pick has been removed the list still exists but is empty, and it is passed on
    // like that.
    pictureChoiceNeighbours().ShowSlideshow(Temp10000(), *SelectedImagesStringlist);
}

void TfmValg::VisSide1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    miSlideshow->setVisible(false);
    VisSide1->setEnabled(false);
    Retur1->setEnabled(false);
    // Already on the picked-pictures page, as when Print1Click is used from there: the page is
    // neither shown again nor rearranged, so pictures moved by hand keep their places.
    if (w->CurrentPage() == kPickedPicturesPage) {
        VisSide1->setVisible(false);
        Retur1->setVisible(true);
        Diverse1->menuAction()->setVisible(true);
        VisSide1->setEnabled(true);
        Print1->setEnabled(true);
        return;
    }
    // Stored before the page changes, because returnToLastPage needs the page the user came from.
    core::SettingsIni().writeInteger(kQtb, kLastSelectPage, w->CurrentPage());
    w->setCurrentPage(kPickedPicturesPage);
    w->ShowPage();
    if (QWidget *arrow = w->Frem())
        arrow->hide();
    if (QWidget *arrow = w->Tilbage())
        arrow->hide();
    VisSide1->setVisible(false);
    Retur1->setVisible(true);
    Diverse1->menuAction()->setVisible(true);
    Print1->setVisible(true);
    VisSide1->setEnabled(true);
    Retur1->setEnabled(true);
    setWindowTitle(core::TranslateText(QStringLiteral("Billedvalg - Arranger de valgte billeder før udprintning!!")));
    // Arranging acts on the current page's objects, so it comes after ShowPage.
    ArrangePickedPictures(0);
}

// Works in three passes: scale each picture to one common height, place them in rows from the top
// left, then move the whole block to the middle. On any other page it does nothing, so ordinary
// pages are not rearranged.
void TfmValg::ArrangePickedPictures(int divisorStep)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->CurrentPage() != kPickedPicturesPage)
        return;
    setChoiceSizeDivisor(sizeDivisor + divisorStep);
    QWidget *form = w->Form();
    // The rows are laid out by the form's outer size, frame included, and the centring uses its
    // inner size.
    const int W = form->frameGeometry().width();
    const int H = form->frameGeometry().height();
    const int CW = form->width();
    const int CH = form->height();

    QList<QWidget *> pictures;
    w->DeselectAllObjects();
    for (ChoiceThumb *thumb : thumbs()) {
        // A thumbnail whose object cannot be selected on the page is passed over, and so is a
        // control that is not an image.
        if (!SelectObjectByName(thumb->objectName()))
            continue;
        QWidget *control = w->SelectObject().Ctrl;
        if (!qobject_cast<controls::TImage2 *>(control) || control->width() < 1)
            continue;
        // With a form 800 high and divisor 4 each picture becomes 200 high, and one that was 300 x
        // 150 becomes 400 wide. One step of "Mindre" makes the divisor 5 and the height 160.
        const int height = H / sizeDivisor;
        const int width = qRound(height / (double(control->height()) / control->width()));
        control->resize(width, height);
        pictures << control;
    }
    w->DeselectAllObjects();

    // The margins are a fifteenth of the width and an eighth of the height: a form of 1500 x 800
    // starts the first row at 100, 100.
    int x = W / 15;
    int y = H / 8;
    for (QWidget *control : pictures) {
        // A picture that would reach the right edge starts a new row. All have the same height, so
        // this picture's own height serves as the row's.
        if (x + control->width() + 5 >= W) {
            y += control->height() + 5;
            x = W / 15;
        }
        control->move(x, y);
        WriteImageObjectKeys(control);
        x += control->width() + 5;
    }
    w->DeselectAllObjects();

    int right = 0;
    int bottom = 0;
    for (QWidget *control : pictures) {
        right = qMax(right, control->x() + control->width());
        bottom = qMax(bottom, control->y() + control->height());
    }
    // Centres the block between its left margin and `right`. With both widths 1500 and `right` at
    // 900, the shift is (1500 - 1000) / 2 = 250, and the block from 100 to 900 moves to 350 to
    // 1150, with 350 free on each side.
    const int dx = (CW - (right + W / 15)) / 2;
    const int dy = (CH - (bottom + H / 8)) / 2;
    for (QWidget *control : pictures) {
        // Each direction is centred only if the block fits in it. A block higher than the form
        // keeps its top margin instead of being pushed out above.
        if (bottom - H / 8 < CH)
            control->move(control->x(), control->y() + dy);
        if (right - W / 15 < CW)
            control->move(control->x() + dx, control->y());
        // Written again because the row pass stored the places before the shift.
        WriteImageObjectKeys(control);
    }
    w->DeselectAllObjects();
}

// A missing stored page reads as the current one. With no pages listed at all, the stored number
// is used as it stands.
void TfmValg::returnToLastPage()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const int last = core::SettingsIni().readInteger(kQtb, kLastSelectPage, w->CurrentPage());
    // A stored page that is gone, or the picked-pictures page itself, leaves the first page.
    const bool known = last != kPickedPicturesPage && pageList().lists.numbers.contains(QString::number(last));
    const std::optional<int> first = pageList().lists.numberAt(0);
    w->setCurrentPage(known ? last : first.value_or(last));
    w->ShowPage();
}

void TfmValg::Retur1Click()
{
    VisSide1->setEnabled(false);
    Retur1->setEnabled(false);
    // Comes before ResetPictureChoiceMode, which deletes the stored page number read here.
    returnToLastPage();
    ResetPictureChoiceMode();
}

// Puts the menu and title back to picking and forgets the stored page. The picks stay, so the page
// can be shown again.
void TfmValg::ResetPictureChoiceMode()
{
    core::SettingsIni().deleteKey(kQtb, kLastSelectPage);
    VisSide1->setVisible(true);
    miSlideshow->setVisible(true);
    Retur1->setVisible(false);
    Retur1->setEnabled(true);
    VisSide1->setEnabled(true);
    Print1->setVisible(false);
    Diverse1->menuAction()->setVisible(false);
    setWindowTitle(pickingCaption());
}

// The shared part of clearing and closing. The Print and Arrange items are left to the callers,
// which hide them afterwards.
void TfmValg::leavePickedPage()
{
    VisSide1->setVisible(true);
    miSlideshow->setVisible(true);
    Retur1->setVisible(false);
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The order counts: the editor leaves the page before it is deleted, and the stored page
    // number is deleted last because the return reads it.
    if (w->CurrentPage() == kPickedPicturesPage)
        returnToLastPage();
    if (w->ProjectIni().sectionExists(kPickedSection))
        DeletePage(true, kPickedPicturesPage);
    core::SettingsIni().deleteKey(kQtb, kLastSelectPage);
}

void TfmValg::SletAlt1Click()
{
    // A thumbnail waiting for removal is not among thumbs(), so it is asked for separately.
    if (thumbs().isEmpty() && !PickedThumb)
        return;
    // Stopped first, so a waiting removal cannot run in the middle of the clearing.
    tiBilledvalg->stop();
    freeThumbs();
    fitHeight(5);
    leavePickedPage();
    resize(600, height());
    if (QDir(Temp10000()).exists())
        core::ShellDeleteFiles(Temp10000(), core::GetAppDataFolder());
    SelectedImagesStringlist.reset();
    Print1->setVisible(false);
    Diverse1->menuAction()->setVisible(false);
    setWindowTitle(pickingCaption());
}

void TfmValg::closeEvent(QCloseEvent *event)
{
    // A waiting removal is finished now, while its section still exists to give the file's
    // extension, because the page is deleted next. The slideshow's files are not cleared here but
    // at the next showing.
    if (PickedThumb)
        finishRemoval();
    leavePickedPage();
    Print1->setVisible(false);
    Diverse1->menuAction()->setVisible(false);
    QWidget::closeEvent(event);
}

void TfmValg::Visvedprojektstart1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The item has already changed its check mark when this runs, so the new state is stored. The
    // routine registered in ConnectPictureChoice reads it to decide whether to show the strip.
    w->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("Billedvalg"), Visvedprojektstart1->isChecked());
}

// The objects are copied before the new page is made, because selecting and copying work on the
// page shown now. Each test that fails leaves before a page is inserted.
void TfmValg::Kopiertilside1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
        return;
    }
    if (!w->FirstObject()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Der er intet at kopiere!!")));
        return;
    }
    // The copied objects go straight to the paste: the user's clipboard is left alone.
    w->DeselectAllObjects();
    pictureChoiceNeighbours().SelectAllObjects();
    const QStringList copied = pictureChoiceNeighbours().CopySelectedObjects();
    // A copy that took nothing would leave an empty page under the name asked for.
    if (copied.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Der er intet at kopiere!!")));
        return;
    }
    const std::optional<QString> pageName =
        core::dialogs().input(core::TranslateText(QStringLiteral("Sidenavn")),
                              core::TranslateText(QStringLiteral("Skriv sidenavn!!")),
                              core::TranslateText(QStringLiteral("Billedvalg")));
    // A cancelled name is a cancelled command: no page.
    if (!pageName)
        return;
    // If no page was inserted, the picks, the page shown and the menu stay as they are.
    if (!pictureChoiceNeighbours().InsertPickedPicturesPage(*pageName))
        return;
    const auto &numbers = pageList().lists.numbers;
    // Goes to the last but one page in the list: with four pages that is index 2. With fewer than
    // two the current page stays.
    if (numbers.size() >= 2) {
        if (const std::optional<int> page = pageList().lists.numberAt(numbers.size() - 2))
            w->setCurrentPage(*page);
    }
    w->ShowPage();
    // The paste follows ShowPage, so the copies land on the page just chosen.
    pictureChoiceNeighbours().PasteCopiedObjects(copied);
    ResetPictureChoiceMode();
}

void TfmValg::Print1Click()
{
    // Makes sure the picked-pictures page is shown before printing, and arranges it if the user
    // was on another page.
    VisSide1Click();
    pictureChoiceNeighbours().PrintPage();
}

void TfmValg::Hjlp1Click() { core::ShowContextHelp(QStringLiteral("24")); }

// ---- Entries ---------------------------------------------------------------------------

namespace {

// Makes the strip at the first call and returns the same one afterwards, so its users need not
// care who opened it first.
TfmValg *makeStrip()
{
    if (!pictureChoiceInstance) {
        // Owned by the main window, so the strip goes with it.
        MainWindowServices *w = mainWindow();
        pictureChoiceInstance = new TfmValg(w ? w->Form() : nullptr);
        // Closing just hides the strip, so the pointer stays valid for the next opening.
        pictureChoiceInstance->setAttribute(Qt::WA_DeleteOnClose, false);
        registerCaptionRoutine(QStringLiteral("TfmValg"), pictureChoiceInstance, [f = pictureChoiceInstance] { f->TranslateValgForm(); });
    }
    created = true;
    keepToolWindowRegistered(QStringLiteral("TfmValg"), pictureChoiceInstance);
    return pictureChoiceInstance;
}

} // namespace

void BilledValg1Click()
{
    if (StartFormVisible())
        return;
    // Has to be asked before makeStrip, which sets the flag it reads.
    const bool firstUse = !PictureChoiceCreated();
    TfmValg *strip = makeStrip();
    if (firstUse || !strip->isVisible())
        strip->show();
    else
        strip->close();
}

// Opens without toggling: a strip already visible stays as it is and keeps its picks.
void ShowPictureChoice()
{
    makeStrip()->show();
}

// A hidden strip is left alone, so its closing steps are not run a second time.
void ClosePictureChoice()
{
    if (PictureChoicePicking())
        pictureChoiceInstance->close();
}

// The entry for clicks on project objects. Controls that are neither a GIF nor an image are
// ignored, and so is every click while the strip is hidden.
void PickPictureObject(QWidget *control)
{
    if (!PictureChoicePicking() || !control)
        return;
    if (qobject_cast<controls::TGif *>(control))
        pictureChoiceInstance->PickGifPicture(control);
    else if (qobject_cast<controls::TImage2 *>(control))
        pictureChoiceInstance->PickPicture(control);
}

// Needs just an existing strip, visible or not, so a hidden one also has its menu put right.
void ResetPictureChoiceMode()
{
    if (pictureChoiceInstance)
        pictureChoiceInstance->ResetPictureChoiceMode();
}

// The menu item is connected if the form has it. The registered routine reads the project's
// setting when it runs, not now, so it follows the project open at that time.
void ConnectPictureChoice(QWidget &form)
{
    if (QAction *item = MainMenuItem(&form, "Billedvalg1"))
        QObject::connect(item, &QAction::triggered, &form, [] { BilledValg1Click(); });
    registerProjectPriming(ProjectPriming::PictureChoice, QStringLiteral("Billedvalg"), [] {
        MainWindowServices *w = mainWindow();
        if (w && w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("Billedvalg"), false))
            ShowPictureChoice();
    });
}

} // namespace quorelle::editor
