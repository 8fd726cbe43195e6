// A report preview opens on the top of its first page, where the title is.
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "support/ModalDriver.h"

#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TitledLayout : public report::Layout {
public:
    TitledLayout()
    {
        setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
        setReportTitle("Faturamento por Período");
        setRows(std::make_shared<report::QueryRows>("SELECT 1 AS N FROM RDB$DATABASE"));
        title(20).text(0, 0, 196, "FATURAMENTO POR PERÍODO").bold().size(14).center();
        detail(5).field(0, 0, 20, "N");
    }
};

} // namespace

TEST(ReportPreview, OpensOnTheTitle)
{
    int value = -1, minimum = 0, maximum = 0;
    QSize shown, screen;
    testmodal::WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dlg) {
        QTest::qWait(300);
        shown = dlg->normalGeometry().size();
        screen = dlg->screen()->availableGeometry().size();
        if (auto* view = dlg->findChild<QGraphicsView*>()) {
            value = view->verticalScrollBar()->value();
            minimum = view->verticalScrollBar()->minimum();
            maximum = view->verticalScrollBar()->maximum();
        }
        dlg->close();
    });
    TitledLayout layout;
    report::Preview(layout, nullptr);
    EXPECT_GT(maximum, minimum) << "the page is taller than the view at its width";
    EXPECT_EQ(value, minimum);
    // Without a window manager a maximise request is ignored: the size it falls back to is the
    // whole screen, not the dialog's small natural size.
    EXPECT_EQ(shown, screen);
}
