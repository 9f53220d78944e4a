/*
 * A label that plays an animation, either from a file QMovie can read or from an SVG whose frames
 * are elements with the ids frame_0, frame_1 and so on. For an SVG, a timer steps through the
 * frames and each frame is rendered to a pixmap at the widget's device pixel ratio. For a movie
 * file, QMovie drives the label. In both cases a run plays once and ends with SignalonFinished.
 * SetMovieFile loads a file and shows its first frame without playing it. Start plays from the
 * beginning, hiding the label stops playback, and showing it starts playback when m_bStartWhenShow
 * is set.
 */
#include "ui_base/widget/zvMovieLabel.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>

namespace {

// For example, frame 3 is the element with the id "frame_3".
QString SvgFrameId(int frame)
{
    return QStringLiteral("frame_%1").arg(frame);
}

} // namespace

zvMovieLabel::zvMovieLabel(QWidget* parent, const QString& name) : QLabel(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

void zvMovieLabel::ReleaseMovie()
{
    if (m_pMovie) {
        m_pMovie->stop();
        // A slot connected to SignalonFinished may load another file while the movie is still
        // inside its frameChanged emission. Deferring the delete keeps the movie alive until that
        // emission returns.
        m_pMovie->deleteLater();
        m_pMovie = nullptr;
    }
    if (m_pFrameTimer)
        m_pFrameTimer->stop();
    delete m_pSvg;
    m_pSvg = nullptr;
    m_nSvgFrames = 0;
    m_nSvgFrame = 0;
}

bool zvMovieLabel::SetMovieFile(const QString& path)
{
    ReleaseMovie();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto* svg = new QSvgRenderer(path, this);
        int frames = 0;
        // Counts consecutive ids from frame_0 and stops at the first gap: groups 0, 1, 2 and 4
        // give 3 frames. An unreadable file gives 0.
        while (svg->isValid() && svg->elementExists(SvgFrameId(frames)))
            ++frames;
        if (frames == 0) {
            ZV_LOG(4, "zvMovieLabel", "Can not play movie {}: no frame groups.", path);
            delete svg;
            return false;
        }
        m_pSvg = svg;
        m_nSvgFrames = frames;
        // The timer is reused across files, so an interval set earlier through SetFrameInterval is
        // kept.
        if (!m_pFrameTimer) {
            m_pFrameTimer = new QTimer(this);
            // 50 ms per frame gives 20 frames a second.
            m_pFrameTimer->setInterval(50);
            connect(m_pFrameTimer, &QTimer::timeout, this, &zvMovieLabel::NextSvgFrame);
        }
        ShowSvgFrame(0);
        return true;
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
        // A loop count of 0 means the file does not loop, and QMovie emits finished by itself. Any
        // other count, including −1 for forever, is paused on the last frame. A frame count of 0
        // (unknown) leaves only finished.
        if (m_pMovie->frameCount() > 0 && frame == m_pMovie->frameCount() - 1 && m_pMovie->loopCount() != 0) {
            m_pMovie->setPaused(true);
            emit SignalonFinished();
        }
    });
    connect(m_pMovie, &QMovie::finished, this, &zvMovieLabel::SignalonFinished);
    setMovie(m_pMovie);
    // Shows the first frame without starting playback.
    m_pMovie->jumpToFrame(0);
    return true;
}

int zvMovieLabel::FrameCount() const
{
    if (m_pSvg)
        return m_nSvgFrames;
    return m_pMovie ? m_pMovie->frameCount() : 0;
}

int zvMovieLabel::CurrentFrame() const
{
    if (m_pSvg)
        return m_nSvgFrame;
    // Returns −1 when nothing is loaded.
    return m_pMovie ? m_pMovie->currentFrameNumber() : -1;
}

void zvMovieLabel::SetFrameInterval(int ms)
{
    // The timer may be created here before any SVG has been loaded.
    if (!m_pFrameTimer) {
        m_pFrameTimer = new QTimer(this);
        connect(m_pFrameTimer, &QTimer::timeout, this, &zvMovieLabel::NextSvgFrame);
    }
    // The interval is at least 1 ms.
    m_pFrameTimer->setInterval(qMax(1, ms));
}

void zvMovieLabel::ShowSvgFrame(int frame)
{
    m_nSvgFrame = frame;
    const qreal dpr = devicePixelRatioF();
    const QSize logical = m_pSvg->defaultSize();
    // For example, a 40×40 default size at ratio 2 gives an 80×80 pixmap. The device pixel ratio
    // set below makes it lay out as 40×40 again.
    QPixmap pixmap(logical * dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Only the named element is drawn, fitted into the whole pixmap.
        m_pSvg->render(&painter, SvgFrameId(frame), QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    pixmap.setDevicePixelRatio(dpr);
    setPixmap(pixmap);
}

void zvMovieLabel::NextSvgFrame()
{
    if (!m_pSvg)
        return;
    // With 3 frames, the first two ticks show frames 1 and 2, and the third tick stops and
    // finishes, leaving frame 2 on screen.
    if (m_nSvgFrame + 1 >= m_nSvgFrames) {
        m_pFrameTimer->stop();
        emit SignalonFinished();
        return;
    }
    ShowSvgFrame(m_nSvgFrame + 1);
}

void zvMovieLabel::Start()
{
    if (m_pSvg) {
        ShowSvgFrame(0);
        m_pFrameTimer->start();
        return;
    }
    if (!m_pMovie)
        return;
    // Stopping first makes Start play from the first frame, even after a run that paused on the
    // last frame.
    m_pMovie->stop();
    m_pMovie->start();
}

void zvMovieLabel::Stop()
{
    if (m_pFrameTimer)
        m_pFrameTimer->stop();
    if (m_pMovie)
        m_pMovie->stop();
}

bool zvMovieLabel::IsPlaying() const
{
    // The timer always exists while an SVG is loaded.
    if (m_pSvg)
        return m_pFrameTimer->isActive();
    return m_pMovie && m_pMovie->state() == QMovie::Running;
}

void zvMovieLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // The screen, and with it the device pixel ratio, may differ from the one the frame was drawn for.
    if (m_pSvg && !IsPlaying())
        ShowSvgFrame(m_nSvgFrame);
    if (m_bStartWhenShow)
        Start();
}

void zvMovieLabel::hideEvent(QHideEvent* event)
{
    // A hidden label stops its animation. The frame it stopped on stays as the label's content.
    Stop();
    QLabel::hideEvent(event);
}
