#pragma once

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorelle::test {

/// The tasks a learner with two switches plays (no automatic scanning: Down selects, Up moves
/// the frame), as both programs play them. Page 1: a memory game of two pairs, K1S1 and K2S1
/// "Sol", K3S1 and K4S1 "Maane", dealt unshuffled, that turns to page 3 when solved. Page 2: a
/// spelling page of "kat" whose scan list holds the picture field K1S2, the letter keys K2S2
/// "t", K3S2 "s", K4S2 "k", K5S2 "a" and the forward arrow; the answer field T1S2 turns to
/// page 3 when spelled. Page 3: a crossword of one word to place, the word K1S3 "kat" and its
/// place Q1S3 in the scan list. `morePages` follows with page 4 on; `pages` is the page count.
inline QString switchTasksProject(int pages, const QString &morePages)
{
    return QStringLiteral("[ScreenRes]\nHeight=768\nWidth=1024\n[Project]\nAutoScan=0\n[Siden]\nMaxSidetal=%1\n")
               .arg(pages)
           + QStringLiteral(R"([Side1]
Objstr=K1S1 K2S1 K3S1 K4S1
ScanType=FreeStyle
SkanObjstr=K1S1 K2S1 K3S1 K4S1
WaitForPS=0
BlendMemoryCards=0
MemoryDelay=1000
GoToMemoryPage=3
[K1S1]
left=20
top=100
width=100
height=100
MemValue=1
MemAorB=A
Caption=Sol
[K2S1]
left=140
top=100
width=100
height=100
MemValue=1
MemAorB=B
Caption=Sol
[K3S1]
left=260
top=100
width=100
height=100
MemValue=2
MemAorB=A
Caption=Maane
[K4S1]
left=380
top=100
width=100
height=100
MemValue=2
MemAorB=B
Caption=Maane
[Side2]
Objstr=T1S2 K1S2 K2S2 K3S2 K4S2 K5S2
ScanType=FreeStyle
SkanObjstr=K1S2 K2S2 K3S2 K4S2 K5S2 Frem
WaitForPS=0
TextTarget=T1S2
[T1S2]
left=300
top=40
width=400
height=80
Readonly=0
RightText=kat
SletTekst=1
AcceptOR=1
AddSpace=0
ShowOkButton=0
ShowBackSpace=0
ShowDeleteTextButton=0
ExecuteOnlyRightOnOkButton=0
GoToRigthTextPage=3
[K1S2]
left=20
top=40
width=200
height=200
[K2S2]
left=100
top=400
width=100
height=100
Caption=t~
SendText=1
AKey=1
[K3S2]
left=220
top=400
width=100
height=100
Caption=s~
SendText=1
AKey=1
[K4S2]
left=340
top=400
width=100
height=100
Caption=k~
SendText=1
AKey=1
[K5S2]
left=460
top=400
width=100
height=100
Caption=a~
SendText=1
AKey=1
[Side3]
Objstr=K1S3 Q1S3
CWStyle=1
ScanType=FreeStyle
SkanObjstr=K1S3 Q1S3
WaitForPS=0
[K1S3]
left=10
top=10
width=60
height=30
Caption=kat
Color=16777215
[Q1S3]
AShape=1
CWV=kat
left=200
top=100
width=80
height=40
)") + morePages;
}

/// The learner's side of the tasks in either program: the switches, the clock and what is
/// seen. A fixture of each program fills the few reads and presses; the play-throughs are one.
class SwitchTaskPlayer
{
public:
    virtual ~SwitchTaskPlayer() = default;

    /// Two switches: the move key until the frame stands on `name`, then the select key.
    void selectByTwoSwitches(const char *name)
    {
        for (int steps = 0; steps < 12 && framedControl() != taskObject(name); ++steps)
            pressMoveKey();
        ASSERT_EQ(framedControl(), taskObject(name)) << name << " is never framed";
        pressSelectKey();
        passTime(1500);
    }
    /// One switch with automatic scanning: a press resumes a paused frame, the frame comes to
    /// `name` by itself, and a press there pauses and activates it.
    void selectByOneSwitch(const char *name)
    {
        if (scanPaused())
            pressSelectKey();
        for (int waited = 0; waited < 10000 && framedControl() != taskObject(name); waited += 20)
            passTime(20);
        ASSERT_EQ(framedControl(), taskObject(name)) << name << " is never framed";
        pressSelectKey();
        // A found pair's judgement can run out within the press on the test clock; it takes
        // the cards away and lets scanning go on, so only a card still shown keeps the pause.
        EXPECT_TRUE(scanPaused() || !taskObject(name)->isVisible()) << "the press paused the frame on " << name;
        passTime(1500);
    }

    /// The memory game of page 1 played to its end by `select`: each card turns when selected,
    /// a found pair goes, and the solved game turns to page 3.
    void playMemoryGame(void (SwitchTaskPlayer::*select)(const char *))
    {
        EXPECT_TRUE(caption("K1S1").isEmpty()) << "face down";
        (this->*select)("K1S1");
        EXPECT_EQ(caption("K1S1"), QStringLiteral("Sol")) << "the select turned the card";
        (this->*select)("K2S1");
        EXPECT_FALSE(taskObject("K1S1")->isVisible()) << "the pair is found";
        EXPECT_FALSE(taskObject("K2S1")->isVisible());
        EXPECT_EQ(currentPage(), 1);
        (this->*select)("K3S1");
        EXPECT_EQ(caption("K3S1"), QStringLiteral("Maane"));
        (this->*select)("K4S1");
        passTime(2000);
        EXPECT_EQ(currentPage(), 3) << "the solved game turns the page";
    }

    /// One switch on page 1's cards, which have no sound of their own: after the found pair
    /// goes with its frame, scanning goes on by itself (nothing would be left on screen to
    /// press on), and its next press selects, not merely resumes.
    void scanningGoesOnAfterAFoundPair()
    {
        selectByOneSwitch("K1S1");
        selectByOneSwitch("K2S1");
        ASSERT_FALSE(taskObject("K2S1")->isVisible()) << "the pair is found";
        EXPECT_FALSE(scanPaused()) << "no press is needed to go on";
        for (int waited = 0; waited < 5000 && framedControl() != taskObject("K4S1"); waited += 20)
            passTime(20);
        EXPECT_EQ(framedControl(), taskObject("K4S1")) << "the frame walks on by itself";
        EXPECT_TRUE(scanFrameShown());
        pressSelectKey();
        passTime(100);
        EXPECT_EQ(caption("K4S1"), QStringLiteral("Maane")) << "the first press after the pair turns a card";
    }

    /// "kat" spelled on page 2 by two switches: each letter key types its letter, and the
    /// spelled word turns to page 3.
    void spellKat()
    {
        ASSERT_EQ(framedControl(), taskObject("K1S2")) << "the picture field first";
        auto *answer = qobject_cast<controls::TRichEditWithLinks *>(taskObject("T1S2"));
        ASSERT_NE(answer, nullptr);
        const struct
        {
            const char *key;
            const char *typed;
        } letters[] = {{"K4S2", "k"}, {"K5S2", "ka"}, {"K2S2", "kat"}};
        for (const auto &letter : letters) {
            selectByTwoSwitches(letter.key);
            if (currentPage() != 2)
                break;
            EXPECT_EQ(answer->toPlainText(), QLatin1String(letter.typed)) << letter.key;
        }
        passTime(2000);
        EXPECT_EQ(currentPage(), 3) << "the spelled word turns the page";
    }

    /// The word of page 3's crossword placed by two switches: its place, then the word, which
    /// then lies on the place.
    void placeWord()
    {
        QWidget *word = taskObject("K1S3");
        QWidget *place = taskObject("Q1S3");
        ASSERT_TRUE(word && place);
        const QRect target = place->geometry();
        selectByTwoSwitches("Q1S3");
        selectByTwoSwitches("K1S3");
        EXPECT_EQ(word->geometry(), target) << "the word lies on its place";
        EXPECT_TRUE(place->isHidden());
    }

protected:
    virtual QWidget *taskObject(const char *name) const = 0;
    virtual QWidget *framedControl() const = 0;
    virtual bool scanPaused() const = 0;
    /// The scanning frame is on screen.
    virtual bool scanFrameShown() const = 0;
    virtual void pressSelectKey() = 0;
    virtual void pressMoveKey() = 0;
    virtual void passTime(int ms) = 0;
    virtual int currentPage() const = 0;

private:
    QString caption(const char *name) const
    {
        auto *card = qobject_cast<controls::TZelbutton *>(taskObject(name));
        return card ? card->caption() : QStringLiteral("<no card>");
    }
};

} // namespace quorelle::test
