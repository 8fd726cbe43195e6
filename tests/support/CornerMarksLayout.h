#pragma once
// A portrait report page whose texts stand at the corners of its body ("EMPRESA" and "NOTA"
// in the header, "RODAPE" and "ULTIMA" in the footer, the right ones running to the body's
// right edge): what tests of printing look for on the sheet to tell whether the page arrived
// whole.
#include "core/report/Report.h"

void CornerMarksLayout(report::Layout& layout, report::PageSize size, report::Margins margins);
