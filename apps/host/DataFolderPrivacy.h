#pragma once

#include <QString>

// The data folder holds the log (phone numbers, e-mail addresses) and the store (saved accounts): it and
// everything in it are for the owner only.
class DataFolderPrivacy
{
public:
    // Makes everything this process creates from now on owner-only (umask 077).
    static void RestrictNewFiles();
    // Creates the folder (0700) when missing and takes group and other rights off it and everything
    // below it (symbolic links are not followed); logs a line when anything was wider. Returns the
    // number of entries tightened, or -1 when the folder can not be created.
    static int Secure(const QString& folder);
};
