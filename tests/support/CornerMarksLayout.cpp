#include "support/CornerMarksLayout.h"

void CornerMarksLayout(report::Layout& layout, report::PageSize size, report::Margins margins)
{
    layout.setPage(size, report::Orientation::Portrait, margins);
    auto& header = layout.pageHeader(10);
    header.text(0, 0, "EMPRESA");
    header.text(0, 0, layout.bodyWidth(), "NOTA").right();
    auto& footer = layout.pageFooter(6);
    footer.text(0, 0, "RODAPE");
    footer.text(0, 0, layout.bodyWidth(), "ULTIMA").right();
}
