#include "admin/UnitManSen.h"

#include "core/ui/ColumnLimit.h"

#include "core/ui/GridColumns.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

namespace {

const char* const kRightCaptions[6] = {
    "Fechar/Abrir Caixa",      "Imprimir Caixa",         "Acessar Cadastro de Produtos",
    "Acessar Contas a Receber", "Acessar Contas a Pagar", "Movimentar Estoque (entrada/Saida)",
};

}

TFormManSen::TFormManSen(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormManSen");
    setCaption("MANUTENÇÃO DE USUÁRIO");
    setWindowTitle("Manutenção de Senha");
    setFormSize(674, 538);
    QWidget* c = card();
    // The rows left of the grid start below the corner picture.
    constexpr int kTop = 12;

    SpeedButtonColor1 = new TSpeedButtonColor1("Novo", c);
    SpeedButtonColor2 = new TSpeedButtonColor1("Excluir", c);
    SpeedButtonColor3 = new TSpeedButtonColor1("Confirme ", c);
    int x = 10;
    for (TSpeedButtonColor1* b : {SpeedButtonColor1, SpeedButtonColor2, SpeedButtonColor3}) {
        b->setObjectName(b == SpeedButtonColor1 ? "SpeedButtonColor1"
                         : b == SpeedButtonColor2 ? "SpeedButtonColor2"
                                                  : "SpeedButtonColor3");
        b->setFont(ArialFont(15, true));
        b->setGeometry(x, kTop + 5, 110, 34);
        x += 120;
    }

    auto* nomeLabel = new QLabel("Nome", c);
    nomeLabel->setGeometry(10, kTop + 46, 200, 18);
    auto* senhaLabel = new QLabel("Senha", c);
    senhaLabel->setGeometry(220, kTop + 46, 150, 18);
    DBEdit1 = new QLineEdit(c);
    DBEdit1->setObjectName("DBEdit1");
    DBEdit1->setGeometry(10, kTop + 64, 200, 26);
    DBEdit1->setMaxLength(kUserNameWidth);
    DBEdit2 = new QLineEdit(c);
    DBEdit2->setObjectName("DBEdit2");
    DBEdit2->setGeometry(220, kTop + 64, 150, 26);
    DBEdit2->setEchoMode(QLineEdit::Password);
    LimitToColumn(DBEdit2, "MORLEST", "SENHA");
    DBEdit2->setToolTip("Em branco mantém a senha gravada");
    for (QLineEdit* e : {DBEdit1, DBEdit2})
        installUpperCaseFilter(e);

    RadioGroup1 = new QGroupBox("Tipo de Acesso", c);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(10, kTop + 98, 360, 50);
    auto* radios = new QGridLayout(RadioGroup1);
    radios->setContentsMargins(8, 0, 8, 0);
    RadioItems[0] = new QRadioButton("Gerência", RadioGroup1);
    RadioItems[1] = new QRadioButton("Funcionário", RadioGroup1);
    for (int i = 0; i < 2; ++i) {
        RadioItems[i]->setObjectName(QString("RadioItem%1").arg(i));
        radios->addWidget(RadioItems[i], 0, i);
    }

    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i] = new QCheckBox(kRightCaptions[i], c);
        CheckBoxes[i]->setObjectName(QString("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setGeometry(10, kTop + 152 + i * 20, 360, 20);
    }

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({"NOME", "MASTER", "CHAVE"});
    DBGrid1 = new QTableView(c);
    KeepGridTitlesPlain(DBGrid1);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(m_model);
    DBGrid1->setGeometry(385, 5, 224, 267);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 110);
    DBGrid1->setColumnWidth(1, 55);
    DBGrid1->setColumnWidth(2, 45);

    auto* note = new QLabel("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa", c);
    note->setObjectName("Label3");
    note->setFont(ArialFont(13, true));
    note->setWordWrap(true);
    note->setGeometry(10, kTop + 276, 600, 34);

    Memo1 = new QTextEdit(c);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(10, kTop + 312, 600, 102 - kTop);
    Memo1->setPlainText(QStringList({"É Obrigatório deixar uma senha com o tipo GERÊNCIA, pois somente uma senha do ",
                                     "tipo é que é possivel cadastrar novas senhas e acessar determinadas areas ",
                                     "do sistema", "TIPOS DE SENHAS", "  Gerência  (Acesso a todo o sistema",
                                     "  Funcionário( acesso ao sistema  com restruição a determidadas areas)"})
                            .join('\n'));
    useCardColour(Memo1);

    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormManSen::novo);
    connect(SpeedButtonColor2, &QAbstractButton::clicked, this, &TFormManSen::excluir);
    connect(SpeedButtonColor3, &QAbstractButton::clicked, this, &TFormManSen::confirme);
    enableEnterAsTab();

    reload(0);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid())
                    setCurrent(now.row());
            });
}

void TFormManSen::reload(int row)
{
    try {
        m_users = ListUsers();
    } catch (const DatabaseError& e) {
        // The list keeps what was last read; it is never shown empty in place of the users.
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os usuários.\r\n" + e.text(), "1", "1", this);
        return;
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const UserRecord& u : std::as_const(m_users)) {
        auto* chave = new QStandardItem(QString::number(u.rights));
        chave->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow({new QStandardItem(u.name), new QStandardItem(u.master), chave});
    }
    m_new = false;
    setCurrent(m_users.isEmpty() ? -1 : std::clamp(row, 0, int(m_users.size()) - 1));
}

void TFormManSen::setCurrent(int row)
{
    m_current = row;
    m_new = false;
    if (row >= 0 && DBGrid1->currentIndex().row() != row) {
        const QSignalBlocker block(DBGrid1->selectionModel());
        DBGrid1->selectRow(row);
    }
    DBEdit1->setText(row >= 0 ? m_users[row].name : QString());
    DBEdit2->clear();
    showRights();
}

void TFormManSen::showRights()
{
    for (QCheckBox* b : CheckBoxes)
        b->setChecked(false);
    RadioItems[0]->setChecked(true);
    if (m_new) {
        RadioItems[1]->setChecked(true);
        return;
    }
    if (m_current < 0)
        return;
    const UserRecord& u = m_users[m_current];
    RadioItems[DecodeAccessType(u.master)]->setChecked(true);
    const RightTicks ticks = DecodeRights(u.rights);
    for (int i = 0; i < 6; ++i)
        CheckBoxes[i]->setChecked(ticks[i]);
}

void TFormManSen::novo()
{
    m_new = true;
    m_current = -1;
    DBGrid1->clearSelection();
    DBEdit1->clear();
    DBEdit2->clear();
    showRights();
    DBEdit1->setFocus();
}

void TFormManSen::excluir()
{
    if (ShowMessageForm("ATENÇÃO", "Excluir Usuario?", "2", "1", this) == "S") {
        if (m_new) {
            m_new = false; // the new user was never written
        } else if (m_current >= 0) {
            const UserChange r = DeleteUser(m_users[m_current].id);
            if (!r.ok)
                ShowMessageForm("ATENÇÃO", r.message, "1", "1", this);
        }
    }
    reload(m_current);
}

void TFormManSen::confirme()
{
    UserEdit edit;
    if (!m_new && m_current >= 0)
        edit.id = m_users[m_current].id;
    edit.name = DBEdit1->text();
    edit.password = DBEdit2->text();
    edit.accessType = RadioItems[0]->isChecked() ? 0 : 1;
    for (int i = 0; i < 6; ++i)
        edit.rights[i] = CheckBoxes[i]->isChecked();

    const UserChange r = SaveUser(edit);
    if (!r.ok) {
        ShowMessageForm("ATENÇÃO", r.message, "1", "1", this);
        return; // what was typed stays for another try
    }
    reload(0);
}
