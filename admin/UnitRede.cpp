#include "admin/UnitRede.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QString TFormRede::manualAddress()
{
    return QStringLiteral("http://www.morlest.com.br");
}

TFormRede::TFormRede(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormRede");
    setWindowTitle("Morlest / Banco de dados");
    setFixedSize(475, 342);

    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel("Este comando configura o Banco de Dados do programa.\n"
                               "determinando o diretorio Local ou um diretorio Remoto (Rede)\n"
                               "Requer usuario experiente!",
                               this);
    warning->setObjectName("Label1");
    warning->setStyleSheet("color: red; font-weight: bold;");
    layout->addWidget(warning);

    auto* row = new QHBoxLayout;
    auto* terminal = new QGroupBox("| Configurar o Terminal |", this);
    terminal->setObjectName("GroupBox1");
    auto* tl = new QVBoxLayout(terminal);
    tl->addWidget(new QLabel("Selecione a unidade mapeada do Servidor", terminal));
    DriveListBox1 = new QListWidget(terminal);
    DriveListBox1->setObjectName("DriveListBox1");
    for (char letter = 'C'; letter <= 'Z'; ++letter)
        if (letter != 'K' && letter != 'W' && letter != 'Y')
            DriveListBox1->addItem(QString(QChar(letter)) + ":\\");
    tl->addWidget(DriveListBox1, 1);
    tl->addWidget(new QLabel("Comando para configurar o Terminal", terminal));
    tl->addWidget(new QLabel("Somente usar no Terminal", terminal));
    ButtonTerminal = new QPushButton("Confirmar\nsomente se este\nfor o Terminal", terminal);
    ButtonTerminal->setObjectName("ButtonTerminal");
    ButtonTerminal->setToolTip("Configurar Terminal");
    ButtonTerminal->setAutoDefault(false);
    tl->addWidget(ButtonTerminal);
    row->addWidget(terminal, 1);

    auto* help = new QGroupBox("| Ajuda |", this);
    help->setObjectName("GroupBox2");
    auto* hl = new QVBoxLayout(help);
    hl->addWidget(new QLabel("Consulte o manual no nosso site", help));
    LabelLink = new QLabel(QString("<a href=\"%1\">%1</a>").arg(manualAddress()), help);
    LabelLink->setObjectName("LabelLink");
    LabelLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(LabelLink, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    hl->addWidget(LabelLink);
    hl->addWidget(new QLabel("\"Como colocar o programa em rede\"", help));
    hl->addStretch();
    row->addWidget(help, 1);
    for (QLabel* l : findChildren<QLabel*>())
        l->setWordWrap(true);
    layout->addLayout(row, 1);

    ButtonAbortar = new QPushButton("Abortar &Configuração", this);
    ButtonAbortar->setObjectName("ButtonAbortar");
    ButtonAbortar->setToolTip("Sair / Abortar configurações");
    ButtonAbortar->setAutoDefault(false);
    layout->addWidget(ButtonAbortar, 0, Qt::AlignRight);
    connect(ButtonAbortar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRede::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DriveListBox1->setCurrentRow(0);
}
