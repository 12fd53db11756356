/*
 * Gives a fixed version index and checks administrator rights by effective user id.
 */
#include "platform/system_info.h"

#include <unistd.h>

namespace quorelle::platform {

int GetWindowsVersionIndex()
{
    return NewestWindowsVersionIndex;
}

bool IsUserAdministrator()
{
    return geteuid() == 0;
}

} // namespace quorelle::platform
