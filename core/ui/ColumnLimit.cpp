#include "core/ui/ColumnLimit.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
const char* const kColumn = "_salonColumn";
}

void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column, QSqlDatabase db)
{
    if (!edit)
        return;
    const int width = ColumnCharWidth(table, column, db);
    if (width > 0)
        edit->setMaxLength(width);
    edit->setProperty(kColumn, table.toUpper() + '.' + column.toUpper());
}

void LimitToLength(QLineEdit* edit, int length)
{
    if (edit && length > 0)
        edit->setMaxLength(length);
}

void LimitToLongestItem(QComboBox* combo, const QStringList& prompts)
{
    if (!combo || !combo->lineEdit())
        return;
    int longest = 1;
    for (const QString& p : prompts)
        longest = std::max(longest, int(p.size()));
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, int(combo->itemText(i).size()));
    combo->lineEdit()->setMaxLength(longest);
}

QString LimitingColumn(const QLineEdit* edit)
{
    return edit ? edit->property(kColumn).toString() : QString();
}
