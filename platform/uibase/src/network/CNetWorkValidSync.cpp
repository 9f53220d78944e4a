/*
 * Reports whether the network is online through a provider set from outside; with no provider it
 * reports online.
 */
#include "ui_base/network/CNetWorkValidSync.h"

CNetWorkValidSync* CNetWorkValidSync::getInstance()
{
    static CNetWorkValidSync* instance = new CNetWorkValidSync;
    return instance;
}

bool CNetWorkValidSync::getOnline() const
{
    return m_provider ? m_provider() : true;
}

void CNetWorkValidSync::SetOnlineProvider(std::function<bool()> provider)
{
    m_provider = std::move(provider);
}
