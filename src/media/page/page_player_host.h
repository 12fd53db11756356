#pragma once

#include "media/page/page_turn_host.h"

namespace quorelle::media {

/// Everything the page player asks of the program that plays the page, passed to the
/// player when it is made.
class PagePlayerHost : public PageTurnHost
{
public:
    ~PagePlayerHost() override;
};

} // namespace quorelle::media
