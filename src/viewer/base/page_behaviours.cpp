/*
 * Holds the one PageBehaviours set, built with empty entries at first use.
 */
#include "viewer/base/page_behaviours.h"

namespace quorelle::viewer {

PageBehaviours &pageBehaviours()
{
    static PageBehaviours behaviours;
    return behaviours;
}

} // namespace quorelle::viewer
