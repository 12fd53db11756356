#pragma once

#include <functional>

namespace quorelle::editor {

// The page loader processes window messages while it waits for a video and at the end of
// a load, so a user's command could otherwise run against a page that is half built.
// Commands and object events go through RunWhenPageBuilt(): while a page is being built
// they wait in order and run as soon as the build ends.

/// True while LoadPageObjects() builds a page.
bool PageBuilding();

/// Runs the command now, or after the page build that is under way.
void RunWhenPageBuilt(std::function<void()> command);

/// Marks a page build for its lifetime; builds may nest. When the outermost ends, the
/// commands that waited run in the order they came.
class PageBuildScope
{
public:
    PageBuildScope();
    ~PageBuildScope();
    PageBuildScope(const PageBuildScope &) = delete;
    PageBuildScope &operator=(const PageBuildScope &) = delete;
};

} // namespace quorelle::editor
