/*
 * Tests for TSpeedButtonColor1, a painted button whose face colour follows its state: normal, hot
 * under the mouse, pressed or checked, and disabled, which overrides the others. Most results are
 * read by grabbing the widget into an image and sampling pixels, or from placement(), which
 * reports the glyph and caption rectangles the paint uses. Probe overrides pixelsPerInch so that
 * lengths such as the corner radius and the caption inset can be checked at a fixed DPI, and
 * counts paints so that a test can tell whether a setter asked for a repaint. Glyphs come as a
 * strip of frames, one per state.
 */
#include "UiTestSupport.h"

#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiColors.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The button at a chosen DPI, counting its paints.
class Probe : public TSpeedButtonColor1 {
public:
    // The DPI defaults to 96, the scale at which lengths are used unchanged.
    explicit Probe(int ppi = 96) : m_ppi(ppi) {}
    int paints = 0;

protected:
    int pixelsPerInch() const override { return m_ppi; }
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        TSpeedButtonColor1::paintEvent(e);
    }

private:
    int m_ppi;
};

QColor Face(const TSpeedButtonColor1& b)
{
    // A pixel two rows down at mid-width lies clear of the rounded corners; const_cast is needed
    // because grab is not const.
    return const_cast<TSpeedButtonColor1&>(b).grab().toImage().pixelColor(b.width() / 2, 2);
}

TEST(SpeedButton, DefaultsAndStoredValues)
{
    TSpeedButtonColor1 b;
    EXPECT_EQ(b.backColor(), TextToColor("clBtnFace"));
    EXPECT_EQ(b.backColorHot(), 0x00E6F3FFu);
    EXPECT_EQ(b.backColorDown(), 0x00FFD4A3u);
    EXPECT_EQ(b.textColor(), TextToColor("clBtnText"));
    EXPECT_EQ(b.borderColor(), 0x00808080u);
    EXPECT_EQ(b.borderWidth(), 1);
    EXPECT_EQ(b.cornerRadius(), 10);
    EXPECT_FALSE(b.isHot());
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    // A negative radius is stored as 0.
    b.setCornerRadius(-5);
    EXPECT_EQ(b.cornerRadius(), 0);
    // Reachable by name as properties too (the way a .ui file sets them).
    EXPECT_TRUE(b.setProperty("BackColor", QVariant::fromValue<TColor>(0x0000FF)));
    EXPECT_EQ(b.backColor(), 0x0000FFu);
}

TEST(SpeedButton, StatesPickTheFaceColour)
{
    TSpeedButtonColor1 b("Gravar");
    b.resize(120, 40);
    b.setBorderWidth(0);
    b.setBackColor(0x000000FF);     // red
    b.setBackColorHot(0x0000FF00);  // green
    b.setBackColorDown(0x00FF0000); // blue
    b.show();
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    EXPECT_EQ(Face(b), QColor(255, 0, 0));

    // The enter event is sent directly, so the hot state does not depend on where the real cursor
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    EXPECT_TRUE(b.isHot());
    EXPECT_EQ(Face(b), QColor(0, 255, 0));

    QTest::mousePress(&b, Qt::LeftButton);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.drawState(), TSpeedButtonColor1::StatePressed);
    EXPECT_EQ(Face(b), QColor(0, 0, 255));
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicked.count(), 1);
    // After release the mouse is still over the button, so it goes back to the hot colour rather
    // than the normal one.
    EXPECT_EQ(Face(b), QColor(0, 255, 0));

    // Other mouse buttons change nothing.
    QTest::mousePress(&b, Qt::RightButton);
    EXPECT_FALSE(b.isPressed());
    QTest::mousePress(&b, Qt::LeftButton);
    QTest::mouseRelease(&b, Qt::RightButton);
    EXPECT_TRUE(b.isPressed());
    QTest::mouseRelease(&b, Qt::LeftButton);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_FALSE(b.isHot());
    EXPECT_EQ(Face(b), QColor(255, 0, 0));

    // A button kept down (grouped) paints like pressed.
    b.setCheckable(true);
    b.setChecked(true);
    EXPECT_EQ(Face(b), QColor(0, 0, 255));

    // Disabled overrides every colour.
    QApplication::sendEvent(&b, &enter);
    b.setEnabled(false);
    EXPECT_EQ(b.drawState(), TSpeedButtonColor1::StateDisabled);
    EXPECT_EQ(Face(b), ColorFromText("clBtnShadow"));
}

TEST(SpeedButton, DisabledCaptionIsGrey)
{
    TSpeedButtonColor1 b("MMMMMMMM");
    b.resize(200, 40);
    b.setBorderWidth(0);
    b.setTextColor(0x000000FF);
    b.setEnabled(false);
    const QImage img = b.grab().toImage();
    const TSpeedButtonColor1::Placement at = b.placement();
    // The whole caption rectangle is scanned: at least one pixel must be the grey text colour and
    // none may look like the red text colour.
    bool grey = false, red = false;
    for (int y = at.caption.top(); y <= at.caption.bottom(); ++y)
        for (int x = at.caption.left(); x <= at.caption.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            grey |= c == ColorFromText("clGrayText");
            red |= c.red() > 150 && c.green() < 100;
        }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(red);
}

TEST(SpeedButton, SettingTheSameValueDoesNotRepaint)
{
    Probe b;
    b.resize(80, 30);
    b.show();
    // The first paint is awaited and pending events are flushed before counting, so only paints
    // caused by the setters are seen.
    QTRY_VERIFY(b.paints > 0);
    QCoreApplication::processEvents();
    const int before = b.paints;
    b.setBackColor(b.backColor());
    b.setBorderWidth(b.borderWidth());
    b.setCornerRadius(b.cornerRadius());
    QCoreApplication::processEvents();
    EXPECT_EQ(b.paints, before);
    b.setBackColor(0x00123456);
    QTRY_VERIFY(b.paints > before);
}

TEST(SpeedButton, CornersAndBorder)
{
    const QColor red(255, 0, 0), grey(0x80, 0x80, 0x80);
    TSpeedButtonColor1 b;
    b.resize(100, 40);
    b.setBackColor(0x000000FF);
    b.setBorderWidth(0);
    b.setCornerRadius(0);
    // With radius 0 the corner pixel is face colour; with radius 10 it is cut away, while the left
    // edge at mid-height stays red.
    EXPECT_EQ(uitest::PixelAt(&b, 0, 0), red);
    b.setCornerRadius(10);
    EXPECT_NE(uitest::PixelAt(&b, 0, 0), red);
    EXPECT_EQ(uitest::PixelAt(&b, 0, 20), red);

    b.setBorderWidth(1);
    // The border is drawn inwards from the edge: width 1 covers x 0, and width 3 covers x 0 to 2,
    // leaving x 3 red.
    EXPECT_EQ(uitest::PixelAt(&b, 0, 20), grey);
    EXPECT_EQ(uitest::PixelAt(&b, 1, 20), red);
    b.setBorderWidth(3);
    EXPECT_EQ(uitest::PixelAt(&b, 1, 20), grey);
    EXPECT_EQ(uitest::PixelAt(&b, 2, 20), grey);
    EXPECT_EQ(uitest::PixelAt(&b, 3, 20), red);
}

TEST(SpeedButton, LengthsScaleWithTheDpi)
{
    // At 144 DPI a radius of 10 paints what a radius of 15 paints at 96.
    Probe hi(144), lo(96);
    for (Probe* p : {&hi, &lo}) {
        p->resize(100, 60);
        p->setBackColor(0x000000FF);
    }
    hi.setCornerRadius(10);
    lo.setCornerRadius(15);
    // 144 / 96 = 1.5, so a radius of 10 at 144 DPI becomes 15 pixels, the same as 15 at 96; both
    // images must match exactly.
    EXPECT_EQ(hi.grab().toImage(), lo.grab().toImage());
    lo.setCornerRadius(10);
    EXPECT_NE(hi.grab().toImage(), lo.grab().toImage());

    // The caption stands 6 scaled pixels from the left, centred vertically.
    hi.setText("Ok");
    lo.setText("Ok");
    EXPECT_EQ(lo.placement().caption.left(), 6);
    // The 6-pixel caption inset scales the same way: 6 × 1.5 = 9.
    EXPECT_EQ(hi.placement().caption.left(), 9);
    const QRect c = lo.placement().caption;
    // Inside a 6-pixel inset, the space above the caption and the space below it differ by at most
    // one pixel.
    EXPECT_LE(std::abs((c.top() - 6) - (60 - 6 - c.bottom() - 1)), 1);
}

TEST(SpeedButton, GlyphFramesAndLayouts)
{
    // Three 10x10 frames: normal red, disabled green, pressed blue.
    QImage strip(30, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            strip.setPixelColor(x, y, x < 10 ? Qt::red : x < 20 ? Qt::green : Qt::blue);
    // One transparent pixel gives the strip real alpha, so the bottom-left transparency rule
    // tested below does not touch it.
    strip.setPixelColor(0, 9, Qt::transparent); // a glyph with real alpha
    TSpeedButtonColor1 b("Novo");
    b.resize(140, 60);
    // With three frames the first is drawn normally, the second when disabled and the third when
    // pressed.
    b.setGlyph(QPixmap::fromImage(strip), 3);
    b.setMargin(4);
    const auto glyphColour = [&b] {
        const QRect g = b.placement().glyph;
        return b.grab().toImage().pixelColor(g.center());
    };

    auto at = b.placement();
    const int captionHeight = at.caption.height();
    ASSERT_GT(captionHeight, 10);
    // The glyph sits at the 6-pixel inset plus the margin of 4, so x is 10; if the caption is 16
    // high, y is 6 + (48 − 16) / 2 = 22. The caption then starts at 10 + 10 + 4 = 24.
    EXPECT_EQ(at.glyph, QRect(6 + 4, 6 + (48 - captionHeight) / 2, 10, 10));
    EXPECT_EQ(at.caption.left(), 6 + 4 + 10 + 4);
    EXPECT_EQ(glyphColour(), QColor(Qt::red));
    QTest::mousePress(&b, Qt::LeftButton);
    EXPECT_EQ(glyphColour(), QColor(Qt::blue));
    QTest::mouseRelease(&b, Qt::LeftButton);
    b.setEnabled(false);
    EXPECT_EQ(glyphColour(), QColor(Qt::green));
    b.setEnabled(true);

    b.setGlyphLayout(TSpeedButtonColor1::GlyphLayout::Right);
    at = b.placement();
    EXPECT_EQ(at.caption.left(), 10);
    EXPECT_EQ(at.glyph.left(), at.caption.right() + 1 + 4);

    b.setGlyphLayout(TSpeedButtonColor1::GlyphLayout::Top);
    at = b.placement();
    // Top layout centres the glyph across the 140-pixel width, (140 − 10) / 2 = 65; the caption
    // starts below it at 10 + 10 + 4 = 24.
    EXPECT_EQ(at.glyph, QRect(65, 10, 10, 10));
    EXPECT_EQ(at.caption.top(), 24);
    EXPECT_LE(std::abs(at.caption.center().x() - 70), 1);
    EXPECT_TRUE(at.captionFlags & Qt::AlignHCenter);

    b.setGlyphLayout(TSpeedButtonColor1::GlyphLayout::Bottom);
    at = b.placement();
    EXPECT_EQ(at.caption.top(), 10);
    EXPECT_EQ(at.glyph.top(), at.caption.bottom() + 1 + 4);

    // One frame serves every state; a negative margin counts 0.
    b.setGlyph(QPixmap::fromImage(strip.copy(0, 0, 10, 10)), 1);
    b.setGlyphLayout(TSpeedButtonColor1::GlyphLayout::Left);
    b.setMargin(-1);
    b.setEnabled(false);
    EXPECT_EQ(b.placement().glyph.left(), 6);
    EXPECT_EQ(glyphColour(), QColor(Qt::red));
}

TEST(SpeedButton, OpaqueGlyphUsesItsBottomLeftColourAsTransparent)
{
    // An opaque image has no alpha, so its bottom-left colour, magenta here, is treated as
    // transparent: the glyph's corner shows the green face while its black centre is kept.
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            img.setPixelColor(x, y, Qt::black);
    TSpeedButtonColor1 b;
    b.resize(60, 40);
    b.setBorderWidth(0);
    b.setBackColor(0x0000FF00);
    b.setGlyph(QPixmap::fromImage(img));
    const QRect g = b.placement().glyph;
    const QImage shot = b.grab().toImage();
    EXPECT_EQ(shot.pixelColor(g.topLeft()), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(g.center()), QColor(0, 0, 0));
}

}
