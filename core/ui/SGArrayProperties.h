#pragma once
// The printable bar chart's two owned collections: its points (PointParams: a name and the
// bar colours of each category) and its series (SeriesParams: a name and a data text each).
// An item reports every change to its collection, which tells its owner (the chart repaints).
#include "core/ui/SGConsts.h"

#include <functional>
#include <memory>
#include <vector>

class TSGCollectionBase {
public:
    explicit TSGCollectionBase(std::function<void()> changed) : m_changed(std::move(changed)) {}
    void Changed()
    {
        if (m_changed)
            m_changed();
    }

protected:
    [[noreturn]] static void indexError(int index);

private:
    std::function<void()> m_changed;
};

class TSGCollectionItem {
protected:
    void changed()
    {
        if (m_collection)
            m_collection->Changed();
    }

private:
    template <class>
    friend class TSGCollection;
    TSGCollectionBase* m_collection = nullptr;
};

// Items(i) beyond the collection raise the list-index error (ChartError).
template <class Item>
class TSGCollection : public TSGCollectionBase {
public:
    explicit TSGCollection(std::function<void()> changed = {}) : TSGCollectionBase(std::move(changed)) {}
    TSGCollection(const TSGCollection&) = delete;
    TSGCollection& operator=(const TSGCollection&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    Item& Add() { return Insert(Count()); }
    // A new item at index (0 to Count()).
    Item& Insert(int index)
    {
        if (index < 0 || index > Count())
            indexError(index);
        auto item = std::make_unique<Item>();
        item->m_collection = this;
        Item& ref = *item;
        m_items.insert(m_items.begin() + index, std::move(item));
        Changed();
        return ref;
    }
    Item& Items(int index) { return *m_items.at(check(index)); }
    const Item& Items(int index) const { return *m_items.at(check(index)); }
    // Copies the given item's settings into the item at index.
    void setItems(int index, const Item& item) { Items(index).Assign(item); }
    // Whether index names an item.
    bool Has(int index) const { return index >= 0 && index < Count(); }
    // Takes the other collection's items (copies).
    void Assign(const TSGCollection& other)
    {
        m_items.clear();
        for (const auto& it : other.m_items) {
            auto item = std::make_unique<Item>();
            item->m_collection = this;
            item->copyFrom(*it);
            m_items.push_back(std::move(item));
        }
        Changed();
    }

private:
    int check(int index) const
    {
        if (!Has(index))
            indexError(index);
        return index;
    }
    std::vector<std::unique_ptr<Item>> m_items;
};

// One point (category): its name and the bar colours (Color2: the gradient's end).
class TSGPointSetting : public TSGCollectionItem {
public:
    QString PointName() const { return m_name; }
    TSGColor Color1() const { return m_color1; }
    TSGColor Color2() const { return m_color2; }
    void setPointName(const QString& v);
    void setColor1(const TSGColor& v);
    void setColor2(const TSGColor& v);
    void Assign(const TSGPointSetting& other);

private:
    template <class>
    friend class TSGCollection;
    void copyFrom(const TSGPointSetting& other);
    QString m_name;
    TSGColor m_color1 = "$C0C0C0";
    TSGColor m_color2 = "$C0C0C0";
};
using TSGPointSettings = TSGCollection<TSGPointSetting>;

// The platform's brush styles, stored with a series (bars take their colours from points).
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// One series: its name and data text (ParseSeriesData). A data text with more values than
// a series holds is refused (ChartError) and the series keeps its data.
class TSGFillStyle : public TSGCollectionItem {
public:
    QString SeriesName() const { return m_name; }
    QString SeriesDataString() const { return m_data; }
    TSGColor Color1() const { return m_color1; }
    TSGColor Color2() const { return m_color2; }
    TBrushStyle Brushstyle() const { return m_brush; }
    // The values AddSeries converted (zero until then).
    const TSGSeriesData& Values() const { return m_values; }

    void setSeriesName(const QString& v);
    void setSeriesDataString(const QString& v);
    void setColor1(const TSGColor& v);
    void setColor2(const TSGColor& v);
    void setBrushstyle(TBrushStyle v);
    void setValues(const TSGSeriesData& v) { m_values = v; }
    void Assign(const TSGFillStyle& other);

private:
    template <class>
    friend class TSGCollection;
    void copyFrom(const TSGFillStyle& other);
    QString m_name;
    QString m_data;
    TSGColor m_color1 = "$C0C0C0";
    TSGColor m_color2 = "$C0C0C0";
    TBrushStyle m_brush = bsSolid;
    TSGSeriesData m_values{};
};
using TSGFillStyles = TSGCollection<TSGFillStyle>;
