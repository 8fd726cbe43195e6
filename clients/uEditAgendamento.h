#pragma once
#include "clients/Appointments.h"
#include "core/ui/ThemedForm.h"

#include <QSqlDatabase>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class TSpeedButtonColor1;

// "AGENDAMENTO": creates or changes one appointment of the agenda (logic in
// clients/Appointments.h). Opened only through ExecNova / ExecEditar, which answer whether
// something was saved. What is typed is checked before the window closes; a refusal leaves
// the window open with everything typed.
class TfrmEditAgendamento : public TThemedForm {
    Q_OBJECT
public:
    // A new appointment for that professional (0 for none) at that day and time.
    static bool ExecNova(QSqlDatabase AConn, int AFuncionarioID, const QDate& AData, const QTime& AHora,
                         QWidget* parent = nullptr);
    // Appointment AID; FFID is the professional of the cell it was opened from (unused).
    // *removed tells whether the appointment turned out to be deleted at another workstation.
    static bool ExecEditar(QSqlDatabase AConn, int FFID, int AID, QWidget* parent = nullptr,
                           bool* removed = nullptr);

    TfrmEditAgendamento(QSqlDatabase conn, int id, QWidget* parent = nullptr);

    // The fields as typed; shows a form.
    appointments::Form typedForm() const;
    void showForm(const appointments::Form& form);

    void btnConfirmarClick();  // "Confirme "
    bool removedElsewhere() const { return m_removed; }

    QDateEdit* dtpData = nullptr;
    QTimeEdit* dtpHoraIni = nullptr;
    QTimeEdit* dtpHoraFim = nullptr;
    QComboBox* cbFuncionario = nullptr;
    QComboBox* cbCliente = nullptr;
    QLineEdit* edtServico = nullptr;
    QLineEdit* edtValor = nullptr;
    QComboBox* cbStatus = nullptr;
    QPlainTextEdit* mmObs = nullptr;
    TSpeedButtonColor1* btnConfirmar = nullptr;
    QPushButton* btnSalvar = nullptr;  // hidden; its modal result is OK

private:
    void CarregarFuncionarios();
    void CarregarClientes();
    static int IdSelecionado(const QComboBox* list);
    int pickedClient() const;

    QSqlDatabase FConn;
    int FID = 0;
    bool m_removed = false;
};
