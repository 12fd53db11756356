#pragma once

#include "controls/objects/page_object_events.h"
#include "core/base/windows_color.h"

#include <QFrame>

namespace quorelle::controls {

/// A plain panel with a raised edge and a centred caption; the selection points of a
/// selected object are made of these.
class TPanel2 : public PageObjectEvents<QFrame, TPanel2>
{
    Q_OBJECT

public:
    explicit TPanel2(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &value);
    core::WinColor color() const { return m_color; }
    void setColor(core::WinColor value);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    core::WinColor m_color = core::clBtnFace;
};

} // namespace quorelle::controls
