#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The account list that older releases kept in "account.record" (JSON with "accounts"), read apart from the
// migration: the value is stored text that may have been damaged or edited, so any text gives a plain list.
class AccountRecordParser
{
public:
    // One entry of the old record.
    struct UserInfos
    {
        QString strUserName;
        QString strToken;
        QString strHost;
        QString strProxyHost;
        QString strAccountId;
        quint16 uPort = 0;
        qint64 timeLastLogin = 0;
        int schemeAuth = 0;
        QStringList listDir;
        bool bThirdParty = false;
        QString strThirdPartyDomain;
        QString strThirdPartyUserName;
        QString strThirdPartyPwd;
    };

    // The well-formed entries of an old record text, in order; anything else is logged (keys only, as the
    // values may be secrets) and left out.
    static QList<UserInfos> Parse(const QString& strRecord);
    // A server address as the SDK keeps it: a full URL, "https" when no scheme was given.
    static QString NormalizeHost(const QString& strHost);
};
