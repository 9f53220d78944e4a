#include "windows/AgreePrivacyPolicyDialog.h"

#include "plugin/Account.h"
#include "services/AccountUrlHelper.h"
#include "services/AgreePrivacyPolicyHelper.h"

#include "ui_base/layout/zvHBoxLayout.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/log/LogWrapperManager.h"
#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/zvTranslateMgr.h"
#include "ui_base/widget/BaseTitleBar.h"
#include "ui_base/widget/zvPushButton.h"
#include "ui_base/window/HighDpiMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtMath>

namespace {

const char* const kTag = "AgreePrivacyPolicyDialog";

AgreePrivacyPolicyDialog::QuitHook& QuitHookRef()
{
    static AgreePrivacyPolicyDialog::QuitHook hook;
    return hook;
}

QString TrKey(const char* key)
{
    return zvTranslateMgr::GetTranslateSource(QString::fromUtf8(key));
}

// Translated, with escaped line breaks of the catalogue made real.
QString TrResult(const char* key)
{
    return zvTranslateMgr::GetTranslateResult(TrKey(key));
}

} // namespace

AgreePrivacyPolicyDialog::AgreePrivacyPolicyDialog(bool bChanged, QWidget* parent)
    : MessageDialog(QString(), parent, false, false, false, false, true), m_bChanged(bChanged)
{
    HighDpiMgr::Register(this, "AgreePrivacyPolicyDialog");
    setFixedWidth(420 + 2 * ShadowWidth());
    // Agreeing or quitting are the only ways out.
    if (TitleBar())
        TitleBar()->ShowCloseBtn(false);
    SetEscapeMode(EscapeMode::Never);

    zvVBoxLayout* content = GetContentLayout();
    m_pTextBrowser = new QTextBrowser(GetContentBox());
    m_pTextBrowser->setObjectName(QStringLiteral("TextInfoContent"));
    m_pTextBrowser->setFrameShape(QFrame::NoFrame);
    // Links are handled here, never followed by the browser itself.
    m_pTextBrowser->setOpenLinks(false);
    m_pTextBrowser->setOpenExternalLinks(false);
    m_pTextBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTextBrowser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_pTextBrowser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_pTextBrowser->installEventFilter(this);
    // The same room on both sides of the text, as the buttons below keep to the right.
    auto* textRow = new zvHBoxLayout();
    textRow->AddHSpecing(QStringLiteral("pH24Space"));
    textRow->addWidget(m_pTextBrowser, 1, Qt::AlignTop);
    textRow->AddHSpecing(QStringLiteral("pH24Space"));
    content->addLayout(textRow);
    content->AddVSpecing(QStringLiteral("pV28Space"));

    auto* buttonRow = new zvHBoxLayout();
    buttonRow->addStretch(1);
    m_pDisagreeBtn = new zvPushButton(GetContentBox(), QStringLiteral("Light"));
    buttonRow->addWidget(m_pDisagreeBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH16Space"));
    m_pAgreeBtn = new zvPushButton(GetContentBox(), QStringLiteral("Dark"));
    buttonRow->addWidget(m_pAgreeBtn);
    buttonRow->AddHSpecing(QStringLiteral("pH24Space"));
    content->addLayout(buttonRow);
    content->AddVSpecing(QStringLiteral("pV16Space"));
    SetPrimaryButton(m_pAgreeBtn);

    connect(m_pAgreeBtn, &QPushButton::clicked, this, &AgreePrivacyPolicyDialog::SlotAgree);
    connect(m_pDisagreeBtn, &QPushButton::clicked, this, &AgreePrivacyPolicyDialog::SlotDisagree);
    connect(m_pTextBrowser, &QTextBrowser::anchorClicked, this, &AgreePrivacyPolicyDialog::SlotAnchorClicked);

    RetranslateTexts();
    // The width is fixed: laid out now, the text's height is known before the dialog first takes its size.
    if (QLayout* top = layout()) {
        top->invalidate();
        top->activate();
    }
    FitTextHeight();
}

void AgreePrivacyPolicyDialog::SetQuitHook(QuitHook hook)
{
    QuitHookRef() = std::move(hook);
}

QString AgreePrivacyPolicyDialog::BuildPolicyText(bool bChanged)
{
    const char* startKey = bChanged
        //: Followed by the links to the user agreement and the privacy policy.
        ? ZV_TRKEY_LIT("account", "privacy policy and user agreement changed start tip")
        //: Followed by the links to the user agreement and the privacy policy.
        : ZV_TRKEY_LIT("account", "privacy policy and user agreement start tip");
    const char* endKey = bChanged
        //: Follows the link to the privacy policy.
        ? ZV_TRKEY_LIT("account", "privacy policy and user agreement changed end tip")
        //: Follows the link to the privacy policy directly, without a blank.
        : ZV_TRKEY_LIT("account", "privacy policy and user agreement end tip");
    const QString closingTag = bChanged ? QStringLiteral(" </a>") : QStringLiteral("</a>");

    // The blanks inside the tags are intended; Qt's rich-text parser skips them.
    const QString link = ColorScheme::Color("link").name().toUpper();
    QString text;
    text += QStringLiteral("<p>");
    text += TrResult(startKey);
    text += QStringLiteral(" < a href =\"");
    text += QStringLiteral("UserAgreement");
    text += QStringLiteral("\" style=\" color: ") + link + QStringLiteral("; text-decoration: none;\"> ");
    text += TrResult(ZV_TRKEY_LIT("common", "User Agreement"));
    text += QStringLiteral("</a> ");
    text += TrKey(ZV_TRKEY_LIT("common", "And"));
    text += QStringLiteral(" <a href =\"");
    text += QStringLiteral("PrivacyPolicy");
    text += QStringLiteral("\" style=\" color: ") + link + QStringLiteral("; text-decoration: none; \">");
    text += TrResult(ZV_TRKEY_LIT("common", "Privacy Policy"));
    text += closingTag;
    text += TrResult(endKey);
    text += QStringLiteral("</p>");
    return text;
}

void AgreePrivacyPolicyDialog::UpdatePolicyText()
{
    m_strPolicyText = BuildPolicyText(m_bChanged);
    m_pTextBrowser->setHtml(m_strPolicyText);
    FitTextHeight();
}

void AgreePrivacyPolicyDialog::FitTextHeight()
{
    // As tall as the text at the browser's width, whatever the desktop's font: never a scroll bar for three
    // lines ("adjust to contents" takes its size before the width is known). Measured on the browser's own
    // rectangle: its viewport follows only once it is shown.
    const QRect area = m_pTextBrowser->contentsRect();
    if (area.width() <= 0)
        return;
    QTextDocument* document = m_pTextBrowser->document();
    document->setTextWidth(area.width());
    m_pTextBrowser->setFixedHeight(qCeil(document->size().height()) + m_pTextBrowser->height() - area.height());
}

void AgreePrivacyPolicyDialog::RetranslateTexts()
{
    SetTitle(TrKey(ZV_TRKEY_LIT("common", "Privacy Policy")));
    m_pDisagreeBtn->setText(TrKey(ZV_TRKEY_LIT("account", "Disagree and exit")));
    m_pAgreeBtn->setText(TrKey(ZV_TRKEY_LIT("ui_base", "Agree")));
    UpdatePolicyText();
}

void AgreePrivacyPolicyDialog::SlotAgree()
{
    ZV_LOG(8, kTag, "AgreePrivacyPolicyDialog agree privacy policy.");
    AgreePrivacyPolicyHelper* helper = AgreePrivacyPolicyHelper::GetInstance();
    helper->SetPrivacyPolicyClosed();
    helper->SetAgreePrivacyPolicy(true);
    emit SignalCloseMask();
}

void AgreePrivacyPolicyDialog::SlotDisagree()
{
    ZV_LOG(8, kTag, "AgreePrivacyPolicyDialog disagree privacy policy.");
    if (AccountUrlHelper::HasInstance())
        AccountUrlHelper::GetInstance()->DropLinkAwaitingAgreement();
    if (QuitHookRef())
        QuitHookRef()(0);
    else
        QCoreApplication::exit(0);
}

void AgreePrivacyPolicyDialog::SlotAnchorClicked(const QUrl& url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    if (path == QLatin1String("PrivacyPolicy"))
        Account::GetInstance()->SlotPrivacyPolicyClicked();
    else if (path == QLatin1String("UserAgreement"))
        Account::GetInstance()->SlotUserAgreementClicked();
    else
        ZV_LOG(4, kTag, "AgreePrivacyPolicyDialog ignores unknown link[{}].", path);
    // Setting the text again drops the browser's visited state.
    UpdatePolicyText();
}

bool AgreePrivacyPolicyDialog::event(QEvent* event)
{
    if (event->type() == zvTranslateMgr::GetLangChangdEvent()) {
        RetranslateTexts();
        return true;
    }
    return MessageDialog::event(event);
}

bool AgreePrivacyPolicyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pTextBrowser
        && (event->type() == QEvent::Show || event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        FitTextHeight();
    return MessageDialog::eventFilter(watched, event);
}
