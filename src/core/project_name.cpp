#include "core/project_name.h"

namespace quorelle::core {

namespace {

bool isAllowed(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
        return true;
    return QStringView(u"ÆØÅæøå").contains(c);
}

} // namespace

QString CleanProjectName(const QString &name)
{
    QString result = name;
    // From the end, so that a letter raised to upper case is one already kept.
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (isAllowed(result.at(i)))
            continue;
        result.remove(i, 1);
        if (i > 0 && i < result.size()) {
            const char16_t u = result.at(i).unicode();
            if (u >= u'a' && u <= u'z')
                result[i] = QChar(u - u'a' + u'A');
        }
    }
    return result;
}

} // namespace quorelle::core
