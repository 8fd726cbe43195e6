#pragma once
// A paint device that keeps, in drawing order, every text, every filled shape and every line
// painted on it, in device pixels, instead of pixels: the chart tests read from it what a
// reader of the page would see (a text's box, whether a clip cut it, whether a later fill
// covered it or a later line struck it through).
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <algorithm>
#include <vector>

class PaintRecorder : public QPaintDevice {
public:
    struct Mark {
        bool isText = false;
        bool isLine = false;
        QString text;     // texts only
        QRectF rect;      // device pixels, the upright box of the text or the shape; a line's ends
        QRectF visible;   // the part inside the clip in force when it was drawn
        double points = 0; // texts only: the font's size in points
        QPainterPath area; // slanted shapes only (a 3D bar's faces): the area filled, device pixels
    };

    PaintRecorder(QSize size, int dpi) : m_size(size), m_dpi(dpi), m_engine(this) {}
    ~PaintRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<Mark>& marks() const { return m_marks; }
    std::vector<Mark> texts() const
    {
        std::vector<Mark> out;
        for (const Mark& m : m_marks)
            if (m.isText)
                out.push_back(m);
        return out;
    }
    void clear() { m_marks.clear(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM: return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmNumColors: return 0xffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }

        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            add(true, item.text(), box);
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                fill(rects[i]);
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                fill(QRectF(rects[i]));
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            fillPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
        {
            fillPolygon(QPolygonF(QPolygon(QList<QPoint>(points, points + count))));
        }
        void drawPath(const QPainterPath& path) override { fill(path.boundingRect()); }
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { add(false, {}, r); }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            add(false, {}, r);
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                line(lines[i]);
        }
        void drawLines(const QLine* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                line(QLineF(lines[i]));
        }
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}

    private:
        // Shapes matter only where they hide what is under them.
        void fill(const QRectF& r)
        {
            const QBrush brush = painter()->brush();
            if (brush.style() != Qt::NoBrush && brush.color().alpha() > 0)
                add(false, {}, r);
        }
        // A polygon keeps its own area beside its box: a text may stand in the box's empty corners.
        void fillPolygon(const QPolygonF& polygon)
        {
            const size_t before = m_owner->m_marks.size();
            fill(polygon.boundingRect());
            if (m_owner->m_marks.size() > before) {
                QPainterPath area;
                area.addPolygon(painter()->transform().map(polygon));
                area.closeSubpath();
                m_owner->m_marks.back().area = area;
            }
        }
        void line(const QLineF& l)
        {
            if (painter()->pen().style() == Qt::NoPen)
                return;
            add(false, {}, QRectF(l.p1(), l.p2()).normalized(), true);
        }
        void add(bool isText, const QString& text, const QRectF& r, bool isLine = false)
        {
            QPainter* p = painter();
            const QRectF box = p->transform().mapRect(r);
            QRectF visible = box;
            if (p->hasClipping()) {
                const QRectF clip = p->transform().map(p->clipPath()).boundingRect();
                // A line has no area: it is kept where it runs inside the clip.
                visible = isLine ? QRectF(QPointF(std::max(box.left(), clip.left()), std::max(box.top(), clip.top())),
                                          QPointF(std::min(box.right(), clip.right()),
                                                  std::min(box.bottom(), clip.bottom())))
                                 : visible & clip;
            }
            m_owner->m_marks.push_back({isText, isLine, text, box, visible, isText ? p->font().pointSizeF() : 0, {}});
        }
        PaintRecorder* m_owner;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
    std::vector<Mark> m_marks;
};
