#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

// The data folder holds the log (phone numbers, e-mail addresses) and the store (saved accounts): the
// client's own entries in it are for the owner only. Only those entries are touched, never what else the
// folder holds (`--data-dir` may name any folder), never a symbolic link.
class DataFolderPrivacy
{
public:
    // Creates the folder (0700) when missing, refuses it (-1, `error` says why) when it is a symbolic link,
    // not a folder, another user's, writable by other users, inside a folder another user can write or owns
    // (so that they could swap it), or when an entry with one of the client's names is another user's; it
    // takes group and other rights off the client's own entries in it
    // (and off the folder itself while it holds nothing else). Each entry is checked and changed through
    // one open handle, so that a link put in its place meanwhile is not followed. Logs a line when
    // anything was wider or left alone. Returns the number of entries tightened.
    static int Secure(const QString& folder, QString* error = nullptr);

    // The owner the checks see for `path`, given its real owner; tests stand in another user with it.
    using OwnerLookup = std::function<uid_t(const QString& path, uid_t owner)>;
    static void SetOwnerLookup(OwnerLookup lookup);
};
