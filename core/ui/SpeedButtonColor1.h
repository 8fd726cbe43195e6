#pragma once
#include "core/text/Colors.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QRect>

// The flat, rounded, coloured button of the data-entry windows ("Novo", "Excluir",
// "Confirme", "Sim", "Não", "Ok"...). It paints a filled rounded rectangle whose colour
// follows its state (normal, hot under the mouse, pressed, disabled), an optional border,
// its glyph and its caption. Like a speed button it takes no keyboard focus; it is clicked
// with the mouse (or click() from code) and reports through clicked(). A window that gives
// it a focus policy (the message window's "Sim" and "Não") gets a dotted frame on the
// focused button, which Space presses.
//
// Themed windows set BackColor, BackColorDown, BackColorHot and TextColor from the
// session's colour texts each time they are shown (TThemedForm::applyLook), so a window
// only creates its buttons: new TSpeedButtonColor1("Confirme", card()).
//
// Lengths are given at 96 pixels per inch and scaled to the widget's logical DPI.
class TSpeedButtonColor1 : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(TColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(TColor BackColorHot READ backColorHot WRITE setBackColorHot)
    Q_PROPERTY(TColor BackColorDown READ backColorDown WRITE setBackColorDown)
    Q_PROPERTY(TColor TextColor READ textColor WRITE setTextColor)
    Q_PROPERTY(TColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int CornerRadius READ cornerRadius WRITE setCornerRadius)
public:
    // Where the glyph stands relative to the caption.
    enum class GlyphLayout { Left, Right, Top, Bottom };
    // 0 normal, 1 disabled, 2 pressed or down: also the index of the glyph frame drawn.
    enum DrawState { StateNormal = 0, StateDisabled = 1, StatePressed = 2 };

    explicit TSpeedButtonColor1(QWidget* parent = nullptr);
    TSpeedButtonColor1(const QString& caption, QWidget* parent = nullptr);

    // Colours (0x00BBGGRR). Defaults: clBtnFace, $00E6F3FF, $00FFD4A3, clBtnText, $00808080.
    // Setters repaint only when the value changes.
    TColor backColor() const { return m_backColor; }
    TColor backColorHot() const { return m_backColorHot; }
    TColor backColorDown() const { return m_backColorDown; }
    TColor textColor() const { return m_textColor; }
    TColor borderColor() const { return m_borderColor; }
    void setBackColor(TColor c);
    void setBackColorHot(TColor c);
    void setBackColorDown(TColor c);
    void setTextColor(TColor c);
    void setBorderColor(TColor c);

    // Border width in pixels (default 1; 0 or less draws no border).
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int w);
    // Corner radius at 96 DPI (default 10); a negative value is stored as 0.
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int r);

    // Glyph: `frames` pictures of equal width side by side (normal, disabled, pressed);
    // the frame of the draw state is drawn, limited to the last one. A glyph without an
    // alpha channel is drawn with its bottom-left pixel's colour as transparent.
    void setGlyph(const QPixmap& glyph, int frames = 1);
    QPixmap glyph() const { return m_glyph; }
    int numGlyphs() const { return m_numGlyphs; }
    void setGlyphLayout(GlyphLayout layout);
    GlyphLayout glyphLayout() const { return m_layout; }
    // Margin (default -1) and spacing (default 4) of the speed button; negatives count 0.
    void setMargin(int margin);
    int margin() const { return m_margin; }
    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }

    // State, for windows and tests: the mouse is over the button / the left mouse button
    // is held down on it.
    bool isHot() const { return m_hot; }
    bool isPressed() const { return m_pressed; }
    DrawState drawState() const;
    // The face colour the button paints now (disabled: clBtnShadow).
    TColor faceColor() const;

    // Where the glyph and the caption are drawn now (empty rectangles when absent).
    struct Placement {
        QRect glyph;
        QRect caption;
        int captionFlags = 0;
    };
    Placement placement() const;

    QSize sizeHint() const override;

protected:
    // Pixels per inch the lengths are scaled to; the widget's logical DPI.
    virtual int pixelsPerInch() const;
    int scaled(int length96) const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColor(TColor& slot, TColor value);
    QPixmap frame(int index) const;

    TColor m_backColor;
    TColor m_backColorHot = 0x00E6F3FF;
    TColor m_backColorDown = 0x00FFD4A3;
    TColor m_textColor;
    TColor m_borderColor = 0x00808080;
    int m_borderWidth = 1;
    int m_cornerRadius = 10;
    QPixmap m_glyph;
    int m_numGlyphs = 1;
    GlyphLayout m_layout = GlyphLayout::Left;
    int m_margin = -1;
    int m_spacing = 4;
    bool m_hot = false;
    bool m_pressed = false;
};

// A named button of a window, at least minWidth x 40 pixels.
TSpeedButtonColor1* NewColorButton(const QString& caption, const QString& name, QWidget* parent, int minWidth);

struct SalonSession;
// The button colours of the session's scheme (CorBotao1 face, CorBotao2 pressed, CorBotao3
// hot, CorBotaoFont caption); a text that is not a colour leaves the button's own.
void ApplyButtonScheme(TSpeedButtonColor1* button, const SalonSession& session);
