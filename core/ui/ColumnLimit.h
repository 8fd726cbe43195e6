#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

// A text field that feeds or searches a text column takes at most what the column holds: a
// longer text would be refused by the database (with its own English words) or could never
// be found. The field keeps the column it is limited to, so a check can find both.
void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column, QSqlDatabase db = AppDatabase());

// A field of fixed length that feeds no column (a flag, a settings line): limited to that.
void LimitToLength(QLineEdit* edit, int length);

// An editable list whose items (and the prompts it shows) are the only texts it takes: its
// text is at most as long as the longest of them. Called again when the items change.
void LimitToLongestItem(QComboBox* combo, const QStringList& prompts = {});

// The column a field was limited to ("TABLE.COLUMN"), empty when none.
QString LimitingColumn(const QLineEdit* edit);
