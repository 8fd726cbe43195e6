/*
 * Out-of-line members of the chart's collections and their items. Each setter stores its value and
 * then calls changed(), which reaches the owning collection's callback only after Insert or Assign
 * has linked the item. copyFrom moves fields without notifying, so a collection's Assign can copy
 * many items and report once; an item's own Assign copies and then reports.
 */
#include "core/ui/SGArrayProperties.h"

// Insert and check call this with the offending index; it throws ChartError, so the caller never
// goes on with a bad index.
void TSGCollectionBase::indexError(int index)
{
    throw ChartError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}

void TSGPointSetting::setPointName(const QString& v)
{
    m_name = v;
    changed();
}

void TSGPointSetting::setColor1(const TSGColor& v)
{
    m_color1 = v;
    changed();
}

void TSGPointSetting::setColor2(const TSGColor& v)
{
    m_color2 = v;
    changed();
}

void TSGPointSetting::copyFrom(const TSGPointSetting& other)
{
    m_name = other.m_name;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
}

void TSGPointSetting::Assign(const TSGPointSetting& other)
{
    copyFrom(other);
    changed();
}

void TSGFillStyle::setSeriesName(const QString& v)
{
    m_name = v;
    changed();
}

void TSGFillStyle::setSeriesDataString(const QString& v)
{
    // The count check runs before the store, so a refused text leaves m_data unchanged and sends
    // no change.
    CheckSeriesDataCount(v);
    m_data = v;
    changed();
}

void TSGFillStyle::setColor1(const TSGColor& v)
{
    m_color1 = v;
    changed();
}

void TSGFillStyle::setColor2(const TSGColor& v)
{
    m_color2 = v;
    changed();
}

void TSGFillStyle::setBrushstyle(TBrushStyle v)
{
    m_brush = v;
    changed();
}

void TSGFillStyle::copyFrom(const TSGFillStyle& other)
{
    m_name = other.m_name;
    m_data = other.m_data;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    m_brush = other.m_brush;
    m_values = other.m_values;
}

void TSGFillStyle::Assign(const TSGFillStyle& other)
{
    copyFrom(other);
    changed();
}
