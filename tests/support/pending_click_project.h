#pragma once

// The project of the pending-click tests of both programs.

namespace quorelle::test {

// Page 2 has its button where page 1 had its own, so the pointer is over it once the page
// has turned. Either button's click shows the hidden K3S2 of page 2: a click that ran on the
// next page, whichever object's actions it took, shows it.
inline const char *const kPendingClickProject = R"([Siden]
MaxSidetal=2
IgnoreHiddenArrows=1
[Projekt]
HoldMouseDelay=1
[Side1]
Objstr=K1S1
[Side2]
Objstr=K1S2 K3S2
[K1S1]
left=100
top=100
width=100
height=40
Caption=En
MusKlikVis=K3S2
[K1S2]
left=100
top=100
width=100
height=40
Caption=To
MusKlikVis=K3S2
[K3S2]
left=400
top=100
width=100
height=40
Caption=Tre
VisObjekt=0
)";

} // namespace quorelle::test
