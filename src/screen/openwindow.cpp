#include "openwindow.h"

#include "artwork/artwork.h"
#include "widgets/look.h"
#include "widgets/pane.h"

#include <QCoreApplication>

OpenWindow::OpenWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    SetBackColor(*this, ColorFromBgr(ScreenColors::Grey));
    setFixedSize(Px(1560), Px(1560));

    m_starPane = new Pane(this);
    m_starPane->setBackColor(ColorFromBgr(ScreenColors::Grey));
    m_starPane->setPictureSource(&Artwork::SmallStarOnGrey);
    // Sized to its picture.
    PlaceTwips(*m_starPane, QRect(180, 180, 1215, 1215));
}

void OpenWindow::load()
{
    CentreOnScreen(*this);
    show();
    // Painted now, while the rest of start-up runs; no user input is handled yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
