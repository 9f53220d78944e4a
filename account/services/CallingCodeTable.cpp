/*
 * Turns the calling-code table's JSON into CountryCallingCode entries, either all of them through
 * Parse or only the first through ParseFirst, which reads a byte prefix without parsing the rest
 * of the table. Both paths build entries through EntryFrom. A missing field or a value that is not
 * a string becomes an empty QString, and an array element that is not an object becomes an
 * all-empty entry. Parse replaces the caller's list, while ParseFirst writes its output only when
 * it succeeds.
 */
#include "services/CallingCodeTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

using zv_router::account::CountryCallingCode;

// Any value that is not a string, numbers included, yields an empty string rather than being
// converted.
QString StringField(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

CountryCallingCode EntryFrom(const QJsonValue& value)
{
    CountryCallingCode entry;
    // The empty entry is still appended by Parse, so the list keeps one entry per array element.
    if (!value.isObject())
        return entry;
    const QJsonObject object = value.toObject();
    entry.code = StringField(object, "code");
    entry.no = StringField(object, "no");
    entry.nameCn = StringField(object, "nameCn");
    entry.nameEn = StringField(object, "nameEn");
    entry.nameJa = StringField(object, "nameJa");
    entry.nameFr = StringField(object, "nameFr");
    entry.nameES = StringField(object, "nameES");
    entry.namePt = StringField(object, "namePt");
    entry.nameNl = StringField(object, "nameNl");
    entry.nameIt = StringField(object, "nameIt");
    return entry;
}

} // namespace

bool CallingCodeTable::Parse(const QByteArray& content, QList<CountryCallingCode>* entries, QString* error)
{
    // Cleared first, so a failed parse leaves the caller with no entries rather than stale ones.
    entries->clear();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &parseError);
    // The message carries the byte offset from QJsonParseError; an error at byte 17 reads
    // "<reason> at 17".
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 at %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!doc.isArray()) {
        *error = QStringLiteral("not a JSON array");
        return false;
    }
    const QJsonArray array = doc.array();
    entries->reserve(array.size());
    for (const QJsonValue& value : array)
        entries->append(EntryFrom(value));
    return true;
}

bool CallingCodeTable::ParseFirst(const QByteArray& head, CountryCallingCode* entry)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    int i = 0;
    while (i < head.size() && isBlank(head.at(i)))
        ++i;
    if (i >= head.size() || head.at(i) != '[')
        return false;
    ++i;
    while (i < head.size() && isBlank(head.at(i)))
        ++i;
    if (i >= head.size() || head.at(i) != '{')
        return false;
    // From the opening brace, a depth counter tracks braces and brackets outside strings, and the
    // element ends where depth returns to zero. For [ {"no":"1","k":[2]} , ...] the depth goes 1,
    // 2, 1, 0, and the loop stops on the closing brace.
    const int start = i;
    int depth = 0;
    bool bInString = false;
    for (; i < head.size(); ++i) {
        const char c = head.at(i);
        if (bInString) {
            // A backslash skips the next byte, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                bInString = false;
        } else if (c == '"') {
            bInString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            break;
        }
    }
    // The head ended before the element closed, cut mid-object or mid-string, so the caller has to
    // fall back to the whole table.
    if (i >= head.size())
        return false;
    QJsonParseError parseError{};
    // Only the bytes from start to i inclusive are parsed, so a truncated remainder after the
    // first element cannot make this fail.
    const QJsonDocument doc = QJsonDocument::fromJson(head.mid(start, i - start + 1), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *entry = EntryFrom(doc.object());
    return true;
}
