#include "core/ui/SpeedButtonColor1.h"

#include "core/data/Session.h"
#include "core/ui/UiColors.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
const TColor kBtnFace = TextToColor("clBtnFace");
const TColor kBtnText = TextToColor("clBtnText");
const TColor kBtnShadow = TextToColor("clBtnShadow");
const TColor kGrayText = TextToColor("clGrayText");
}

TSpeedButtonColor1::TSpeedButtonColor1(QWidget* parent)
    : QAbstractButton(parent), m_backColor(kBtnFace), m_textColor(kBtnText)
{
    // A speed button is clicked with the mouse only; the focus stays in the fields.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

TSpeedButtonColor1::TSpeedButtonColor1(const QString& caption, QWidget* parent) : TSpeedButtonColor1(parent)
{
    setText(caption);
}

void TSpeedButtonColor1::setColor(TColor& slot, TColor value)
{
    if (slot == value)
        return;
    slot = value;
    update();
}

void TSpeedButtonColor1::setBackColor(TColor c) { setColor(m_backColor, c); }
void TSpeedButtonColor1::setBackColorHot(TColor c) { setColor(m_backColorHot, c); }
void TSpeedButtonColor1::setBackColorDown(TColor c) { setColor(m_backColorDown, c); }
void TSpeedButtonColor1::setTextColor(TColor c) { setColor(m_textColor, c); }
void TSpeedButtonColor1::setBorderColor(TColor c) { setColor(m_borderColor, c); }

void TSpeedButtonColor1::setBorderWidth(int w)
{
    if (w == m_borderWidth)
        return;
    m_borderWidth = w;
    update();
}

void TSpeedButtonColor1::setCornerRadius(int r)
{
    r = std::max(0, r);
    if (r == m_cornerRadius)
        return;
    m_cornerRadius = r;
    update();
}

void TSpeedButtonColor1::setGlyph(const QPixmap& glyph, int frames)
{
    m_glyph = glyph;
    m_numGlyphs = std::max(1, frames);
    if (!m_glyph.isNull() && !m_glyph.hasAlphaChannel()) {
        // The bottom-left pixel's colour is the glyph's transparent colour.
        const QImage img = m_glyph.toImage();
        m_glyph.setMask(QBitmap::fromImage(
            img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
    }
    updateGeometry();
    update();
}

void TSpeedButtonColor1::setGlyphLayout(GlyphLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TSpeedButtonColor1::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

void TSpeedButtonColor1::setSpacing(int spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    update();
}

TSpeedButtonColor1::DrawState TSpeedButtonColor1::drawState() const
{
    if (!isEnabled())
        return StateDisabled;
    if (m_pressed || isDown() || isChecked())
        return StatePressed;
    return StateNormal;
}

TColor TSpeedButtonColor1::faceColor() const
{
    switch (drawState()) {
    case StateDisabled:
        return kBtnShadow;
    case StatePressed:
        return m_backColorDown;
    case StateNormal:
        break;
    }
    return m_hot ? m_backColorHot : m_backColor;
}

int TSpeedButtonColor1::pixelsPerInch() const
{
    return logicalDpiX();
}

int TSpeedButtonColor1::scaled(int length96) const
{
    return length96 * pixelsPerInch() / 96;
}

QPixmap TSpeedButtonColor1::frame(int index) const
{
    if (m_glyph.isNull() || m_numGlyphs <= 1)
        return m_glyph;
    const int w = m_glyph.width() / m_numGlyphs;
    const int i = std::min(index, m_numGlyphs - 1);
    return m_glyph.copy(i * w, 0, w, m_glyph.height());
}

TSpeedButtonColor1::Placement TSpeedButtonColor1::placement() const
{
    Placement out;
    const int inset = scaled(6);
    const QRect area = rect().adjusted(inset, inset, -inset, -inset);
    const int margin = scaled(std::max(0, m_margin));
    const int spacing = scaled(std::max(0, m_spacing));

    QSize caption(0, 0);
    if (!text().isEmpty())
        caption = fontMetrics().boundingRect(area, Qt::TextWordWrap, text()).size();
    QSize glyph(0, 0);
    if (!m_glyph.isNull()) {
        const QSize g(m_glyph.width() / m_numGlyphs, m_glyph.height());
        if (g.width() >= 1 && g.height() >= 1)
            glyph = g;
    }
    const bool hasGlyph = glyph.width() > 0;
    const bool hasCaption = caption.width() > 0 || caption.height() > 0;

    switch (m_layout) {
    case GlyphLayout::Left:
    case GlyphLayout::Right: {
        const int off = std::max(0, (area.height() - std::max(caption.height(), glyph.height())) / 2);
        const int y = area.top() + off;
        if (m_layout == GlyphLayout::Left) {
            const int gx = area.left() + margin;
            if (hasGlyph)
                out.glyph = QRect(QPoint(gx, y), glyph);
            const int cx = hasGlyph ? gx + glyph.width() + spacing : area.left();
            out.caption = QRect(QPoint(cx, y), caption);
        } else {
            const int cx = area.left() + margin;
            out.caption = QRect(QPoint(cx, y), caption);
            const int gx = hasCaption ? cx + caption.width() + spacing : area.left();
            if (hasGlyph)
                out.glyph = QRect(QPoint(gx, y), glyph);
        }
        out.captionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        break;
    }
    case GlyphLayout::Top: {
        const int gy = area.top() + margin;
        if (hasGlyph)
            out.glyph = QRect(QPoint(area.left() + (area.width() - glyph.width()) / 2, gy), glyph);
        const int cy = hasGlyph ? gy + glyph.height() + spacing : area.top() + margin;
        out.caption = QRect(QPoint(area.left() + (area.width() - caption.width()) / 2, cy), caption);
        out.captionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        break;
    }
    case GlyphLayout::Bottom: {
        const int cy = area.top() + margin;
        out.caption = QRect(QPoint(area.left() + (area.width() - caption.width()) / 2, cy), caption);
        const int gy = hasCaption ? cy + caption.height() + spacing : area.top() + margin;
        if (hasGlyph)
            out.glyph = QRect(QPoint(area.left() + (area.width() - glyph.width()) / 2, gy), glyph);
        out.captionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        break;
    }
    }
    if (!hasCaption)
        out.caption = QRect();
    return out;
}

QSize TSpeedButtonColor1::sizeHint() const
{
    const QSize t = fontMetrics().size(Qt::TextShowMnemonic, text());
    const int g = m_glyph.isNull() ? 0 : m_glyph.width() / m_numGlyphs + scaled(m_spacing);
    return {std::max(scaled(75), t.width() + g + scaled(12)), std::max(scaled(25), t.height() + scaled(12))};
}

void TSpeedButtonColor1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int radius = scaled(m_cornerRadius);
    const QColor face = ToQColor(faceColor());
    if (face.isValid()) {
        // The whole client rectangle, edge pixels included.
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    if (m_borderWidth > 0) {
        const int in = m_borderWidth / 2;
        const QColor border = ToQColor(m_borderColor);
        if (border.isValid()) {
            p.setPen(QPen(border, m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect().adjusted(in, in, -in, -in)).adjusted(0.5, 0.5, -0.5, -0.5), radius,
                              radius);
        }
    }
    const Placement where = placement();
    if (!where.glyph.isEmpty())
        p.drawPixmap(where.glyph.topLeft(), frame(drawState()));
    const QColor pen = ToQColor(isEnabled() ? m_textColor : kGrayText);
    if (!text().isEmpty()) {
        p.setPen(pen.isValid() ? pen : QColor(Qt::black));
        p.setFont(font());
        p.drawText(where.caption, where.captionFlags, text());
    }
    if (hasFocus()) {
        // The button Enter or Space presses, where a window lets its buttons take the focus.
        const int in = scaled(4);
        p.setPen(QPen(pen.isValid() ? pen : QColor(Qt::black), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect().adjusted(in, in, -in, -in)).adjusted(0.5, 0.5, -0.5, -0.5),
                          std::max(0, radius - in), std::max(0, radius - in));
    }
}

void TSpeedButtonColor1::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hot = true;
    update();
}

void TSpeedButtonColor1::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hot = false;
    update();
}

void TSpeedButtonColor1::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void TSpeedButtonColor1::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // The click may open a modal window or close this one; the button may be gone after.
    QPointer<TSpeedButtonColor1> self(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (!self || !left)
        return;
    m_pressed = false;
    update();
}

TSpeedButtonColor1* NewColorButton(const QString& caption, const QString& name, QWidget* parent, int minWidth)
{
    auto* b = new TSpeedButtonColor1(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(minWidth, 40);
    return b;
}

void ApplyButtonScheme(TSpeedButtonColor1* button, const SalonSession& session)
{
    const TColor face = SchemeColor(session.CorBotao1);
    const TColor down = SchemeColor(session.CorBotao2);
    const TColor hot = SchemeColor(session.CorBotao3);
    const TColor text = SchemeColor(session.CorBotaoFont);
    if (face != clNone)
        button->setBackColor(face);
    if (down != clNone)
        button->setBackColorDown(down);
    if (hot != clNone)
        button->setBackColorHot(hot);
    if (text != clNone)
        button->setTextColor(text);
}
