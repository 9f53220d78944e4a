#include "ui_base/widget/zvMovieLabel.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QMovie>

zvMovieLabel::zvMovieLabel(QWidget* parent, const QString& name) : QLabel(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

bool zvMovieLabel::SetMovieFile(const QString& path)
{
    if (m_pMovie) {
        m_pMovie->stop();
        m_pMovie->deleteLater();
        m_pMovie = nullptr;
    }
    auto* movie = new QMovie(path, QByteArray(), this);
    if (!movie->isValid()) {
        ZV_LOG(4, "zvMovieLabel", "Can not play movie {}: {}.", path, movie->lastErrorString());
        delete movie;
        return false;
    }
    m_pMovie = movie;
    // Looping files would never finish; every run is started on purpose.
    connect(m_pMovie, &QMovie::frameChanged, this, [this](int frame) {
        if (m_pMovie->frameCount() > 0 && frame == m_pMovie->frameCount() - 1 && m_pMovie->loopCount() != 0) {
            m_pMovie->setPaused(true);
            emit SignalonFinished();
        }
    });
    connect(m_pMovie, &QMovie::finished, this, &zvMovieLabel::SignalonFinished);
    setMovie(m_pMovie);
    m_pMovie->jumpToFrame(0);
    return true;
}

void zvMovieLabel::Start()
{
    if (!m_pMovie)
        return;
    m_pMovie->stop();
    m_pMovie->start();
}

void zvMovieLabel::Stop()
{
    if (m_pMovie)
        m_pMovie->stop();
}

bool zvMovieLabel::IsPlaying() const
{
    return m_pMovie && m_pMovie->state() == QMovie::Running;
}

void zvMovieLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (m_bStartWhenShow)
        Start();
}

void zvMovieLabel::hideEvent(QHideEvent* event)
{
    Stop();
    QLabel::hideEvent(event);
}
