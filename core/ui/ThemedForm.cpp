#include "core/ui/ThemedForm.h"

#include "core/data/Session.h"
#include "core/ui/InputFilters.h"
#include "core/ui/Pictures.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/TransparentPanel.h"
#include "core/ui/UiColors.h"
#include "core/ui/UiFonts.h"
#include "core/ui/WindowShape.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 57;
constexpr int kBodyBorder = 30;
constexpr int kPictureSize = 105;
constexpr int kCloseWidth = 71;
constexpr int kCornerEllipse = 25;
constexpr int kCaptionPixels = 21;
constexpr int kSmallestCaptionPixels = 12;

}

TThemedForm::TThemedForm(QWidget* parent) : TSalonDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    InitUiResources();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_top = new QWidget(this);
    m_top->setObjectName("PanelTop");
    m_top->setFixedHeight(kTitleHeight);
    auto* band = new QHBoxLayout(m_top);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    m_caption = new QLabel(m_top);
    m_caption->setObjectName("LabelCaption");
    m_caption->setFont(ArialFont(kCaptionPixels, true));
    m_caption->setAlignment(Qt::AlignCenter);
    QPalette cp = m_caption->palette();
    cp.setColor(QPalette::WindowText, ToQColor(TextToColor("clWindow")));
    m_caption->setPalette(cp);
    band->addWidget(m_caption, 1);

    auto* close = new QToolButton(m_top);
    close->setObjectName("SpeedButtonClose");
    close->setText("X");
    close->setFixedSize(kCloseWidth, kTitleHeight);
    close->setFocusPolicy(Qt::NoFocus);
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet("QToolButton { border: none; background: transparent; color: white;"
                         " font: bold 21px 'Arial'; }"
                         "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                         "QToolButton:pressed { background: rgba(0, 0, 0, 40); }");
    close->setToolTip("Fechar");
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    band->addWidget(close);
    m_close = close;

    m_body = new QWidget(this);
    m_body->setObjectName("PanelBody");
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(kBodyBorder, kBodyBorder, kBodyBorder, kBodyBorder);
    bodyLayout->setSpacing(0);
    m_card = new QWidget(m_body);
    m_card->setObjectName("PanelCard");
    bodyLayout->addWidget(m_card);

    outer->addWidget(m_top);
    outer->addWidget(m_body, 1);

    m_picturePanel = new TTransparentPanel(this);
    m_picturePanel->setObjectName("PanelPicture");
    m_picturePanel->setGeometry(0, 0, kPictureSize, kPictureSize);
    m_picture = new QLabel(m_picturePanel);
    m_picture->setObjectName("ImagePicture");
    m_picture->setGeometry(0, 0, kPictureSize, kPictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    m_picturePanel->raise();

    SetPanelColor(m_top, ToQColor(kPresetTop));
    SetPanelColor(m_body, ToQColor(kPresetBody));
    SetPanelColor(m_card, ToQColor(kPresetCard));
}

void TThemedForm::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    setWindowTitle(caption);
    if (isVisible())
        fitCaption();
}

QString TThemedForm::caption() const
{
    return m_caption->text();
}

void TThemedForm::setFormSize(int width, int height)
{
    setFixedSize(width, height);
}

void TThemedForm::setCardSize(int width, int height)
{
    const QMargins m = layout()->contentsMargins();
    setFixedSize(width + 2 * kBodyBorder + m.left() + m.right(),
                 height + kTitleHeight + 2 * kBodyBorder + m.top() + m.bottom());
}

QVBoxLayout* TThemedForm::cardLayout()
{
    if (auto* existing = qobject_cast<QVBoxLayout*>(m_card->layout()))
        return existing;
    auto* l = new QVBoxLayout(m_card);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

void TThemedForm::addCardWidget(QWidget* widget, int stretch)
{
    cardLayout()->addWidget(widget, stretch);
}

void TThemedForm::addCardLayout(QLayout* layout, int stretch)
{
    cardLayout()->addLayout(layout, stretch);
}

void TThemedForm::useCardColour(QWidget* widget)
{
    if (widget && !m_cardColoured.contains(widget))
        m_cardColoured << widget;
}

void TThemedForm::setCloseButtonVisible(bool visible)
{
    m_close->setVisible(visible);
}

void TThemedForm::setRoundedWindow(bool rounded)
{
    m_roundedWindow = rounded;
}

void TThemedForm::enableEnterAsTab()
{
    InstallEnterAsTab(this);
}

void TThemedForm::installAmountFilter(QLineEdit* edit)
{
    InstallAmountFilter(edit);
}

void TThemedForm::installUpperCaseFilter(QLineEdit* edit)
{
    InstallUpperCaseFilter(edit);
}

void TThemedForm::applyLook()
{
    const SalonSession& s = Session();
    // Without a main window there are no colour texts: the preset look stays.
    const bool haveScheme = !(s.CorFormTop.isEmpty() && s.CorForm.isEmpty() && s.CorCard.isEmpty());
    if (haveScheme) {
        const QPixmap picture = LoadPicture(s.ImageUso);
        if (picture.isNull()) {
            m_picture->clear();
            m_picture->hide();
        } else {
            // Kept in proportion; smaller pictures keep their size.
            const bool fits = picture.width() <= kPictureSize && picture.height() <= kPictureSize;
            m_picture->setPixmap(fits ? picture
                                      : picture.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
            m_picture->show();
        }

        SetPanelColor(m_top, ToQColor(SchemeColor(s.CorFormTop)));
        SetPanelColor(m_body, ToQColor(SchemeColor(s.CorForm)));
        const QColor card = ToQColor(SchemeColor(s.CorCard));
        SetPanelColor(m_card, card);
        for (QWidget* w : std::as_const(m_cardColoured))
            SetPanelColor(w, card);

        for (TSpeedButtonColor1* b : findChildren<TSpeedButtonColor1*>())
            ApplyButtonScheme(b, s);
    }
    m_picturePanel->raise();

    // Rounded at the size the window has now.
    if (layout())
        layout()->activate();
    fitCaption();
    RoundCorners(m_card, kCornerEllipse);
    if (m_roundedWindow)
        RoundCorners(this, kCornerEllipse);
    else
        clearMask();
}

void TThemedForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        applyLook();
}

void TThemedForm::fitCaption()
{
    // The title is centred in the part of the band clear of the corner picture (where the
    // salon's own picture may reach), and a title too long for a window of fixed size gets
    // a smaller font rather than running under the picture or the buttons.
    if (m_top->layout())
        m_top->layout()->activate();
    const int left = std::max(0, kPictureSize - m_caption->mapTo(this, QPoint(0, 0)).x());
    m_caption->setContentsMargins(left, 0, 0, 0);
    const int room = m_caption->width() - left - 8;
    QFont font = ArialFont(kCaptionPixels, true);
    while (font.pixelSize() > kSmallestCaptionPixels && QFontMetrics(font).horizontalAdvance(m_caption->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    m_caption->setFont(font);
}
