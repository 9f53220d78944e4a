#pragma once

#include <QString>

// Texts of the result codes that the client shows to users. Each code maps to a translation key; a code
// without an entry has no text.
class TipCodeTable
{
public:
    // Translation key for the code, or an empty string.
    static QString KeyFor(int code);
    // Translated text for the code, or an empty string.
    static QString TextFor(int code);
    static bool Contains(int code);
    // Translated name of a lock-time unit: 0 seconds, 1 minutes, 2 hours; other values count as minutes.
    static QString TimeUnitText(int unit);
};

// The translated text of a result code; empty for codes the client has no text for.
QString ConvertToTip(int code);

// Translated name of a time unit, as TipCodeTable::TimeUnitText.
QString GetTimeUnitTranslate(int unit);
