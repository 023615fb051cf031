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
    SetBackColor(*this, VbColor(VbColors::Grey));
    setFixedSize(Px(1560), Px(1560));

    m_picture1 = new Pane(this);
    m_picture1->setBackColor(VbColor(VbColors::Grey));
    m_picture1->setPictureSource(&Artwork::SmallStarOnGrey);
    // Sized to its picture.
    PlaceTwips(*m_picture1, QRect(180, 180, 1215, 1215));
}

void OpenWindow::Form_Load()
{
    CentreOnScreen(*this);
    show();
    // Painted now, while the rest of start-up runs; no user input is handled yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
