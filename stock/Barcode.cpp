#include "stock/Barcode.h"

#include <QPainter>
#include <algorithm>
#include <memory>
#include <zint.h>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The symbol laid out as rectangles in modules, or null when zint refuses the data.
Symbol Encode(BarcodeKind kind, const QString& data)
{
    if (data.isEmpty())
        return nullptr;
    Symbol s(ZBarcode_Create());
    if (!s)
        return nullptr;
    s->symbology = kind == BarcodeKind::Ean13 ? BARCODE_EANX : BARCODE_CODE39;
    s->show_hrt = 0;
    s->input_mode = DATA_MODE;
    s->scale = 1;
    const QByteArray bytes = data.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                     bytes.size(), 0);
    if (rc >= ZINT_ERROR || !s->vector || s->vector->width <= 0)
        return nullptr;
    return s;
}

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

}

BarcodeChoice ChooseBarcode(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.size() == 13 && AllDigits(trimmed) && Encode(BarcodeKind::Ean13, trimmed))
        return {BarcodeKind::Ean13, trimmed};
    return {BarcodeKind::Code39, trimmed};
}

int BarcodeModules(const BarcodeChoice& symbol)
{
    const Symbol s = Encode(symbol.kind, symbol.data);
    return s ? static_cast<int>(s->vector->width + 0.5f) : 0;
}

bool DrawBarcode(QPainter& painter, const QRectF& rect, const BarcodeChoice& symbol, double moduleWidth)
{
    const Symbol s = Encode(symbol.kind, symbol.data);
    if (!s || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const zint_vector* v = s->vector;
    const double module = std::min(moduleWidth, rect.width() / v->width);
    const double yScale = rect.height() / v->height;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        painter.drawRect(QRectF(rect.left() + r->x * module, rect.top() + r->y * yScale, r->width * module,
                                r->height * yScale));
    painter.restore();
    return true;
}
