// The preview's export dialog writes the format of the extension typed.
#include "support/ModalDriver.h"

#include "core/report/ReportOutput.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using report::ExportFormat;

namespace {

TEST(ExportDialog, TheTypedExtensionDecidesTheFormat)
{
    const QStringList f = report::ExportFilters();
    struct Case { QString typed; QString filter; QString path; ExportFormat format; };
    const std::vector<Case> cases = {
        {"/t/nome.xlsx", f[0], "/t/nome.xlsx", ExportFormat::Xlsx},
        {"/t/nome.TXT", f[0], "/t/nome.TXT", ExportFormat::Text},
        {"/t/nome.rtf", f[3], "/t/nome.rtf", ExportFormat::Rtf},
        {"/t/nome.pdf", f[1], "/t/nome.pdf", ExportFormat::Pdf},
        {"/t/nome", f[3], "/t/nome.xlsx", ExportFormat::Xlsx},
        {"/t/nome", f[0], "/t/nome.pdf", ExportFormat::Pdf},
        {"/t/caixa.03", f[1], "/t/caixa.03.txt", ExportFormat::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ExportFormat format = ExportFormat::Pdf;
        EXPECT_EQ(report::ExportFileName(c.typed, c.filter, &format), c.path);
        EXPECT_EQ(format, c.format);
    }
}

TEST(ExportDialog, TheFilterFollowsTheTypedExtension)
{
    QTemporaryDir dir;
    QString filterSeen;
    testmodal::WhenModal<QFileDialog>([&](QFileDialog* dlg) {
        dlg->setDirectory(dir.path());
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, "nome.xlsx");
        filterSeen = dlg->selectedNameFilter();
        QTest::keyClick(name, Qt::Key_Return);
    });
    ExportFormat format = ExportFormat::Pdf;
    const QString path = report::ChooseExportFile(nullptr, &format);
    EXPECT_EQ(filterSeen, "Planilha Excel (*.xlsx)");
    EXPECT_EQ(path, QDir(dir.path()).filePath("nome.xlsx"));
    EXPECT_EQ(format, ExportFormat::Xlsx);
}

}  // namespace
