#pragma once
#include "clients/ClientFile.h"
#include "core/ui/ThemedForm.h"

#include <QList>

class DatasetBinder;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TSpeedButtonColor1;

// The client file window (logic in clients/ClientFile.h): the code field navigates the
// clients; the data-aware fields edit the current client of the shared TabCliente.
class TFormCliente : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormCliente(QWidget* parent = nullptr);
    ~TFormCliente() override;

    QLineEdit* Edit1 = nullptr;        // the code field
    QPushButton* Button1 = nullptr;    // "Procura": no action of its own
    // DBEdit1..DBEdit16: NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ (CPF), ESTADUAL (RG),
    // FAX (telephone), DEPEN1 (mobile), DEPEN2 (fax), VEDEDOR, DEPEN3 (day of birth),
    // DEPEN4 (month), EMAIL, and read only OPERADOR and ULTFATURA.
    QList<QLineEdit*> DBEdits;
    QPlainTextEdit* DBMemo1 = nullptr; // MEMO, the client's history
    TSpeedButtonColor1* SpeedButtonColor11 = nullptr; // "Novo"
    TSpeedButtonColor1* SpeedButtonColor12 = nullptr; // "Excluir"
    TSpeedButtonColor1* SpeedButtonColor13 = nullptr; // "Localizar"
    TSpeedButtonColor1* SpeedButtonColor14 = nullptr; // "Confirme Cadastro Alteração"

    void Edit1Exit();
    void SpeedButtonColor11Click();
    void SpeedButtonColor12Click();
    void SpeedButtonColor13Click();
    void SpeedButtonColor14Click();

    clientfile::ClientFile& file() { return m_file; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildLayout();
    void applyStep(const clientfile::CodeStep& step);
    void checkBirthPart(QLineEdit* field, const clientfile::BirthPart& checked);
    void message(const QString& text);

    clientfile::ClientFile m_file;
    DatasetBinder* m_binder = nullptr;
    bool m_closed = false;
};

// Launcher: creates the window, shows it modally and frees it.
void OpenFormCliente(QWidget* parent);
