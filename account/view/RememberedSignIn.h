#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class PasswordEdit;

// The saved record that a password field's mask stands for. Signing in with the mask asks the engine to use
// that record; the mask goes when it no longer fits: the account was edited, the engine rejected the
// record's saved sign-in, or the user signed in (a typed password never stays behind).
class RememberedSignIn : public QObject
{
    Q_OBJECT
public:
    explicit RememberedSignIn(PasswordEdit* field, QObject* parent = nullptr);

    // Shows the mask for the record `userName` when it keeps a saved sign-in, else empties the field.
    // Answers whether the mask is shown.
    bool Take(const QString& userName, bool bSaved);
    // Empties the field and forgets the record.
    void Forget();
    // The mask is shown, unchanged, for a record.
    bool IsShown() const;
    QString UserName() const { return m_strUserName; }

private:
    void OnHistoryChange();

    QPointer<PasswordEdit> m_pField;
    QString m_strUserName;
};
