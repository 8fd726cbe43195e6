// Every text field of every window (the window-fit test's table) takes at most what its column holds: one character more
// is typed into each, Enter pressed, and no English or database text may be shown. A text
// field without a limit fails, as does a field limited to a column of another width.
// Number and date fields are read by their own readers and are not walked here.
#include "../ui_fit/WindowTable.h"

#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "core/ui/uMensagem.h"
#include "support/ModalDriver.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QValidator>

namespace {

using TextFields = fit::WindowsFixture;

// Fields that hold numbers or dates though nothing on the widget says so (their windows read
// them as numbers: codes of INTEGER columns, register and sale numbers, amounts, label
// measures, months): window → object names.
const QHash<QString, QSet<QString>>& NumberFields()
{
    static const QHash<QString, QSet<QString>> fields = {
        {"TFormGraficos", {"Edit1", "Edit2", "Edit3"}},
        {"TFormBalcao", {"Edit1", "Edit2"}},
        {"TFormFecCom", {"Edit12", "Edit9", "Edit1", "Edit2", "MaskEdit1"}},
        {"TFormAbrFec", {"Edit3", "Edit4"}},
        {"TFormApura", {"Edit1", "Edit2"}},
        {"TFormCancel", {"Edit1"}},
        {"TFormContChe", {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8"}},
        {"TFormDesp", {"DBEdit2"}},
        {"TFormFPaga", {"Edit1"}},
        {"TFormFecMes", {"Edit1", "Edit2"}},
        {"TFormRecDin", {"Edit1"}},
        {"TFormRelPag", {"Edit1"}},
        {"TFormSetCom", {"ComboBoxFonte", "EditAvanco"}},
        {"TFormAjuEti1", {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}},
        {"TFormAjuEti2", {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}},
        {"TFormRelEmiX", {"Edit1"}},
        {"TFormRelPeriodoX", {"Edit1"}},
        {"TFormRelPorCliX", {"Edit1"}},
        {"TFormFicMovX", {"Edit1"}},
        {"TFormMovEst", {"Edit6"}},
        {"TFormComissao", {"Edit1", "Edit2"}},
        {"TFormRelEmi", {"Edit1"}},
        {"TFormFicCli", {"Edit1", "Edit2", "Edit3"}},
        {"TFormCadDup", {"Edit2"}},
        {"TFormExcLan", {"Edit1"}},
        {"TFormRelPorCli", {"Edit1"}},
        {"TFormFicMovRec", {"Edit1"}},
        {"TFormRelDesp", {"Edit1", "Edit2"}},
        {"TFormAniv", {"Edit1"}},
        {"TFormMalaDir", {"Edit1", "Edit2"}},
        {"TFormHistEtiq", {"Edit1"}},
        {"TFormVenDia", {"Edit1"}},
    };
    return fields;
}

// Free texts that feed no column and have no width of their own: the receipt's two message
// lines, printed as they are typed.
const QHash<QString, QSet<QString>>& FreeTexts()
{
    static const QHash<QString, QSet<QString>> fields = {
        {"TFormSetCom", {"EditMensagem1", "EditMensagem2"}},
    };
    return fields;
}

// The name a field is known by: its own, or its combo box's.
QString fieldName(const QLineEdit* e)
{
    if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()))
        return combo->objectName();
    return e->objectName();
}

bool isTextField(const QString& window, const QLineEdit* e)
{
    if (e->isReadOnly() || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
        return false;
    if (e->validator() || !e->inputMask().isEmpty() || e->property("_salonAmount").toBool() ||
        NumberFieldKind(e).has_value())
        return false;
    return !NumberFields().value(window).contains(fieldName(e)) && !FreeTexts().value(window).contains(fieldName(e));
}

TEST_F(TextFields, EveryTextFieldHoldsWhatItsColumnHolds)
{
    fit::ForEachWindow([](const fit::WindowCase& c, QWidget* w, ScopedMessageAnswerer& messages) {
        // A search or a file dialog that Enter opens is closed, so it cannot stop the walk.
        const testmodal::ModalCloser closer(w);
        const QList<QLineEdit*> edits = w->findChildren<QLineEdit*>();
        for (const QPointer<QLineEdit> e : edits) {
            if (!e || !isTextField(c.name, e))
                continue;
            const std::string field = c.name + std::string(".") + fieldName(e).toStdString();
            if (e->maxLength() >= 32767) {
                ADD_FAILURE() << field << " takes a text of any length";
                continue;
            }
            const QString column = LimitingColumn(e);
            if (!column.isEmpty()) {
                const int width = ColumnCharWidth(column.section('.', 0, 0), column.section('.', 1));
                EXPECT_EQ(e->maxLength(), width) << field << " is limited to " << e->maxLength() << ", its column "
                                                 << column.toStdString() << " holds " << width;
            }
            if (!e->isVisible() || !e->isEnabled() || !w->isVisible())
                continue;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString(e->maxLength() + 1, 'A'));
            if (!e)
                continue;
            EXPECT_LE(e->text().size(), e->maxLength()) << field;
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
        }
        for (const MessageCall& m : messages.calls())
            EXPECT_FALSE(fit::LooksEnglish(m.text)) << c.name << " said: " << m.text.toStdString();
    });
}

} // namespace
