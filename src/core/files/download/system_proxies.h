#pragma once

#include <QNetworkProxyFactory>

namespace quorelle::core {

/// The system's proxy settings for one network manager, leaving the application's alone.
class SystemProxies : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

} // namespace quorelle::core
