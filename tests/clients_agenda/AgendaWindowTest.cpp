// The agenda and the appointment editor offscreen, as the salon uses them.
#include "AgendaFixture.h"

#include "app/WindowRegistry.h"
#include "clients/uAgenda.h"
#include "clients/uEditAgendamento.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitBalcao.h"
#include "support/ModalDriver.h"
#include "support/WindowTestSupport.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <memory>

using namespace agendatest;

namespace {

// Builds the agenda window on the fixture's day and reads it through the grid model. The view's
// column 0 is the hour, so every column index taken from grid() is shifted by one.
class AgendaWindow : public AgendaFixture {
protected:
    // Selecting kDay before showing loads the fixture's day instead of today.
    void open()
    {
        w = std::make_unique<TfrmAgenda>();
        w->MonthCalendar1->setSelectedDate(kDay);
        wintest::showActive(w.get());
    }
    // Closes the window a test opened, if any, before freeing it.
    void TearDown() override
    {
        if (w)
            w->close();
        w.reset();
    }
    QString cell(const QTime& t, int professional) const
    {
        const int row = w->grid().rowOf(t), col = w->grid().columnOf(professional);
        // The +1 skips the model's "Hora" column to reach the professional's column.
        return w->DBGrid1->model()->index(row, col + 1).data().toString();
    }
    void select(const QTime& t, int professional)
    {
        w->selectCell(w->grid().rowOf(t), w->grid().columnOf(professional) + 1);
    }
    // Real key clicks after focusing, so the field's own input handling runs as it would for a
    // user. The tests below rely on it for upper-casing and for the decimal comma.
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<TfrmAgenda> w;
};

TEST_F(AgendaWindow, OpensOnTodayWithTheSavedHoursAndTheDaysGrid)
{
    const int booked = book(ana, QTime(8, 30), maria, "CORTE E ESCOVA");
    // Built without open(), so the calendar starts on today. The day's grid is checked only after
    // switching to kDay.
    w = std::make_unique<TfrmAgenda>();
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w->windowTitle(), "Agenda de Serviços");
    EXPECT_EQ(w->captionLabel()->text(), "AGENDAMENTOS");
    EXPECT_EQ(w->MonthCalendar1->selectedDate(), QDate::currentDate());
    EXPECT_EQ(w->cbHoraIni->currentText(), "08"); // stored 0: the defaults
    EXPECT_EQ(w->cbHoraFim->currentText(), "18");
    // The hour list has 24 entries and takes no typed text.
    EXPECT_EQ(w->cbHoraIni->count(), 24);
    EXPECT_FALSE(w->cbHoraIni->isEditable());
    w->MonthCalendar1->setSelectedDate(kDay);
    QAbstractItemModel* m = w->DBGrid1->model();
    // 08 to 18 gives 21 rows. There are four columns: the hour and three professionals.
    ASSERT_EQ(m->rowCount(), 21);
    ASSERT_EQ(m->columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Hora", "BIA", "ANA", "Funcionario"}));
    // The hour column shows times as text with seconds; row 1 is 08:30.
    EXPECT_EQ(m->index(1, 0).data().toString(), "08:30:00");
    EXPECT_EQ(cell(QTime(8, 30), ana), "MARIA DA SILVA /CORTE E ESCOVA");
    // The grid's cells have no hour column, so cells[1][1] is the 08:30 row of ANA, the second
    // professional by code.
    EXPECT_EQ(w->grid().cells[1][1].appointmentId, booked);
    // Rows as tall as "Wg" plus 20 pixels; professionals' columns twenty "W" plus 20.
    const QFontMetrics fm(w->DBGrid1->font());
    EXPECT_EQ(w->DBGrid1->rowHeight(0), fm.boundingRect("Wg").height() + 20);
    EXPECT_GE(w->DBGrid1->columnWidth(1), 20 * fm.horizontalAdvance('W') + 20);

    // The whole screen also where no window manager maximises windows: the size it has
    // before the maximise request is honoured.
    EXPECT_EQ(w->geometry().size(), w->screen()->availableGeometry().size());

    // Hours changed in the database show in a window built afterwards.
    ExecSql("UPDATE EMPRESA SET SCC1 = 7, SCC2 = 20");
    w = std::make_unique<TfrmAgenda>();
    EXPECT_EQ(w->cbHoraIni->currentText(), "07");
    EXPECT_EQ(w->cbHoraFim->currentText(), "20");
}

TEST_F(AgendaWindow, CellsAreDrawnInAlternatingRowsWithTheSelectionHighlighted)
{
    open();
    // Clearing the current index and the selection keeps row 0 from being drawn highlighted in the
    // first capture.
    w->DBGrid1->setCurrentIndex({});
    w->DBGrid1->clearSelection();
    const QImage img = w->DBGrid1->viewport()->grab().toImage();
    const int x = w->DBGrid1->columnViewportPosition(1) + w->DBGrid1->columnWidth(1) / 2;
    const auto rowMiddle = [&](int row) { return w->DBGrid1->rowViewportPosition(row) + w->DBGrid1->rowHeight(row) / 2; };
    // Sampled at the middle of the first professional's column: row 0 in the grey expected here
    // and row 1 white, so rows alternate.
    EXPECT_EQ(QColor(img.pixel(x, rowMiddle(0))), QColor(0xE3, 0xE3, 0xE3));
    EXPECT_EQ(QColor(img.pixel(x, rowMiddle(1))), QColor(Qt::white));
    // A white line along each cell's right and bottom edges.
    const int bottom = w->DBGrid1->rowViewportPosition(0) + w->DBGrid1->rowHeight(0) - 1;
    EXPECT_EQ(QColor(img.pixel(x, bottom)), QColor(Qt::white));
    // Once row 0 of that column is selected, its middle pixel takes the palette's highlight
    // colour.
    w->selectCell(0, 1);
    const QImage selected = w->DBGrid1->viewport()->grab().toImage();
    EXPECT_EQ(QColor(selected.pixel(x, rowMiddle(0))), w->DBGrid1->palette().color(QPalette::Highlight));
}

TEST_F(AgendaWindow, DoubleClickOnAFreeCellBooksThatProfessionalAndTime)
{
    open();
    select(QTime(10, 30), ana);
    bool checked = false;
    // The callback drives the editor that the double click opens and presses Confirmar. The flag
    // shows it ran.
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        EXPECT_EQ(e->windowTitle(), "Agendamento");
        EXPECT_EQ(e->cbFuncionario->currentText(), "ANA");
        EXPECT_EQ(e->dtpData->date(), kDay);
        EXPECT_EQ(e->dtpHoraIni->time(), QTime(10, 30));
        // A new booking ends half an hour after the cell's time.
        EXPECT_EQ(e->dtpHoraFim->time(), QTime(11, 0));
        EXPECT_EQ(e->cbStatus->currentText(), "Marcado");
        EXPECT_EQ(e->cbCliente->currentText(), "");
        type(e->cbCliente->lineEdit(), "visitante");
        type(e->edtServico, "corte");
        type(e->edtValor, "35.50");
        // A point typed in the value field shows as a comma.
        EXPECT_EQ(e->edtValor->text(), "35,50");
        checked = true;
        QTest::mouseClick(e->btnConfirmar, Qt::LeftButton);
    });
    w->DBGrid1DblClick();
    ASSERT_TRUE(checked);
    // Typed names and services are stored upper-cased. The free-typed name goes to CLIENTE_NOME
    // with no client id, and "35,50" is stored as 35.5.
    EXPECT_EQ(cell(QTime(10, 30), ana), "VISITANTE/CORTE");
    EXPECT_EQ(count("FUNCIONARIO_ID = ? AND HORA_INICIO = ? AND CLIENTE_ID IS NULL AND CLIENTE_NOME = 'VISITANTE' "
                    "AND VALOR = 35.5",
                    {ana, QTime(10, 30)}),
              1);
}

TEST_F(AgendaWindow, TheEditorRefusesWhatCannotBeSavedAndKeepsWhatWasTyped)
{
    open();
    ScopedMessageAnswerer answers;
    struct Step {
        std::function<void(TfrmEditAgendamento*)> change;
        QString message;
    };
    // The steps build on each other. First no professional is chosen. Then BIA is picked, but at
    // 09:15. Then 09:30 is set, but with a malformed value. After each refusal the editor stays
    // open, the typed service is kept and nothing is written.
    const std::vector<Step> steps = {
        {[](TfrmEditAgendamento*) {}, "Selecione o funcionário."},  // "Novo" chooses none
        {[](TfrmEditAgendamento* e) {
             e->cbFuncionario->setCurrentIndex(e->cbFuncionario->findText("BIA"));
             e->dtpHoraIni->setTime(QTime(9, 15));
         },
         "O horário inicial deve ser uma hora cheia ou meia hora (por exemplo 09:00 ou 09:30)."},
        {[](TfrmEditAgendamento* e) {
             e->dtpHoraIni->setTime(QTime(9, 30));
             e->edtValor->setText("35,5,0");
         },
         "Valor inválido: 35,5,0"},
    };
    bool done = false;
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        type(e->edtServico, "escova");
        for (const Step& s : steps) {
            answers.clear();
            s.change(e);
            e->btnConfirmarClick();
            EXPECT_EQ(answers.texts(), QStringList{s.message});
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->edtServico->text(), "ESCOVA");
            EXPECT_EQ(count(), 0);
        }
        // With a valid value the same form confirms with no message.
        e->edtValor->setText("40");
        answers.clear();
        e->btnConfirmarClick();
        EXPECT_TRUE(answers.texts().isEmpty());
        done = true;
    });
    w->btnNovoClick();
    ASSERT_TRUE(done);
    // No client was chosen or typed, so the name part before the slash is empty.
    EXPECT_EQ(cell(QTime(9, 30), bia), "/ESCOVA");

    // The same professional and time again is refused in the editor.
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        EXPECT_EQ(e->dtpHoraIni->time(), QTime(9, 0)); // "Novo": 09:00 with no professional
        EXPECT_EQ(e->cbFuncionario->currentIndex(), -1);
        e->cbFuncionario->setCurrentIndex(e->cbFuncionario->findText("BIA"));
        e->dtpHoraIni->setTime(QTime(9, 30));
        answers.clear();
        e->btnConfirmarClick();
        // BIA at 09:30 was booked by the previous editor, so confirming is refused with the taken
        // message and the editor stays open. Closing it writes nothing, and the count stays at
        // one.
        EXPECT_EQ(answers.texts(), QStringList{appointments::kMsgTaken});
        EXPECT_TRUE(e->isVisible());
        e->closeButton()->click();
    });
    w->btnNovoClick();
    EXPECT_EQ(count(), 1);
}

TEST_F(AgendaWindow, ClosingTheEditorWritesNothingAndLeavesTheGridAsItWas)
{
    open();
    select(QTime(11, 0), bia);
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        type(e->edtServico, "corte");
        // Booked meanwhile at another workstation: the grid is not reloaded on a close.
        book(ana, QTime(12, 0), maria, "OUTRA ESTACAO");
        QTest::mouseClick(e->closeButton(), Qt::LeftButton);
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(count("SERVICO = 'CORTE'"), 0);
    // The 12:00 booking made meanwhile stays unseen, because a close does not reload the grid.
    EXPECT_EQ(cell(QTime(12, 0), ana), "");
}

TEST_F(AgendaWindow, OpeningABookedCellEditsIt)
{
    const int id = book(ana, QTime(14, 0), maria, "CORTE");
    // Value, status and notes are set straight in the row, so the editor's read-back of each is
    // checked. 35.5 reads as "35,5".
    ExecSql("UPDATE AGENDAMENTO SET VALOR = 35.5, STATUS = 1, OBSERVACAO = 'TRAZ FOTO' WHERE ID = ?", {id});
    open();
    select(QTime(14, 0), ana);
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        EXPECT_EQ(e->cbCliente->currentText(), "MARIA DA SILVA SOUZA");
        EXPECT_EQ(e->cbFuncionario->currentText(), "ANA");
        EXPECT_EQ(e->edtServico->text(), "CORTE");
        EXPECT_EQ(e->edtValor->text(), "35,5");
        EXPECT_EQ(e->cbStatus->currentText(), "Em Atendimento");
        EXPECT_EQ(e->mmObs->toPlainText(), "TRAZ FOTO");
        e->edtServico->setText("CORTE E ESCOVA");
        // Index 2 is saved as status 2. The check also confirms the value is kept and the client's
        // name is written alongside the id.
        e->cbStatus->setCurrentIndex(2);
        e->btnConfirmarClick();
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(cell(QTime(14, 0), ana), "MARIA DA SILVA /CORTE E ESCOVA");
    EXPECT_EQ(count("ID = ? AND STATUS = 2 AND VALOR = 35.5 AND CLIENTE_ID = ? AND CLIENTE_NOME = ?",
                    {id, maria, QString("MARIA DA SILVA SOUZA")}),
              1);
}

TEST_F(AgendaWindow, EditingOneDeletedElsewhereSaysSoAndShowsTheDayAsItIs)
{
    const int id = book(ana, QTime(15, 0), maria, "CORTE");
    open();
    select(QTime(15, 0), ana);
    ScopedMessageAnswerer answers;
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        // The row vanishes between opening and confirming. Confirming then reports the gone
        // message, and the grid is reloaded with the cell empty.
        ExecSql("DELETE FROM AGENDAMENTO WHERE ID = ?", {id});
        e->btnConfirmarClick();
    });
    w->DBGrid1DblClick();
    EXPECT_EQ(answers.texts(), QStringList{appointments::kMsgGone});
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(cell(QTime(15, 0), ana), "");
}

TEST_F(AgendaWindow, ExcluirChecksTheCellAndAsksFirst)
{
    const int id = book(ana, QTime(16, 0), maria, "CORTE");
    open();
    {
        ScopedMessageAnswerer answers;
        // Column 0 is the hour column, so Excluir refuses with a platform information message and
        // asks nothing.
        w->selectCell(w->grid().rowOf(QTime(16, 0)), 0);
        w->btnExcluirClick();
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::PlatformInfo);
        EXPECT_EQ(answers.calls()[0].text, "Selecione a célula do funcionário/horário para excluir.");
    }
    select(QTime(16, 0), ana);
    // Each press asks one question through the message form. "N" keeps the row and "S" deletes it,
    // after which the cell reads empty.
    for (const char* answer : {"N", "S"}) {
        ScopedMessageAnswerer answers({answer});
        w->btnExcluirClick();
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::Form);
        EXPECT_EQ(answers.calls()[0].text, "Deseja Excluir Este Registro ?");
        EXPECT_EQ(count("ID = ?", {id}), QString(answer) == "S" ? 0 : 1);
    }
    EXPECT_EQ(cell(QTime(16, 0), ana), "");
}

TEST_F(AgendaWindow, GerarSavesTheHoursAndAnEmptyRangeStillBooksAtNine)
{
    open();
    // Here an index equals its hour: after Gerar, SCC1 and SCC2 hold 18 and 8.
    w->cbHoraIni->setCurrentIndex(18);
    w->cbHoraFim->setCurrentIndex(8);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 21); // a list alone does not rebuild
    w->btnGerarClick();
    EXPECT_EQ(ScalarSql("SELECT SCC1 FROM EMPRESA").toInt(), 18);
    EXPECT_EQ(ScalarSql("SELECT SCC2 FROM EMPRESA").toInt(), 8);
    // The reversed range empties the grid, and Excluir on an empty grid shows no message at all.
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    {
        ScopedMessageAnswerer answers;
        w->btnExcluirClick();
        EXPECT_TRUE(answers.calls().isEmpty());
    }
    // A double click over a professional's column of the empty grid.
    bool opened = false;
    testmodal::WhenModal<TfrmEditAgendamento>([&](TfrmEditAgendamento* e) {
        EXPECT_EQ(e->cbFuncionario->currentText(), "ANA");
        EXPECT_EQ(e->dtpHoraIni->time(), QTime(9, 0));
        opened = true;
        e->closeButton()->click();
    });
    // With no rows the click lands on no cell. View column 2 is ANA's (after the hour and BIA), so
    // a new booking opens for ANA at 09:00.
    const int x = w->DBGrid1->columnViewportPosition(2) + 10;
    QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(x, 10));
    EXPECT_TRUE(opened);

    w->cbHoraIni->setCurrentIndex(9);
    w->cbHoraFim->setCurrentIndex(10);
    w->btnGerarClick();
    // 9 to 10 gives three rows: 09:00, 09:30 and 10:00.
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);
}

TEST_F(AgendaWindow, TheRibbonAndTheCounterSaleOpenIt)
{
    // The names registered before are kept, so only the windows this test adds are unregistered at
    // the end. The counter link is also cleared, leaving the registry as other tests found it.
    const QStringList before = RegisteredWindows();
    RegisterClientsWindows();
    EXPECT_TRUE(IsWindowRegistered("TfrmAgenda"));
    ASSERT_TRUE(CounterWindowLinks().agenda);
    auto counter = std::make_unique<TFormBalcao>();
    // The counter sale's ribbon button opens the agenda, which the callback closes.
    QToolButton* button = counter->ribbonButton("dxBarLargeButton163");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    bool opened = false;
    testmodal::WhenModal<TfrmAgenda>([&](TfrmAgenda* a) {
        opened = true;
        a->closeButton()->click();
    });
    button->click();
    EXPECT_TRUE(opened);
    counter->close();
    counter.reset();
    CounterWindowLinks().agenda = nullptr;
    for (const QString& c : RegisteredWindows())
        if (!before.contains(c))
            UnregisterWindow(c);
}

}  // namespace
