#include "WindowTable.h"

#include "core/data/UnitTabela.h"
#include "core/ui/NumberField.h"
#include "core/ui/uMensagem.h"

#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

using NumberFields = fit::WindowsFixture;

// Every amount, quantity and percentage field of every window: a field marked as one that is
// missing here, or a line here whose field is not marked, fails the walk.
struct NumberFieldCase {
    const char* window;
    const char* field;
    NumberKind kind;
    bool commaOnPoint;    // a typed "." becomes ","
    bool zeroWhenEmpty;   // an empty text is 0 (else it is refused or stays empty)
    bool keyFilter = false; // refuses, as it is typed, a key that makes the text no number
};

constexpr NumberKind A = NumberKind::Amount;
constexpr NumberKind Q = NumberKind::Quantity;
constexpr NumberKind P = NumberKind::Percentage;

const std::vector<NumberFieldCase>& Fields()
{
    static const std::vector<NumberFieldCase> fields = {
        {"TFormBalcao", "Edit4", Q, true, false},
        {"TFormBalcao", "Edit5", A, true, false},
        {"TFormFecCom", "Edit6", P, true, true},
        {"TFormFecCom", "Edit9", A, false, true},
        {"TFormFecCom", "Edit3", A, true, true},
        {"TFormFecCom", "Edit4", A, true, true},
        {"TFormFecCom", "Edit5", A, true, true},
        {"TFormAbrFec", "Edit3", A, true, true, true},
        {"TFormContChe", "DBEdit7", A, false, false},
        {"TFormContChe", "DBEdit8", A, false, false},
        {"TFormDesp", "DBEdit2", A, false, true},
        {"TFormProd", "Edit4", A, false, false},
        {"TFormProd", "Edit5", A, true, false},
        {"TFormProd", "Edit6", P, true, false},
        {"TFormAtuPreco", "Edit1", P, true, false},
        {"TFormAtuPreco", "Edit2", P, true, false},
        {"TFormCompCadastra", "Edit3", A, true, true},
        {"TFormCompCadastra", "Edit4", P, true, true},
        {"TFormCompCadItens", "Edit2", Q, true, false},
        {"TFormCadDupX", "Edit4", A, true, false},
        {"TFormCadDupX", "Edit5", A, true, false},
        {"TFormMovEst", "Edit4", Q, true, false},
        {"TFormMovEst", "Edit5", A, true, false},
        {"TFormAltLan2", "DBEdit4", Q, true, false},
        {"TFormAltLan2", "DBEdit5", Q, true, false},
        {"TFormVendedor", "DBEdit10", A, true, false},
        {"TFormVendedor", "DBEdit11", A, true, false},
        {"TFormDebCreFunc", "Edit3", A, true, false},
        {"TFormComissao", "Edit3", P, true, true},
        {"TFormComissao", "Edit4", P, true, true},
        {"TfrmEditAgendamento", "edtValor", A, true, false},
        {"TFormCadDup", "Edit4", A, true, false},
    };
    return fields;
}

// The hostile texts and what the reader makes of each, typed as they stand or with "."
// turned into "," by the field.
struct Typed {
    const char* text;
    std::optional<double> asTyped;     // none: refused
    std::optional<double> withCommas;
};

const std::vector<Typed>& Texts()
{
    static const std::vector<Typed> texts = {
        {"22.90", 22.9, 22.9},
        {"22,90", 22.9, 22.9},
        {"1.234,56", 1234.56, std::nullopt},                  // "1,234,56" when "." becomes ","
        {"1e20", std::nullopt, std::nullopt},
        {"1e308", std::nullopt, std::nullopt},
        {"99.999.999.999,99", 99999999999.99, std::nullopt},
        {"100.000.000.000,00", std::nullopt, std::nullopt},
        {"-0", 0.0, 0.0},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},                     // each field's own rule for empty
    };
    return texts;
}

QString Key(const QString& window, const QString& field)
{
    return window + "/" + field;
}

// Every DOUBLE PRECISION column of every table, as the database lists them.
std::vector<std::pair<QString, QString>> DoubleColumns()
{
    std::vector<std::pair<QString, QString>> columns;
    QSqlQuery q = ExecSql("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "WHERE F.RDB$FIELD_TYPE = 27 AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND R.RDB$VIEW_BLR IS NULL");
    while (q.next())
        columns.emplace_back(q.value(0).toString(), q.value(1).toString());
    return columns;
}

TEST_F(NumberFields, EveryNumberFieldOfEveryWindowReadsOneWayAndStoresNothingBeyondTheRange)
{
    std::map<QString, const NumberFieldCase*> table;
    for (const NumberFieldCase& f : Fields())
        table[Key(f.window, f.field)] = &f;
    std::set<QString> seen;
    QStringList shown;
    fit::ForEachWindow([&](const fit::WindowCase& c, QWidget* w, ScopedMessageAnswerer& messages) {
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            const QString key = Key(c.name, e->objectName());
            const std::optional<NumberKind> kind = NumberFieldKind(e);
            // A field that turns "." into "," is a number field: it must be marked too.
            if (!kind) {
                EXPECT_FALSE(e->property("_salonAmount").isValid()) << key.toStdString() << " is not marked";
                continue;
            }
            const auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << key.toStdString() << " is a number field missing from the table";
                continue;
            }
            seen.insert(key);
            const NumberFieldCase& f = *it->second;
            EXPECT_EQ(*kind, f.kind) << key.toStdString();
            if (!e->isEnabled() || e->isReadOnly())
                e->setEnabled(true), e->setReadOnly(false);
            // A field that waits for a row to be chosen gets its text set rather than typed.
            const bool typed = e->isEnabledTo(w) && !e->isReadOnly();
            for (const Typed& t : Texts()) {
                SCOPED_TRACE(key.toStdString() + " <- \"" + t.text + "\"");
                QString expectedText = t.text;
                if (f.commaOnPoint)
                    expectedText.replace('.', ',');
                expectedText = expectedText.left(e->maxLength());
                if (typed) {
                    e->setFocus();
                    e->clear();
                    QTest::keyClicks(e, t.text);
                }
                if (!typed || (e->text().isEmpty() && !expectedText.isEmpty()))
                    e->setText(expectedText);
                if (!f.keyFilter) {
                    EXPECT_EQ(e->text().toUpper().toStdString(), expectedText.toUpper().toStdString());
                }
                // What the window's reader makes of the field's text (of what the key filter
                // let through, there).
                const TypedNumber reading = ReadTypedNumber(e->text());
                const std::optional<double> expected =
                    QString(t.text).isEmpty() || (f.keyFilter && e->text().trimmed().isEmpty())
                        ? (f.zeroWhenEmpty ? std::optional<double>(0.0) : std::nullopt)
                    : f.keyFilter    ? (reading.read() ? std::optional<double>(reading.value) : std::nullopt)
                    : f.commaOnPoint ? t.withCommas
                                     : t.asTyped;
                QString refusal;
                const std::optional<double> read =
                    ReadNumberField(e->text(), f.kind, f.zeroWhenEmpty ? std::optional<double>(0.0) : std::nullopt,
                                    &refusal);
                EXPECT_EQ(read.has_value(), expected.has_value());
                if (read && expected) {
                    EXPECT_DOUBLE_EQ(*read, *expected);
                } else {
                    EXPECT_EQ(refusal, NumberRefusal(f.kind));
                }
                // Leaving the field runs the window's own check of it.
                if (typed)
                    QTest::keyClick(e, Qt::Key_Tab);
                QApplication::processEvents();
            }
        }
        shown << messages.texts();
    });
    for (const NumberFieldCase& f : Fields())
        EXPECT_TRUE(seen.count(Key(f.window, f.field))) << f.window << "/" << f.field << " was not found marked";
    for (const QString& m : shown)
        EXPECT_FALSE(fit::LooksEnglish(m)) << m.toStdString();
    // Whatever the walk confirmed, nothing beyond the one range reached the database.
    for (const auto& [table, column] : DoubleColumns()) {
        const QVariant beyond =
            ScalarSql("SELECT COUNT(*) FROM " + table + " WHERE ABS(" + column + ") > ?", {kMoneyLimit});
        EXPECT_EQ(beyond.toInt(), 0) << table.toStdString() << "." << column.toStdString();
    }
}

// Not a check: lists every editable line of every window with the label nearest to it.
TEST_F(NumberFields, DISABLED_Survey)
{
    fit::ForEachWindow([](const fit::WindowCase& c, QWidget* w, ScopedMessageAnswerer&) {
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            const QPoint at = e->mapTo(w, QPoint(0, e->height() / 2));
            QString nearest;
            int best = 1 << 30;
            for (QLabel* l : w->findChildren<QLabel*>()) {
                if (!l->isVisibleTo(w) || l->text().isEmpty())
                    continue;
                const QRect r(l->mapTo(w, QPoint(0, 0)), l->size());
                const int d = std::abs(r.center().y() - at.y()) * 2 + std::abs(r.right() - at.x());
                if (d < best && r.left() < at.x() + e->width()) {
                    best = d;
                    nearest = l->text();
                }
            }
            printf("%s\t%s\tvis=%d\tkind=%d\ttext=%s\tlabel=%s\n", c.name, qPrintable(e->objectName()),
                   int(e->isVisibleTo(w)), NumberFieldKind(e) ? int(*NumberFieldKind(e)) : -1,
                   qPrintable(e->text()), qPrintable(nearest.simplified()));
        }
    });
}

} // namespace
