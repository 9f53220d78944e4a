#pragma once

#include "vorn/grand_account.h"

#include <QList>
#include <QSet>

namespace vorn {
namespace local {

class LocalAccountStore;
class LocalSecretBox;

// Saved account histories, sealed row by row with the installation key. A row that does not open
// (another key, damage) is kept aside with a log line, never dropped: a run with the key that sealed it
// has it again. Without a key nothing is read or written. Records are handed out newest first.
class LocalHistoryVault
{
public:
    LocalHistoryVault(LocalAccountStore* store, const LocalSecretBox* box);

    std::vector<grand_account::AccountHistoryParam> CommonRecords() const;
    std::vector<grand_account::ThirdPartyAccountHistoryParam> ThirdPartyRecords() const;

    // Replaces the record of the same user name and server, or adds it. Returns the replaced
    // record's stored password (or token) so the caller can retire it.
    std::string SaveCommon(const grand_account::AccountHistoryParam& record);
    std::string SaveThirdParty(const grand_account::ThirdPartyAccountHistoryParam& record);

    // Removes the record of the same user name and server (there is at most one) and returns the
    // stored passwords of what was removed.
    std::vector<std::string> DeleteCommon(const grand_account::AccountHistoryParam& record);
    std::vector<std::string> ClearThirdParty();

    // Rows that do not open with the key in hand.
    int RowsAside() const;
    // The first sealed row and its context, to tell whether a key is the one that sealed the rows.
    bool SampleRow(QByteArray* sealed, QByteArray* context) const;

private:
    enum Kind { Common = 0, ThirdParty = 1 };

    struct Opened
    {
        qint64 id = 0;
        QByteArray json;
    };

    QList<Opened> OpenAll(Kind kind) const;
    void Write(Kind kind, qint64 existingId, qint64 lastLoginTime, const QByteArray& json);

    LocalAccountStore* m_pStore;
    const LocalSecretBox* m_pBox;
    mutable QSet<qint64> m_toldAside;
};

} // namespace local
} // namespace vorn
