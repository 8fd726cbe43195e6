#include "support/RowStrings.h"

#include "core/text/NumberFormat.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testdb {

RowList RowStrings(const QString& sql, const QVariantList& params, QSqlDatabase db)
{
    QSqlQuery q = ExecSql(sql, params, db);
    RowList rows;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                cols << "null";
            else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
                cols << FloatToSqlText(v.toDouble());
            else if (v.metaType().id() == QMetaType::QDate)
                cols << v.toDate().toString(Qt::ISODate);
            else
                cols << v.toString();
        }
        rows.push_back(cols.join('|').toStdString());
    }
    return rows;
}

}  // namespace testdb
