#include "admin/PrinterSetup.h"

#include "core/data/Paths.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"

int PrinterTypeIndex(const QString& printerType)
{
    return printerType == QLatin1String("0") ? 0 : 1;
}

QString PrinterTypeForIndex(int index)
{
    return index == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList PrinterSetupLines(const QString& mainPort, int typeIndex, const QString& kitchenPort)
{
    return {mainPort, PrinterTypeForIndex(typeIndex), kitchenPort};
}

PrinterSetupSave SavePrinterSetup(SalonSession& s, const QString& mainPort, int typeIndex,
                                  const QString& kitchenPort, const QString& filePath)
{
    PrinterSetupSave result;
    QString error;
    if (!SettingsFile::writeLines(filePath, PrinterSetupLines(mainPort, typeIndex, kitchenPort), &error)) {
        result.message = QStringLiteral("Não foi possível gravar a configuração da impressora em\r\n") + filePath +
                         QStringLiteral("\r\n") + error;
        return result;
    }
    s.PrinterPort = mainPort;
    s.PrinterType = PrinterTypeForIndex(typeIndex);
    s.KitchenPrinterPort = kitchenPort;
    result.ok = true;
    return result;
}
