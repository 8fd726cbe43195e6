#include "core/ui/DatasetBinder.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "core/data/Sql.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"

#include <QDate>
#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

bool isBlankDate(const QString& text)
{
    QString t = text;
    t.remove('/').remove('_');
    return t.trimmed().isEmpty();
}

}

DatasetBinder::DatasetBinder(Dataset& ds, QObject* parent) : QObject(parent), m_ds(ds) {}

QString DatasetBinder::displayText(const QVariant& value, Kind kind)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (kind) {
    case Kind::Integer:
        return QString::number(value.toLongLong());
    case Kind::Amount:
        return FormatFloat("0.00", value.toDouble());
    case Kind::Date:
        return FormatDate(value.toDate());
    case Kind::Text:
        break;
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

bool DatasetBinder::storedValue(const QString& text, Kind kind, QVariant* value)
{
    const QString t = text.trimmed();
    if (kind == Kind::Date ? isBlankDate(text) : t.isEmpty()) {
        *value = QVariant();
        return true;
    }
    switch (kind) {
    case Kind::Text:
        *value = text;
        return true;
    case Kind::Integer: {
        int n = 0;
        if (!TryParseWholeNumber(t, &n))
            return false;
        *value = n;
        return true;
    }
    case Kind::Amount: {
        Money m;
        if (!Money::parse(t, &m))
            return false;
        *value = m.toDouble();
        return true;
    }
    case Kind::Date: {
        const QDate d = ParseDate(t);
        if (!d.isValid())
            return false;
        *value = d;
        return true;
    }
    }
    return false;
}

void DatasetBinder::bind(QLineEdit* edit, const QString& column, Kind kind)
{
    m_bindings.push_back({edit, column, kind, false});
    const Binding b = m_bindings.back();
    if (kind == Kind::Integer)
        edit->setValidator(new QIntValidator(edit));
    if (kind == Kind::Amount) {
        InstallAmountFilter(edit);
        MarkNumberField(edit, NumberKind::Amount);
    }
    // A text longer than its column would be refused by the database when posted.
    if (kind == Kind::Text)
        LimitToColumn(edit, m_ds.tableName(), column, m_ds.database());
    connect(edit, &QLineEdit::textChanged, this, [this, b](const QString& text) { store(b, text); });
    connect(edit, &QLineEdit::editingFinished, this, [this, b] { checkOnLeave(b); });
}

void DatasetBinder::bind(QPlainTextEdit* memo, const QString& column)
{
    m_bindings.push_back({memo, column, Kind::Text, true});
    const Binding b = m_bindings.back();
    connect(memo, &QPlainTextEdit::textChanged, this, [this, b, memo] {
        store(b, memo->toPlainText().replace('\n', "\r\n"));
    });
}

QString DatasetBinder::widgetText(const Binding& b) const
{
    if (b.memo)
        return static_cast<QPlainTextEdit*>(b.widget)->toPlainText();
    return static_cast<QLineEdit*>(b.widget)->text();
}

void DatasetBinder::store(const Binding& b, const QString& text)
{
    if (m_showing || m_ds.recNo() < 0)
        return;
    QVariant v;
    // A number or date still being typed is stored once it reads.
    if (!storedValue(text, b.kind, &v))
        return;
    if (m_ds.field(b.column) == v && m_ds.field(b.column).isNull() == v.isNull())
        return;
    try {
        m_ds.setField(b.column, v);
    } catch (const DatabaseError& e) {
        if (m_invalid)
            m_invalid(b.widget, ShortReason(e));
    }
}

void DatasetBinder::checkOnLeave(const Binding& b)
{
    if (m_showing || b.kind == Kind::Text || m_ds.recNo() < 0)
        return;
    QVariant v;
    if (storedValue(widgetText(b), b.kind, &v))
        return;
    const QString typed = widgetText(b);
    m_showing = true;
    static_cast<QLineEdit*>(b.widget)->setText(displayText(m_ds.field(b.column), b.kind));
    m_showing = false;
    if (m_invalid)
        m_invalid(b.widget, b.kind == Kind::Date ? "'" + typed + "' não é uma data válida"
                                                 : "'" + typed + "' não é um valor válido");
}

void DatasetBinder::showCurrent()
{
    m_showing = true;
    for (const Binding& b : m_bindings) {
        const QString text = m_ds.recNo() >= 0 ? displayText(m_ds.field(b.column), b.kind) : QString();
        if (b.memo)
            static_cast<QPlainTextEdit*>(b.widget)->setPlainText(QString(text).replace("\r\n", "\n"));
        else
            static_cast<QLineEdit*>(b.widget)->setText(text);
    }
    m_showing = false;
}
