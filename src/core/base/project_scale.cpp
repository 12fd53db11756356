#include "core/base/project_scale.h"

#include <cmath>

namespace quorelle::core {

double projectScaleForWindow(QSize outerSize)
{
    if (outerSize.width() <= 0 || outerSize.height() <= 0)
        return 1.0;
    double scale = outerSize.height() / 768.0;
    if (outerSize.width() < scale * 1024)
        scale = outerSize.width() / 1024.0;
    return scale;
}

int scaleToProject(double scale, int value, bool roundUp)
{
    if (scale == 1.0)
        return value;
    // std::nearbyint rounds halves to even in the default rounding mode, as the stored
    // layouts were scaled.
    return int(std::nearbyint(scale * value + (roundUp ? 0.5 : 0.0)));
}

double pictureScaleFactor(int mainWindowHeight)
{
    return mainWindowHeight > 0 ? 1536.0 / mainWindowHeight : 1.0;
}

int LastDelimiterBeforeEnd(const QString &text, QChar character)
{
    for (qsizetype i = text.size() - 2; i >= 0; --i) {
        if (text.at(i) == character)
            return int(i + 1);
    }
    return -1;
}

} // namespace quorelle::core
