#include "clients/UnitAjuda.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/ui/UiFonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormAjuda::TFormAjuda(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormAjuda");
    setWindowTitle("Ajuda do Sistema");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    auto* line1 = new QLabel("Manual encontra-se disponivel no site", this);
    line1->setObjectName("Label1");
    SetBoldFont(line1, 2);
    auto* line2 = new QLabel(ManualAddress(), this);
    line2->setObjectName("Label2");
    line2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* close = new QPushButton("Fechar", this);
    close->setObjectName("Button1");
    layout->addWidget(line1, 0, Qt::AlignHCenter);
    layout->addWidget(line2, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

QString ManualAddress()
{
    SettingsFile settings(MorlestPath("varar/Ajuda.INI"));
    settings.load();
    const QString address = settings.line(0).trimmed();
    return address.isEmpty() ? QStringLiteral("README.md, junto ao programa") : address;
}

void OpenFormAjuda(QWidget* parent)
{
    TFormAjuda f(parent);
    f.exec();
}
