#pragma once

// Readable QCOMPARE failures for std::string values.

#include <QtTest>

#include <string>

namespace QTest {
template <>
inline char* toString(const std::string& text)
{
    return qstrdup(text.c_str());
}
} // namespace QTest
