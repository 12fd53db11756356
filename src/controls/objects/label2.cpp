/*
 * Both constructors only hand their arguments to the base, which supplies the label's behaviour.
 */
#include "controls/objects/label2.h"

namespace quorelle::controls {

TLabel2::TLabel2(QWidget *parent)
    : PageObjectEvents(parent)
{
}

TLabel2::TLabel2(const QString &caption, QWidget *parent)
    : PageObjectEvents(caption, parent)
{
}

} // namespace quorelle::controls
