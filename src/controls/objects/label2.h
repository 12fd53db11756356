#pragma once

#include "controls/objects/page_object_events.h"

#include <QLabel>

namespace quorelle::controls {

/// The labels of editor windows: a text label that reports the mouse entering and leaving.
class TLabel2 : public PageObjectEvents<QLabel, TLabel2>
{
    Q_OBJECT

public:
    explicit TLabel2(QWidget *parent = nullptr);
    explicit TLabel2(const QString &caption, QWidget *parent = nullptr);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS
};

} // namespace quorelle::controls
