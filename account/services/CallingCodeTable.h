#pragma once

#include "zv_router/CountryCallingCode.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The calling-code table file's content, read apart from the module: a JSON array of objects with "code",
// "no" and the country names. Entries that are not objects, and values that are not strings, stay empty.
class CallingCodeTable
{
public:
    // The entries of `content`; false with a reason in `error` (and no entries) when the content is no JSON
    // array.
    static bool Parse(const QByteArray& content, QList<zv_router::account::CountryCallingCode>* entries,
                      QString* error);
    // The first entry of a table whose content begins with `head`, read without the rest. False when `head`
    // does not hold the whole first element or that element is no object (the whole table then decides).
    static bool ParseFirst(const QByteArray& head, zv_router::account::CountryCallingCode* entry);
};
