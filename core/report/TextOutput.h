#pragma once
// Where a text receipt or cash report goes, decided by its output name (line 15 of
// "setup.INI"). The output itself is OutputTextReport (core/ui/OutputTextReport.h).
#include "core/report/RichCupom.h"

#include <QString>
#include <vector>

enum class TextOutputKind { Viewer, Nothing, Printer };

struct TextOutputTarget {
    TextOutputKind kind = TextOutputKind::Printer;
    QString printerName;  // for Printer: the name trimmed ("" = the default printer)
};

// "Visualizar" shows the viewer, "Nao Imprimir" nothing, any other name a printer; the name
// is compared with its surrounding blanks removed.
TextOutputTarget ResolveTextOutput(const QString& outputName);

// While a TextOutputCapture lives, OutputTextReport neither prints nor opens the viewer: it
// records the buffer and the output name (newest last). Captures nest. Tests of windows that
// print receipts use it:
//   TextOutputCapture cap;
//   ...close the comanda...
//   ASSERT_EQ(cap.outputs.size(), 1u);
//   EXPECT_EQ(cap.outputs[0].lines[8], "Descricao           Valor Qtdes Total");
struct CapturedTextOutput {
    QStringList lines;
    int fontSize = 0;
    QString outputName;       // as handed over, blanks included
    TextOutputTarget target;  // what would have happened
};
class TextOutputCapture {
public:
    TextOutputCapture();
    ~TextOutputCapture();
    TextOutputCapture(const TextOutputCapture&) = delete;
    TextOutputCapture& operator=(const TextOutputCapture&) = delete;
    std::vector<CapturedTextOutput> outputs;

    // The innermost live capture, or nullptr.
    static TextOutputCapture* current();

private:
    TextOutputCapture* m_previous;
};
