#pragma once

#include <QWidget>

namespace quorelle::test {

/// The page list window as the window routines see it: its outlines and tile panel are
/// children added by the test; it counts requests to make all its tiles anew.
class PageListStandIn : public QWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE void CreatePageThumbs() { ++tilesMadeAnew; }
    int tilesMadeAnew = 0;
};

} // namespace quorelle::test
