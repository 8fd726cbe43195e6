#pragma once
#include "core/data/Dataset.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Data-aware fields: line edits and memos that show a column of a dataset's current row and
// write what the user types into it (the dataset goes into edit; posting is the window's
// business). Empty fields store NULL. Memos keep their lines as "\r\n" in the column.
// A number or date field whose text does not read when the user leaves it gets the stored
// value back, and the window is told (so it can say so).
class DatasetBinder : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Text,
        Integer,  // whole numbers only
        Amount,   // typed with a decimal comma ("." becomes ","), shown as "0.00"
        Date,     // "dd/mm/yy"
    };
    using InvalidHandler = std::function<void(QWidget* field, const QString& message)>;

    explicit DatasetBinder(Dataset& ds, QObject* parent = nullptr);

    void bind(QLineEdit* edit, const QString& column, Kind kind = Kind::Text);
    void bind(QPlainTextEdit* memo, const QString& column);
    void setInvalidHandler(InvalidHandler h) { m_invalid = std::move(h); }

    // Shows the current row in every bound field (empty fields without a row).
    void showCurrent();

    // The text a field shows for a column value.
    static QString displayText(const QVariant& value, Kind kind);
    // The column value of a typed text; false when it does not read.
    static bool storedValue(const QString& text, Kind kind, QVariant* value);

private:
    struct Binding {
        QWidget* widget;
        QString column;
        Kind kind;
        bool memo;
    };
    void store(const Binding& b, const QString& text);
    void checkOnLeave(const Binding& b);
    QString widgetText(const Binding& b) const;

    Dataset& m_ds;
    std::vector<Binding> m_bindings;
    bool m_showing = false;
    InvalidHandler m_invalid;
};
