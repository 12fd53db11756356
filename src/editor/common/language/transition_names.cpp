/*
 * Supplies the names of the transition effects in Danish or English and fills a list widget with
 * them. Two tables run side by side, and a name's position in them is the effect's number, so a
 * row number in the filled list can be used directly as that number.
 */
#include "editor/common/language/transition_names.h"

#include "core/text/ui_language.h"

#include <QListWidget>

#include <iterator>

namespace quorelle::editor {

namespace {

// Row i here and row i of kEnglish name the same effect: row 3 is "Puslespil" and "Puzzle", row 7
// "Cirkel_Ud" and "Circle_Out". Moving or removing a row would give the effects after it other
// numbers than those already stored in projects.
constexpr const char16_t *kDanish[] = {
        u"Ingen_Effekt",
        u"Fade1",
        u"Fade2",
        u"Puslespil",
        u"Blokke_Random",
        u"Blokke_Linier",
        u"Blokke_Cirkel",
        u"Cirkel_Ud",
        u"Cirkel_Ind",
        u"Kurve_Fra_Venstre_Ned",
        u"Kurve_Fra_Venstre",
        u"Diagonal_Ned",
        u"Diagonal_Op",
        u"Diagonal_2_Gardiner_Ud",
        u"Diagonal_2_Gardiner_Ind",
        u"Dryp1",
        u"Dryp2",
        u"Textil",
        u"Linier_Horizontal",
        u"Linier_Vertical",
        u"Linier_Diagonal",
        u"Gitter",
        u"Fletning_Dobbelt_Vertikal",
        u"Fletning_Dobbelt_Horisontal",
        u"Fletning_Vertikal",
        u"Interlaced_Horizontal",
        u"Fletning_Centrun_Ud",
        u"Skub_Ned",
        u"Skub_Fra_Venstre",
        u"Radial_1",
        u"Radial_2",
        u"Radial_3",
        u"Radial_From_Hjørne",
        u"Rulle_Ned",
        u"Rulle_Fra_Venstre",
        u"Slide_Ned",
        u"Slide_Fra_Venstre",
        u"Slide_Fra_Venstre_Ned",
        u"Slide_Mod_Venstre_Op",
        u"Vandfald_Ned",
        u"Vandfald_Fra_Venstre",
        u"Sand_Ned",
        u"Sand_Venstre",
        u"Rektankel_Centrum_Ud",
        u"Rektankel_Mod_Centrum",
        u"Bitmap_Maske",
        u"Bitmap_Text",
};

constexpr const char16_t *kEnglish[] = {
        u"No_Effect",
        u"Fade1",
        u"Fade2",
        u"Puzzle",
        u"Blocks_Random",
        u"Blocks_Items",
        u"Blocks_Circle",
        u"Circle_Out",
        u"Circle_In",
        u"Circle_From_Left_Down",
        u"Circle_From_Left",
        u"Diagonal_Down",
        u"Diagonal_Up",
        u"Diagonal_2_Curtains_Out",
        u"Diagonal_2_Curtains_In",
        u"Drip1",
        u"Drip2",
        u"Textile",
        u"Items_Horizontal",
        u"Items_Vertical",
        u"Items_Diagonal",
        u"Fuse",
        u"Interlaced_Doubble_Vertical",
        u"Interlaced_Doubble_Horizontal",
        u"Interlaced_Vertical",
        u"Interlaced_Horizontal",
        u"Interlaced_Center_Out",
        u"Wipe_Down",
        u"Wipe_From_Left",
        u"Radial_1",
        u"Radial_2",
        u"Radial_3",
        u"Radial_From_Corner",
        u"Roll_Down",
        u"Roll_From_Left",
        u"Slide_Down",
        u"Slide_From_Left",
        u"Slide_From_Left_Down",
        u"Slide_To_Left_Up",
        u"Waterfall_Down",
        u"Waterfall_From_Left",
        u"Dust_Down",
        u"Dust_From_Left",
        u"Reclangle_Center_Out",
        u"Reclangle_Center_In",
        u"Bitmap_Mask",
        u"Bitmap_Text",
};

// Stops the build when a row is added to or lost from one table only. It cannot see two rows that
// have changed places, so the order has to be kept by hand.
static_assert(std::size(kDanish) == 47 && std::size(kEnglish) == 47);

} // namespace

QStringList TransitionNames()
{
    const bool english = core::UILanguage() == core::Language::English;
    QStringList names;
    // The loop counts by the Danish table and indexes either one, which stays in range because
    // both have the same length. i runs from 0 to 46.
    for (std::size_t i = 0; i < std::size(kDanish); ++i)
        names << QString::fromUtf16(english ? kEnglish[i] : kDanish[i]);
    return names;
}

void FillTransitionNames(QListWidget *lbPStyle)
{
    if (!lbPStyle)
        return;
    // Clearing removes the selection along with the items, so a caller that wants an effect
    // selected has to set the row after this call. Without the clearing, a second fill would
    // append the names again and row 47 would no longer be an effect number.
    lbPStyle->clear();
    lbPStyle->addItems(TransitionNames());
}

} // namespace quorelle::editor
