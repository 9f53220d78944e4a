#pragma once

#include <QString>

namespace vorn {
namespace local {

// Renames a damaged file to "<name>.bad-<timestamp>" so nothing is lost; returns the new path, or
// an empty text when the rename failed.
QString SetLocalFileAside(const QString& path);

} // namespace local
} // namespace vorn
