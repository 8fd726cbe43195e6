#pragma once

class QDialog;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QString;
class QWidget;

// The professional at the head of the employee account windows (debits and credits, the
// account card): the code with its search button, the name and the balance owed. The
// window's own members, so that building the rows sets them.
struct ProfessionalAccountFields {
    QLineEdit*& code;      // "Edit1": "Codigo do Funcionario"
    QToolButton*& search;  // "SpeedButton1"
    QLineEdit*& name;      // "EditNome": "Nome do Funcionario"
    QLineEdit*& balance;   // "EditSaldo": "Saldo Devedor"
};

// A named field of these windows, `width` pixels wide.
QLineEdit* NewAccountField(const QString& name, QWidget* parent, int width);

// Makes the fields and adds them, with their captions, as rows 0 to 2 of `grid`.
void AddProfessionalAccountRows(const ProfessionalAccountFields& f, QGridLayout* grid, QWidget* parent);

// Leaving the code field: an empty code closes the window. A professional on file shows the
// name and balance; otherwise both are emptied, "Funcionario Não Localizado" is said and the
// focus goes back to the code.
void ShowProfessionalAccount(const ProfessionalAccountFields& f, QDialog* window);
