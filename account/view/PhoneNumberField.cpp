/*
 * Turns a DropDownEditBase into a mobile-number field and holds the rules that convert between a
 * calling code, a number and a stored user name. The constructor gives the edit a length limit and
 * a NumberInputValidator and, only where the region enables "shared_num_combox", puts a
 * calling-code box at its left. The code list is filled lazily by FillCallingCodes from
 * CountryCallingCodeHelper, reached through EnsureCallingCodes, the helper's loaded signal,
 * KnownCodes and language changes, with m_bCallingCodesFilled marking that it ran. A pasted or
 * typed number with a code is split by ParsePastedNumber, and the code returns through a queued
 * SelectCallingCodeByNumber.
 */
#include "view/PhoneNumberField.h"

#include "services/CountryCallingCodeHelper.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/region/RegionConfig.h"
#include "ui_base/translate/TrKey.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/DropDownEditBase.h"
#include "ui_base/widget/EditorComboBox.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRegExpValidator>

#include <functional>

namespace {
const char kRegion[] = "account.view.cloud_login_view";
// The base validator takes input made only of digits, '*' and '.'; anything else goes to the code
// and paste handling below.
const char kNumberPattern[] = "([0-9\\*\\.]+$)";
// Eleven digits beginning with 1 and a second digit from 3 to 9, applied only when the calling
// code is 86.
const char kMainlandPattern[] = "^((13[0-9])|(14[0-9])|(15[0-9])|(16[0-9])|(17[0-9])|(18[0-9])|(19[0-9]))\\d{8}$";

// The number field's validator. It also takes a pasted number written the way people write them
// ("+44 7700 900123", "138-0000-0000"): the digits stay and the calling code goes to `onCallingCode`. A
// calling code typed key by key ("+", "+4", "+44 ") waits for the number's first digit, so that the
// keyboard alone reaches every calling code.
class NumberInputValidator : public QRegExpValidator
{
public:
    NumberInputValidator(std::function<QStringList()> knownCodes, std::function<void(QString)> onCallingCode,
                         QObject* parent)
        : QRegExpValidator(QRegExp(QLatin1String(kNumberPattern)), parent),
          m_knownCodes(std::move(knownCodes)),
          m_onCallingCode(std::move(onCallingCode))
    { }

    State validate(QString& input, int& pos) const override
    {
        // Empty input stays Intermediate so the field can be cleared.
        if (input.isEmpty())
            return Intermediate;
        // Input the base pattern accepts, or leaves Intermediate, is returned unchanged; only
        // Invalid input goes on.
        const State state = QRegExpValidator::validate(input, pos);
        if (state != Invalid)
            return state;
        // For example "+44 " matches, so the editor keeps it; typing "7" makes "+44 7", which
        // fails this and goes to ParsePastedNumber: with "44" among the known codes it gives code
        // "44" and number "7".
        static const QRegExp typingCode(QStringLiteral("\\+[0-9]{0,4} ?"));
        if (typingCode.exactMatch(input))
            return Intermediate;
        QString callingCode;
        QString number;
        // m_knownCodes may fill the code list from the table on its first call.
        if (!PhoneNumberField::ParsePastedNumber(input, m_knownCodes(), &callingCode, &number))
            return Invalid;
        // The editor now holds only the digits, with the cursor at their end; a code is passed on
        // only when the input began with '+'.
        input = number;
        pos = number.size();
        if (!callingCode.isEmpty())
            m_onCallingCode(callingCode);
        return Acceptable;
    }

private:
    std::function<QStringList()> m_knownCodes;
    std::function<void(QString)> m_onCallingCode;
};
} // namespace

PhoneNumberField::PhoneNumberField(DropDownEditBase* numberEdit, const QString& dropDownName)
    : QObject(numberEdit),
      m_pNumberEdit(numberEdit)
{
    //: Placeholder of the mobile number field.
    m_pNumberEdit->setPlaceholderText(ZV_TRKEY("account", "Phone Number"));
    m_pNumberEdit->setMaxLength(kMaxInput);
    // Both callbacks hold a QPointer, so once the field is gone the validator sees no known codes
    // and a queued code selection does nothing.
    QPointer<PhoneNumberField> self(this);
    m_pNumberEdit->setValidator(new NumberInputValidator([self]() { return self ? self->KnownCodes() : QStringList(); },
                                                         [self](const QString& code) {
                                                             // After the editor has taken the digits.
                                                             QMetaObject::invokeMethod(
                                                                 self.data(),
                                                                 [self, code]() {
                                                                     if (self)
                                                                         self->SelectCallingCodeByNumber(code);
                                                                 },
                                                                 Qt::QueuedConnection);
                                                         },
                                                         this));

    // The calling-code box and all its connections exist only where the region enables this
    // action; without them CallingNumber reports "86" and KnownCodes stays empty.
    if (!RegionConfig::Instance().JudgeIfActionInRegion(QLatin1String(kRegion), QStringLiteral("shared_num_combox")))
        return;
    auto* leftFrame = new QFrame(m_pNumberEdit);
    leftFrame->setObjectName(QStringLiteral("NumComboBoxFrame"));
    auto* leftLayout = new zvHBoxLayout(leftFrame);
    m_pCallingCodeBox = new EditorComboBox(leftFrame, QStringLiteral("NumComboBox"));
    // The box never takes focus; from the keyboard a calling code is reached by typing it with '+'
    // in the number field.
    m_pCallingCodeBox->setFocusPolicy(Qt::NoFocus);
    //: Tool tip and screen-reader name of the calling-code box before the mobile number.
    m_pCallingCodeBox->setToolTip(ZV_TRKEY("account", "Country or region code"));
    m_pCallingCodeBox->SetEditable(false);
    m_pCallingCodeBox->SetShowIdAfterFirstBlank(false);
    m_pCallingCodeBox->SetDropDownName(dropDownName);
    leftLayout->addWidget(m_pCallingCodeBox);
    auto* separate = new QLabel(leftFrame);
    separate->setObjectName(QStringLiteral("SeparateLine"));
    leftLayout->addWidget(separate);
    m_pNumberEdit->SetLeftWidget(leftFrame);

    // The table of calling codes is read after the first paint; until then the box shows the default code
    // and the list fills when it first opens or when the table arrives.
    CountryCallingCodeHelper* pCodes = CountryCallingCodeHelper::GetInstance();
    // The list is filled now only when the table is already loaded; otherwise only the default
    // code is shown.
    if (pCodes->IsLoaded())
        FillCallingCodes();
    zv_router::account::CountryCallingCode first;
    if (pCodes->DefaultCallingCode(&first))
        m_pCallingCodeBox->SetCurrentId(QStringLiteral("+") + first.no);
    connect(pCodes, &CountryCallingCodeHelper::SignalLoaded, this, &PhoneNumberField::OnCallingCodesLoaded);
    connect(m_pCallingCodeBox, &DropDownEditBase::SignalAboutToShowDropDown, this,
            &PhoneNumberField::EnsureCallingCodes);
    // A picked item's index is an index into m_listCallingCodes, since FillCallingCodes builds the
    // items in that list's order.
    connect(m_pCallingCodeBox, &EditorComboBox::SignalItemSelected, this, [this](int index, const QString&) {
        SelectCallingCode(index);
        emit SignalCallingCodePicked(index);
    });
    connect(zvTranslateMgr::GetInstance(), &zvTranslateMgr::SignalLangChange, this,
            &PhoneNumberField::OnLanguageChanged);
}

// --- rules ------------------------------------------------------------------------------------------------

QString PhoneNumberField::BuildUserName(const QString& callingCode, const QString& number)
{
    // A number containing '*' is returned as it stands. Otherwise the code loses its '+' and
    // blanks and goes before the number with one blank, except an empty code or 86, which give the
    // number alone. For example ("+44", "7700 900123") gives "44 7700 900123", and ("+86",
    // "13800000000") gives "13800000000".
    const QString account = number.simplified();
    if (account.contains(QLatin1Char('*')))
        return account;
    QString code = callingCode;
    code.remove(QLatin1Char('+'));
    code.remove(QLatin1Char(' '));
    if (code.isEmpty() || code == QLatin1String("86"))
        return account;
    return code + QLatin1Char(' ') + account;
}

// The shown form of a stored name: "13800000000" becomes "+86 13800000000", "44 7700900123"
// becomes "+44 7700900123", and names with '*' stay as they are.
QString PhoneNumberField::ShownHistoryName(const QString& userName)
{
    if (userName.contains(QLatin1Char('*')))
        return userName;
    const int blank = userName.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QStringLiteral("+86 ") + userName;
    // A name saved through the router may carry the plus of its calling code already.
    return userName.startsWith(QLatin1Char('+')) ? userName : QLatin1Char('+') + userName;
}

bool PhoneNumberField::IsValidPhoneNumber(const QString& callingCode, const QString& number)
{
    QString code = callingCode;
    code.remove(QLatin1Char('+'));
    code = code.simplified();
    // Any code other than 86, an empty one included, only needs the number to be all digits;
    // "12345678901" fails with 86 because its second digit is 2.
    const QString pattern = code == QLatin1String("86") ? QLatin1String(kMainlandPattern) : QStringLiteral("^[0-9]+$");
    return QRegExp(pattern).exactMatch(number.simplified());
}

// Keeps ASCII digits, treats blanks, '-', '(' and ')' as separators and rejects any other
// character. Without a leading '+' all digits form the number and the code is empty. With '+' the
// code is the first digit group when a separator ends it and it is known, otherwise the longest
// known prefix of the digits. Empty text, text over kMaxInput, no digits, an unknown code, or no
// digits after the code all return false.
bool PhoneNumberField::ParsePastedNumber(const QString& text, const QStringList& knownCodes, QString* callingCode,
                                         QString* number)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxInput)
        return false;
    const bool bPlus = trimmed.startsWith(QLatin1Char('+'));
    QString digits;
    QString firstGroup;
    bool bFirstGroupDone = false;
    for (int i = bPlus ? 1 : 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // isDigit also accepts non-ASCII digits; the limit to 128 keeps only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            if (!bFirstGroupDone)
                firstGroup += c;
        } else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
            // Separators before the first digit do not end the first group, so "+ 44 7700" still
            // gives "44" as that group.
            if (!firstGroup.isEmpty())
                bFirstGroupDone = true;
        } else {
            return false;
        }
    }
    if (digits.isEmpty())
        return false;
    QString code;
    if (bPlus) {
        if (bFirstGroupDone && knownCodes.contains(firstGroup)) {
            code = firstGroup;
        } else {
            // Written without a blank: calling codes never begin with another code, so the longest match is it.
            for (const QString& known : knownCodes) {
                if (!known.isEmpty() && digits.startsWith(known) && known.size() > code.size())
                    code = known;
            }
        }
        if (code.isEmpty())
            return false;
        digits = digits.mid(code.size());
        if (digits.isEmpty())
            return false;
    }
    if (callingCode)
        *callingCode = code;
    if (number)
        *number = digits;
    return true;
}

// --- calling codes ----------------------------------------------------------------------------------------

QString PhoneNumberField::CallingNumber() const
{
    // Without a box the code is "86"; otherwise the box's text without '+' and blanks, so "+44"
    // gives "44".
    if (!m_pCallingCodeBox)
        return QStringLiteral("86");
    QString number = m_pCallingCodeBox->text();
    number.remove(QLatin1Char(' '));
    number.remove(QLatin1Char('+'));
    return number;
}

QString PhoneNumberField::Number() const
{
    return m_pNumberEdit->text().simplified();
}

// Without a box EnsureCallingCodes does nothing and the list stays empty, so any input starting
// with '+' fails to parse.
QStringList PhoneNumberField::KnownCodes()
{
    EnsureCallingCodes();
    QStringList codes;
    for (const auto& entry : qAsConst(m_listCallingCodes))
        codes << entry.no;
    return codes;
}

// Replaces both the list and the box's items; each item's id is '+' and the code, its text comes
// from the helper in the current language.
void PhoneNumberField::FillCallingCodes()
{
    if (!m_pCallingCodeBox)
        return;
    m_listCallingCodes = CountryCallingCodeHelper::GetInstance()->GetCountryCallingCodes();
    const QString lang = zvTranslateMgr::GetCurLangCfg();
    QList<DropDownEditBase::Item> items;
    for (const auto& entry : qAsConst(m_listCallingCodes))
        items.append({QStringLiteral("+") + entry.no, CountryCallingCodeHelper::ItemText(entry, lang)});
    m_pCallingCodeBox->SetItems(items);
    m_bCallingCodesFilled = true;
}

void PhoneNumberField::EnsureCallingCodes()
{
    if (m_pCallingCodeBox && !m_bCallingCodesFilled)
        FillCallingCodes();
}

void PhoneNumberField::OnCallingCodesLoaded()
{
    // This slot is connected only when the box exists, so the box is there below.
    FillCallingCodes();
    // A table that proved unusable offers no code, as if it had never been there.
    if (m_listCallingCodes.isEmpty())
        m_pCallingCodeBox->SetCurrentId(QString());
}

void PhoneNumberField::OnLanguageChanged()
{
    if (!m_bCallingCodesFilled)
        return;
    // The country names follow the language; the chosen code stays.
    const QString current = m_pCallingCodeBox->CurrentId();
    // The box's signals are blocked during the refill and restore, so listeners see no pick from
    // it.
    QSignalBlocker block(m_pCallingCodeBox);
    FillCallingCodes();
    m_pCallingCodeBox->SetCurrentId(current);
}

void PhoneNumberField::SelectCallingCode(int index)
{
    if (!m_pCallingCodeBox || index < 0 || index >= m_listCallingCodes.size())
        return;
    m_pCallingCodeBox->SetCurrentId(QStringLiteral("+") + m_listCallingCodes.at(index).no);
}

// The code comes without '+'. Before the list is filled, the default code is set without reading
// the table. Otherwise the list is filled; an empty list changes nothing, and a code not in it
// selects the first entry, as index stays 0.
void PhoneNumberField::SelectCallingCodeByNumber(const QString& number)
{
    if (!m_pCallingCodeBox)
        return;
    // The default code needs no table; any other is looked up in it.
    zv_router::account::CountryCallingCode first;
    if (!m_bCallingCodesFilled && CountryCallingCodeHelper::GetInstance()->DefaultCallingCode(&first)
        && first.no == number) {
        m_pCallingCodeBox->SetCurrentId(QStringLiteral("+") + number);
        return;
    }
    EnsureCallingCodes();
    if (m_listCallingCodes.isEmpty())
        return;
    int index = 0;
    for (int i = 0; i < m_listCallingCodes.size(); ++i) {
        if (m_listCallingCodes.at(i).no == number) {
            index = i;
            break;
        }
    }
    SelectCallingCode(index);
}
