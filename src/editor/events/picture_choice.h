#pragma once

#include <functional>

#include "editor/common/editor_page_list.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAction;
class QCloseEvent;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QScrollArea;
class QShowEvent;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {


/// One picked picture in the strip, named like its copy on the picked-pictures page.
class ChoiceThumb : public QLabel
{
    Q_OBJECT
public:
    ChoiceThumb(QWidget *parent, const QString &name, const QString &listName);
    /// The name under which the list entry and the per-user copies are kept: the page
    /// object's name, or for a picked GIF the GIF's own name + "10000" (without the "B").
    QString listName;

Q_SIGNALS:
    void doubleClicked(ChoiceThumb *thumb);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

/// "Billedvalg": gathers thumbnails of the pictures clicked anywhere in the project, shows
/// the picked pictures on a page of their own to be arranged and printed, copies them to a
/// new page or shows them as a slideshow. Stays on top.
class TfmValg : public QWidget
{
    Q_OBJECT
public:
    explicit TfmValg(QWidget *parent = nullptr);
    ~TfmValg() override;

    static constexpr int ChoiceThumbHeight = 60;

    QMenuBar *MainMenu1 = nullptr;
    QAction *miSlideshow = nullptr;
    QAction *VisSide1 = nullptr;
    QAction *Retur1 = nullptr;
    QAction *SletAlt1 = nullptr;
    QMenu *Indstillinger1 = nullptr;
    QAction *Visvedprojektstart1 = nullptr;
    QMenu *Diverse1 = nullptr;
    QAction *Arranger2 = nullptr;
    QAction *Mindre1 = nullptr;
    QAction *Strre1 = nullptr;
    QAction *Kopiertilside1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *Hjlp1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    platform::Timer *tiBilledvalg = nullptr;

    /// One entry per picked picture ("<name>10000" + extension) in picking order; none
    /// while nothing is picked.
    std::optional<QStringList> SelectedImagesStringlist;
    int ChoiceStripWidth = 0;
    /// The thumbnail whose removal waits for tiBilledvalg.
    ChoiceThumb *PickedThumb = nullptr;

    /// The thumbnails in strip order.
    QList<ChoiceThumb *> thumbs() const;

    void PickPicture(QWidget *picture);
    void PickGifPicture(QWidget *gif);
    void ResetPictureChoiceMode();
    void TranslateValgForm();

    void miSlideshowClick();
    void VisSide1Click();
    void Retur1Click();
    void SletAlt1Click();
    void Visvedprojektstart1Click();
    /// "Centrer" (0), "Mindre" (+1), "Større" (-1): sizes, arranges and centres the
    /// pictures on the picked-pictures page.
    void ArrangePickedPictures(int divisorStep);
    void Kopiertilside1Click();
    void Print1Click();
    void Hjlp1Click();
    /// Starts the removal of a thumbnail (its double click).
    void RemoveThumb(ChoiceThumb *thumb);

    /// The folder with the copies of the picked pictures and their sounds, and the list.
    static QString Temp10000();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addThumb(const QString &objectName, const QString &pageName, const QString &listName, const QImage &picture,
                  const QString &listEntry, const QString &fileExt);
    void finishRemoval();
    void layoutStrip();
    void fitHeight(int extra);
    void writePageObjects();
    void saveList();
    void returnToLastPage();
    void leavePickedPage();
    void freeThumbs();
    void createMenus();
};

/// The picture-choice value kept between showings: the page height divided by it gives
/// the height of the pictures on the picked-pictures page (never below 2).
int ChoiceSizeDivisor();
void setChoiceSizeDivisor(int divisor);

/// The strip's window width for a strip of `stripWidth` on a screen `screenWidth` wide.
int ChoiceWindowWidth(int stripWidth, int screenWidth);
/// The screen width the strip lays out against; 0 (the default) uses the real screen.
/// Tests set a screen of their own.
void setChoiceScreenWidth(int width);

/// True once the strip has been made (it is made on first use and kept).
bool PictureChoiceCreated();
/// The strip when it has been made.
TfmValg *fmValg();
/// True while the strip is made and shows: a picture clicked anywhere is picked.
bool PictureChoicePicking();

/// The main window's and tool window's picture-choice command: makes and shows the strip on
/// first use, afterwards shows or hides it. Nothing while the start dialog shows.
void BilledValg1Click();
/// Shows the strip, making it when needed (a project that asks for it at its start).
void ShowPictureChoice();
/// Closes the strip when it is made and visible (the editor's shutdown).
void ClosePictureChoice();

/// The picture mouse road's pick: a picture or GIF object clicked while the strip picks.
void PickPictureObject(QWidget *control);
void ResetPictureChoiceMode();

/// Joins the strip to the main window: the hidden menu's "Billedvalg1" and the project
/// start that shows the strip.
void ConnectPictureChoice(QWidget &form);

/// The routines of the windows above this folder that the default `PictureChoiceNeighbours`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct PictureChoiceRoutines
{
    std::function<void()> printPage;
    std::function<void()> selectAllObjects;
};

/// The slots the windows fill; the default neighbours call through them.
PictureChoiceRoutines &pictureChoiceRoutines();

/// What the strip asks of windows built elsewhere; the stand-ins do nothing until their
/// owners take them over here.
class PictureChoiceNeighbours
{
public:
    virtual ~PictureChoiceNeighbours();
    /// The slideshow of the picked pictures (their copies in `folder`, in list order).
    virtual void ShowSlideshow(const QString &folder, const QStringList &pictures);
    /// The main window's print command.
    virtual void PrintPage();
    /// The tool window's copy of the selected objects, handed back as they are to paste.
    virtual QStringList CopySelectedObjects();
    /// The tool window's paste of objects copied by CopySelectedObjects onto the shown page.
    virtual void PasteCopiedObjects(const QStringList &copied);
    /// Selects every object of the page (`SelectAllObjects`).
    virtual void SelectAllObjects();
    /// Inserts a new page of that name for the picked pictures and shows it; false when no
    /// page was made.
    virtual bool InsertPickedPicturesPage(const QString &pageName);
};

PictureChoiceNeighbours &pictureChoiceNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setPictureChoiceNeighbours(PictureChoiceNeighbours *neighbours);

} // namespace quorelle::editor
