#pragma once
#include "core/report/RichCupom.h"
#include "core/report/TextOutput.h"

class QWidget;

// Sends a filled text buffer to its output, chosen by name (line 15 of "setup.INI", blanks
// included): "Visualizar" shows it in the viewer TFormVisao (modal) and prints nothing;
// "Nao Imprimir" does nothing; any other name prints the lines on the printer of that name
// (names compared trimmed; empty: the default printer) in the buffer's font, as one job,
// without a printer dialog. A name that matches no printer throws PrintError, as does a
// printer that fails. Returns when the job is sent or the viewer is closed.
// Under a TextOutputCapture (core/report/TextOutput.h) it only records.
void OutputTextReport(const RichCupom& buffer, const QString& outputName, QWidget* parent = nullptr);
