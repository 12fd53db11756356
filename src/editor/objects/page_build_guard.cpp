#include "editor/objects/page_build_guard.h"

#include <deque>

namespace quorelle::editor {

namespace {
int buildDepth = 0;
std::deque<std::function<void()>> waiting;
} // namespace

bool PageBuilding()
{
    return buildDepth > 0;
}

void RunWhenPageBuilt(std::function<void()> command)
{
    if (!command)
        return;
    if (PageBuilding())
        waiting.push_back(std::move(command));
    else
        command();
}

PageBuildScope::PageBuildScope()
{
    ++buildDepth;
}

PageBuildScope::~PageBuildScope()
{
    if (--buildDepth > 0)
        return;
    // A waiting command may itself rebuild the page; what it queues then runs after it.
    while (!waiting.empty() && !PageBuilding()) {
        std::function<void()> command = std::move(waiting.front());
        waiting.pop_front();
        command();
    }
}

} // namespace quorelle::editor
