#pragma once
#include "clients/Professionals.h"
#include "core/ui/ThemedForm.h"

#include <QList>

class DatasetBinder;
class QLineEdit;
class QPlainTextEdit;
class TSpeedButtonColor1;

// The professionals window (logic in clients/Professionals.h): the code field navigates
// the professionals; the data-aware fields edit the current one of the shared TabVendedor.
// Closing it hands the current professional's code back in SelectedCode.
class TFormVendedor : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormVendedor(QWidget* parent = nullptr);
    ~TFormVendedor() override;

    QLineEdit* Edit1 = nullptr;  // the code field
    // DBEdit1..DBEdit11: NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ (CPF), ESTADUAL (RG),
    // FONE, ADMISSAO, SALARIO, ALUGUEL ("Total Materiais").
    QList<QLineEdit*> DBEdits;
    QPlainTextEdit* DBMemo1 = nullptr;  // MATERIAIS
    TSpeedButtonColor1* SpeedButtonColor11 = nullptr;  // "Novo"
    TSpeedButtonColor1* SpeedButtonColor15 = nullptr;  // "Alterar"
    TSpeedButtonColor1* SpeedButtonColor12 = nullptr;  // "Excluir"
    TSpeedButtonColor1* SpeedButtonColor13 = nullptr;  // "Localizar"
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr;  // "Confirme "

    void Edit1Exit();
    void SpeedButtonColor11Click();
    void SpeedButtonColor15Click();
    void SpeedButtonColor12Click();
    void SpeedButtonColor13Click();
    void SpeedButtonColor14Click();

    professionals::Professionals& registry() { return m_prof; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildLayout();
    void applyStep(const professionals::Step& step);
    void message(const QString& text);

    professionals::Professionals m_prof;
    DatasetBinder* m_binder = nullptr;
    bool m_closed = false;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormVendedor(QWidget* parent);
