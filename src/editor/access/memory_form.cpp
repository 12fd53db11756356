#include "editor/access/memory_form.h"

#include <QPointer>

namespace quorelle::editor {

namespace {
QPointer<TfmMemory> memoryFormInstance;
}

TfmMemory::TfmMemory(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TfmMemory"));
}

TfmMemory::~TfmMemory() = default;

void TfmMemory::acChangeMemoryIDExecute() {}

TfmMemory *fmMemory()
{
    if (!memoryFormInstance)
        memoryFormInstance = new TfmMemory;
    return memoryFormInstance;
}

TfmMemory *existingFmMemory()
{
    return memoryFormInstance;
}

} // namespace quorelle::editor
