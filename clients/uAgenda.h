#pragma once
#include "clients/Agenda.h"
#include "core/ui/ThemedForm.h"

class QCalendarWidget;
class QComboBox;
class QTableView;
class TSpeedButtonColor1;
class AgendaGridModel;

// "Agenda de Serviços": one day of appointments, a row per half hour and a column per
// professional (logic in clients/Agenda.h); new, opened and deleted appointments go through
// the appointment editor. Opened maximised.
class TfrmAgenda : public TThemedForm {
    Q_OBJECT
public:
    explicit TfrmAgenda(QWidget* parent = nullptr);
    ~TfrmAgenda() override;

    // Rebuilds the day's grid for the calendar's day and the two hours.
    void CarregarGrade();

    void btnGerarClick();    // "Gerar": saves the hours and reloads
    void btnNovoClick();     // "Novo"
    void btnExcluirClick();  // "Excluir"
    void DBGrid1DblClick();  // opens the selected cell

    // The selected cell: its row (-1 for none) and its field ("HORA", "F<id>", "" for none).
    int selectedRow() const;
    QString selectedField() const;
    // Selects a cell (tests, and the double click on an empty grid).
    void selectCell(int row, int gridColumn);

    const agenda::DayGrid& grid() const { return m_grid; }

    QCalendarWidget* MonthCalendar1 = nullptr;
    QComboBox* cbHoraIni = nullptr;
    QComboBox* cbHoraFim = nullptr;
    TSpeedButtonColor1* btnGerar = nullptr;
    TSpeedButtonColor1* btnNovo = nullptr;
    TSpeedButtonColor1* btnExcluir = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sizeColumns();

    agenda::DayGrid m_grid;
    AgendaGridModel* m_model = nullptr;
    int m_field = -1;  // selected grid column when the grid has no rows
};

// Launcher: creates the window, shows it modally and frees it.
void OpenfrmAgenda(QWidget* parent);
