#pragma once

#include "vorn/VornSdkGlobal.h"

namespace vorn {

// Registers every SDK record, enumeration and container with Qt's meta-type system under its
// qualified name (plus "int32_t" and "std::string"), and conversions between std::string and
// QString, so that SDK values travel in queued calls and QVariants (Qt itself converts between
// the enumerations and int). Safe to call repeatedly and from any thread.
VORNSDK_EXPORT void RegisterMetaTypes();

} // namespace vorn
