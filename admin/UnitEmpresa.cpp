#include "admin/UnitEmpresa.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QLineEdit>

TFormEmpresa::TFormEmpresa(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormEmpresa");
    setCaption("CADASTRO DA EMPRESA");
    setWindowTitle("Cadastro da Empresa");
    setFormSize(606, 459);
    QWidget* c = card();

    QFont labelFont("Arial");
    labelFont.setPixelSize(14);
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        const CompanyField& f = CompanyFields()[i];
        auto* label = new QLabel(QString::fromUtf8(f.label), c);
        label->setFont(labelFont);
        label->setGeometry(20, 14 + i * 38, 100, 26);
        auto* edit = new QLineEdit(c);
        edit->setObjectName(QString("DBEdit%1").arg(i + 1));
        edit->setMaxLength(f.width);
        const int width = f.width >= 40 ? 400 : f.width >= 20 ? 220 : 50;
        edit->setGeometry(124, 14 + i * 38, width, 26);
        installUpperCaseFilter(edit);
        DBEdits[i] = edit;
    }
    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme ", c);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(394, 284, 130, 44);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormEmpresa::confirme);

    // Enter walks name, address, city, state, CNPJ and state registration, then saves;
    // Enter in the phone saves too.
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        connect(DBEdits[i], &QLineEdit::returnPressed, this, [this, i] {
            if (i < 5)
                DBEdits[i + 1]->setFocus();
            else
                confirme();
        });
    }

    try {
        m_editor.open();
        m_open = true;
        const CompanyValues v = m_editor.values();
        for (int i = 0; i < kCompanyFieldCount; ++i)
            DBEdits[i]->setText(v[i]);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os dados da empresa:\r\n" + e.text(), "1", "1", this);
        SpeedButtonColor1->setEnabled(false);
    }
}

TFormEmpresa::~TFormEmpresa()
{
    if (m_open)
        m_editor.close();
}

void TFormEmpresa::confirme()
{
    if (!m_open)
        return;
    CompanyValues v;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        v[i] = DBEdits[i]->text();
    const QString error = m_editor.save(v, Session());
    if (!error.isEmpty()) {
        ShowMessageForm("ATENÇÃO", error, "1", "1", this);
        return;
    }
    accept();
}

void TFormEmpresa::done(int result)
{
    if (m_open) {
        m_editor.close();
        m_open = false;
    }
    TThemedForm::done(result);
}
