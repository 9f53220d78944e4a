#pragma once

#include <QString>

// Renames a damaged file to "<name>.bad-<timestamp>" so that nothing the user had is lost; returns the new
// path, or an empty text when the rename failed.
QString SetFileAside(const QString& path);
