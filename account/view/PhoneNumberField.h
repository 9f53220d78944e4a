#pragma once

#include "zv_router/CountryCallingCode.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DropDownEditBase;
class EditorComboBox;

// A mobile number with its calling code, as the phone sign-in page and the binding page take it: the
// calling-code box in front of the number field (when the region offers it), the number rules, numbers
// pasted the way people write them, and choosing a calling code by its number. The page makes the number
// field (its own kind of drop-down) and places it; this object lives as the field's child.
class PhoneNumberField : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxInput = 128;

    // Sets up `numberEdit` and, when the region offers it, puts the calling-code box in front of it; the
    // box's list shows in a drop-down named `dropDownName`.
    PhoneNumberField(DropDownEditBase* numberEdit, const QString& dropDownName);

    // The user name the engine receives for a number and a calling code ("86" or "+86" give the bare number,
    // others "<code> <number>"); a name containing "*" is kept as it is.
    static QString BuildUserName(const QString& callingCode, const QString& number);
    // How a saved user name shows in a drop-down: "+<code> <number>", 86 when the name has no blank; masked
    // names ("*") unchanged.
    static QString ShownHistoryName(const QString& userName);
    // Whether the number may receive a code: the mainland pattern for 86, digits only otherwise.
    static bool IsValidPhoneNumber(const QString& callingCode, const QString& number);
    // Pasted text such as "+44 7700 900123" or "138-0000-0000": the calling code of a leading "+" (empty
    // when none or unknown) and the digits of the number. False when the text holds anything else.
    static bool ParsePastedNumber(const QString& text, const QStringList& knownCodes, QString* callingCode,
                                  QString* number);

    DropDownEditBase* NumberEdit() const { return m_pNumberEdit; }
    // Null when the region leaves the box out.
    EditorComboBox* CallingCodeBox() const { return m_pCallingCodeBox; }
    // Current calling number without "+" ("86"); 86 without a box.
    QString CallingNumber() const;
    // The number field's text, blanks simplified.
    QString Number() const;
    bool IsNumberValid() const { return IsValidPhoneNumber(CallingNumber(), Number()); }

    // Chooses entry `index` of the table; an index outside it changes nothing.
    void SelectCallingCode(int index);
    // Chooses the first entry with that calling number, entry 0 when none has it.
    void SelectCallingCodeByNumber(const QString& number);
    // Fills the list from the table (read now if it still waits), once.
    void EnsureCallingCodes();

signals:
    // The user picked entry `index` from the box's list.
    void SignalCallingCodePicked(int index);

private:
    void FillCallingCodes();
    void OnCallingCodesLoaded();
    void OnLanguageChanged();
    QStringList KnownCodes();

    DropDownEditBase* m_pNumberEdit = nullptr;
    EditorComboBox* m_pCallingCodeBox = nullptr;
    QList<zv_router::account::CountryCallingCode> m_listCallingCodes;
    bool m_bCallingCodesFilled = false;
};
