#include "core/project/ini_section_copy.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"

namespace quorelle::core {

void CopyIniSection(const QString &sourceSection, const IniDocument &source, const QString &targetSection,
                    IniDocument &target, bool writeTarget)
{
    // Read the names first: source and target may be one document, and writing into the
    // same section while walking it must not change what is copied.
    const QStringList keys = source.readSection(sourceSection);
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue;
        target.writeString(targetSection, key, source.readString(sourceSection, key, QString()));
    }
    if (!writeTarget)
        return;
    ReportWrite(target.updateFile());
}

} // namespace quorelle::core
