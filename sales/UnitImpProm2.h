#pragma once
#include "core/report/Report.h"
#include "sales/PromissoryNote.h"

class QWidget;

// The promissory note form: one band, printed once, from the checkout's note.
class TFormImpProm2 : public report::Layout {
public:
    explicit TFormImpProm2(const checkout::PromissoryNote& note);
};

// Shows the note in the report preview (print and export from there). Throws
// report::ReportError when the preview cannot be shown.
void ShowPromissoryNote(const checkout::PromissoryNote& note, QWidget* parent = nullptr);
