#include "core/ui/OutputTextReport.h"

#include "core/ui/UnitVisao.h"

#include <QPrinter>
#include <QPrinterInfo>

void OutputTextReport(const RichCupom& buffer, const QString& outputName, QWidget* parent)
{
    const TextOutputTarget target = ResolveTextOutput(outputName);
    if (TextOutputCapture* cap = TextOutputCapture::current()) {
        cap->outputs.push_back({buffer.lines(), buffer.fontSize(), outputName, target});
        return;
    }
    switch (target.kind) {
    case TextOutputKind::Nothing:
        return;
    case TextOutputKind::Viewer: {
        TFormVisao viewer(parent);
        viewer.setText(buffer.text());
        viewer.setDocumentName(buffer.documentName());
        viewer.exec();
        return;
    }
    case TextOutputKind::Printer:
        PrintTextLines(buffer.lines(), buffer.font(), target.printerName, QStringLiteral("Morlest"),
                       buffer.documentName());
        return;
    }
}
