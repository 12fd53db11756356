#include "core/files/shell_progress.h"

namespace quorelle::core {

namespace {
ShellProgressFactory &factory()
{
    static ShellProgressFactory instance;
    return instance;
}
} // namespace

void setShellProgressFactory(ShellProgressFactory newFactory)
{
    factory() = std::move(newFactory);
}

std::unique_ptr<ShellProgress> createShellProgress()
{
    return factory() ? factory()() : nullptr;
}

} // namespace quorelle::core
