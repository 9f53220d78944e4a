/*
 * Shows a still guide picture and swaps in an animation while it plays. The animation label is
 * created on the first play and deleted after the last run. Plays come from a set play count
 * (SetPlayCount, showEvent), from the hover helper's state changes that enter and leave events
 * trigger, and from repeat runs in onFinished. The config flag checked in Play can turn all
 * playing off, and then the still picture stays.
 */
#include "view/CloudMovieLabel.h"

#include "host/PublicEnv.h"
#include "ui_base/layout/zvVBoxLayout.h"
#include "ui_base/widget/CWidgetHoverHelper.h"
#include "ui_base/widget/zvLabel.h"
#include "ui_base/widget/zvMovieLabel.h"

#include <QIcon>

namespace {

// Vector frames, drawn at the device pixel ratio.
const char kMovieFile[] = ":/account/images/cloud_guide_movie.svg";
const char kStillFile[] = ":/account/images/cloud_guide_still.svg";
// Size the still picture's pixmap is requested at.
const QSize kPictureSize(360, 270);

} // namespace

CloudMovieLabel::CloudMovieLabel(QWidget* parent) : QFrame(parent)
{
    m_pLayout = new zvVBoxLayout(this);
    // The movie is made when it first plays; until then the still picture is all there is to draw.
    m_pStaticLabel = new zvLabel(this, QStringLiteral("StaticImageLbl"));
    m_pStaticLabel->setAlignment(Qt::AlignCenter);
    // An SVG drawn through QIcon stays sharp at any device pixel ratio.
    m_pStaticLabel->setPixmap(QIcon(QString::fromLatin1(kStillFile)).pixmap(kPictureSize));
    m_pLayout->addWidget(m_pStaticLabel);

    m_pHoverHelper = new CWidgetHoverHelper(this);
    connect(m_pHoverHelper, &CWidgetHoverHelper::SignalHoverStateChange, this, &CloudMovieLabel::OnHoverStateChange);
}

void CloudMovieLabel::CreateMovieLabel()
{
    // Created hidden; Play shows it. Inserted at index 0, so it sits above the still label in the
    // column.
    m_pMovieLabel = new zvMovieLabel(this, QStringLiteral("CloudMovieLbl"));
    m_pMovieLabel->setAlignment(Qt::AlignCenter);
    m_pMovieLabel->SetMovieFile(QString::fromLatin1(kMovieFile));
    m_pMovieLabel->hide();
    connect(m_pMovieLabel, &zvMovieLabel::SignalonFinished, this, &CloudMovieLabel::onFinished);
    m_pLayout->insertWidget(0, m_pMovieLabel);
}

void CloudMovieLabel::SetPlayCount(int nCount, bool bStart)
{
    m_nPlayCount = nCount;
    if (bStart)
        Play();
}

void CloudMovieLabel::Play()
{
    // The setting defaults to true when absent; when false the still picture stays and no movie
    // label is made.
    if (!PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_login_orginal_guide_page"), true))
        return;
    if (!m_pMovieLabel)
        CreateMovieLabel();
    m_pStaticLabel->hide();
    m_pMovieLabel->show();
    // An animation already running is not restarted, so repeated hover or show calls do not reset
    // it.
    if (!m_pMovieLabel->IsPlaying())
        m_pMovieLabel->Start();
}

void CloudMovieLabel::OnHoverStateChange(int state)
{
    // Only state 1 from the hover helper starts a play; any other state lets the current run
    // finish on its own.
    if (state == 1)
        Play();
}

void CloudMovieLabel::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    // The helper re-checks the pointer after each enter and leave and signals changes to
    // OnHoverStateChange.
    m_pHoverHelper->CheckHoverState();
}

void CloudMovieLabel::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    m_pHoverHelper->CheckHoverState();
}

void CloudMovieLabel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // A spent play count (0) leaves the still picture on show; hover can still play it.
    if (m_nPlayCount > 0) {
        Play();
        if (m_pMovieLabel)
            m_pMovieLabel->SetStartWhenShow(true);
    }
}

void CloudMovieLabel::onFinished()
{
    // Example: after SetPlayCount(2, true) the first finish drops the count to 1 and restarts; the
    // second drops it to 0 and falls through to the hover check.
    if (m_nPlayCount > 0) {
        --m_nPlayCount;
        if (m_nPlayCount > 0) {
            if (m_pMovieLabel)
                m_pMovieLabel->Start();
            return;
        }
    }
    // While the pointer rests on the widget the animation keeps looping past its count.
    if (m_pHoverHelper->IsHover()) {
        if (m_pMovieLabel)
            m_pMovieLabel->Start();
        return;
    }
    // The movie label is taken out of the layout and deleted later; the QPointer is cleared here
    // so the next Play builds a new one.
    if (m_pMovieLabel) {
        m_pMovieLabel->hide();
        m_pLayout->removeWidget(m_pMovieLabel);
        m_pMovieLabel->deleteLater();
        m_pMovieLabel = nullptr;
    }
    m_pStaticLabel->show();
}
