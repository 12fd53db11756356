#pragma once

// The event keys that the click test of both programs reads from an object's own section,
// spelled as the project file stores them, each with a value that sets it and the section
// kind the event-key table places it in. The lists and the page change of a text link are
// link-section keys, yet the click test looks for them in the object's section too.

#include "core/play/event_keys.h"

namespace quorelle::test {

struct ClickActionKey
{
    const char *key;
    const char *value;
    core::EventSection tableSection;
};

inline const ClickActionKey kClickActionKeys[] = {
    {"MusKlikVis", "B2S1", core::EventSection::Object},
    {"MusKlikSkjul", "B2S1 B3S1", core::EventSection::Object},
    {"LinkKlikVis", "B2S1", core::EventSection::Link},
    {"LinkKlikSkjul", "B2S1", core::EventSection::Link},
    {"ExeFile", "brev.pdf", core::EventSection::Object},
    {"StartTimelineMusKlik", "Tid_1", core::EventSection::Object},
    {"StopTimelineMusKlik", "Tid_1", core::EventSection::Object},
    {"StartTimelineLinkKlik", "Tid_1", core::EventSection::Object},
    {"StopTimelineLinkKlik", "Tid_1", core::EventSection::Object},
    {"StartVideoMusKlik", "1", core::EventSection::Object},
    {"StartVideoLinkKlik", "V2S1", core::EventSection::Object},
    {"Dragable", "1", core::EventSection::Object},
    {"AfslutMusKlik", "1", core::EventSection::Object},
    {"AfslutLinkKlik", "1", core::EventSection::Object},
    {"SkiftTil", "3", core::EventSection::Object},
    {"LinkKlikSkiftTil", "999998", core::EventSection::Link},
};

} // namespace quorelle::test
