#pragma once

#include <QString>

namespace vorn {

// How this client names itself to the account service: a random id (a UUID) and a random 32-byte secret,
// made once and kept in "<data folder>/.keys/account_service_device.key" (owner-only, written so from the first
// byte). Both travel with every call and notice stream; the service keeps the secret's hash and refuses the id
// with another secret. It tells devices apart and keeps one from acting as another; it proves nothing about the
// person, which is what signing in is for.
struct DeviceCredential
{
    QString clientId;       // canonical UUID text
    QString secretHex;      // 64 hex digits

    // The folder's credential, made when there is none (or set aside, with a log line, when unreadable).
    // Without a folder, or when it can not be saved, one for this run only. False, with the reason in `error`,
    // for a file that other users can read or write, or that is not the user's own.
    static bool Load(const QString& dataFolder, DeviceCredential* credential, QString* error);
    static DeviceCredential Make();
    static QString PathIn(const QString& dataFolder);
    bool IsWellFormed() const;
};

} // namespace vorn
