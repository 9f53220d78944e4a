#pragma once

#include "ui_base/dialog/MessageDialog.h"

#include <QString>
#include <QUrl>

#include <functional>

class QTextBrowser;
class zvPushButton;

// Asks the user to agree to the user agreement and the privacy policy. There is no way to dismiss it:
// agreeing records the agreement and emits SignalCloseMask (the window manager then closes the pop);
// disagreeing quits the application with exit code 0.
class AgreePrivacyPolicyDialog : public MessageDialog
{
    Q_OBJECT
public:
    // bChanged selects the wording for a policy that has changed since the user last agreed.
    explicit AgreePrivacyPolicyDialog(bool bChanged, QWidget* parent = nullptr);

    // What "disagree" calls to end the application; an empty hook restores QCoreApplication::exit.
    using QuitHook = std::function<void(int exitCode)>;
    static void SetQuitHook(QuitHook hook);

    bool IsChanged() const { return m_bChanged; }
    // The rich text last handed to the browser, exactly as built.
    QString PolicyText() const { return m_strPolicyText; }
    QTextBrowser* GetTextBrowser() const { return m_pTextBrowser; }
    zvPushButton* GetAgreeButton() const { return m_pAgreeBtn; }
    zvPushButton* GetDisagreeButton() const { return m_pDisagreeBtn; }

signals:
    void SignalCloseMask();

public slots:
    void SlotAgree();
    void SlotDisagree();
    void SlotAnchorClicked(const QUrl& url);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString BuildPolicyText(bool bChanged);
    void UpdatePolicyText();
    void RetranslateTexts();
    void FitTextHeight();

    bool m_bChanged;
    QString m_strPolicyText;
    QTextBrowser* m_pTextBrowser = nullptr;
    zvPushButton* m_pDisagreeBtn = nullptr;
    zvPushButton* m_pAgreeBtn = nullptr;
};
