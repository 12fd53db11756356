#pragma once

#include <QString>

namespace quorelle::test {

/// The tasks a learner with two switches plays (no automatic scanning: Down selects, Up moves
/// the frame), as both programs play them. Page 1: a memory game of two pairs, K1S1 and K2S1
/// "Sol", K3S1 and K4S1 "Maane", dealt unshuffled, that turns to page 3 when solved. Page 2: a
/// spelling page of "kat" whose scan list holds the picture field K1S2, the letter keys K2S2
/// "t", K3S2 "s", K4S2 "k", K5S2 "a" and the forward arrow; the answer field T1S2 turns to
/// page 3 when spelled. `morePages` follows with page 3 on; `pages` is the page count.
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
)") + morePages;
}

/// The letter keys of the spelling page to select, in order, and the answer after each.
struct SpelledLetter
{
    const char *key;
    const char *typed;
};
inline constexpr SpelledLetter kSpellingKat[] = {{"K4S2", "k"}, {"K5S2", "ka"}, {"K2S2", "kat"}};

} // namespace quorelle::test
