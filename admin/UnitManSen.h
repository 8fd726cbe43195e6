#pragma once
#include "admin/UserAccounts.h"
#include "core/ui/ThemedForm.h"

#include <QVector>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class TSpeedButtonColor1;

// "Manutenção de Senha": the users of the system, each with a name, a password, an access
// type (manager or employee) and six rights. The password field starts empty: a typed
// password replaces the stored one, an empty field keeps it.
class TFormManSen : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormManSen(QWidget* parent = nullptr);

    // The users listed, in the grid's order, and the row being edited (-1: none or new).
    const QVector<UserRecord>& users() const { return m_users; }
    int currentRow() const { return m_current; }
    bool editingNewUser() const { return m_new; }

    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Novo"
    TSpeedButtonColor1* SpeedButtonColor2 = nullptr; // "Excluir"
    TSpeedButtonColor1* SpeedButtonColor3 = nullptr; // "Confirme "
    QLineEdit* DBEdit1 = nullptr;                    // NOME
    QLineEdit* DBEdit2 = nullptr;                    // SENHA
    QGroupBox* RadioGroup1 = nullptr;                // "Tipo de Acesso"
    std::array<QRadioButton*, 2> RadioItems{};       // "Gerência", "Funcionário"
    std::array<QCheckBox*, 6> CheckBoxes{};          // CheckBox1 .. CheckBox6, in bit order
    QTableView* DBGrid1 = nullptr;
    QTextEdit* Memo1 = nullptr;

private:
    void reload(int row);
    void setCurrent(int row);
    void showRights();
    void novo();
    void excluir();
    void confirme();

    QVector<UserRecord> m_users;
    int m_current = -1;
    bool m_new = false;
    QStandardItemModel* m_model = nullptr;
};
